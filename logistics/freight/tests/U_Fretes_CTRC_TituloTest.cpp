// The title data a freight bill's CT-e release asks for: which groups the dialog shows for the payer
// and the freight title supplier, what the freight package is handed, the refusals that generate
// nothing, and the accounting-account rules of the dialog.

#include "core/U_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "logistics/freight/tests/FreteTeste.h"

namespace {

// Company 1 and company 2 are of the group (their CGC written with and without the mask); the bill's
// sender (entity 1) has company 1's tax number and the freight title supplier (10, entity 9) has
// company 2's; the recipient (entity 2) is an outside party. Company 2 issues CT-e; its bill 1 has a
// transported note.
class FretesTitulo : public FreteTeste {
  protected:
    void SetUp() override {
        FreteTeste::SetUp();
        // Accounts 310, 330 and 340 each miss one condition that 300 and 320 meet: 310 is
        // inactive, 330 is closed to the financial module and 340 is in a group of type D. Cost
        // object 43 is inactive in the same way. The lookup tests rely on these rows being left
        // out.
        const char* linhas[] = {
            "UPDATE VELDA_FIS.EMPRESA SET CGC = '11.111.111/0001-11' WHERE CODIGO_EMPRESA = 1",
            "UPDATE VELDA_FIS.EMPRESA SET CGC = '22222222000199' WHERE CODIGO_EMPRESA = 2",
            "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, UF, CPF_CNPJ, TIPO_ENTIDADE) VALUES (9, "
            "'TRANSPORTES SUL', 'MS', '22.222.222/0001-99', 'J')",
            "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = 1, OBJETO_CUSTO_RECEBER_FRETE = 41, "
            "ESPECIE_COBRANCA_FRETE = 5, EMPENHO_RECEBER_DE_FRETE = 310, EMPENHO_RECEBER_FE_FRETE = 320, "
            "EMPENHO_FRETE = 300 WHERE CODIGO_EMPRESA = 2",
            "UPDATE VELDA_PEC.NATUREZA_CARGA SET INCLUI_TITULO_PAGAR = 1 WHERE ID_NATUREZA_CARGA = 1",
            "UPDATE VELDA_PEC.NATUREZA_CARGA SET INCLUI_TITULO_PAGAR = 0 WHERE ID_NATUREZA_CARGA = 2",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', "
            "'R')",
            "INSERT INTO VELDA_GER.GRUPO_EMPENHO (SEQUENCIAL_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'DESPESAS', "
            "'D')",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
            "SEQUENCIAL_GRUPO_EMPENHO) VALUES (300, 'FRETES A PAGAR', 1, 1, 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
            "SEQUENCIAL_GRUPO_EMPENHO) VALUES (310, 'FRETES DESATIVADOS', 0, 1, 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
            "SEQUENCIAL_GRUPO_EMPENHO) VALUES (320, 'RECEITA DE FRETES', 1, 1, 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
            "SEQUENCIAL_GRUPO_EMPENHO) VALUES (330, 'FRETES SEM FINANCEIRO', 1, 0, 1)",
            "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, "
            "SEQUENCIAL_GRUPO_EMPENHO) VALUES (340, 'DESPESAS GERAIS', 1, 1, 2)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (40, 'FROTA "
            "PROPRIA', 1)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (41, 'COMERCIAL', 1)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (42, "
            "'ADMINISTRATIVO', 1)",
            "INSERT INTO VELDA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (43, 'ANTIGO', 0)",
            "INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (5, 'BOLETO')",
            "INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) VALUES (1, 1, "
            "'55')",
            "COMMIT",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
    }

    // The payer (0 the sender, of the group; 1 the outside recipient), receivables for outside payers,
    // the configuration and the bill's cargo nature.
    void Prepara(int quemPaga, int terceiro, int config, int natureza) {
        Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET QUEMPAGA = %1, ID_NATUREZA_CARGA = %2 WHERE "
                           "ID_FRETE_CTRC = 1")
                .arg(quemPaga)
                .arg(natureza));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = %1 WHERE CODIGO_EMPRESA = 2")
                .arg(terceiro));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET GERAR_TITULO_FRETE_CTRC = %1").arg(config));
        // Also commits what a test changed just before the call, such as the reset of LIBERADO or
        // the removal of the supplier. The callers rely on this.
        Sql(QStringLiteral("COMMIT"));
    }

    // The clerk releases bill 1 for emission; dialogo runs on the title dialog when it shows.
    // Without dialogo the dialog is not expected.
    bool Libera(const std::function<int(TF_Fretes_CTRC_Titulo&)>& dialogo) {
        // Set by the handler, which captures it by reference and runs inside the click below
        // because the dialog is modal. It stays false when the dialog does not open.
        bool mostrou = false;
        // The handler has to be in place before the click. What it returns is the modal result of
        // the dialog.
        if (dialogo) dialogs.OnModal(QStringLiteral("TF_Fretes_CTRC_Titulo"), [&](ui::Form& form) {
            mostrou = true;
            // The cast holds because the handler is registered for this class name.
            auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
            EXPECT_EQ(F_Fretes_CTRC_Titulo, &d);
            return dialogo(d);
        });
        Foca(1);
        EXPECT_TRUE(ui::testing::UserClick(*lista->b_liberar_emissao));
        return mostrou;
    }

    // Clicks the real button so that its own code runs, then hands on the result the form holds.
    // Returning a fixed mrOk would pass over that code.
    static int Ok(TF_Fretes_CTRC_Titulo& d) {
        EXPECT_TRUE(ui::testing::UserClick(*d.B_OK));
        return d.ModalResult();
    }

    // What the freight package was handed for the bill, in the order of its arguments after the bill.
    QStringList Argumentos(int id) {
        // Joins the nine arguments into one text. In the two cost objects a null shows as a dash,
        // which tells it from 0; elsewhere a null leaves an empty place between the bars, because
        // Oracle joins null as empty text. The dates keep hours and minutes, so a due date left at
        // the current moment, 09:30, differs from one typed in the dialog, 00:00.
        const QString sql = QStringLiteral(
            "SELECT NVL(TO_CHAR(OBJETO_CUSTO_PAGAR), '-') || '|' || OBSERVACAO || '|' || "
            "TO_CHAR(VENCIMENTO_PAGAR, 'DD/MM/YYYY HH24:MI') || '|' || NVL(TO_CHAR(OBJETO_CUSTO_RECEBER), '-') "
            "|| '|' || ESPECIE_COBRANCA_RECEBER || '|' || TO_CHAR(VENCIMENTO_RECEBER, 'DD/MM/YYYY HH24:MI') || "
            "'|' || OBSERVACAO_RECEBER || '|' || EMPENHO_RECEBER || '|' || EMPENHO_PAGAR "
            "FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA WHERE ID_FRETE_CTRC = %1");
        // Gives one entry for each row, so a comparison with a list of one also shows that the
        // package left a single row for the bill.
        QStringList r;
        auto st = conexao->prepare(sql.arg(id));
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
    int Geradas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA")).toInt(); }
};

}  // namespace

// Sends one bill through combinations of payer, receivables setting, configuration and cargo
// nature, and follows the data from the controls of the dialog to the arguments of the package.
TEST_F(FretesTitulo, TheDialogShowsTheGroupsOfThePayerAndThePackageGetsTheirData) {
    // pagar and receber say whether Panel1 and Panel2 show, and vencimentoPagar whether the
    // payable due date does. A null tituloPagar means that the caption of GroupBox1 is not
    // compared.
    struct Caso {
        const char* nome;
        int quemPaga, terceiro, config, natureza;
        bool dialogo, pagar, receber, vencimentoPagar;
        int altura;
        const char* tituloPagar;
        const char* argumentos;
    };
    // With a group payer and config 1, the typed 40, PAGAR and 20/12 arrive as payable data, and
    // 30/12 and RECEBER join the defaults 41, 5 and 320 as receivable data. With an outside payer,
    // config 1 and no receivables, Panel2 is shown and filled, but the package gets 0, 0, the
    // current moment and account 0 for the receivable. In the last case no dialog opens and the
    // package still runs, without title data.
    const Caso casos[] = {
        {"coligada, config 0", 0, 0, 0, 1, true, true, false, false, 242, "Nota de Entrada",
         "40|PAGAR|10/12/2026 09:30|0|0|10/12/2026 09:30||0|300"},
        {"coligada, config 0, no payable title", 0, 0, 0, 2, true, false, false, false, 242, "Nota de Entrada",
         "-||10/12/2026 09:30|0|0|10/12/2026 09:30||0|300"},
        {"coligada, config 1", 0, 0, 1, 1, true, true, true, true, 399, "Título a Pagar",
         "40|PAGAR|20/12/2026 00:00|41|5|30/12/2026 00:00|RECEBER|320|300"},
        {"terceiros", 1, 1, 0, 1, true, false, true, false, 239, nullptr,
         "0||10/12/2026 09:30|41|5|30/12/2026 00:00|RECEBER|320|0"},
        {"config 1 only", 1, 0, 1, 1, true, true, true, true, 399, "Título a Pagar",
         "40|PAGAR|20/12/2026 00:00|0|0|10/12/2026 09:30||0|300"},
        {"none", 1, 0, 0, 1, false, false, false, false, 0, nullptr,
         "0||10/12/2026 09:30|0|0|10/12/2026 09:30||0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before released the bill and left a row of its own. Both are undone, so that
        // the bill can be released again and Argumentos finds one row; the commit in Prepara
        // covers these two statements.
        Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET LIBERADO = 0 WHERE ID_FRETE_CTRC = 1"));
        Sql(QStringLiteral("DELETE FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA"));
        Prepara(c.quemPaga, c.terceiro, c.config, c.natureza);
        Lista(2);
        dialogs.ClearCalls();
        const auto dialogo = [&](TF_Fretes_CTRC_Titulo& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Informações para o Título"));
            // With cargo nature 2 and config 0 the dialog opens although neither panel shows. The
            // payable cost object then reaches the package as null, while account 300 is passed
            // all the same.
            EXPECT_EQ(d.Panel1->Visible(), c.pagar);
            EXPECT_EQ(d.Panel2->Visible(), c.receber);
            EXPECT_EQ(d.ClientHeight(), c.altura);
            // The due date is compared just when its panel shows, since it cannot be seen
            // otherwise.
            if (c.pagar) {
                EXPECT_EQ(d.Vencimento_Pagar->Visible(), c.vencimentoPagar);
            }
            if (c.tituloPagar) {
                EXPECT_EQ(d.GroupBox1->Caption(), QString::fromUtf8(c.tituloPagar));
            }
            // The company's defaults: the receivable cost object, species and the account of a sender
            // outside the "DE" region; the payable account.
            EXPECT_EQ(d.Edit2->Text(), QStringLiteral("41"));
            EXPECT_EQ(d.Label4->Caption(), QStringLiteral("COMERCIAL"));
            EXPECT_EQ(d.Edit3->Text(), QStringLiteral("5"));
            EXPECT_EQ(d.Label6->Caption(), QStringLiteral("BOLETO"));
            EXPECT_EQ(d.Edit4->Text(), QStringLiteral("320"));
            // Without the unified chart of accounts the label reads Empenho; FretesTituloContas
            // finds Conta Contábil in the same place.
            EXPECT_EQ(d.Label11->Caption(), QStringLiteral("Empenho"));
            EXPECT_EQ(d.Edit5->Text(), QStringLiteral("300"));
            EXPECT_EQ(d.Label13->Caption(), QStringLiteral("FRETES A PAGAR"));
            EXPECT_EQ(d.Label13->Font().Color, ui::clNavy);
            EXPECT_TRUE(d.Label13->Font().Bold());
            // From here on just the groups that show are filled in. The defaults are left alone,
            // so finding them in the arguments shows that they are passed on without being typed.
            if (c.pagar) {
                Digita(*d.Edit1, QStringLiteral("40"));
                Digita(*d.Memo1, QStringLiteral("PAGAR"));
                EXPECT_EQ(d.Label2->Caption(), QStringLiteral("FROTA PROPRIA"));
            }
            if (c.vencimentoPagar) {
                Digita(*d.Vencimento_Pagar, QStringLiteral("20/12/2026"));
                // Moving to Memo1 takes the focus off the date, which is when the due date is
                // checked. The day of the fixture is 10/12, so 20/12 is accepted.
                Sai(*d.Memo1);
            }
            if (c.receber) {
                Digita(*d.Vencimento_Receber, QStringLiteral("30/12/2026"));
                Digita(*d.Memo2, QStringLiteral("RECEBER"));
            }
            return Ok(d);
        };
        // The conversion gives both branches one type. From nullptr comes an empty function, and
        // Libera then registers no handler.
        const bool mostrou = Libera(c.dialogo ? std::function<int(TF_Fretes_CTRC_Titulo&)>(dialogo) : nullptr);
        EXPECT_EQ(mostrou, c.dialogo);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(Argumentos(1), QStringList{QString::fromUtf8(c.argumentos)});
        // Released for emission, still pending.
        EXPECT_EQ(NaBase(QStringLiteral("LIBERADO || SITUACAO_CTE || SITUACAO"), 1).toString(), QStringLiteral("1DP"));
        // The release has to end its own transaction, or it would still be open when the next case
        // changes the data.
        EXPECT_FALSE(Data_Base().InTransaction());
    }
}

TEST_F(FretesTitulo, RefusalsShowTheirMessageAndGenerateNothing) {
    const QString naoImpresso = QStringLiteral("\r\nO frete não será impresso.");
    struct Caso {
        const char* nome;
        int quemPaga, terceiro, config;
        std::function<int(TF_Fretes_CTRC_Titulo&)> dialogo;
        QString mensagem;
        ui::TMsgDlgType tipo;
    };
    // The first two cases differ in the way out: one clicks B_Cancela, the other returns mrCancel
    // without a button, as when the window is closed. The last two press OK with a required value
    // missing: the species, whose default 5 is erased, and the payable cost object, which has no
    // default here.
    const Caso casos[] = {
        {"cancel", 0, 0, 1,
         [](TF_Fretes_CTRC_Titulo& d) {
             EXPECT_TRUE(ui::testing::UserClick(*d.B_Cancela));
             return d.ModalResult();
         },
         QStringLiteral("Processo Cancelado!") + naoImpresso, ui::mtInformation},
        {"closed", 0, 0, 1, [](TF_Fretes_CTRC_Titulo&) { return int(ui::mrCancel); },
         QStringLiteral("Processo Cancelado!") + naoImpresso, ui::mtInformation},
        {"no species", 1, 1, 0,
         [](TF_Fretes_CTRC_Titulo& d) {
             Digita(*d.Edit3, QString());
             return Ok(d);
         },
         QStringLiteral("Dados para o Titulo a Receber não informados!") + naoImpresso, ui::mtError},
        {"no payable cost object", 0, 0, 0, [](TF_Fretes_CTRC_Titulo& d) { return Ok(d); },
         QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + naoImpresso, ui::mtError},
    };
    // Unlike the loop of the test above, this one resets nothing between cases: a refusal must
    // leave the bill unreleased and the package table empty, which the last two checks confirm
    // each time.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c.quemPaga, c.terceiro, c.config, 1);
        Lista(2);
        dialogs.ClearCalls();
        EXPECT_TRUE(Libera(c.dialogo));
        EXPECT_EQ(dialogs.Texts(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
        EXPECT_EQ(Geradas(), 0);
        EXPECT_EQ(NaBase(QStringLiteral("LIBERADO"), 1).toInt(), 0);
    }

    // No freight title supplier in the company's parameters.
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET FORNECEDOR_TITULO_FRETE = NULL WHERE CODIGO_EMPRESA = 2"));
    // With these settings the release normally goes through without a dialog, as the case "none"
    // shows above, so it is the missing supplier that stops it. The supplier is thus needed even
    // when no title data is asked for.
    Prepara(1, 0, 0, 1);
    Lista(2);
    dialogs.ClearCalls();
    EXPECT_FALSE(Libera(nullptr));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Fornecedor Nota/Título não Configurado!\r\nConfigure em "
                                                          "Parâmetros Venda -> Aba Frete -> Entrada - CTRC")});
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
    // In the flags of a Windows message box the icon takes the bits 0xF0; the mask leaves out the
    // buttons and the default button.
    EXPECT_EQ(dialogs.LastMessage()->flags & 0xF0u, unsigned(ui::MB_ICONWARNING));
    EXPECT_EQ(Geradas(), 0);
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO"), 1).toInt(), 0);
}

// Bills released together must need the same title data. Bill 1, paid by a company of the group,
// asks for the payable group; bill 5, paid by an outside party with receivables on, asks for the
// receivable one.
TEST_F(FretesTitulo, ASelectionOfBillsNeedingOtherTitleDataIsRefusedBeforeAnythingRuns) {
    // Bill 5, pending on the same day, is paid by the outside recipient.
    Bill(2, 5, "P", "2026-12-10");
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 5"));
    // Gives bill 5 a transported note, as bill 1 has. Its key is read from the table by the bill
    // number.
    Sql(QStringLiteral("INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) "
                       "SELECT 2, ID_FRETE_CTRC, '55' FROM VELDA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 5"));
    // Sets the payer of bill 1 and leaves bill 5 with the outside payer. The second argument turns
    // receivables on; with 0 there, bill 5 would ask for no title data.
    Prepara(0, 1, 0, 1);
    Lista(2);
    Seleciona({1, 5});
    EXPECT_FALSE(Libera(nullptr));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Os fretes selecionados exigem dados de título diferentes! "
                                                          "Selecione fretes do mesmo tipo.")});
    // Nothing has been done for bill 1 either, although it could have been released alone: the
    // selection is compared as a whole before the first bill is handled.
    EXPECT_EQ(Geradas(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(LIBERADO) FROM VELDA_PEC.FRETE_CTRC")).toInt(), 0);

    // Two bills of the same kind are each generated and released.
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET QUEMPAGA = 0 WHERE NUMERO_CTRC = 5"));
    // Prepara is not called again, so this change needs a commit of its own. The list is not
    // reopened and the selection of bills 1 and 5 still stands.
    Sql(QStringLiteral("COMMIT"));
    dialogs.ClearCalls();
    EXPECT_TRUE(Libera([](TF_Fretes_CTRC_Titulo& d) {
        // The payable cost object is the one required value without a default here, so typing 40
        // is enough for OK to be accepted.
        Digita(*d.Edit1, QStringLiteral("40"));
        return Ok(d);
    }));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Geradas(), 2);
    // The sum is 2 when both bills have LIBERADO 1 and SITUACAO_CTE D; with one of them left out
    // it would be 1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(LIBERADO) FROM VELDA_PEC.FRETE_CTRC WHERE SITUACAO_CTE = 'D' AND "
                                   "NUMERO_CTRC IN (1, 5)"))
                  .toInt(),
              2);
}

TEST_F(FretesTitulo, ADueDateOfTodayIsRefusedAndTheFocusReturnsToIt) {
    // A group payer with config 1 makes both due dates show, so the loop can work on each of them.
    Prepara(0, 0, 1, 1);
    Lista(2);
    Libera([&](TF_Fretes_CTRC_Titulo& d) {
        for (ui::DateEdit* data : {d.Vencimento_Pagar, d.Vencimento_Receber}) {
            dialogs.ClearCalls();
            Digita(*data, QStringLiteral("10/12/2026"));
            // The check runs on leaving the field: the focus is sent to Memo2, the message
            // appears, and the focus ends up on the date again.
            Sai(*d.Memo2);
            EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Data Inválida para o Vencimento")});
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
            EXPECT_EQ(d.ActiveControl(), data);
            // Tomorrow passes.
            dialogs.ClearCalls();
            // A valid date has to follow, because a date that is still refused would pull the
            // focus back when the loop goes on to the other field.
            Digita(*data, QStringLiteral("11/12/2026"));
            Sai(*d.Memo1);
            EXPECT_TRUE(dialogs.Texts().isEmpty());
        }
        // Cancelled, since this test is about the dialog and has nothing to release.
        return int(ui::mrCancel);
    });
}

namespace {

// The unified chart of accounts: the payable account 300 has one cost object, the receivable 320 two;
// 310 is inactive and 330 closed to the financial module.
class FretesTituloContas : public FretesTitulo {
  protected:
    void SetUp() override {
        FretesTitulo::SetUp();
        // Cost objects are linked to an account by its key, not by its number: key 1 is account
        // 300 and key 2 is account 320. Those two have POSSUI_CENTRO_CUSTO 1, while 310 and 330
        // have 0 and no linked object.
        const char* linhas[] = {
            "UPDATE VELDA.CONFIG_VELDA SET PLANO_CONTAS_UNIFICADO = 1",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
            "POSSUI_CENTRO_CUSTO) VALUES (1, 2, 300, 'FRETES A PAGAR', 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
            "POSSUI_CENTRO_CUSTO) VALUES (2, 2, 320, 'RECEITA DE FRETES', 1)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
            "POSSUI_CENTRO_CUSTO) VALUES (3, 2, 310, 'FRETES DESATIVADOS', 0)",
            // 330 belongs to company 1, of which company 2 is a branch.
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
            "POSSUI_CENTRO_CUSTO) VALUES (4, 1, 330, 'FRETES SEM FINANCEIRO', 0)",
            "INSERT INTO VELDA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_FILIAL) VALUES (1, 2)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
            "(1, 40)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
            "(2, 41)",
            "INSERT INTO VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
            "(2, 42)",
            "COMMIT",
        };
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // The dialog reaches its lookup through the global F_PesquisaGlobal2, so a form is created
        // and put there. The value found is kept for TearDown.
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    // The base TearDown runs while the lookup form still exists. The global is then put back
    // before the form is destroyed, so it does not point at a deleted form at any time.
    void TearDown() override {
        FretesTitulo::TearDown();
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
    }
    // Answers the next lookup with its first row; linhas gets the codes it offered.
    void Responde(QStringList& linhas) {
        // linhas is captured by reference and written when the lookup opens, so the caller's list
        // must still exist then. Call this before the key or the click that opens the lookup.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, &linhas](ui::Form&) {
            data::Query& q = *pesquisa->Query;
            // Emptied first, so that one list can serve several lookups in a row.
            linhas.clear();
            // Joins the first two columns of each row. Their order depends on the lookup: code and
            // description for cost objects, description and code for accounts.
            for (q.First(); !q.Eof(); q.Next()) linhas << q.Fields(0)->AsString() + u'|' + q.Fields(1)->AsString();
            // The walk leaves the query past its last row, so it is moved back to the first, the
            // row that is taken when mrOk is returned.
            q.First();
            return int(ui::mrOk);
        });
    }
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    TF_PesquisaGlobal2* anterior = nullptr;
};

}  // namespace

// The account decides what happens to its cost object: one linked object is filled in and locked,
// two leave the field open with a restricted lookup, and an account without cost centres empties
// and locks it.
TEST_F(FretesTituloContas, AnAccountWithOneCostObjectFillsAndLocksItAndTwoRestrictTheLookup) {
    Prepara(0, 0, 1, 1);
    Lista(2);
    EXPECT_TRUE(Libera([&](TF_Fretes_CTRC_Titulo& d) -> int {
        EXPECT_EQ(d.Label11->Caption(), QStringLiteral("Conta Contábil"));
        // 300: its only cost object, locked.
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("40"));
        EXPECT_EQ(d.Label2->Caption(), QStringLiteral("FROTA PROPRIA"));
        EXPECT_TRUE(d.Edit1->ReadOnly());
        // Both ways to change the value are closed, typing and the lookup button.
        EXPECT_FALSE(d.SpeedButton17->Enabled());
        // 320: open, and the lookup offers its two only.
        EXPECT_FALSE(d.Edit2->ReadOnly());
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        QStringList oferta;
        Responde(oferta);
        // The lookup is opened with F3 from the focused field. Object 40 is linked to the other
        // account and 43 is inactive, so neither is offered, and the first row, 41, is taken.
        ui::testing::UserFocus(*d.Edit2);
        ui::testing::PressKey(*d.Edit2, Qt::Key_F3);
        EXPECT_EQ(oferta, QStringList({QStringLiteral("41|COMERCIAL"), QStringLiteral("42|ADMINISTRATIVO")}));
        EXPECT_EQ(d.Edit2->Text(), QStringLiteral("41"));
        // The account lookup offers the active financial receipt codes that are accounts of the company.
        Responde(oferta);
        EXPECT_TRUE(ui::testing::UserClick(*d.SpeedButton3));
        // Of the five codes, 310 is inactive, 330 is closed to the financial module and 340 is in
        // a group of type D and has no account, so two are left. The code is in the second column
        // here, and it is the code, 300, that goes into Edit4.
        EXPECT_EQ(oferta, QStringList({QStringLiteral("FRETES A PAGAR|300"), QStringLiteral("RECEITA DE FRETES|320")}));
        EXPECT_EQ(d.Edit4->Text(), QStringLiteral("300"));

        // Inactive, then closed to the financial module (an account of the company it is a branch of).
        struct Caso {
            const char* conta;
            const char* mensagem;
        };
        // Both accounts exist for the company, 330 through company 1, so each refusal comes from
        // the state of the code and not from an unknown account.
        for (const Caso& c : {Caso{"310", "Conta Contábil Desativada!!"},
                              Caso{"330", "Conta Contábil não ativada para Financeiro!!"}}) {
            dialogs.ClearCalls();
            Digita(*d.Edit5, QString::fromLatin1(c.conta));
            Sai(*d.Memo1);
            EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.conta;
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // The focus was sent to Memo1 and is on Edit5 again, so the next account can be typed
            // in its place.
            EXPECT_EQ(d.ActiveControl(), d.Edit5);
        }
        // An account without cost centres empties and locks the cost object.
        EXPECT_EQ(d.Edit1->Text(), QString());
        // Locked as with account 300, but for the opposite reason: there the one object is given,
        // here none applies, since 330 has POSSUI_CENTRO_CUSTO 0.
        EXPECT_TRUE(d.Edit1->ReadOnly());
        // Saves a picture of the dialog as it stands now. It is not compared with another; the
        // check is the result that RenderToPng returns.
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_Titulo.png"))));
        return int(ui::mrCancel);
    }));
}
