// Invoiced-note detail: what the screen shows and locks, the note's totals, the tax regeneration and
// the order and client fields.

#include <QDir>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// Tests of the open detail. Their checks run inside the function given to AbreNota, while the
// screen is up; what they change in the note's row is dropped afterwards unless a button of the
// screen has saved it.
class FaturamentoNotaSaida : public NotaFaturadaTeste {
  protected:
    // The note's one item worth 1.000,00 by either rule (100 kg at 10,00), discounts of 40,00
    // ("Promocional") and 10,00 ("Especial"), freight 30,00, an IPI line of 20,00 and an ICMS-ST line
    // of 15,00.
    void NotaComTotais(int chave) {
        // Removes the items from SetUp, so the one inserted below is the whole of the goods value.
        // The note may have none, as note 12.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(chave));
        Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG'");
        // The keys are the note's key with a digit in front, which keeps them apart between notes:
        // note 12 gets item 912 and discounts 112 and 212, note 21 gets 921, 121 and 221.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO) "
                           "VALUES (9%1, %1, 101, 'P', 100, 100, 10, 0)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                           "VALOR) VALUES (1%1, %1, 'PR', 40)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
                           "VALOR) VALUES (2%1, %1, 'ES', 10)")
                .arg(chave));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 30 WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(chave));
        // The two tax lines are told apart by type and treatment: type 2 is the IPI line, while
        // the substitution line is type 1 with treatment 5.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
                           "VALUES (1%1, %1, 2, 1, 1000, 20)")
                .arg(chave));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
                           "VALUES (2%1, %1, 1, 5, 100, 15)")
                .arg(chave));
    }
};

// The expected totals start from goods of 1000. For "OUTR" both discounts come off: 1000 - 50 + 20
// of IPI = 970 with METODO_D, and 1000 - 50 + 30 of freight = 980 with another method. For "FRIG"
// only the discount of 40 comes off and both taxes are added: 1000 - 40 + 20 + 15 = 995, and with
// fixed freight 30 more, 1025.
TEST_F(FaturamentoNotaSaida, TheTotalAddsFreightIpiAndSubstitutionByBusinessLineAndMethod) {
    struct Caso {
        const char* nome;
        int romaneio, empresa, nota;
        const char* metodo;
        int freteFixo;
        double total;
    };
    const Caso casos[] = {
        {"OUTR, METODO_D: IPI, sem frete", 124, 2, 12, "METODO_D", 0, 970.00},
        {"OUTR, outro método: frete, sem IPI", 124, 2, 12, "METODO_A", 0, 980.00},
        {"FRIG, frete fixo", 123, 1, 21, "METODO_A", 1, 1025.00},
        {"FRIG, frete não fixo", 123, 1, 21, "METODO_A", 0, 995.00},
    };
    // Once is enough for all cases: Atualiza_Totais works on the row being edited, and AbreNota
    // drops that edit.
    NotaComTotais(12);
    NotaComTotais(21);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(c.metodo));
        Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = %1").arg(c.freteFixo));
        conexao->commit();
        // Skipped in the first case, where AbreNota builds the screen with the right list itself.
        // From the second on the screen exists and would stay on the former list without this
        // call.
        if (faturamento) EscolheRomaneio(c.romaneio, c.empresa);
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            d.Atualiza_Totais();
            data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
            // The totals are left pending in the note's row; they are not posted by the
            // calculation.
            EXPECT_EQ(q.State(), data::dsEdit);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), c.total);
            // The goods total stays gross in all four cases, since discounts, freight and taxes go
            // into VALOR_TOTAL only.
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat(), 1000.00);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("QUANTIDADE_VOLUMES"))->AsFloat(), 100);
            // The label shows both discounts, 40 + 10, also for "FRIG", where the total above
            // takes off only the 40.
            EXPECT_EQ(d.DBT_Total_Desconto->Caption(), "50,00");
        });
    }
}

// Two settings vary here: the seal parameter, which shows the seal number and makes the header 22
// taller (154 against 132), and the company's line of business, which decides whether species and
// series can be edited.
TEST_F(FaturamentoNotaSaida, ShowLocksTheInvoicedFieldsAndShowsTheSealOnlyWhereUsed) {
    struct Caso {
        const char* nome;
        int romaneio, empresa, nota;
        int selo;
        bool especieLivre;
    };
    const Caso casos[] = {
        {"FRIG sem selo", 123, 1, 21, 0, false},
        {"FRIG com selo", 123, 1, 21, 1, false},
        {"OUTR sem selo", 124, 2, 12, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sets the parameter for both companies, so each case is independent of the one before it.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = %1").arg(c.selo));
        conexao->commit();
        if (faturamento) EscolheRomaneio(c.romaneio, c.empresa);
        AbreNota(c.romaneio, c.empresa, c.nota, [&](TF_Faturamento_Nota_Saida& d) {
            EXPECT_EQ(d.Caption(), "Detalhes Nota Fiscal");
            EXPECT_EQ(d.Panel_Cabecalho->Height(), c.selo ? 154 : 132);
            EXPECT_EQ(d.DBE_Selo_Numero->Visible(), c.selo == 1);
            EXPECT_EQ(d.DBE_Especie->Enabled(), c.especieLivre);
            EXPECT_EQ(d.DBE_Serie->Enabled(), c.especieLivre);
            // The element type is spelled out because the controls are of different classes and a
            // plain braced list would have no common type. The name is printed on failure, as the
            // loop alone would not tell which control was open.
            for (ui::Control* travado : std::initializer_list<ui::Control*>{
                     d.DBE_Nota_Saida, d.DBE_Numero_Pedido, d.DBE_Codigo_Cliente, d.DBE_Categoria, d.DBE_Frete,
                     d.DBE_Aliquota_Frete, d.DBE_Data_Emissao, d.B_Adiciona, d.b_pedido, d.b_exclui_desconto})
                EXPECT_FALSE(travado->Enabled()) << travado->Name().toStdString();
            // The lock is not a general one: the brand can still be typed and the taxes generated,
            // which the next test depends on.
            EXPECT_TRUE(d.DBE_Marca->Enabled());
            EXPECT_TRUE(d.b_gerar->Enabled());
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Itens);
        });
    }
}

// Follows one press of the generate button through its effects: the typed header is stored, the
// tax line is written, the grid is read again and the note takes over the item's operation code.
TEST_F(FaturamentoNotaSaida, GenerateSavesTheHeaderAndRebuildsTheTaxLines) {
    // Needed for the descriptions checked below; the tax line itself holds only codes.
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5101, 'VENDA')");
    Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')");
    // With unit type 'U' the quantity counts: 10 x 100 gives a base of 1000, and 12% of it is 120.
    // The item keeps its weight of 950.5, so a calculation by weight would give a base of 95050
    // and fail.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, "
        "TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 10, VALOR_UNITARIO = 100, DESCONTO = 0 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
    conexao->commit();
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        ui::testing::UserType(*d.DBE_Marca, "FRIBOI");
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Valores));
        ASSERT_TRUE(ui::testing::UserClick(*d.b_gerar));
        // A message raised during the generation would be answered silently by the test's dialogs,
        // so their absence is checked, and their texts are printed if there were some.
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        // Saved before the taxes were rebuilt.
        EXPECT_EQ(ValorTexto("SELECT MARCA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"), "FRIBOI");
        // The columns are joined into one text, so a single comparison covers tax type, treatment,
        // operation code, base and tax.
        EXPECT_EQ(ValorTexto("SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || "
                             "CODIGO_NATUREZA_OPERACAO || '/' || BASE_CALCULO || '/' || IMPOSTO_DEBITADO "
                             "FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21"),
                  "1/1/5101/1000/120");
        // Asserted before the fields are read, since an empty query has no row to read. It also
        // shows that the screen's own query was refreshed after the rows were written.
        ASSERT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1);
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_IMPOSTO"))->AsString(), "ICMS");
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->AsString(), "Tributado");
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(), "5101");
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString(), "VENDA");
        // Although the header was saved, the note is in edit state again, so the user can go on
        // changing it.
        EXPECT_EQ(q.State(), data::dsEdit);
    });
}

// Takes the order field through a refused number, an empty one and a valid one, in that order, on
// the same open note. Each step starts from the state the former one left.
TEST_F(FaturamentoNotaSaida, TheOrderFieldChecksTheListAndAnEmptyOrderFreesTheCategory) {
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        // The values are set in the query and the exit handler is called directly, because the
        // order field is disabled for a note like this one and could not be typed into.
        q.Edit();
        // Order 90 belongs to list 124.
        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->SetAsString(QStringLiteral("90"));
        // The refusal is an abort after the message; the exception has to be caught here or it
        // would leave the test's function.
        EXPECT_THROW(d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido), rtl::EAbort);
        ASSERT_EQ(dialogs.Calls().size(), 2u);  // the screen, then the message
        EXPECT_EQ(dialogs.Calls()[1].kind, ui::DialogKind::MessageBox);
        EXPECT_EQ(dialogs.Calls()[1].text, "O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        // The typed number was refused before the key was touched, so the note still belongs to
        // order 77.
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 77);

        // Without an order there is nothing to give the category: it is emptied and its field and
        // button are opened, so that the user can choose one.
        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->Clear();
        d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsInteger(), 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->AsString(), "");
        EXPECT_TRUE(d.DBE_Categoria->Enabled());
        EXPECT_TRUE(d.b_categoria->Enabled());

        // Order 78 of the list: its order key and category.
        q.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->SetAsString(QStringLiteral("78"));
        d.DBE_Numero_PedidoExit(*d.DBE_Numero_Pedido);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 78);
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->AsString(), "VENDA");
        // With an order again the category comes from it, so the field that the empty order had
        // opened is locked once more.
        EXPECT_FALSE(d.DBE_Categoria->Enabled());
    });
}

// Client 1002 has no block history and is accepted; client 1003 has one row of type 'B', dated the
// day before the fixed clock.
TEST_F(FaturamentoNotaSaida, ABlockedClientIsRefusedOnLeavingItsField) {
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1002, 'ATACADO NOVO LTDA')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1003, 'BLOQUEADO LTDA')");
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
        "VALUES (1, 1003, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
    conexao->commit();
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
        q.Edit();
        q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(1003);
        EXPECT_THROW(d.DBE_Codigo_ClienteExit(*d.DBE_Codigo_Cliente), rtl::EAbort);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, "Não é possível realizar esta operação com um cliente bloqueado !");
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // The handler stops without putting the former client back: the refused code stays in the
        // row until another one is entered.
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 1003);

        q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(1002);
        d.DBE_Codigo_ClienteExit(*d.DBE_Codigo_Cliente);
        EXPECT_EQ(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), "ATACADO NOVO LTDA");
    });
}

// Runs the client lookup twice with the same rows and only the calculation method changed. The
// lookup's modal handler notes down the codes offered, which are compared after the screen has
// closed.
TEST_F(FaturamentoNotaSaida, TheClientLookupLeavesOutBlockedClientsAndKeepsToTheOrdersAgent) {
    // Order 77's agent 5 serves 1001 and 1002 (blocked since its latest history row); agent 6 serves 1003.
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 5 WHERE SEQUENCIAL_PEDIDO = 77");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (1002, 'BLOQUEADO LTDA', 'BLOQ')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (1003, 'OUTRO AGENTE LTDA', 'OUTRO')");
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
        "VALUES (1, 1002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'D')");
    // Both history rows have the same date, so the date alone cannot tell which is the latest. The
    // one with the higher key, the block, has to win over the 'D' row.
    Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
        "VALUES (2, 1002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
    // Each text is put into the VALUES list as it stands: client first, agent second.
    for (const char* vinculo : {"1001, 5", "1002, 5", "1003, 6"})
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (%1)")
                .arg(QLatin1String(vinculo)));
    struct Caso {
        const char* nome;
        const char* metodo;
        QStringList oferecidos;
    };
    // Agent 5 serves 1001 and 1002, and the block takes 1002 out, which leaves 1001. METODO_C
    // drops the limit to the agent, so 1003 comes in, but 1002 stays out.
    const Caso casos[] = {
        {"clientes do agente do pedido", "METODO_A", {"1001"}},
        {"METODO_C: todos os não bloqueados", "METODO_C", {"1001", "1003"}},
    };
    TF_PesquisaGlobal2 pesquisa(nullptr);
    // The screens reach the lookup through this global, so it points to a local object for the
    // length of the test and is cleared at the end, before that object is gone.
    F_PesquisaGlobal2 = &pesquisa;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(c.metodo)));
        conexao->commit();
        // The third argument sets ZIZEVIDI to 1, and the client button is enabled in this state.
        // The screen is built once and serves both cases.
        if (!faturamento) Faturamento(123, 1, 1);
        QStringList oferecidos;
        AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
            dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
                data::Query& q = *pesquisa.Query;
                for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName(QStringLiteral("Código"))->AsString();
                // Chooses 1001 if it was offered and cancels otherwise, so a missing client shows
                // as a wrong list and does not leave the lookup hanging.
                return q.Locate(QStringLiteral("Código"), 1001) ? int(ui::mrOk) : int(ui::mrCancel);
            });
            ASSERT_TRUE(d.b_cliente->Enabled());
            ui::testing::UserClick(*d.b_cliente);
            EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(), "MERCADO BOM LTDA");
        });
        // The order in which the lookup lists its rows is not part of the rule, so it is taken out
        // of the comparison.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, c.oferecidos);
    }
    F_PesquisaGlobal2 = nullptr;
}

TEST_F(FaturamentoNotaSaida, TheOrderAndCarrierLookupsFillTheNoteAndRunTheFieldsChecks) {
    TF_PesquisaGlobal2 pesquisa2(nullptr);
    TF_PesquisaGlobal pesquisa(nullptr);
    F_PesquisaGlobal2 = &pesquisa2;
    F_PesquisaGlobal = &pesquisa;
    // Makes a modal handler that notes down a column of the rows offered and then picks one. The
    // query and the result list are captured by reference and must outlive the handler; the column
    // and the choice are copied, since the arguments are gone by the time the handler runs.
    auto responde = [](data::Query& q, const QString& coluna, const QVariant& escolha, QStringList& oferecidos) {
        return [&q, coluna, escolha, &oferecidos](ui::Form&) {
            for (q.First(); !q.Eof(); q.Next()) oferecidos << q.FieldByName(coluna)->AsString();
            return q.Locate(coluna, escolha) ? int(ui::mrOk) : int(ui::mrCancel);
        };
    };
    QStringList pedidos, transportadoras;
    // ZIZEVIDI is 1 here because the order button is disabled at the default of 0, as the test of
    // the locks shows.
    Faturamento(123, 1, 1);
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        data::Query& nota = F_Nota_Faturada->Q_Nota_Fiscal;
        dialogs.OnModal("TF_PesquisaGlobal2", responde(*pesquisa2.Query, QStringLiteral("Número"), QStringLiteral("78"), pedidos));
        ui::testing::UserClick(*d.b_pedido);
        EXPECT_EQ(nota.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString(), "78");
        EXPECT_EQ(nota.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 78);
        EXPECT_EQ(nota.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->AsString(), "VENDA");
        // Choosing an order in the lookup has the effect of typing it and leaving the field: the
        // key and category are filled and the category is locked.
        EXPECT_FALSE(d.b_categoria->Enabled());
        dialogs.OnModal("TF_PesquisaGlobal", responde(*pesquisa.Query, QStringLiteral("Código"), 7, transportadoras));
        // The carrier field can take the focus only on the page that is showing, so its tab is
        // opened before F3 is pressed.
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Transporte));
        ui::testing::UserFocus(*d.DBE_Transportadora);
        ui::testing::PressKey(*d.DBE_Transportadora, Qt::Key_F3);
        EXPECT_EQ(nota.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsInteger(), 7);
        EXPECT_EQ(nota.FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))->AsString(), "TRANSPORTES DO GRUPO");
    });
    pedidos.sort();
    // The four orders of loading list 123 are offered, whatever the situation of their notes, and
    // none of list 124.
    EXPECT_EQ(pedidos, (QStringList{"77", "78", "79", "80"}));
    EXPECT_EQ(transportadoras, QStringList{"7"});
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal = nullptr;
}

}  // namespace

namespace {

// Note 22 (5012, order 78) has no title; payment condition 30 pays in two instalments (30 and 60 days).
// The charge species 1 ("BOLETO") issues titles of species "DM" booked to commitment 11; agent 5.
class TitulosNotaSaida : public FaturamentoNotaSaida {
  protected:
    // Runs after the base's SetUp because it changes rows made there: note 22, inserted with
    // situation "I", becomes "G", and charge species 1 gets its title species and commitment.
    void SetUp() override {
        FaturamentoNotaSaida::SetUp();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, ATIVA) VALUES (55, 'REPRESENTACOES SUL', 1)");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (5, 55, "
            "'REPRESENTACOES SUL')");
        // The key (3) differs from the code (30) on purpose of the data: the user types the code,
        // while the instalments below refer to the key.
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (3, 30, '30/60 DIAS')");
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 1, 30)");
        Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 2, 60)");
        Sql("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (4, 'DM', 'DUPLICATA MERCANTIL')");
        Sql("INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')");
        Sql("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, SEQUENCIAL_GRUPO_EMPENHO) VALUES (11, 'VENDAS A PRAZO', 1)");
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 4, CODIGO_EMPENHO = 11 "
            "WHERE ID_ESPECIE_COBRANCA = 1");
        conexao->commit();
    }
    // Types the Titles tab's fields as the user does (agent, species, condition) and leaves each.
    void DigitaTitulos(TF_Faturamento_Nota_Saida& d, const QString& agente, const QString& especie,
                       const QString& condicao = QStringLiteral("0")) {
        // The fields are not numbered in the order in which they are asked for: Edit2 takes the
        // agent, Edit1 the species and Edit3 the condition. Selecting everything first makes the
        // typed text replace the "0" the field starts with.
        for (const auto& [edit, texto] : {std::pair{d.Edit2, agente}, std::pair{d.Edit1, especie}, std::pair{d.Edit3, condicao}}) {
            ui::testing::UserFocus(*edit);
            edit->SelectAll();
            ui::testing::UserType(*edit, texto);
        }
        // Moving the focus away from Edit3 runs its exit handling too; the other two were left
        // when the next one took the focus.
        ui::testing::UserFocus(*d.Edit2);
    }
    // The end of the event a button ran in: a close it asked for happens.
    static void FimDoEvento(ui::Form& f) {
        // A button only sets the modal result, and the screen closes when the event is over.
        // Inside a test's handler that moment does not come by itself, so it is run here, and only
        // for a modal screen that asked to close.
        if (f.Modal() && f.ModalResult() != ui::mrNone) ui::Application::Instance().Guard([&] { f.CheckModalClose(); });
    }
    // The column is put into the SELECT as plain text, so an expression such as
    // TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') works as well as a name.
    QString CampoTitulo(const QString& numero, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '%2'")
                         .arg(QLatin1String(coluna), numero))
            .toString();
    }
};

// The cases fill one more field each time, so every message proves that the checks before it were
// passed. The last case gives a condition code with no row, which has a message of its own.
TEST_F(TitulosNotaSaida, GeneratingAsksForAgentSpeciesAndConditionInTurn) {
    struct Caso {
        const char* nome;
        const char* agente;
        const char* especie;
        const char* condicao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem agente", "0", "0", "0", "Agente de Vendas deve ser informado!"},
        {"sem espécie", "5", "0", "0", "Espécie de cobrança deve ser informada!"},
        {"sem condição", "5", "1", "0", "Condição de Pagamento deve ser informada!"},
        {"condição inexistente", "5", "1", "99", "Condição de Pagamento não cadastrada!"},
    };
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        EXPECT_EQ(d.Edit1->Text(), "0");
        EXPECT_EQ(d.Edit2->Text(), "0");
        EXPECT_EQ(d.Edit3->Text(), "0");
        EXPECT_TRUE(d.b_GerarTitulo->Enabled());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Without this the check on the last message could be met by the one from the case
            // before.
            dialogs.ClearCalls();
            ui::testing::UserType(*d.Edit2, c.agente);
            ui::testing::UserType(*d.Edit1, c.especie);
            ui::testing::UserType(*d.Edit3, c.condicao);
            ui::testing::UserClick(*d.b_GerarTitulo);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // A refused generation must leave no trace, so the titles are counted by the note's
            // number after each attempt.
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '5012-%'").toInt(), 0);
        }
    });
}

TEST_F(TitulosNotaSaida, GeneratedTitlesAreListedAndLockTheGeneration) {
    // With the unified chart of accounts the sixth column has another heading; without it the
    // heading is "Empenho", as a later test checks.
    Sql("UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1");
    conexao->commit();
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        EXPECT_EQ(d.DBGrid_Titulos->Columns[5]->Title.Caption, "Conta Contábil");
        ui::testing::UserType(*d.Edit2, "5");
        ui::testing::UserType(*d.Edit1, "1");
        ui::testing::UserType(*d.Edit3, "30");
        ui::testing::UserClick(*d.b_GerarTitulo);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
        // Note 22 is worth 250,00: two titles of 125,00 tied to the note and order 78.
        QStringList titulos;
        auto q = AbreConsulta(QStringLiteral(
            "SELECT T.NUMERO_TITULO || ':' || T.VALOR || ':' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') || ':' || "
            "R.SEQUENCIAL_PEDIDO AS LINHA FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 22 "
            "ORDER BY T.NUMERO_TITULO"));
        for (; !q->Eof(); q->Next()) titulos << q->FieldByName(QStringLiteral("LINHA"))->AsString();
        // Condition 30 has instalments at 30 and 60 days, so 250 is split into 2 x 125, due 30 and
        // 60 days after 2 March: 1 April and 1 May. The titles are numbered with the note's number
        // and a running suffix.
        EXPECT_EQ(titulos, (QStringList{"5012-1:125:01/04/2026:78", "5012-2:125:01/05/2026:78"}));
        EXPECT_EQ(d.Q_Titulos.RecordCount(), 2);
        EXPECT_EQ(d.Edit1->Text(), "1");
        EXPECT_EQ(d.Edit2->Text(), "5");
        EXPECT_EQ(d.Label_Especie->Caption(), "BOLETO");
        EXPECT_EQ(d.Label_Agente->Caption(), "REPRESENTACOES SUL");
        // Once the note has titles, the button and its fields are closed, so the same note cannot
        // be given a second set.
        for (ui::Control* c : std::initializer_list<ui::Control*>{d.b_GerarTitulo, d.Edit1, d.Edit2, d.Edit3, d.b_agente})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    });
}

// Adds a title through the title screen's own detail and checks first what it proposes, then what
// was stored. The number continues the note's titles: with none it is 5012-1, after two generated
// ones 5012-3.
TEST_F(TitulosNotaSaida, AddingATitleByHandFillsItFromTheNoteAndTheTabsFields) {
    struct Caso {
        const char* nome;
        const char* agente;
        bool gerarAntes;       // two titles generated first
        const char* numero;    // the proposed number
        const char* mensagem;  // the warning instead
    };
    const Caso casos[] = {
        {"sem agente", "0", false, nullptr, "Agente de Vendas deve ser informado!"},
        {"nota sem títulos", "5", false, "5012-1", nullptr},
        {"nota com dois títulos", "5", true, "5012-3", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the former case left, the ties before the titles they point to. Leftover
        // titles would raise the proposed number.
        Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        Sql("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '5012-%'");
        conexao->commit();
        QString numero, valor, origem;
        // These start with the opposite of what is expected, so a handler that did not run cannot
        // satisfy the checks.
        bool origemLivre = true, novoVisivel = true, menuNovo = true;
        bool abriu = false;
        // Registered only where the detail should open; for the refused case the flag abriu then
        // has to stay false.
        if (!c.mensagem) dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            abriu = true;
            numero = t.DBE_Numero_Titulo->Text();
            valor = t.DBE_Valor->Text();
            origem = t.MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString();
            origemLivre = t.RG_Origem->Enabled();
            novoVisivel = t.B_Novo->Visible();
            menuNovo = t.Novo1->Visible() || t.Novo1->Enabled();
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Titulo_Receber_Novo_Detalhe.png"));
            ui::testing::UserFocus(*t.DBE_Data_Vencimento);
            // The due date is the value the test types itself; the others checked below come from
            // the note, the tab's fields and the charge species.
            ui::testing::UserType(*t.DBE_Data_Vencimento, QStringLiteral("10/04/2026"));
            ui::testing::UserClick(*t.B_Grava);
            // Saving asks the screen to close, and this lets it happen. The handler then returns
            // mrNone because it has no answer of its own to give.
            FimDoEvento(t);
            return int(ui::mrNone);
        });
        AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
            ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
            DigitaTitulos(d, QString::fromUtf8(c.agente), QStringLiteral("1"), QStringLiteral("30"));
            if (c.gerarAntes) ui::testing::UserClick(*d.b_GerarTitulo);
            // Placed after the generation, so that the last message can only come from the add
            // button.
            dialogs.ClearCalls();
            ui::testing::UserClick(*d.b_adicionartitulo);
            // The title screen is needed only during the click: its global is empty again
            // afterwards, and the detail works on the note's query as before.
            EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
            EXPECT_EQ(d.MainTable, &F_Nota_Faturada->Q_Nota_Fiscal);
        });
        if (c.mensagem) {
            EXPECT_FALSE(abriu);
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '5012-%'").toInt(), 0);
            continue;
        }
        ASSERT_TRUE(abriu);
        EXPECT_EQ(numero, QString::fromUtf8(c.numero));
        // The proposed value is the whole note, 250,00, also when two titles of 125,00 already
        // cover it.
        EXPECT_EQ(valor, "250,00");
        EXPECT_EQ(origem, "F");
        EXPECT_FALSE(origemLivre);
        EXPECT_FALSE(novoVisivel);
        EXPECT_FALSE(menuNovo);
        const QString n = QString::fromUtf8(c.numero);
        // Agent 5 and species 1 come from the tab. The title species 4 with its code "DM" and
        // commitment 11 follow from charge species 1.
        const std::pair<const char*, const char*> esperados[] = {
            {"CODIGO_CLIENTE", "1001"}, {"CODIGO_EMPRESA", "1"},   {"ORIGEM", "F"},          {"ID_ESPECIE_COBRANCA", "1"},
            {"CODIGO_REPRESENTANTE", "5"}, {"SEQUENCIAL_ESPECIE_TITULO", "4"}, {"CODIGO_ESPECIE", "DM"},
            {"CODIGO_EMPENHO", "11"}, {"MANUAL", "0"}, {"SITUACAO_APROVACAO", "P"},
            {"TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')", "02/03/2026"}, {"TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", "10/04/2026"}};
        for (const auto& [coluna, esperado] : esperados) EXPECT_EQ(CampoTitulo(n, coluna), QString::fromUtf8(esperado)) << coluna;
        // Compared as a number, because the text of a numeric column may be written in more than
        // one way.
        EXPECT_DOUBLE_EQ(CampoTitulo(n, "VALOR").toDouble(), 250);
    }
}

// The grid's double-click opens the same detail as the add button, but on the existing row and in
// edit state. Only the title under the cursor may change: 5012-2 goes from 125 to 130 and 5012-1
// stays at 125.
TEST_F(TitulosNotaSaida, ADoubleClickChangesTheCurrentTitleInItsDetail) {
    QString numero;
    bool editando = false, novoVisivel = true;
    dialogs.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        numero = t.DBE_Numero_Titulo->Text();
        editando = t.MainTable->State() == data::dsEdit;
        novoVisivel = t.B_Novo->Visible();
        ui::testing::UserFocus(*t.DBE_Valor);
        t.DBE_Valor->SelectAll();
        ui::testing::UserType(*t.DBE_Valor, QStringLiteral("130"));
        ui::testing::UserClick(*t.B_Grava);
        FimDoEvento(t);
        return int(ui::mrNone);
    });
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        DigitaTitulos(d, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("30"));
        ui::testing::UserClick(*d.b_GerarTitulo);
        ASSERT_EQ(d.Q_Titulos.RecordCount(), 2);
        // Row 1 is the second title, as rows count from 0. The click makes it the current one,
        // which the double-click then opens.
        ASSERT_TRUE(ui::testing::UserClickCell(*d.DBGrid_Titulos->Core(), 1, 3));
        ui::testing::UserDblClick(*d.DBGrid_Titulos);
        EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
        // The titles are read again.
        d.Q_Titulos.Locate(QStringLiteral("NUMERO_TITULO"), QStringLiteral("5012-2"));
        EXPECT_DOUBLE_EQ(d.Q_Titulos.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 130);
    });
    EXPECT_EQ(numero, "5012-2");
    EXPECT_TRUE(editando);
    EXPECT_FALSE(novoVisivel);
    EXPECT_DOUBLE_EQ(CampoTitulo(QStringLiteral("5012-2"), "VALOR").toDouble(), 130);
    EXPECT_DOUBLE_EQ(CampoTitulo(QStringLiteral("5012-1"), "VALOR").toDouble(), 125);
}

// Shows that the two lines of business list titles by different rules. For "OUTR" title 60-3 is
// left out because it has no commitment, while the titles of the "FRIG" note are listed although
// they have neither species nor commitment.
TEST_F(TitulosNotaSaida, TheTitlesOfAnOtherBusinessLineNeedSpeciesAndCommitmentAndShowTheirIndexMask) {
    // Note 12 of company 2 ("OUTR", order 90): a title in the index with mask "#,##0.00", one without
    // index and one without commitment; note 21 of the "FRIG" company has 77-1 and 77-2 linked.
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA) VALUES (3, 'REAL', '#,##0.00')");
    // Each row gives key, number, value and index. The texts go into the statement unquoted except
    // for the number, so "NULL" becomes a real null.
    const char* titulos[][4] = {{"601", "60-1", "1234.5", "3"}, {"602", "60-2", "1234.5", "NULL"}, {"603", "60-3", "10", "3"}};
    for (const auto& t : titulos) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "VALOR, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA) "
                           "VALUES (%1, 2, '%2', %3, %4, 4, %5, 1)")
                .arg(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2]), QLatin1String(t[3]),
                     QLatin1String(t[0]) == QLatin1String("603") ? QStringLiteral("NULL") : QStringLiteral("11")));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                           "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (%1, 12, 90)")
                .arg(QLatin1String(t[0])));
    }
    conexao->commit();
    // Reads the display text instead of the value, since the mask acts only there: 1234.5 shows as
    // 1.234,50 with the index's mask and as 1234,5 without an index.
    auto listados = [](TF_Faturamento_Nota_Saida& d) {
        QStringList linhas;
        for (d.Q_Titulos.First(); !d.Q_Titulos.Eof(); d.Q_Titulos.Next())
            linhas << d.Q_Titulos.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QLatin1Char(' ') +
                          d.Q_Titulos.FieldByName(QStringLiteral("VALOR"))->DisplayText();
        return linhas;
    };
    Faturamento(124, 2);
    AbreNota(124, 2, 12, [&](TF_Faturamento_Nota_Saida& d) {
        EXPECT_EQ(listados(d), (QStringList{"60-1 1.234,50", "60-2 1234,5"}));
        EXPECT_EQ(d.DBGrid_Titulos->Columns[5]->Title.Caption, "Empenho");
    });
    // The screen is already built for list 124, so AbreNota's own arguments would not move it to
    // list 123.
    EscolheRomaneio(123, 1);
    AbreNota(123, 1, 21, [&](TF_Faturamento_Nota_Saida& d) {
        // Title 77-1 is tied to order 77 and to no note, yet it is listed: the titles are found
        // through the note's order as well.
        EXPECT_EQ(listados(d), (QStringList{"77-1 400", "77-2 600"}));
        // Read after the walk in listados, so it belongs to the last title of the list.
        EXPECT_EQ(d.Q_Titulos.FieldByName(QStringLiteral("CONTADOR"))->AsInteger(), 3);
    });
}

// Runs the three lookups of the Titles tab one after another on the same open note and checks the
// rows offered, the code put into the field and the description beside it.
TEST_F(TitulosNotaSaida, TheTitleLookupsFillTheFieldAndItsDescription) {
    // Condition 30 belongs to the note client's situation 2; condition 90 to situation 3 only.
    Sql("INSERT INTO VELDA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (2, 'NORMAL')");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 2 WHERE CODIGO_CLIENTE = 1001");
    Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (9, 90, '90 DIAS')");
    // This table ties condition keys to client situations. Key 3 (code 30) fits the client's
    // situation 2 and is offered; key 9 (code 90) belongs to situation 3 and has to stay out.
    Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (3, 2)");
    Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (9, 3)");
    conexao->commit();
    TF_PesquisaGlobal pesquisa(nullptr);
    F_PesquisaGlobal = &pesquisa;
    struct Caso {
        const char* nome;
        const char* escolha;  // the code chosen in the lookup
        QStringList oferecidos;
        const char* texto;
        const char* descricao;
    };
    const Caso casos[] = {
        {"espécie", "2", {"BOLETO", "CARTEIRA"}, "2", "CARTEIRA"},
        {"agente", "5", {"REPRESENTACOES SUL"}, "5", "REPRESENTACOES SUL"},
        {"condição da situação do cliente", "30", {"30/60 DIAS"}, "30", "30/60 DIAS"},
    };
    AbreNota(123, 1, 22, [&](TF_Faturamento_Nota_Saida& d) {
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.TS_Titulos));
        // Paired with casos by position: species, agent, condition. A case added to one table
        // needs its partner in the same place in the other.
        const std::tuple<ui::Edit*, ui::Label*> campos[] = {{d.Edit1, d.Label_Especie}, {d.Edit2, d.Label_Agente},
                                                          {d.Edit3, d.Label_Condicao}};
        for (size_t i = 0; i < std::size(casos); ++i) {
            const Caso& c = casos[i];
            SCOPED_TRACE(c.nome);
            auto [edit, rotulo] = campos[i];
            QStringList oferecidos;
            dialogs.OnModal("TF_PesquisaGlobal", [&](ui::Form&) {
                data::Query& q = *pesquisa.Query;
                for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
                // In these lookups the first column holds the description and the second the code,
                // so the names are noted from column 0 and the choice is located by column 1,
                // whatever that column is called.
                return q.Locate(q.Fields(1)->FieldName(), QString::fromUtf8(c.escolha)) ? int(ui::mrOk) : int(ui::mrCancel);
            });
            // F3 in the field runs its lookup.
            ui::testing::UserFocus(*edit);
            ui::testing::PressKey(*edit, Qt::Key_F3);
            // The list is compared unsorted here, so the order of the rows counts too: "BOLETO"
            // before "CARTEIRA".
            EXPECT_EQ(oferecidos, c.oferecidos);
            EXPECT_EQ(edit->Text(), QString::fromUtf8(c.texto));
            EXPECT_EQ(rotulo->Caption(), QString::fromUtf8(c.descricao));
        }
    });
    // The lookup is a local object, so the global is cleared before it is destroyed.
    F_PesquisaGlobal = nullptr;
}

}  // namespace
