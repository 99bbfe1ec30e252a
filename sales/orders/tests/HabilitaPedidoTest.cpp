// Releasing an order the tax-authority registry check could not clear ("&Habilitar Pedido") with the
// reason dialog, and the discounts tab of the order detail.

#include <QDir>

#include "core/U_Erro.h"
#include "core/U_Login_Confirmacao.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_MotivoSintegra.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Checks how an order held back by the registry query is released and which discounts its detail
// offers. The reason dialog is tried here on its own, needing no order, while the second fixture
// runs the whole release from the button through login, reason and save to the stored rows. Its
// tests prepare data with SQL, script the dialogs before the click that opens them, and compare
// both the form and the database.
class MotivoSintegra : public ui::testing::UiTest {};

TEST_F(MotivoSintegra, OkNeedsAReasonCancelAndTheFrameNeverConfirmAndEscConfirmsATypedReason) {
    struct Caso {
        const char* nome;
        const char* motivo;
        const char* acao;  // "ok", "cancelar", "esc", "moldura"
        bool ok;
        // Serves two checks: the exact message list and whether the dialog was still open after
        // the action.
        bool aviso;  // "Informe um Motivo!" shown, the dialog stays
    };
    // Esc ends like Ok when a reason is present, whereas closing by the frame with text typed ends
    // like Cancelar. The two must not be treated as the same way out.
    const Caso casos[] = {
        {"Ok without a reason", "", "ok", false, true},
        {"Ok with a reason", "Cliente regularizado", "ok", true, false},
        {"Cancelar with a reason", "x", "cancelar", false, false},
        {"Cancelar without", "", "cancelar", false, false},
        {"the window's frame", "x", "moldura", false, false},
        {"Esc with a reason", "Cliente regularizado", "esc", true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        // Starts as true so that a handler that never ran fails the cases that expect the dialog
        // to close.
        bool aberto = true;
        // Created and deleted by the test, not by the dialog, because its `ok` flag is read after
        // ShowModal has returned.
        TF_MotivoSintegra* dialogo = new TF_MotivoSintegra(nullptr);
        dialogs.OnModal("TF_MotivoSintegra", [&](ui::Form& f) {
            auto& m = static_cast<TF_MotivoSintegra&>(f);
            EXPECT_EQ(m.Caption(), QString::fromUtf8("Motivo para Liberação do Pedido"));
            EXPECT_EQ(m.B_Sair->Caption(), "&Ok");
            // Taken before anything is typed, so the picture shows an empty memo. The cases with a
            // reason all write the same file.
            if (*c.motivo) {
                EXPECT_TRUE(m.RenderToPng(
                    QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MotivoSintegra.png"))));
            }
            ui::testing::UserFocus(*m.Memo1);
            if (*c.motivo) ui::testing::UserType(*m.Memo1, QString::fromUtf8(c.motivo));
            const QString acao = QLatin1String(c.acao);
            if (acao == QLatin1String("ok")) ui::testing::UserClick(*m.B_Sair);
            if (acao == QLatin1String("cancelar")) ui::testing::UserClick(*m.B_Cancelar);
            if (acao == QLatin1String("esc")) ui::testing::PressKey(*m.Memo1, Qt::Key_Escape);
            if (acao == QLatin1String("moldura")) m.Close();
            // A modal result still at mrNone after the action means the dialog refused to close.
            aberto = m.ModalResult() == ui::mrNone;
            // If the dialog stayed open, mrCancel ends the modal loop so the test can go on. If it
            // has set its own result, mrNone adds none.
            return aberto ? int(ui::mrCancel) : int(ui::mrNone);
        });
        dialogo->ShowModal();
        EXPECT_EQ(dialogo->ok, c.ok);
        EXPECT_EQ(aberto, c.aviso);
        // Comparing the whole list also catches any message beyond the expected warning.
        EXPECT_EQ(dialogs.Texts(),
                  c.aviso ? QStringList{QStringLiteral("Informe um Motivo!")} : QStringList{});
        delete dialogo;
    }
}

// Prepares an order whose registry query found nothing, with the query parameter switched on, and
// collects errors in `erros` so that a failing save can be counted.
class HabilitaPedido : public PedidoTeste {
  protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        CapturaErros();
        // The two parameters set to 0 keep the pending-order alert and the duplicate check out of
        // the way, as a dialog that no case scripts would fail the test.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1, EMITIR_ALERTA_PEDIDO_PENDENTE = 0, "
            "VALIDAR_DUPLICIDADE_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1");
        // An open order of client 1001, whose registry situation could not be found.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N', FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = "
            "1005");
    }
    // Undoes the set-up in reverse order: error capture ends before the base fixture is torn down.
    void TearDown() override {
        LiberaErros();
        PedidoTeste::TearDown();
    }
};

// Follows the release step by step: right of the user at the keyboard, login confirmation, right
// of the confirmed user, reason, save. A case stops the chain at one step and checks that the
// later dialogs stay away and what was written up to there.
TEST_F(HabilitaPedido, TheRightOfBothUsersTheReasonAndASaveThatFailsDecideWhatIsWritten) {
    struct Caso {
        const char* nome;
        int direitoDemo, direitoSupervisor;
        bool confirma;       // the login dialog confirms SUPERVISOR
        // Null and empty differ here: null makes the handler press Cancelar, and any other value
        // is typed.
        const char* motivo;  // null: the reason dialog is cancelled
        bool falhaGravacao;  // the occurrence's key is taken
        const char* aviso;   // the warning shown, if any
        // These two do double duty: they decide which dialog handlers are registered and are also
        // the expected outcome.
        bool pedeLogin, pedeMotivo;
        const char* situacao;
        const char* rotulo;
        bool botao;
        int ocorrencias;
    };
    const char* semDireito = "Usuário sem permissão para Habilitar o Pedido";
    const char* naoConsultado = "Não foi possível consultar...";
    // With rights 0 and 1 the refusal comes before the login, with 1 and 0 after it, and the text
    // is the same. Only the last case changes the state from 'N' to 'F', disables the button and
    // writes an occurrence.
    const Caso casos[] = {
        {"the user at the keyboard has no right", 0, 1, true, "x", false, semDireito, false, false, "N",
         naoConsultado, true, 0},
        {"the confirmed user has no right", 1, 0, true, "x", false, semDireito, true, false, "N",
         naoConsultado, true, 0},
        {"the login is not confirmed", 1, 1, false, "x", false, "", true, false, "N", naoConsultado, true, 0},
        {"the reason is cancelled: saved unchanged", 1, 1, true, nullptr, false, "", true, true, "N",
         naoConsultado, true, 0},
        {"a failing save", 1, 1, true, "Cliente regularizado", true, "", true, true, "N", naoConsultado, true,
         0},
        {"a reason releases the order", 1, 1, true, "Cliente regularizado", false, "", true, true, "F",
         "HABILITADO PELO USUÁRIO", false, 1},
    };
    // Starts from null so that a stored "OC-9" can come just from the save under test; the end of
    // the loop resets it again.
    Sql("UPDATE VELDA_VEN.PEDIDO SET PEDIDO_CLIENTE = NULL WHERE SEQUENCIAL_PEDIDO = 1005");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // DECODE gives the first value to DEMO and the second to all other employees, SUPERVISOR
        // among them.
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = DECODE(USERNAME, "
                           "'DEMO', %1, %2)")
                .arg(c.direitoDemo)
                .arg(c.direitoSupervisor));
        // Plants a key collision. If the sequence yields 50, the row takes 51, and the save that
        // draws the next number also gets 51 and fails. The row belongs to client 1, so the count
        // for client 1001 is not disturbed.
        if (c.falhaGravacao)
            Sql("INSERT INTO VELDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE) "
                "SELECT VELDA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL + 1, 1 FROM DUAL");
        const int antes = Conta("VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1001");
        erros.clear();
        bool pediuLogin = false, pediuMotivo = false;
        QStringList avisos;
        QString rotulo;
        bool botao = false;
        // Only the dialogs the case expects are answered: any other shown fails the test.
        if (c.pedeLogin)
            dialogs.OnModal("TF_Login_Confirmacao", [&](ui::Form& f) {
                pediuLogin = true;
                auto& l = static_cast<TF_Login_Confirmacao&>(f);
                // Sets the outcome of the login directly, with no password typed; the returned
                // result has to agree with `conectou`.
                l.conectou = c.confirma;
                l.current_user = c.confirma ? QStringLiteral("SUPERVISOR") : QString();
                return int(c.confirma ? ui::mrOk : ui::mrCancel);
            });
        if (c.pedeMotivo)
            dialogs.OnModal("TF_MotivoSintegra", [&](ui::Form& f) {
                pediuMotivo = true;
                auto& m = static_cast<TF_MotivoSintegra&>(f);
                // Cancelling the reason does not stop the save: the order is still written, just
                // without the release.
                if (!c.motivo) {
                    ui::testing::UserClick(*m.B_Cancelar);
                    return int(ui::mrNone);
                }
                ui::testing::UserFocus(*m.Memo1);
                ui::testing::UserType(*m.Memo1, QString::fromUtf8(c.motivo));
                ui::testing::UserClick(*m.B_Sair);
                return int(ui::mrNone);
            });
        NoDetalhe("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_TRUE(d.gbSituacaoClienteSefaz->Visible());
            ASSERT_TRUE(d.btnHabilitaPedido->Enabled());
            // A change typed before the click: the release saves the order with it.
            d.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("OC-9");
            // Forgets messages from opening the detail, so that `avisos` holds what the click
            // alone produced.
            dialogs.ClearCalls();
            ui::testing::UserClick(*d.btnHabilitaPedido);
            // Keeps message boxes and leaves out other kinds of recorded calls, such as the login
            // and reason dialogs.
            for (const auto& m : dialogs.Calls())
                if (m.kind == ui::DialogKind::MessageDlg) avisos << m.text;
            // Caption and button state are copied while the detail is open; the checks run after
            // it is gone.
            rotulo = d.txtSituacaoConsultaSefaz->Caption();
            botao = d.btnHabilitaPedido->Enabled();
        });
        EXPECT_EQ(avisos, *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
        EXPECT_EQ(pediuLogin, c.pedeLogin);
        EXPECT_EQ(pediuMotivo, c.pedeMotivo);
        // The planted collision must surface as exactly one captured error; the other cases must
        // raise none.
        EXPECT_EQ(erros.size(), c.falhaGravacao ? 1 : 0) << erros.join(" | ").toStdString();
        EXPECT_EQ(rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(botao, c.botao);
        EXPECT_EQ(
            Valor("SELECT SITUACAO_SINTEGRA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1005").toString(),
            QString::fromUtf8(c.situacao));
        // Compared as a difference from `antes`, so rows that existed beforehand do not matter.
        EXPECT_EQ(Conta("VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1001") - antes, c.ocorrencias);
        if (c.ocorrencias) {
            // The occurrence carries DEMO, the user at the keyboard, although SUPERVISOR confirmed
            // the login. The date and time are the fixed ones the test runs under.
            EXPECT_EQ(Valor("SELECT TIPO_CONSULTA || '/' || TIPO_OCORRENCIA || '/' || HISTORICO || '/' || "
                            "USUARIO || '/' || "
                            "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM VELDA_FIN.OCORRENCIA_CLIENTE WHERE "
                            "CODIGO_CLIENTE = 1001")
                          .toString(),
                      "O/0/Cliente regularizado/DEMO/11/03/2024 10:00");
        }
        // Saved (also with the reason cancelled) once the reason dialog closed normally.
        const bool gravou = c.pedeMotivo && !c.falhaGravacao;
        EXPECT_EQ(Valor("SELECT NVL(PEDIDO_CLIENTE, '-') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1005").toString(),
                  gravou ? QStringLiteral("OC-9") : QStringLiteral("-"));
        Sql("UPDATE VELDA_VEN.PEDIDO SET PEDIDO_CLIENTE = NULL WHERE SEQUENCIAL_PEDIDO = 1005");
        // Removes the row planted for the collision; otherwise its key would stay taken for the
        // following case.
        Sql("DELETE FROM VELDA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1");
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'N' WHERE SEQUENCIAL_PEDIDO = 1005");
    }
}

// The cases build on each other: a `preparo` changes only what differs from the case before, so
// they can't be reordered or run alone. The expired registration, for example, just moves the date
// of the one entered by the previous case.
TEST_F(HabilitaPedido, TheDiscountsTabShowsWhatTheRepresentativeTheClientAndTheAgreementsAllow) {
    // Places the client's state in region 'CO', and the next statement sets 7 as the SUFRAMA
    // discount for the order's category; the 7 expected below comes from there.
    Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'CO' WHERE UF = (SELECT UF FROM VELDA_FIN.CLIENTE "
        "WHERE CODIGO_CLIENTE = 1002)");
    Sql("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET DESCONTO_SUFRAMA = 7 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // Stored values of 2 and 1 make it visible when the detail replaces them on opening and when
    // it keeps them.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2, DESCONTO_DUPLICATA = 1, DESCONTO_ESPECIAL = 0 "
        "WHERE SEQUENCIAL_PEDIDO = 1002");
    struct Caso {
        const char* nome;
        const char* preparo;
        bool aba;
        bool promocional, promocionalSoLeitura, nota;
        double descontoPromocional, descontoDuplicata;
    };
    // The promotional discount goes from the stored 2 to 7 with a valid registration, back to 2
    // once it has expired, and to 4.5 under the agreement, which takes precedence over 7. The last
    // case shows 2 and 1 again, so the values displayed by the earlier cases never reached the
    // table.
    const Caso casos[] = {
        {"nothing applies: the tab is hidden", "", false, false, false, false, 2, 1},
        {"a valid SUFRAMA registration gives its rate, read-only",
         "UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400100', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2024', "
         "'DD/MM/YYYY') "
         "WHERE CODIGO_CLIENTE = 1002",
         true, true, true, true, 7, 0},
        {"an expired registration: the representative's promotional discount is typed",
         "UPDATE VELDA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('01/01/2024', 'DD/MM/YYYY') WHERE "
         "CODIGO_CLIENTE = 1002;"
         "UPDATE VELDA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1 WHERE CODIGO_REPRESENTANTE = 1",
         true, true, false, false, 2, 0},
        {"a fixed promotional discount of the agreements wins over SUFRAMA",
         "UPDATE VELDA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2024', 'DD/MM/YYYY') WHERE "
         "CODIGO_CLIENTE = 1002;"
         "INSERT INTO VELDA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, "
         "DESCONTO_PROMOCIONAL, "
         "DESCONTO_PROMOCIONAL_ATE) VALUES (71, 1002, 4.5, 6)",
         true, true, true, true, 4.5, 0},
        {"an invoiced order keeps its stored discounts",
         "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1002", true, true, true, true,
         2, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Sql(s);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.Tab_Descontos->TabVisible(), c.aba);
            // Leaves the callback, not the loop: with the tab hidden, the remaining columns of the
            // case are not compared.
            if (!c.aba) return;
            EXPECT_EQ(d.edtDescontoPromocional->Visible(), c.promocional);
            EXPECT_EQ(d.edtDescontoPromocional->ReadOnly(), c.promocionalSoLeitura);
            EXPECT_EQ(d.lblSuframa->Visible(), c.nota);
            EXPECT_EQ(d.lblSuframa->Caption(), QString::fromUtf8("* Desconto referênte ao Suframa"));
            EXPECT_EQ(d.MainTable->FieldByName("DESCONTO_PROMOCIONAL")->AsFloat(), c.descontoPromocional);
            EXPECT_EQ(d.MainTable->FieldByName("DESCONTO_DUPLICATA")->AsFloat(), c.descontoDuplicata);
            if (c.nota) {
                // The tab has to be the active page to appear in the picture. Cases with the note
                // write to the same file.
                d.PageControl1->SetActivePage(d.Tab_Descontos);
                EXPECT_TRUE(d.RenderToPng(
                    QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_DigitacaoPedidoDetalhe_Descontos.png"))));
            }
        });
    }
    // The agreement's maximum is what the list's posting holds the order to.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 1002");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = NULL WHERE CODIGO_CLIENTE = 1002");
    // With the fixed discount at 0, the agreement row keeps just its upper limit of 6, so the
    // field becomes editable within that limit.
    Sql("UPDATE VELDA_VEN.CONDICAO_DESCONTO SET DESCONTO_PROMOCIONAL = 0 WHERE ID_CONDICAO_DESCONTO = 71");
    QStringList textos;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.promocional_ate, 6);
        EXPECT_FALSE(d.edtDescontoPromocional->ReadOnly());
        // 6.5 lies just above the limit of 6, so posting must be refused.
        d.MainTable->FieldByName("DESCONTO_PROMOCIONAL")->SetAsFloat(6.5);
        dialogs.ClearCalls();
        // The save before the closing question already meets the list's posting.
        ui::testing::UserClick(*d.B_Grava);
        textos = dialogs.Texts();
    });
    EXPECT_TRUE(textos.contains(QString::fromUtf8(
        "O desconto promocional informado é maior que o desconto promocional máximo permitido.")))
        << textos.join(" | ").toStdString();
    // The refused value must not reach the database: it still holds the stored 2.
    EXPECT_EQ(
        Valor("SELECT DESCONTO_PROMOCIONAL FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toDouble(),
        2);
}

}  // namespace
