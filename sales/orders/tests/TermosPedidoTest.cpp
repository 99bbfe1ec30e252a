// The order detail's commercial terms as the user meets them on demo order 1002 (client 1002 of agent 1,
// category 1, table 100 "UN", condition A VISTA, species BOLETO BANCARIO, no items): the lookups of the
// category, table, condition and species lines, their exits and what the category decides on the screen.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Fixture for the commercial terms of order 1002. Tests write the parameters and rows they need
// first, then NoDetalhe opens the order and the lambda types, presses F3 or clicks as a user
// would. Results are read from the detail's table through Campo, from its flags and controls, and
// from the recorded dialogs. Rounds inside one test share the database, so rows written for one
// case remain for the next unless removed.
class TermosPedido : public PedidoTeste {
  protected:
    // Order 1002 loses its items here, so the tests change its terms on an order without item
    // lines.
    TermosPedido() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002");
    }
    // Selects whose categories count for company 1: 0 the agent's, 1 the client's, 2 both with the
    // agent's first, 3 both with the client's first.
    void Filtro(int modo) {
        Sql(QString("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = %1 WHERE CODIGO_EMPRESA = 1").arg(modo));
    }
    // Reads the record's field and not the editor, so it shows what a lookup or an exit stored in
    // the order.
    static QString Campo(TF_DigitacaoPedidoDetalhe& d, const char* campo) {
        return d.MainTable->FieldByName(QLatin1String(campo))->AsString();
    }
};

// Agent 1's categories are 1 and 3 (3 its default); client 1002's 1, 22 (its default), 23 (the company's
// "Principal") and 24, allowed for company 2 only.
TEST_F(TermosPedido, TheCategoryLookupListsTheCategoriesOfTheFilterModeInItsOrder) {
    // Gives each list a default so that the order can be seen: the agent's 3 comes before 1, and
    // the client's 22 comes first, then the company's principal 23, then 1. Category 21 is taken
    // from the client to keep it out of the lists.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET CATEGORIA_DEFAULT = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE SET CATEGORIA_DEFAULT = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 22");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET CATEGORIA_DEFAULT = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 23");
    Sql("DELETE FROM VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 21");
    struct Caso {
        int modo;
        QStringList codigos;  // "Código" (and the kind where both lists are shown), in the lookup's order
    };
    // Category 1 belongs to both the agent and the client, so modes 2 and 3 show it twice, once as
    // R and once as C. Category 24 is missing from each list because it is allowed for company 2.
    const Caso casos[] = {
        {0, {"3", "1"}},
        {1, {"22", "23", "1"}},
        {2, {"3 R", "1 R", "22 C", "23 C", "1 C"}},
        {3, {"22 C", "23 C", "1 C", "3 R", "1 R"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        Filtro(c.modo);
        QStringList linhas;
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Prepared before F3, since the key opens the lookup: linhas receives the rows shown
            // and 3 is the category to choose.
            Pesquisa(linhas, 3);
            ui::testing::PressKey(*d.DBEdit3, Qt::Key_F3);
            if (c.modo == 0) { EXPECT_EQ(Campo(d, "SEQUENCIAL_CATEGORIA_PEDIDO"), "3") << "the chosen category is taken"; }
            if (c.modo == 0) { EXPECT_EQ(Campo(d, "DESCRICAO_CATEGORIA"), "Venda com aprovacao"); }
        });
        QStringList codigos;
        for (const QString& l : linhas) {
            const QStringList partes = l.split(QLatin1Char(' '));
            // The code is the first word and the kind the last but one. The kind is counted from
            // the end because a description may have several words; a row must therefore have at
            // least two words in modes 2 and 3.
            codigos << (c.modo >= 2 ? partes.first() + QLatin1Char(' ') + partes.at(partes.size() - 2) : partes.first());
        }
        EXPECT_EQ(codigos, c.codigos) << linhas.join(" | ").toStdString();
    }
}

TEST_F(TermosPedido, TheCategoryExitChecksTheTypedCategoryAndSetsTheScreenByItsFlags) {
    const QString naoLocalizada = QStringLiteral(
        "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!");
    struct Caso {
        const char* nome;
        int modo;
        const char* categoria;
        bool aceita;
        bool notaDevolucao;  // the return-note row is shown and waits for a note
        bool exportacao, remessa;
    };
    // Acceptance depends on the mode as well as the code: 21 is refused in mode 0, where the
    // agent's categories count, and taken in mode 1. Category 24, absent from the lookup, still
    // passes when typed.
    const Caso casos[] = {
        {"a client's category in the agent's mode", 0, "21", false, false, false, false},
        {"an inactive category of the client", 1, "25", false, false, false, false},
        {"an unknown category", 1, "77", false, false, false, false},
        {"the agent's other category", 0, "3", true, false, false, false},
        {"missing goods ask for the return note", 1, "21", true, true, false, false},
        {"a category of company 2 only is taken when typed", 1, "24", true, false, false, false},
        {"an export category shows the export tab", 1, "22", true, false, true, false},
        {"a remittance category shows its tab", 1, "23", true, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Filtro(c.modo);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            dialogs.ClearCalls();
            Digita(*d.DBEdit3, QString::fromLatin1(c.categoria), *d.DBEdit5);
            EXPECT_EQ(d.Categoria_OK, c.aceita);
            if (!c.aceita) {
                ASSERT_EQ(dialogs.Texts(), QStringList{naoLocalizada});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                EXPECT_EQ(d.ActiveControl(), d.DBEdit3) << "the user stays on the category";
                // Leaves the lambda of this case alone; the loop goes on. The screen checks below
                // apply to accepted categories.
                return;
            }
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
            // While this row is shown the order still lacks its note, so NotaDevolucao_Ok must be
            // false. The row also adds 26 to the panel's height: 156 for category 21 against 130
            // for the others.
            EXPECT_EQ(d.pnlNotaDevolucao->Visible(), c.notaDevolucao);
            EXPECT_EQ(d.NotaDevolucao_Ok, !c.notaDevolucao);
            // The four lines, the return-note row when shown and the delivery-date row.
            EXPECT_EQ(d.pnlCondicoesComerciais->Height(), 104 + 26 + (c.notaDevolucao ? 26 : 0));
            EXPECT_EQ(d.Tab_Exp->TabVisible(), c.exportacao);
            EXPECT_EQ(d.Tab_Remessa->TabVisible(), c.remessa);
        });
    }
}

TEST_F(TermosPedido, ACategoryWithoutRemittanceDropsTheRemittanceClientAndItsObservation) {
    // Both values are filled in beforehand; on an order without them the checks for empty fields
    // would pass even if the exit cleared nothing.
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 1003, OBSERVACAO_NOTA_REMESSA = 'Entregar na filial' "
        "WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit3, "3", *d.DBEdit5);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull());
        // The observation is read from the list's Q_Observacoes and not from the detail's
        // MainTable, so the category exit has to reach both datasets.
        EXPECT_TRUE(lista->Q_Observacoes->FieldByName("OBSERVACAO_NOTA_REMESSA")->AsString().isEmpty());
        EXPECT_FALSE(d.Tab_Remessa->TabVisible());
    });
}

// With the species proposed by the company, the category line proposes it and locks the species line.
TEST_F(TermosPedido, TheCategoryProposesTheClientsDefaultElseItsLastInvoicedOrdersElseTheCompanysSpecies) {
    // Species 3 is the company's fallback. The competing invoiced orders use 1 or 2 where they
    // should lose to it or to the client's default, so a wrong choice shows.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = 3 "
        "WHERE CODIGO_EMPRESA = 1");
    // Adds an invoiced order of client 1002, dated the given number of days back. QString::arg
    // replaces the lowest marker wherever it occurs, so %1 fills both key and number and %4 both
    // dates; the arg calls must keep the order of the markers.
    auto faturado = [&](int pedido, int categoria, int especie, int diasAtras) {
        Sql(QString("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                    "DATA_CRIACAO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
                    "SITUACAO, FECHADO) VALUES (%1, '%1', 1, TRUNC(SYSDATE) - %4, TRUNC(SYSDATE) - %4, 1002, 1, %2, %3, "
                    "'F', 1)")
                .arg(pedido)
                .arg(categoria)
                .arg(especie)
                .arg(diasAtras));
    };
    struct Caso {
        const char* nome;
        // Stored as a function so that the inserts run inside the loop, after the previous case's
        // rows are deleted, and not while the array is being built.
        std::function<void()> prepara;
        const char* especie;
        const char* descricao;
    };
    const Caso casos[] = {
        {"the client's default species allowed with the condition",
         [&] {
             Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (2, 1002, 0)");
             Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (3, 1002, 1)");
             // An order invoiced yesterday with species 2, which must lose to the client's default
             // species 3.
             faturado(1091, 3, 2, 1);
         },
         "3", "CARTEIRA"},
        {"the species of the client's latest invoiced order of the category",
         [&] {
             // Category 3 has species 1 from 20 days ago and species 2 from 5 days ago, so 2 wins.
             // Order 1093 is newer still, but its category 1 keeps it out.
             faturado(1091, 3, 1, 20);
             faturado(1092, 3, 2, 5);
             faturado(1093, 1, 3, 1);  // another category
         },
         "2", "CARTAO DE CREDITO"},
        {"the company's species", [&] { faturado(1093, 1, 2, 1); }, "3", "CARTEIRA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case inserted. The range covers the keys given to faturado; an
        // order with a key outside it would stay and influence the following cases.
        Sql("DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 1002");
        Sql("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 1091 AND 1093");
        c.prepara();
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            Digita(*d.DBEdit3, "3", *d.DBEdit5);
            EXPECT_EQ(Campo(d, "ID_ESPECIE_COBRANCA"), QLatin1String(c.especie));
            EXPECT_EQ(Campo(d, "DESCRICAO_ESPECIE_COBRANCA"), QLatin1String(c.descricao));
            // The species came from the category, so both ways of changing it by hand, typing and
            // lookup, must be closed.
            EXPECT_TRUE(d.DBEdit11->ReadOnly());
            EXPECT_FALSE(d.B_EspeciePagamento->Enabled());
        });
    }
}

TEST_F(TermosPedido, TheTableLookupOffersTheClientsOwnTablesElseTheAgentsOpenOnes) {
    struct Caso {
        const char* nome;
        const char* prepara;
        QStringList tabelas;
    };
    // The changes add up: table 100, cancelled in the second case, is still cancelled in the
    // third. There the client's own table 400 replaces the agent's list altogether, so 200 is no
    // longer offered either.
    const Caso casos[] = {
        {"the agent's tables", "UPDATE VELDA_VEN.TABELA_PRECO SET CANCELADO = 0",
         {"TABELA PADRAO 100", "TABELA ATACADO 200"}},
        {"a cancelled table is left out", "UPDATE VELDA_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE NUMERO_TABELA = 100",
         {"TABELA ATACADO 200"}},
        {"a client with tables of its own",
         "INSERT INTO VELDA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (1002, 4, 0)",
         {"TABELA LIBERACAO 400"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromLatin1(c.prepara));
        QStringList linhas;
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.B_TabelaPreco->Enabled());
            Pesquisa(linhas, QStringLiteral("TABELA ATACADO"));
            ui::testing::UserClick(*d.B_TabelaPreco);
            QStringList mostradas;
            // Keeps the first three words, the two-word description and the number, and drops
            // further columns of the row.
            for (const QString& l : linhas) mostradas << l.section(QLatin1Char(' '), 0, 2);
            EXPECT_EQ(mostradas, c.tabelas);
            // The lookup is asked to choose TABELA ATACADO, which the client's own list does not
            // hold, so the choice is checked just in the first two cases.
            if (c.tabelas.contains(QStringLiteral("TABELA ATACADO 200"))) {
                EXPECT_EQ(Campo(d, "NUMERO_TABELA"), "200");
                EXPECT_EQ(Campo(d, "DESCRICAO_TABELA_PRECO"), "TABELA ATACADO");
                EXPECT_TRUE(d.TabelaPreco_OK);
            }
        });
    }
}

TEST_F(TermosPedido, TheConditionLookupOffersTheClientsConditionsTheTableAccepts) {
    struct Caso {
        int tabela;
        QStringList condicoes;
    };
    // Table 100 accepts both conditions, table 200 leaves out A VISTA. 28 DIAS is in both lists,
    // so the same choice works in each round.
    for (const Caso& c : {Caso{100, {"28 DIAS 28", "A VISTA 1"}}, Caso{200, {"28 DIAS 28"}}}) {
        SCOPED_TRACE(c.tabela);
        QStringList linhas;
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Written straight into the record, without the table line's exit, so the condition
            // lookup alone is tested against this table.
            d.MainTable->FieldByName("NUMERO_TABELA")->SetAsInteger(c.tabela);
            Pesquisa(linhas, QStringLiteral("28 DIAS"));
            ui::testing::PressKey(*d.DBEdit6, Qt::Key_F3);
            EXPECT_EQ(Campo(d, "CODIGO_CONDICAO_PAGAMENTO"), "28");
            EXPECT_EQ(Campo(d, "DESCRICAO_CONDICAO_PAGAMENTO"), "28 DIAS");
            // The order keeps two numbers for the condition: the code 28 the user sees and its
            // sequential key 2, and the lookup must fill both.
            EXPECT_EQ(Campo(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"), "2");
        });
        // The order of rows is not tested here. After sorting, "28 DIAS 28" comes before "A VISTA
        // 1" because digits sort before letters.
        linhas.sort();
        EXPECT_EQ(linhas, c.condicoes);
    }
}

TEST_F(TermosPedido, TheSpeciesLookupNamesTheKindsOrSaysWhoseListIsEmpty) {
    // Agent 1's species allowed with A VISTA: all three.
    QStringList linhas;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        Pesquisa(linhas, QStringLiteral("CARTEIRA"));
        ui::testing::UserClick(*d.B_EspeciePagamento);
        EXPECT_EQ(Campo(d, "ID_ESPECIE_COBRANCA"), "3");
        EXPECT_EQ(Campo(d, "DESCR_VALOR_MIN_PARCELA"), "1.234,50");
    });
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("BOLETO BANCARIO 1 Cobrança"), QStringLiteral("CARTAO DE CREDITO 2 Cartão de Crédito"),
                                   QStringLiteral("CARTEIRA 3 Carteira")}));

    struct Caso {
        const char* nome;
        const char* prepara;
        const char* texto;
    };
    // The second case relies on the first: its insert gives the client a species, while the links
    // to the conditions are still deleted. Both lists are therefore empty, and the message differs
    // by whose species were searched.
    const Caso casos[] = {
        {"the agent's species, none with the condition", "DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_CONDICAO",
         "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!"},
        {"the client's own species, none with the condition",
         "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (1, 1002, 1)",
         "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromLatin1(c.prepara));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Set by hand because this count decides between the agent's and the client's message;
            // it is at least 1 after the second case's insert. Conta takes the table name together
            // with its WHERE clause.
            d.especie_pagamento_cliente = Conta("VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 1002");
            dialogs.ClearCalls();
            ui::testing::UserClick(*d.B_EspeciePagamento);
            EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(d.ActiveControl(), d.DBEdit11);
        });
    }
}

TEST_F(TermosPedido, TheSpeciesExitChecksTheConditionTheClientAndTheAgent) {
    // Species 4 goes with A VISTA but is nobody's; client 1002 has species 1 of its own in the last case.
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS) "
        "VALUES (4, 'DEPOSITO', 'AV', 0)");
    // Species 4 is linked to A VISTA, whose key is 1, so it passes the condition check and is
    // stopped by the agent check instead.
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CONDICAO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4, 1)");
    struct Caso {
        const char* nome;
        const char* especie;
        const char* texto;  // empty: accepted
        const char* minimo;
        bool cartao;
    };
    // The refusals follow the order of the checks: 9 fails on the condition, 4 passes it and fails
    // on the agent, 3 fails on the client's own list. The minimum stays empty for 9, but is filled
    // for 4 and 3 although they are refused.
    const Caso casos[] = {
        {"a species without minimum instalment", "1", "", "Não há", false},
        {"a species with its minimum", "3", "", "1.234,50", false},
        {"the card species waits for its link", "2", "", "Não há", true},
        {"a species not allowed with the condition", "9",
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!", "", false},
        {"a species not of the agent", "4", "Essa Espécie Cobrança não é deste Representante!", "Não há", false},
        {"a species outside the client's own", "3", "Essa Espécie Cobrança não é autorizada para este Cliente!", "1.234,50",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The insert is triggered by the case's name, so renaming the case would drop it. It must
        // also stay last: once client 1002 has its own species 1, the earlier cases that accept 2
        // and 3 would be refused.
        if (QString::fromLatin1(c.nome).contains(QStringLiteral("client's own")))
            Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (1, 1002, 1)");
        // The line is checked when it changes the order's species.
        Sql(QString("UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = %1 WHERE SEQUENCIAL_PEDIDO = 1002")
                .arg(QLatin1String(c.especie) == QLatin1String("2") ? 1 : 2));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Cleared first so that a true value afterwards can come from the exit alone. The
            // order was also given another species beforehand, 1 when 2 is typed and 2 otherwise,
            // so that typing changes it.
            d.EspeciePagamento_OK = false;
            dialogs.ClearCalls();
            Digita(*d.DBEdit11, QString::fromLatin1(c.especie), *d.DBEdit6);
            if (*c.texto) {
                EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                EXPECT_EQ(d.ActiveControl(), d.DBEdit11);
                EXPECT_FALSE(d.EspeciePagamento_OK);
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
                EXPECT_TRUE(d.EspeciePagamento_OK);
                // Digita was heading for DBEdit6, so focus on CheckBox1 is the exit's own move
                // after accepting the species.
                EXPECT_EQ(d.ActiveControl(), d.CheckBox1) << "on to the delivery date";
            }
            EXPECT_EQ(Campo(d, "DESCR_VALOR_MIN_PARCELA"), QString::fromUtf8(c.minimo));
            if (!*c.texto) { EXPECT_EQ(d.pnlSituacaoPagamento->Visible(), c.cartao); }
            if (c.cartao) { EXPECT_EQ(Campo(d, "DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link."); }
        });
    }
}

TEST_F(TermosPedido, UncheckingTheFreightChargeZeroesTheFreightAndLocksItsValue) {
    // Starting state for the freight tab: the company uses freight on orders, DEMO may see it, and
    // order 1002 charges 150. The nonzero amount is needed to see it being zeroed.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    Sql("INSERT INTO VELDA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'Remetente (CIF)')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1, VALOR_FRETE = 150 WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Fretes));
        ASSERT_TRUE(d.chkCobrarFrete->Checked());
        EXPECT_FALSE(d.edtValorFrete->ReadOnly());
        // The first click unchecks the box, which must store 0 in both fields and grey the value.
        ASSERT_TRUE(ui::testing::UserClick(*d.chkCobrarFrete));
        EXPECT_EQ(d.MainTable->FieldByName("COBRAR_FRETE_VENDA")->AsInteger(), 0);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE")->AsFloat(), 0);
        EXPECT_TRUE(d.edtValorFrete->ReadOnly());
        EXPECT_EQ(d.edtValorFrete->Color(), ui::clBtnFace);
        // Checking again gives the value line back for typing; nothing here expects the earlier
        // 150 to return.
        ASSERT_TRUE(ui::testing::UserClick(*d.chkCobrarFrete));
        EXPECT_FALSE(d.edtValorFrete->ReadOnly());
        EXPECT_EQ(d.edtValorFrete->Color(), ui::clWhite);
    });
}

// Companies of country 5860 reserve note numbers for categories that ask for it.
TEST_F(TermosPedido, AReservingCategoryShowsTheReservedNumberInCountry5860Only) {
    // Marks category 3 alone, so that category 1 serves as the one that does not reserve.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    struct Caso {
        const char* pais;
        const char* categoria;
        bool mostra;
    };
    // Both conditions are needed: country 5860 with category 3 shows the panel, while the same
    // country with category 1, or category 3 in country 1058, does not.
    for (const Caso& c : {Caso{"5860", "3", true}, Caso{"5860", "1", false}, Caso{"1058", "3", false}}) {
        SCOPED_TRACE(std::string(c.pais) + " " + c.categoria);
        Sql(QString("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = '%1'").arg(QLatin1String(c.pais)));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Order 1002 already has category 1, so typing it at once would change nothing. Going
            // through 3 first shows the panel, and the return to 1 has to hide it.
            if (QLatin1String(c.categoria) == QLatin1String("1")) Digita(*d.DBEdit3, "3", *d.DBEdit5);
            Digita(*d.DBEdit3, QLatin1String(c.categoria), *d.DBEdit5);
            EXPECT_EQ(d.pnlNumeroReservado->Visible(), c.mostra);
        });
    }
}

}  // namespace
