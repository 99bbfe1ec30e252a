// The header lines of a new order in the detail: the client line's refusals, defaults and header
// completion, and the representative and sales-team lines under the company's region or team mode.

#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Types codes into the client and representative edits of a new order and checks the fields,
// flags, locks, focus and messages that follow. NovoPedidoCom carries each test: it clicks the
// list's new button, hands the open detail to the test's lambda and then discards the order.
// Inside the lambda Digita types a code and moves the focus on, and leaving the edit is what
// starts the checks. Modes and demo rows are changed by SQL before the new order is opened.
class CabecalhoPedido : public PedidoTeste {
  protected:
    // A new order through "&Novo"; `digita` acts on the detail as the user would, then the detail is left.
    void NovoPedidoCom(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& digita) {
        // Tests that loop over several new orders reuse the list opened in the first pass, so
        // their later SQL takes effect with the list already open.
        if (!lista) AbreLista();
        bool mostrou = false;
        // Capturing digita and mostrou by reference works because the click below returns only
        // after the modal detail has ended.
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            mostrou = true;
            // Checks on the detail belong in here, while the form is alive. An ASSERT that fails
            // in digita returns from digita only, so the leaving steps below still run.
            digita(d);
            d.sair = true;
            // Drops the unsaved order, so nothing typed in one pass is carried into the next.
            d.MainTable->Cancel();
            d.Cancela();
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Novo);
        EXPECT_TRUE(mostrou);
    }
    // Types the code in the edit and leaves it (its exit runs), as Tab would.
    static void Digita(ui::DBEdit& edit, const QString& texto, ui::Control& proximo) {
        ui::testing::UserFocus(edit);
        // The typed text has to replace what the edit holds: with 501 proposed, typing 502 must
        // give 502 and not a mix of both codes.
        edit.SelectAll();
        // Empty text has no keys to type, so Delete removes the selection instead.
        if (texto.isEmpty())
            ui::testing::PressKey(edit, Qt::Key_Delete);
        else
            ui::testing::UserType(edit, texto);
        // Nothing is checked until the focus leaves the edit, so proximo must be a control that
        // can take it.
        ui::testing::UserFocus(proximo);
    }
    static QString Campo(TF_DigitacaoPedidoDetalhe& d, const char* campo) {
        return d.MainTable->FieldByName(QLatin1String(campo))->AsString();
    }
    // Sets the mode for company 1 only. The tests use R where region checks are expected and E
    // where team checks are.
    void ModoDigitacao(const char* modo) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(modo)));
    }
};

// ---- Client refusals ----------------------------------------------------------------------------------------

struct RecusaCliente {
    const char* nome;
    const char* modo;
    const char* preparo;  // statements separated by ";"
    const char* cliente;
    const char* texto;
    ui::TMsgDlgType tipo;
    // Equal to the typed code except in the region mode case, where 1005 is typed and the field
    // ends empty.
    const char* ficaNoEdit;  // the client code the edit holds afterwards
};

// GoogleTest prints the parameter of a failing case with this, giving its name instead of the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const RecusaCliente& c) {
    return os << c.nome;
}

class RecusaClientePedido : public CabecalhoPedido, public ::testing::WithParamInterface<RecusaCliente> {};

TEST_P(RecusaClientePedido, ShowsItsMessageAndStops) {
    const RecusaCliente& c = GetParam();
    ModoDigitacao(c.modo);
    // An empty preparo gives no parts and runs nothing. The split knows no quotes, so a statement
    // must not hold a ";" inside a literal.
    for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(s);
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(Campo(d, "CODIGO_ENTIDADE_REPRESENTANTE"), "501") << "the user's own representative";
        // Drops whatever opening the order showed, so that the last message can only come from the
        // client line.
        dialogs.ClearCalls();
        Digita(*d.DBEdit4, QString::fromLatin1(c.cliente), *d.DBEdit3);
        // Stops the lambda when no message came; the lines below would use a null pointer.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
        EXPECT_EQ(Campo(d, "CODIGO_ENTIDADE_CLIENTE"), QString::fromLatin1(c.ficaNoEdit));
    });
}

// Texts are compared whole, with their \r breaks and their leading and trailing spaces. Client
// 1005 is refused under both X and R, but with a different text, and only R empties the code.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaClientePedido,
    ::testing::Values(
        RecusaCliente{"ClientOfAnotherRepresentative", "X", "", "1005", "Este Cliente não é deste Representante!",
                      ui::mtWarning, "1005"},
        RecusaCliente{"RegionModeClientOutsideTheRepresentativesLinks", "R", "", "1005",
                      "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!",
                      ui::mtWarning, ""},
        RecusaCliente{"ClientWithoutSalesRegion", "X",
                      "UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 1003", "1003",
                      " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe "
                      "uma região \r na tela de seleção de pedidos.",
                      ui::mtInformation, "1003"},
        RecusaCliente{"EntityPostalCodeWithoutCity", "R",
                      "UPDATE VELDA_VEN.ENTIDADE SET CEP = '85800000' WHERE CODIGO_ENTIDADE = 1003", "1003",
                      "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 85800000",
                      ui::mtWarning, "1003"},
        RecusaCliente{"EntityWithoutPostalCode", "R", "UPDATE VELDA_VEN.ENTIDADE SET CEP = NULL WHERE CODIGO_ENTIDADE = 1003",
                      "1003", "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", ui::mtWarning,
                      "1003"},
        RecusaCliente{"InactiveClient", "R", "UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 1003", "1003",
                      "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                      ui::mtError, "1003"}),
    [](const ::testing::TestParamInfo<RecusaCliente>& i) { return std::string(i.param.nome); });

TEST_F(CabecalhoPedido, ClearingTheClientEmptiesItWithoutChecks) {
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        // An accepted client comes first, so that the clearing has filled fields to empty.
        Digita(*d.DBEdit4, "1003", *d.DBEdit3);
        ASSERT_EQ(Campo(d, "CODIGO_CLIENTE"), "1003");
        dialogs.ClearCalls();
        Digita(*d.DBEdit4, "", *d.DBEdit3);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE")->IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName("NOME_CLIENTE")->IsNull());
        EXPECT_TRUE(d.v_UF_Cliente.isEmpty());
        // Unlike the code and the name, this field ends as 0 and not null, so a test for "no
        // client" on it has to look for 0.
        EXPECT_EQ(Campo(d, "ID_ENTIDADE_CLIENTE"), "0");
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
}

// ---- Client defaults ----------------------------------------------------------------------------------------

// Client 1003 of the demo has one price table, 200.
TEST_F(CabecalhoPedido, AcceptedClientFillsItsDataRegionAndProposals) {
    // The two deletes leave the representative one category and the client's situation one payment
    // condition; a proposal is locked in only when there is a single choice.
    Sql("DELETE FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1 AND SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    Sql("DELETE FROM VELDA_FIN.CONDICAO_SITUACAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit4, "1003", *d.DBEdit3);
        EXPECT_EQ(Campo(d, "CODIGO_CLIENTE"), "1003");
        EXPECT_EQ(Campo(d, "NOME_CLIENTE"), "Joao da Silva");
        EXPECT_EQ(Campo(d, "SEQUENCIAL_REGIAO_VENDA"), "1");
        EXPECT_EQ(Campo(d, "REGIAO_VENDA"), "CAPITAL");
        EXPECT_TRUE(d.Cliente_OK);
        EXPECT_TRUE(d.Secao_OK);
        // One price table of the client: set and locked.
        EXPECT_EQ(Campo(d, "NUMERO_TABELA"), "200");
        EXPECT_EQ(Campo(d, "DESCRICAO_TABELA_PRECO"), "TABELA ATACADO");
        EXPECT_TRUE(d.TabelaPreco_OK);
        // The colour goes with the lock: clMenu on a disabled edit, clWindow on an open one.
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_EQ(d.DBEdit5->Color(), ui::clMenu);
        // One condition allowed for the client's situation and accepted by the table: set and locked.
        EXPECT_EQ(Campo(d, "CODIGO_CONDICAO_PAGAMENTO"), "28");
        // The condition has two numbers: 28 is the code shown to the user, 2 the key the order
        // refers to. The delete above goes by the key.
        EXPECT_EQ(Campo(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"), "2");
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        EXPECT_FALSE(d.DBEdit6->Enabled());
        // The one category of the representative.
        EXPECT_EQ(Campo(d, "SEQUENCIAL_CATEGORIA_PEDIDO"), "1");
        EXPECT_TRUE(d.Categoria_OK);
    });
}

// Client 1004 of the demo has tables 100 and 200, the default 200.
TEST_F(CabecalhoPedido, TwoClientTablesProposeTheDefaultAndStayOpen) {
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit4, "1004", *d.DBEdit3);
        // With two tables to choose from, the client's default decides, and the edit stays open
        // because 100 is also allowed.
        EXPECT_EQ(Campo(d, "NUMERO_TABELA"), "200");
        EXPECT_TRUE(d.DBEdit5->Enabled());
        EXPECT_EQ(d.DBEdit5->Color(), ui::clWindow);
    });
}

TEST_F(CabecalhoPedido, NoClientTableTakesTheRepresentativesOnlyTable) {
    // Leaves the representative a single table. The delete goes by the table's key, while the
    // check below reads its number, 100.
    Sql("DELETE FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1 AND SEQUENCIAL_TABELA_PRECO = 2");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit4, "1006", *d.DBEdit3);  // no table of its own
        EXPECT_EQ(Campo(d, "NUMERO_TABELA"), "100");
        EXPECT_TRUE(d.TabelaPreco_OK);
        EXPECT_FALSE(d.DBEdit5->Enabled());
    });
}

TEST_F(CabecalhoPedido, SeveralClientSpeciesWithoutDefaultTakeTheRepresentativesOnlySpecies) {
    // Leaves species 3 as the only one of the representative, which settles what the client's own
    // species leave open.
    Sql("DELETE FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 1 AND ID_ESPECIE_COBRANCA <> 3");
    // Client 1004 of the demo has species 1 and 3, neither the default.
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit4, "1004", *d.DBEdit3);
        // The number of species the client has, here 1 and 3, and not a species id. With two and
        // no default the client decides nothing, and the representative's 3 is taken.
        EXPECT_EQ(d.especie_pagamento_cliente, 2);
        EXPECT_EQ(Campo(d, "ID_ESPECIE_COBRANCA"), "3");
        EXPECT_EQ(Campo(d, "DESCRICAO_ESPECIE_COBRANCA"), "CARTEIRA");
        // Brazilian number format: a dot for thousands and a comma for decimals, so the amount is
        // 1234.50.
        EXPECT_EQ(Campo(d, "DESCR_VALOR_MIN_PARCELA"), "1.234,50");
    });
}

TEST_F(CabecalhoPedido, TheFirstMissingHeaderFlagTakesTheFocus) {
    // Client 1006 without tables and a representative with two: the table stays to be chosen. With both
    // of the representative's categories the category is missing first.
    struct Caso {
        const char* nome;
        bool umaCategoria;
        const char* focado;
    };
    // The section edit is hidden for a client without sections: it cannot take the focus, which stays
    // where the client's only species sent it (its line, filled for the client, goes on to "Data Entrega").
    const Caso casos[] = {{"Categoria_OK false would focus the hidden section edit", false, "CheckBox1"},
                          {"TabelaPreco_OK false focuses the category edit", true, "DBEdit3"}};
    // The order of the cases matters: the second deletes a category and the row stays deleted, so
    // the first has to run while both are there.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.umaCategoria)
            Sql("DELETE FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1 AND "
                "SEQUENCIAL_CATEGORIA_PEDIDO = 3");
        NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
            // The representative is entered first so that Agente_OK is true and cannot be the
            // missing flag.
            Digita(*d.DBEdit1, "501", *d.DBEdit4);
            ASSERT_TRUE(d.Agente_OK);
            Digita(*d.DBEdit4, "1006", *d.DBEdit5);
            // With one category it is proposed and the flag set; with two it stays false. The
            // table flag is false in both cases, as the client has no table and the representative
            // has two.
            EXPECT_EQ(d.Categoria_OK, c.umaCategoria);
            EXPECT_FALSE(d.TabelaPreco_OK);
            ASSERT_NE(d.ActiveControl(), nullptr);
            EXPECT_EQ(d.ActiveControl()->Name(), QLatin1String(c.focado));
        });
    }
}

// ---- Representative ------------------------------------------------------------------------------------

struct RecusaAgente {
    const char* nome;
    const char* modo;
    const char* preparo;
    const char* regiao;  // the order's region, "" none
    const char* texto;
    // False means that the focus is not checked, not that it must be elsewhere.
    bool focaAgente;
};

std::ostream& operator<<(std::ostream& os, const RecusaAgente& c) {
    return os << c.nome;
}

class RecusaAgentePedido : public CabecalhoPedido, public ::testing::WithParamInterface<RecusaAgente> {};

TEST_P(RecusaAgentePedido, ShowsItsWarningAndKeepsTheCode) {
    const RecusaAgente& c = GetParam();
    ModoDigitacao(c.modo);
    for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(s);
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        // Written straight to the dataset, without passing through the region's own edit. It has
        // to be there before the representative is left, since the refusal's text depends on
        // whether the order has a region.
        if (*c.regiao) d.MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsString(QString::fromLatin1(c.regiao));
        dialogs.ClearCalls();
        Digita(*d.DBEdit1, "502", *d.DBEdit4);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Campo(d, "CODIGO_ENTIDADE_REPRESENTANTE"), "502");
        // On these refusals the user is put back on the representative, although Digita had moved
        // on to the client edit.
        if (c.focaAgente) {
            EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
        }
    });
}

// The first two cases differ only in VISUALIZAR_PEDIDOS, and each has its own text. The third has
// no region in the order, so the text speaks of at least one region; for it the user's link to
// region 2 is deleted too. Team mode has a text naming the team instead.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaAgentePedido,
    ::testing::Values(
        RecusaAgente{"RegionAndAllRegionsVisible", "R", "", "1",
                     "Este representante não está relacionado com a região de venda ou\rnão há permissões na região de "
                     "venda para o usuário ! ",
                     true},
        RecusaAgente{"RegionAndOwnRegionsOnly", "R",
                     "UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'DEMO'", "1",
                     "Este representante não está relacionado com pelo a região de venda ou\rnão há permissões nas região "
                     "de venda para o usuário ! ",
                     true},
        RecusaAgente{"NoRegion", "R",
                     "UPDATE VELDA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0 WHERE USERNAME = 'DEMO';"
                     "DELETE FROM VELDA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 2 AND USUARIO = 'DEMO'",
                     "",
                     "Este representante não está relacionado com pelo menos uma região de venda ou\rnão há permissões "
                     "nas regiões de venda para o usuário ! ",
                     false},
        RecusaAgente{"TeamMode", "E", "UPDATE VELDA_RH.FUNCIONARIO SET ID_ENTIDADE = NULL WHERE USERNAME = 'DEMO';"
                                      "DELETE FROM VELDA_VEN.EQUIPE_VENDA_USUARIO WHERE ID_EQUIPE_VENDA = 2",
                     "", "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !", true}),
    [](const ::testing::TestParamInfo<RecusaAgente>& i) { return std::string(i.param.nome); });

TEST_F(CabecalhoPedido, ClearingTheRepresentativeOrTypingZeroClearsItWithoutChecks) {
    // The empty text goes through the Delete key and 0 is typed, yet both have to end with the
    // same three null fields and no message.
    for (const char* codigo : {"", "0"}) {
        NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
            dialogs.ClearCalls();
            Digita(*d.DBEdit1, QString::fromLatin1(codigo), *d.DBEdit4);
            EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull()) << codigo;
            EXPECT_TRUE(d.MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")->IsNull());
            EXPECT_TRUE(d.MainTable->FieldByName("FORMA_PEDIDO")->IsNull());
            EXPECT_TRUE(dialogs.Texts().isEmpty());
        });
    }
}

TEST_F(CabecalhoPedido, AnAcceptedRepresentativeIsCompleted) {
    // VENDA_PADRAO of the representative is where the order's FORMA_PEDIDO comes from: V is set
    // here and V is expected below.
    Sql("UPDATE VELDA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'V' WHERE CODIGO_REPRESENTANTE = 2");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit1, "502", *d.DBEdit4);
        EXPECT_EQ(Campo(d, "CODIGO_REPRESENTANTE"), "2");
        EXPECT_EQ(Campo(d, "NOME_FANTASIA_REPRESENTANTE"), "Marta");
        EXPECT_EQ(Campo(d, "FORMA_PEDIDO"), "V");
        EXPECT_TRUE(d.Agente_OK);
    });
}

TEST_F(CabecalhoPedido, AnInactiveRepresentativeIsRefusedAfterItsRegionCheck) {
    // The test above accepts 502 on the same demo rows apart from VENDA_PADRAO, so ATIVA = 0 alone
    // brings this refusal.
    Sql("UPDATE VELDA_VEN.ENTIDADE SET ATIVA = 0 WHERE CODIGO_ENTIDADE = 502");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        Digita(*d.DBEdit1, "502", *d.DBEdit4);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QString::fromUtf8("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        // An error, where the region and team refusals of the representative are warnings.
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    });
}

TEST_F(CabecalhoPedido, TheSalesTeamOfARepresentativeIsTheOneTheUserShares) {
    ModoDigitacao("E");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        // Marta is in team 20 only; Carlos in 10 and 20, both the user's.
        EXPECT_EQ(d.buscaEquipeVendaRepresentante(2), "20");
        // Two shared teams leave no single one to propose, so the result is empty and not the
        // first of them.
        EXPECT_EQ(d.buscaEquipeVendaRepresentante(1), "");
        EXPECT_EQ(d.buscaEquipeVendaRepresentante(0), "") << "0 counts every member";
    });
}

TEST_F(CabecalhoPedido, InTeamModeOnlySupervisingRepresentativesPickAnother) {
    ModoDigitacao("E");
    // The type changes between passes while the list stays open, so it has to be read again for
    // each new order.
    for (const char* tipo : {"S", "G", "V"}) {
        Sql(QStringLiteral("UPDATE VELDA_FIN.REPRESENTANTE SET TIPO_AGENTE = '%1' WHERE CODIGO_REPRESENTANTE = 1")
                .arg(QLatin1String(tipo)));
        NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
            const bool pode = *tipo != 'V';
            EXPECT_EQ(d.b_representante->Enabled(), pode) << tipo;
            // The search button and the edit must agree: for V the button is off and the edit
            // read-only, so neither way leads to another representative.
            EXPECT_EQ(d.DBEdit1->ReadOnly(), !pode) << tipo;
        });
    }
}

TEST_F(CabecalhoPedido, NovoFocusesTheRepresentativeWithoutTeamMode) {
    // With an empty mode the team panel is hidden and the focus starts on the representative.
    ModoDigitacao("");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.Panel_EquipeVenda->Visible());
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
    });
}

}  // namespace

namespace {

// Clients and representatives share the entity codes, so a client's code passes as an existing
// entity. Agente_OK alone therefore does not say that the order has a representative;
// CODIGO_REPRESENTANTE has to be looked at as well.
TEST_F(CabecalhoPedido, AnEntityThatIsNoRepresentativeLeavesTheOrderWithoutOne) {
    ModoDigitacao("X");
    NovoPedidoCom([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(*d.DBEdit1, "1003", *d.DBEdit4);  // a client's entity
        EXPECT_TRUE(d.Agente_OK) << "an entity has the code";
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_REPRESENTANTE")->IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")->IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName("FORMA_PEDIDO")->IsNull());
    });
}

}  // namespace
