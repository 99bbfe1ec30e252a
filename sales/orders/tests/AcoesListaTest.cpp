// The order list's "&Cancela" and "&Mover": what forbids them, the reason dialog with the card payment
// voided first, and moving an order to another company.

#include <QDir>
#include <map>

#include "core/U_Erro.h"
#include "core/U_Preview.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/tests/CheckoutTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/report/Document.h"
#include "platform/rtl/Exceptions.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneio.h"
#include "sales/invoicing/U_AdicionaPedidoRomaneioCarregamento.h"
#include "sales/orders/U_DigitacaoPedidoCancelamento.h"
#include "sales/orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "sales/orders/U_DigitacaoPedidoMover.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

class AcoesLista : public PedidoTeste {
  protected:
    // The reasons and the cancelling right are written before AbreLista, so the list opens on the
    // finished data. Reason 1 is there to be left out: the dialog is expected to offer reasons 2
    // and 3 but not that one.
    void SetUp() override {
        PedidoTeste::SetUp();
        CapturaErros();
        Sql("INSERT INTO VELDA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES "
            "(1, 'Cancelado pelo sistema'), (2, 'Cliente desistiu'), (3, 'Preço')");
        Sql("UPDATE VELDA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
        AbreLista();
        Localiza();
        acquirer.Start();
    }
    // Undoes SetUp's own steps before the base fixture takes its part down.
    void TearDown() override {
        acquirer.Stop();
        LiberaErros();
        PedidoTeste::TearDown();
    }
    services::CieloCheckoutServer acquirer;
    // The acquirer's reply to a link's payments: one payment of the order number in that state.
    static std::string PagamentosDoLink(const char* ordem, const char* situacao) {
        // With ON-77 and AUTHORIZED this gives one entry in `orders` whose orderNumber is ON-77
        // and whose payment status is AUTHORIZED. The arguments are pasted in without escaping, so
        // they must hold no quotes or backslashes.
        return std::string("{\"orders\":[{\"orderNumber\":\"") + ordem +
               "\",\"payment\":{\"createdDate\":\"2024-03-10T09:00:00\",\"status\":\"" + situacao +
               "\",\"price\":150000}}]}";
    }
    // Moves the dataset and then calls the focus handler directly, so the list reacts as if the
    // user had chosen the row. A failed ASSERT leaves this helper but not the calling test, which
    // goes on with whatever row was focused.
    void Foca(const char* pedido) {
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", pedido)) << pedido;
        lista->view_PedidoFocusedRecordChanged(*lista->view_Pedido);
    }
    // Condenses an order's cancellation into situation/reason/date, read from the database and not
    // from the list. An order left alone gives A/0/-, the 0 and the dash replacing nulls. The date
    // holds slashes of its own, so tests that care about the situation alone compare the first two
    // characters instead of splitting the text.
    QString Cancelamento(int pedido) {
        return Valor(QStringLiteral(
                         "SELECT SITUACAO || '/' || NVL(SEQUENCIAL_MOTIVO_CANCELAMENTO, 0) || '/' || "
                         "NVL(TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI'), '-') FROM VELDA_VEN.PEDIDO "
                         "WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido))
            .toString();
    }
    // Picks the reason shown as `texto` and confirms.
    static void Confirma(TF_DigitacaoPedidoCancelamento& c, const QString& texto) {
        // The reason is found by its shown text, and a text that is missing from the combo gives
        // index -1, so the spelling and accents must match the rows inserted in SetUp.
        ui::testing::UserSelectItem(*c.cmbMotivo, int(c.cmbMotivo->Items().indexOf(texto)));
        ui::testing::UserClick(*c.btnConfirmar);
    }
};

// Covers the ways a cancellation ends before the reason dialog. Order 1004 is tied to
// route-planner return 31 and order 1003 to bulletin 9, numbers that come back in the expected
// messages.
TEST_F(AcoesLista, CancellingAsksFirstAndABulletinLiveNotesOrARoutePlannerStopIt) {
    Sql("INSERT INTO VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, "
        "ID_RETORNO_ROTEIRIZADOR, "
        "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (310, 31, 1004, 1)");
    Sql("INSERT INTO VELDA_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES "
        "(1003, 9)");
    // `respostas` answers the questions in turn, while `textos` lists all that was shown. They
    // differ in length where the last text is a plain message: the bulletin case has one Yes and
    // two texts.
    struct Caso {
        const char* nome;
        const char* pedido;
        std::vector<int> respostas;
        QStringList textos;
    };
    const QString pergunta = QStringLiteral("Deseja cancelar o pedido selecionado ?");
    const Caso casos[] = {
        {"No to the question", "1005", {ui::mrNo}, {pergunta}},
        {"a refaturamento bulletin",
         "1003",
         {ui::mrYes},
         {pergunta,
          QStringLiteral(
              "Não é possivel Cancelar o Pedido 1003, ele esta vinculado ao Boletim de Ocorrencia 9")}},
        {"an invoiced order with a live note",
         "1007",
         {ui::mrYes},
         {pergunta, QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ")}},
        {"a route-planner return, No",
         "1004",
         {ui::mrYes, ui::mrNo},
         {pergunta,
          QStringLiteral(
              "O pedido que está tentando cancelar está vinculado ao roteirizador 31, deseja realmente "
              "cancelar o pedido?")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Foca(c.pedido);
        // The recorded texts are cleared per case, so the comparison below sees this click's
        // messages and not those of the case before.
        dialogs.ClearCalls();
        for (int r : c.respostas) dialogs.Answer(r);
        // No reason dialog is expected: showing it fails the test.
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
        EXPECT_EQ(dialogs.Texts(), c.textos);
        // Order 1007 starts out invoiced and the others open, so an untouched order reads F or A
        // according to its number.
        EXPECT_TRUE(Cancelamento(QString::fromLatin1(c.pedido).toInt())
                        .startsWith(c.pedido == QLatin1String("1007") ? "F/" : "A/"));
    }
}

// Confirms twice in the same dialog: first with the blank reason, which must warn and keep the
// dialog open, then with a real one, which must cancel the order.
TEST_F(AcoesLista, TheReasonDialogNeedsAReasonAndCancelsTheOrderOnTheServersDate) {
    Foca("1005");
    QStringList motivos, avisos;
    bool ficou = false;
    dialogs.Answer(ui::mrYes);
    // The handler runs while the dialog is up, inside the click further down. What it sees is
    // copied to locals and checked after the click returns.
    dialogs.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& f) {
        auto& c = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
        EXPECT_EQ(c.Caption(), "Motivo Cancelamento Pedido");
        motivos = c.cmbMotivo->Items();
        EXPECT_EQ(c.cmbMotivo->Text(), " ");
        EXPECT_TRUE(c.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_DigitacaoPedidoCancelamento.png"))));
        // Drops the opening question from the record, so `avisos` holds just the warning raised by
        // confirming without a reason.
        dialogs.ClearCalls();
        ui::testing::UserClick(*c.btnConfirmar);
        avisos = dialogs.Texts();
        // A result still at mrNone means the dialog was not closed by the refused confirmation.
        ficou = c.ModalResult() == ui::mrNone;
        Confirma(c, QStringLiteral("Cliente desistiu"));
        // Adds no result of its own, as the accepted confirmation has already closed the dialog.
        return int(ui::mrNone);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
    // The blank entry comes first and the system's own reason is missing, so a user cannot pick
    // it.
    EXPECT_EQ(motivos, (QStringList{" ", "Cliente desistiu", QString::fromUtf8("Preço")}));
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("É Necessário Informar o Motivo de Cancelamento!")});
    EXPECT_TRUE(ficou);
    // Reason 2 is the one picked by its text. The date is a constant, so this depends on the
    // server clock that the base fixture provides and not on the machine's.
    EXPECT_EQ(Cancelamento(1005), "C/2/11/03/2024 10:00");
    EXPECT_EQ(Campo("1005", "SITUACAO_PED"), "Cancelado") << "the list is searched again";
}

// Runs two attempts on the same order and depends on their sequence: the refused void must leave
// the order open with its link, and the second attempt continues from what the first one stored.
TEST_F(AcoesLista, ACardOrderIsVoidedAndItsLinkDeletedBeforeTheCancellationAndAFailedVoidStopsIt) {
    // Makes the orders' charge species a card handled by the acquirer; the end of the test takes
    // the integration away again to show that no request is then sent.
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = '1' WHERE "
        "ID_ESPECIE_COBRANCA = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'L-1005', CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = "
        "1005");
    // Points the checkout settings at the local server, which SetUp has already started, so its
    // address is known here.
    checkout_teste::ConfiguraCheckout([this](const QString& sql) { Sql(sql); }, acquirer.BaseUrl());
    struct Caso {
        const char* nome;
        const char* status;
        QStringList chamadas;
        QStringList erros;
        bool ficou;
        const char* cancelamento;
        const char* link;
    };
    // The first case looks the payment up and then tries the void. The second has no lookup in its
    // calls, and the link is deleted only after the void has gone through, which is why the
    // refused case shows no DELETE.
    const Caso casos[] = {
        {"the acquirer refuses the void",
         "Falha",
         {"GET /api/links/L-1005/payments", "PUT /api/orders/ON-77/void"},
         {"Erro cancelamento Cielo (CancelarTransacao) \r" + checkout_teste::ErroExecutar("Falha")},
         true,
         "A/0/-",
         "L-1005"},
        {"voided",
         "OK",
         {"PUT /api/orders/ON-77/void", "DELETE /api/links/L-1005"},
         {},
         false,
         "C/3/11/03/2024 10:00",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        acquirer.Roteiro().ClearReceived();
        acquirer.Responde("GET", "/api/links/L-1005/payments", 200, PagamentosDoLink("ON-77", "AUTHORIZED"));
        // `status` does double duty: OK scripts an accepted void, and other text becomes the body
        // of a 500 reply, which the expected error message then quotes.
        if (std::string(c.status) == "OK")
            acquirer.RespondeStatusPagamento("/api/orders/ON-77/void", 5);
        else
            acquirer.Responde("PUT", "/api/orders/ON-77/void", 500, c.status);
        acquirer.Responde("DELETE", "/api/links/L-1005", 200, "");
        // Errors add up across cases, so the list is emptied before the next comparison.
        erros.clear();
        Foca("1005");
        bool ficou = false;
        dialogs.Answer(ui::mrYes);
        dialogs.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
            Confirma(d, QString::fromUtf8("Preço"));
            ficou = d.ModalResult() == ui::mrNone;
            // A dialog that stayed open after the failure has to be closed with Cancel or the
            // click would not return; one that closed itself keeps its own result.
            return ficou ? int(ui::mrCancel) : int(ui::mrNone);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
        // The order number read by the first attempt is kept: the second goes straight to the void.
        EXPECT_EQ(checkout_teste::Pedidos(acquirer), c.chamadas);
        EXPECT_EQ(erros, c.erros);
        EXPECT_EQ(ficou, c.ficou);
        EXPECT_EQ(Cancelamento(1005), QString::fromUtf8(c.cancelamento));
        EXPECT_EQ(
            Valor("SELECT NVL(ID_LINK, '') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1005").toString(),
            QString::fromLatin1(c.link));
    }
    // A card species the acquirer does not integrate: the dialog closes and the order stays.
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = NULL WHERE ID_ESPECIE_COBRANCA = 1");
    // The earlier requests are forgotten first, so an empty list afterwards proves that this click
    // sent none.
    acquirer.Roteiro().ClearReceived();
    Foca("1004");
    dialogs.Answer(ui::mrYes);
    dialogs.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& f) {
        Confirma(static_cast<TF_DigitacaoPedidoCancelamento&>(f), QString::fromUtf8("Preço"));
        return int(ui::mrNone);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
    EXPECT_TRUE(acquirer.Received().empty());
    EXPECT_EQ(Cancelamento(1004), "A/0/-");
}

// The counterpart of the blocked cases: with its notes cancelled an invoiced order may go, and a
// route-planner order may go too, both after a second Yes.
TEST_F(AcoesLista, AnInvoicedOrderWithoutLiveNotesAndARoutePlannerOrderAreCancelledAfterOneMoreQuestion) {
    // While a note of order 1007 is live the cancellation is refused outright; with its notes
    // cancelled the refusal turns into the question Confirma o cancelamento do pedido?
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 1007");
    Sql("INSERT INTO VELDA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
        "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (310, 31, 1004, 1)");
    const QString pergunta = QStringLiteral("Deseja cancelar o pedido selecionado ?");
    struct Caso {
        const char* nome;
        const char* pedido;
        std::vector<int> respostas;
        QStringList textos;
        bool motivo;  // the reason dialog is shown and the order cancelled
    };
    // The No for order 1007 must come before its Yes, because the Yes cancels the order and the
    // same question could not be tested on it again.
    const Caso casos[] = {
        {"invoiced, No to the second question", "1007", {ui::mrYes, ui::mrNo},
         {pergunta, QStringLiteral("Confirma o cancelamento do pedido?")}, false},
        {"invoiced, Yes", "1007", {ui::mrYes, ui::mrYes},
         {pergunta, QStringLiteral("Confirma o cancelamento do pedido?")}, true},
        {"route planner, Yes", "1004", {ui::mrYes, ui::mrYes},
         {pergunta, QString::fromUtf8("O pedido que está tentando cancelar está vinculado ao roteirizador 31, deseja "
                                      "realmente cancelar o pedido?")},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Searches again because the case before may have changed an order, and the list would
        // still hold the old row.
        Localiza();
        Foca(c.pedido);
        dialogs.ClearCalls();
        for (int r : c.respostas) dialogs.Answer(r);
        bool mostrou = false;
        // The handler is registered just for the cases that expect the dialog. In the No case an
        // unexpected dialog would meet no handler and fail the test.
        if (c.motivo)
            dialogs.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& f) {
                mostrou = true;
                Confirma(static_cast<TF_DigitacaoPedidoCancelamento&>(f), QStringLiteral("Cliente desistiu"));
                return int(ui::mrNone);
            });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
        EXPECT_EQ(dialogs.Texts(), c.textos);
        EXPECT_EQ(mostrou, c.motivo);
        // The F for a case without cancellation fits because that case uses the invoiced order; a
        // refused case on an open order would need A here.
        EXPECT_EQ(Cancelamento(QString::fromLatin1(c.pedido).toInt()).left(2), c.motivo ? "C/" : "F/");
    }
}

// Varies one thing at a time, the link, the species or an acquirer's reply, and checks which
// requests go out. The order is cancelled in all six cases, so none of these replies may hold it
// back; the void that fails and does hold it back is tested separately.
TEST_F(AcoesLista, TheCardStepsOfACancellationFollowWhatTheAcquirerAnswers) {
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = '1' WHERE ID_ESPECIE_COBRANCA = 1");
    checkout_teste::ConfiguraCheckout([this](const QString& sql) { Sql(sql); }, acquirer.BaseUrl());
    // `preparo` is extra SQL run after the order is reset. A leading asterisk delays it until the
    // dialog is open, for a change that would otherwise hide the order from the list.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* consulta;   // the payment's state at the acquirer; empty: the lookup is refused
        bool exclusaoRecusada;  // the acquirer refuses the link's deletion
        QStringList chamadas;
        QStringList erros;
        bool cancelado;
    };
    const QString consulta = QStringLiteral("GET /api/links/L-1005/payments");
    const QString exclusao = QStringLiteral("DELETE /api/links/L-1005");
    // `chamadas` is compared whole and in sequence, so a missing, extra or misplaced request
    // fails. In the two cases without a card step the lookup is scripted to fail, yet no GET may
    // appear at all.
    const Caso casos[] = {
        {"no order number yet: looked up, voided, link deleted", "", "AUTHORIZED", false,
         {consulta, "PUT /api/orders/ON-88/void", exclusao}, {}, true},
        {"the lookup fails: only the link is deleted", "", "", false, {consulta, exclusao}, {}, true},
        // The lookup finds it cancelled: the void is refused before any request.
        {"already voided at the acquirer", "", "CANCELED", false, {consulta, exclusao}, {}, true},
        // The deletion's result is not the cancellation's concern.
        {"the acquirer refuses the link deletion", "", "AUTHORIZED", true,
         {consulta, "PUT /api/orders/ON-88/void", exclusao}, {}, true},
        {"no link: no card step", "UPDATE VELDA_VEN.PEDIDO SET ID_LINK = NULL WHERE SEQUENCIAL_PEDIDO = 1005", "", false,
         {}, {}, true},
        // Read by the dialog itself (the list shows no order without a species).
        {"no charge species: no card step",
         "*UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL WHERE SEQUENCIAL_PEDIDO = 1005", "", false, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the order back to open with a link but no stored order number. Without that the
        // number kept by one case would spare the next its lookup, and the cases would depend on
        // their sequence.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, "
            "ID_LINK = 'L-1005', ORDER_NUMBER_LINK = NULL, CARTAO_SITUACAO = 'P', ID_ESPECIE_COBRANCA = 1 WHERE "
            "SEQUENCIAL_PEDIDO = 1005");
        // An empty `preparo` has the terminator as its first character, so it counts neither as
        // delayed nor as SQL to run.
        const bool noDialogo = *c.preparo == '*';
        if (*c.preparo && !noDialogo) Sql(QString::fromUtf8(c.preparo));
        acquirer.Roteiro().ClearReceived();
        if (*c.consulta)
            acquirer.Responde("GET", "/api/links/L-1005/payments", 200, PagamentosDoLink("ON-88", c.consulta));
        else
            acquirer.Responde("GET", "/api/links/L-1005/payments", 500, "Falha");
        acquirer.RespondeStatusPagamento("/api/orders/ON-88/void", 5);
        acquirer.Responde("DELETE", "/api/links/L-1005", c.exclusaoRecusada ? 500 : 200, c.exclusaoRecusada ? "Falha" : "");
        erros.clear();
        // The list is searched after the reset and the direct SQL, so the focused row shows the
        // order as this case needs it.
        Localiza();
        Foca("1005");
        bool ficou = false;
        dialogs.Answer(ui::mrYes);
        dialogs.OnModal("TF_DigitacaoPedidoCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
            // Skips the asterisk, which is a mark for the test and not part of the SQL.
            if (noDialogo) Sql(QString::fromUtf8(c.preparo + 1));
            Confirma(d, QString::fromUtf8("Preço"));
            ficou = d.ModalResult() == ui::mrNone;
            return ficou ? int(ui::mrCancel) : int(ui::mrNone);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Cancela));
        EXPECT_EQ(checkout_teste::Pedidos(acquirer), c.chamadas);
        EXPECT_EQ(erros, c.erros);
        // `cancelado` stands for both outcomes: the dialog closed by itself and the order is C, or
        // it stayed open and the order is still A.
        EXPECT_EQ(ficou, !c.cancelado) << "a failure leaves the dialog open";
        EXPECT_EQ(Cancelamento(1005).left(2), c.cancelado ? "C/" : "A/");
    }
}

// Goes through the refusals in their order of precedence, then moves a closed order and tries to
// move it a second time.
TEST_F(AcoesLista, MovingChecksTheLoadingListTheCancellationAndTheOpenStateThenMovesToAnotherCompany) {
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (800, 1)");
    // Order 1006 is cancelled already. Putting it on loading list 800 makes two refusals apply at
    // once, and the message must be the one about the loading list.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 800 WHERE SEQUENCIAL_PEDIDO = 1006");
    Localiza();
    struct Caso {
        const char* nome;
        const char* pedido;
        const char* texto;
    };
    const Caso casos[] = {
        {"on a loading list (and cancelled): the list wins", "1006",
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 800! Por "
         "favor verifique."},
        {"open", "1002",
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Foca(c.pedido);
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_MoverPedido));
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    }
    // With the loading list removed from the same order the cancelled state is what remains, so
    // its message must now appear.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1006");
    Localiza();
    Foca("1006");
    dialogs.ClearCalls();
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_MoverPedido));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QString::fromUtf8("Atenção! Não é possível mover este pedido pois o mesmo "
                                            "encontra-se cancelado! Por favor verifique.")});
    // A closed order: the dialog offers the other companies only, asks and moves it.
    Foca("1005");
    QStringList empresas, perguntas;
    // The Yes is queued before the click but used inside the dialog, by the question that
    // B_Confirmar raises. The clearing in the handler drops recorded texts and leaves this answer
    // in place.
    dialogs.Answer(ui::mrYes);
    dialogs.OnModal("TF_DigitacaoPedidoMover", [&](ui::Form& f) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(f);
        empresas = m.ComboEmpresa->Items();
        EXPECT_EQ(m.txtPedido->Caption(), "1005");
        EXPECT_TRUE(m.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_DigitacaoPedidoMover.png"))));
        dialogs.ClearCalls();
        ui::testing::UserClick(*m.B_Confirmar);
        perguntas = dialogs.Texts();
        return int(ui::mrNone);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_MoverPedido));
    // One entry is expected: company 2, shown with its padded number. Company 1, where the order
    // is, must not be offered. The size is asserted fatally because the next line reads the first
    // entry.
    ASSERT_EQ(empresas.size(), 1);
    EXPECT_TRUE(empresas.front().startsWith("( 02) ")) << empresas.front().toStdString();
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("O Pedido 1005 será cancelado na Empresa 1 e será "
                                                       "movido para a Empresa 2. Confirma a operação?")});
    // The move is a cancellation here plus a new open order in the other company, so the original
    // must read C.
    EXPECT_EQ(Cancelamento(1005).left(2), "C/");
    // The join yields one row per item, so the 2 stands for one new order with two items, not for
    // two orders. Orders 2001 and 2002 are excluded so that they are not counted as copies.
    EXPECT_EQ(
        Valor(
            "SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO I WHERE P.CODIGO_EMPRESA = 2 "
            "AND P.CODIGO_CLIENTE = 1001 AND P.SITUACAO = 'A' AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "AND P.SEQUENCIAL_PEDIDO NOT IN (2001, 2002)")
            .toInt(),
        2);
    // The list shows the moved order cancelled: moving it again is refused, and no second copy is made.
    Foca("1005");
    // No new search is made here: the list itself must already show the order as cancelled after
    // the move.
    dialogs.ClearCalls();
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_MoverPedido));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QString::fromUtf8("Atenção! Não é possível mover este pedido pois o mesmo "
                                            "encontra-se cancelado! Por favor verifique.")});
    // Without the item join the count is of orders, so 1 proves that the refused second attempt
    // made no further copy.
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2 AND CODIGO_CLIENTE = 1001 AND SITUACAO = 'A' "
                    "AND SEQUENCIAL_PEDIDO NOT IN (2001, 2002)"),
              1);
}

// With the user left with company 1 alone there is no destination, so the combo must be empty and
// the confirm button disabled.
TEST_F(AcoesLista, WithNoOtherCompanyTheMoveCannotBeConfirmed) {
    Sql("DELETE FROM VELDA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA <> 1");
    Foca("1005");
    // Both start at values the checks reject, so the test fails if the dialog is never shown.
    bool habilitado = true;
    int empresas = -1;
    dialogs.OnModal("TF_DigitacaoPedidoMover", [&](ui::Form& f) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(f);
        empresas = int(m.ComboEmpresa->Items().size());
        habilitado = m.B_Confirmar->Enabled();
        // The click on the disabled button must raise no question; the record is cleared first so
        // that nothing shown earlier is taken for one.
        dialogs.ClearCalls();
        ui::testing::UserClick(*m.B_Confirmar);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << "no question, nothing moved";
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_MoverPedido));
    EXPECT_EQ(empresas, 0);
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(Cancelamento(1005).left(2), "A/");
}

// Follows the listed orders into the selection rows of CLAUSULA_IN with key 2, which the
// loading-list screens read. It covers a refused user, both screens and an order hidden by the
// grid's filter.
TEST_F(AcoesLista, GerarRomaneioNeedsTheRightThenHandsTheListedOrdersToTheCompanysLoadingListScreen) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET GERAR_ROMANEIO_PEDIDO = 1");
    // A clerk without the right (the demo gives it to DEMO).
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0 WHERE USERNAME = 'DEMO'");
    // The list opened by SetUp predates these settings, so it is freed and opened anew before the
    // button's visibility is checked.
    lista->Free();
    AbreLista();
    Localiza();
    Foca("1002");
    ASSERT_TRUE(lista->B_Carregamento->Visible());
    // A marker row under the key the button uses. If the refused click went as far as rebuilding
    // the selection, this row would be gone.
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 99999)");
    dialogs.ClearCalls();
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Carregamento));
    EXPECT_EQ(
        dialogs.Texts(),
        QStringList{QString::fromUtf8("Atenção! Usuário sem permissão para gerar romaneio! Verifique!")});
    EXPECT_EQ(Conta("VELDA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = 99999"), 1) << "nothing was touched";

    // The right is granted while the list stays open, so the next click has to take the current
    // value from the database.
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    // Taken in the order the list shows, since the first entry is used later to check where the
    // list returns to.
    const QStringList listados = Pedidos();
    struct Caso {
        const char* nome;
        int ordemCarregamento;
        const char* tela;
        bool filtrada;
    };
    const QString condicao = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = "
        "PEDIDO.SEQUENCIAL_PEDIDO) ");
    for (const Caso& c : {Caso{"loading lists", 0, "TF_AdicionaPedidoRomaneio", true},
                          Caso{"loading orders", 1, "TF_AdicionaPedidoRomaneioCarregamento", false}}) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(c.ordemCarregamento));
        QString regiao, equipe, filtro;
        QStringList chaves;
        dialogs.OnModal(QLatin1String(c.tela), [&](ui::Form& f) {
            // A failed cast would leave the three texts empty. `filtro` is expected to be R in
            // both cases, so the cast has to succeed for the loading-orders screen as well.
            if (auto* t = dynamic_cast<TF_AdicionaPedidoRomaneio*>(&f)) {
                regiao = t->Q_PedidosRegiao;
                equipe = t->Q_PedidosEquipe;
                filtro = t->vFiltro_digitacao_pedido;
            }
            // Read while the screen is open, so this is the selection the screen itself would work
            // with.
            auto Q = conexao->prepare(
                QStringLiteral("SELECT P.NUMERO_PEDIDO FROM VELDA.CLAUSULA_IN C, VELDA_VEN.PEDIDO P "
                               "WHERE C.CHAVE = 2 AND P.SEQUENCIAL_PEDIDO = C.NUMERO ORDER BY 1"));
            Q->execute();
            while (Q->next()) chaves << Q->value(0).toString();
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Carregamento));
        QStringList esperadas = listados;
        // The query returns the order numbers sorted as text while the list has its own order, so
        // the expected ones are sorted too.
        esperadas.sort();
        EXPECT_EQ(chaves, esperadas) << erros.join(" | ").toStdString();
        EXPECT_EQ(regiao.contains(condicao), c.filtrada);
        EXPECT_EQ(equipe.contains(condicao), c.filtrada);
        EXPECT_FALSE(regiao.contains(QStringLiteral("/*FILTRO_PEDIDOS*/")));
        EXPECT_EQ(filtro, "R");
        EXPECT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), listados.front())
            << "back on the first order";
    }
    // The grid's own filter leaves an order out: only the orders shown go to the loading list.
    auto* coluna = lista->view_Pedido->GetColumnByFieldName("NUMERO_PEDIDO");
    ASSERT_NE(coluna, nullptr);
    // Filters in the grid alone, so the hidden order is still in the dataset. A button that walked
    // the dataset instead of the visible rows would send it along.
    lista->view_Pedido->DataController.Filter.AddItem(coluna, ui::foNotEqual, listados.front());
    QStringList chaves;
    // The loading-orders screen comes up because the last case left UTILIZA_ORDEM_CARREGAMENTO at
    // 1.
    dialogs.OnModal("TF_AdicionaPedidoRomaneioCarregamento", [&](ui::Form&) {
        auto Q = conexao->prepare(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM VELDA.CLAUSULA_IN C, VELDA_VEN.PEDIDO P "
                                                 "WHERE C.CHAVE = 2 AND P.SEQUENCIAL_PEDIDO = C.NUMERO ORDER BY 1"));
        Q->execute();
        while (Q->next()) chaves << Q->value(0).toString();
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Carregamento));
    // The first order is the one filtered out. It was in the selection of the click before, so its
    // absence also shows that the rows are replaced and not added to.
    QStringList esperadas = listados.mid(1);
    esperadas.sort();
    EXPECT_EQ(chaves, esperadas);
}

// With no orders listed the screen must still open, but unrestricted: the selection ends up empty
// and the queries keep their marker.
TEST_F(AcoesLista, AnEmptyListStillOpensTheLoadingListScreenWithItsOwnFilters) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET GERAR_ROMANEIO_PEDIDO = 1");
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    lista->Free();
    AbreLista();
    ui::testing::UserSelectItem(*lista->ComboCampo, 0);
    // A search text that matches no order, which the assertion after the search confirms before
    // the click is tested.
    lista->Word_Search->SetText(QStringLiteral("99999"));
    Localiza();
    ASSERT_TRUE(Pedidos().isEmpty());
    // A leftover selection row from an earlier use. It must be gone after the click, or order 1005
    // would remain selected although the list is empty.
    Sql("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 1005)");
    bool mostrou = false;
    QString regiao;
    dialogs.OnModal("TF_AdicionaPedidoRomaneio", [&](ui::Form& f) {
        mostrou = true;
        regiao = static_cast<TF_AdicionaPedidoRomaneio&>(f).Q_PedidosRegiao;
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(ui::testing::UserClick(*lista->B_Carregamento));
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(regiao.contains(QStringLiteral("/*FILTRO_PEDIDOS*/"))) << "the marker stays";
    EXPECT_EQ(Conta("VELDA.CLAUSULA_IN WHERE CHAVE = 2"), 0) << "the selection is emptied";
}

// Sets up one day's availability by region and by team, then opens the stock dialog and its
// printed report in each mode.
TEST_F(AcoesLista, TheStockDialogListsTheDaysAvailabilityOfTheRegionOrTheTeamAndNothingForOtherModes) {
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES "
        "(1, 1, TRUNC(SYSDATE))");
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, "
        "ID_DISPONIBILIDADE_VENDA, "
        "SEQUENCIAL_PRODUTO) VALUES (11, 1, 101), (12, 1, 102), (13, 1, 103)");
    // Stock is the initial plus the reallocated quantity, and what is left is that less the sold:
    // 500 + 20 = 520, less 130 gives 390. A null reallocation counts as zero, so 300 less 80 gives
    // 220. Product 103, with an initial quantity of 0, is expected to be missing despite its 40
    // reallocated, and the 900 of region 2 must not enter region 1's figures.
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
        "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (11, 1, 500, 20, 130), (12, 1, 300, NULL, "
        "80), "
        "(13, 1, 0, 40, 0), (12, 2, 900, 0, 0)");
    // The team has its own figures for the same product: 200 less 35 gives 165, so a mix-up with
    // the region's 300 and 80 would show.
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_EQUIPE_VENDA (ID_DISPONIBILIDADE_PRODUTO, ID_EQUIPE_VENDA, "
        "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (12, 1, 200, 0, 35)");
    struct Caso {
        const char* nome;
        const char* modo;
        int campo;  // the list's search column: 6 region, 5 team
        const char* texto;
        QStringList linhas;
    };
    // Product 000102 is expected before 000101, so the rows follow the product's name and not its
    // code.
    const Caso casos[] = {
        {"by region",
         "R",
         6,
         "1",
         {QString::fromUtf8(" 000102-ALCATRA BOVINA RESFRIADA 300 80 220"),
          QString::fromUtf8(" 000101-PICANHA BOVINA RESFRIADA 520 130 390")}},
        {"by sales team", "E", 5, "10", {QString::fromUtf8(" 000102-ALCATRA BOVINA RESFRIADA 200 35 165")}},
        {"another mode", "X", 6, "1", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The mode is changed with the list open, so the dialog must read the parameter when the
        // button is clicked.
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.modo)));
        ui::testing::UserSelectItem(*lista->ComboCampo, c.campo);
        lista->Word_Search->SetText(QLatin1String(c.texto));
        QStringList linhas, relatorio;
        std::vector<QColor> fundos;
        // The starting values are the opposite of what the unknown mode expects for `aberta` and
        // of what the others expect for `previa`, so a handler that is never called is noticed.
        bool aberta = true, previa = false;
        // No preview for another mode: one shown without a handler fails the test.
        if (!c.linhas.isEmpty()) dialogs.OnModal("TF_Preview", [&](ui::Form& f) {
            previa = true;
            auto* r = static_cast<TF_Preview&>(f).Viewer()->GetReport();
            const report::Document doc = r->Generate();
            relatorio = doc.PageTexts(0);
            // Collects the filled rectangles of the first page in drawing order, to compare the
            // row backgrounds later.
            for (const report::Item& it : doc.Pages.at(0).items)
                if (it.kind == report::Item::Rect && it.filled) fundos.push_back(it.fill);
            doc.PageImage(0, 80).save(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("%1.png").arg(r->Name)));
            return int(ui::mrCancel);
        });
        dialogs.OnModal("TF_DigitacaoPedidoConsultaSaldo", [&](ui::Form& f) {
            EXPECT_EQ(f.Caption(), "Consulta Saldo Estoque");
            auto* grade = f.Find<ui::DBGrid>(QStringLiteral("DBGrid1"));
            auto* fonte = grade->DataSource();
            // Checks source and dataset before asking whether it is open, as the unknown mode may
            // leave the grid without data.
            aberta = fonte && fonte->DataSet() && fonte->DataSet()->Active();
            // Print is clicked even when nothing is open, since the unknown mode must ignore it.
            // In the other modes the preview opens and closes inside this call.
            ui::testing::UserClick(*static_cast<TF_DigitacaoPedidoConsultaSaldo&>(f).SpeedButton1);
            // Leaves before the rows are read, as a closed dataset has none to walk.
            if (!aberta) return int(ui::mrCancel);
            EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir())
                                          .filePath(QStringLiteral("TF_DigitacaoPedidoConsultaSaldo_%1.png")
                                                        .arg(QLatin1String(c.modo)))));
            auto* d = fonte->DataSet();
            for (d->First(); !d->Eof(); d->Next())
                linhas << QStringLiteral("%1 %2 %3 %4")
                              .arg(d->FieldByName("DESCRICAO_PRODUTO")->AsString())
                              .arg(d->FieldByName("ESTOQUE")->AsFloat())
                              .arg(d->FieldByName("VENDIDOS")->AsFloat())
                              .arg(d->FieldByName("DISPONIVEL")->AsFloat());
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(ui::testing::UserClick(*lista->B_Pesquisa_Principal));
        // Each line joins description, stock, sold and available, so one comparison covers the
        // figures and the row order.
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(aberta, !c.linhas.isEmpty());
        // "&Imprime": the report of the region or team, nothing for another mode.
        EXPECT_EQ(previa, !c.linhas.isEmpty());
        if (!previa) continue;
        const bool regiao = QLatin1String(c.modo) == QLatin1String("R");
        // Each text must match a whole item of the page, not a part of one. The heading is the one
        // piece that depends on the mode.
        for (const QString& t :
             {QStringLiteral("Saldo Estoque"), regiao ? QString::fromUtf8("Região de Venda:") : QStringLiteral("Equipe de Venda:"),
              QStringLiteral("Data:"), QStringLiteral("11/03/2024"), QStringLiteral("Produto"), QStringLiteral("Alocado"),
              QStringLiteral("Vendido"), QStringLiteral("Saldo para Venda"),
              QStringLiteral("Velda - Sistemas Corporativos - RB"), QString::fromUtf8("Usuário:"), QStringLiteral("DEMO"),
              QStringLiteral("Pag.: 1"), QStringLiteral(" 000102-ALCATRA BOVINA RESFRIADA")})
            EXPECT_TRUE(relatorio.contains(t)) << t.toStdString() << " in " << relatorio.join('|').toStdString();
        // Searched in the joined text because other characters may follow the label within the
        // same item.
        EXPECT_TRUE(relatorio.join('|').contains(QString::fromUtf8("Emissão: ")));
        if (regiao) {
            for (const char* t : {"520,000", "130,000", "390,000"}) EXPECT_TRUE(relatorio.contains(t)) << t;
            // Two products give two rows, white and then grey. The comparison is exact, so another
            // filled rectangle on the page would fail it.
            EXPECT_EQ(fundos, (std::vector<QColor>{QColor(Qt::white), QColor(219, 219, 219)}));
        }
    }
}

}  // namespace
