// The card checkout of an order against the acquirer's stand-in: links, payments, capture, void and
// the token, with what each writes on the order and in its card history.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/CieloCheckoutServer.h"

namespace {

// Drives the card checkout through its public calls and checks three things after each: the text
// returned, the request that reached a local HTTP server, and what the order row and its card
// history hold. The fixture pins both clocks to one instant and seeds one API, its resources and
// one order, so dates and amounts can be compared exactly. A test scripts the server's reply
// first, then calls the checkout, then reads the database. Steps inside a test build on what
// earlier steps wrote, so their order matters. The JSON key search at the end needs neither
// database nor server.
class CieloCheckout : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Local and database clocks show the same instant, so an expiry worked out from either
        // gives the same result: 10:15:30 plus a 3600-second token is 11:15:30.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30), QTimeZone::utc()); };
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
        // The list of recorded calls outlives a single test, so it is emptied here and again in
        // TearDown; the link test compares the whole list and would fail on an entry left by
        // another test.
        hostdb::routines::chamadasAtualizaPercPreAutorizacao().clear();
        // The server has to be running before the insert below, which stores its base URL in the
        // API row.
        servidor.Start();
        // The URL ends in a slash here, yet the requests are expected at /api/links with a single
        // one. The token runs until 11:00, 45 minutes past the pinned clock, so tests that leave
        // this row alone see no token request among those received.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                           "VALIDADE_TOKEN) VALUES (25110, 'Cielo Checkout', '%1/api/', 'loja', 'chave1', 'tok-1', "
                           "TO_DATE('02/03/2026 11:00', 'DD/MM/YYYY HH24:MI'))")
                .arg(servidor.BaseUrl()));
        // Each operation name leads to the path segment kept in STORED_PROCEDURE. The checkout
        // finds the row by name: the refusal test renames one and gets a message instead of a
        // request.
        const char* recursos[][2] = {{"CriarLinkPagamento", "links"},
                                     {"AtualizarLinkPagamento", "links"},
                                     {"ConsultarLinkPagamento", "links"},
                                     {"ExcluirLinkPagamento", "links"},
                                     {"ConsultarPagamentoIDLink", "links"},
                                     {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                                     {"CapturarTransacao", "orders"},
                                     {"CancelarTransacao", "orders"},
                                     {"Token", "token"}};
        int id = 25111;
        for (const auto& r : recursos)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                               "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 25110, '%2', '%3')")
                    .arg(id++)
                    .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        // TIPO_INTEGRACAO_API '1' marks the species as one that uses the checkout; with '2' the
        // calls are refused before anything is sent.
        Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (25100, 'CARTAO CREDITO', 'CT', '1', 25110)");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (25101, 25101, 'PICANHA BOVINA RESFRIADA', 'KG')");
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, ID_ESPECIE_COBRANCA, "
            "SITUACAO, DATA_ENTREGA) VALUES (25101, 1, '123', 25100, 'A', TO_DATE('05/03/2026', 'DD/MM/YYYY'))");
        // The amounts expected throughout come from this line: 12.5 x 98.76 = 1234.50, sent as
        // 123450 in cents, with the weight sent as 12500.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, EXPEDIDO) VALUES (25101, 25101, 25101, 'K', 12.5, 98.76, 0)");
    }
    // The rows the checkout reads, committed as the clerk finds them.
    void Sql(const QString& sql) {
        // The qualified name is required, since a plain Sql here would call this method again
        // without end.
        SessaoTeste::Sql(sql);
        conexao->commit();
    }
    void TearDown() override {
        // What SetUp added is undone before the base class tears down the session it was built on.
        servidor.Stop();
        RelogioLocal = nullptr;
        hostdb::routines::chamadasAtualizaPercPreAutorizacao().clear();
        SessaoTeste::TearDown();
    }
    // Reads one column of the order as text, with '-' for NULL, so an unset column can be told
    // from an empty result. The column name is pasted into the statement, so pass only literal
    // column names.
    QString Pedido(const char* coluna) {
        return Valor(QStringLiteral("SELECT NVL(TO_CHAR(%1), '-') FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 25101")
                         .arg(QLatin1String(coluna)))
            .toString();
    }
    // The card history of the order: OPERACAO/STATUS/VALOR, oldest first.
    QStringList Historico() {
        // TO_CHAR drops trailing zeros and writes a decimal comma, so 1234.50 reads as 1234,5 and
        // a pre-authorisation shows as A/1/1234,5. Only VALOR gets a '-' for NULL; a NULL status
        // would leave nothing between the slashes.
        QStringList r;
        auto st = conexao->prepare(QStringLiteral(
            "SELECT OPERACAO || '/' || STATUS || '/' || NVL(TO_CHAR(VALOR), '-') FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO "
            "WHERE SEQUENCIAL_PEDIDO = 25101 ORDER BY ID_HISTORICO_TRANSACAO_CARTAO"));
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
    // Adds an earlier card event with status 1 for the checkout to find. The id comes from the
    // sequence, which keeps Historico in order of insertion. vigencia is pasted as an SQL
    // expression, so it can be NULL or a TO_DATE call, and QString::number writes a decimal point
    // in every locale.
    void Historia(const char* operacao, double valor, const char* vigencia = "NULL") {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                           "SEQUENCIAL_PEDIDO, OPERACAO, STATUS, VALOR, VIGENCIA_AUTORIZACAO) VALUES "
                           "(VELDA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 25101, '%1', 1, %2, %3)")
                .arg(QLatin1String(operacao), QString::number(valor, 'f', 2), QLatin1String(vigencia)));
    }
    services::CieloCheckoutServer servidor;
    TCieloCheckout checkout;
    // Passed as the second argument of the checkout calls; no assertion reads it.
    QString json;
};

// Creates a link and then updates it in the same test: the update's path holds lk-9, which the
// order has only because the creation stored it.
TEST_F(CieloCheckout, CreatingALinkSendsTheLinkDocumentAndRecordsTheLinkOnTheOrder) {
    servidor.Responde("POST", "/api/links", 201,
                      "{\"id\":\"lk-9\",\"shortUrl\":\"https://cielo.link/lk-9\",\"price\":123450,"
                      "\"expirationDate\":\"2026-03-12T23:59:00\"}");
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("25101"), json), QStringLiteral("OK"));
    const auto r = servidor.Received();
    // ASSERT rather than EXPECT, because r[0] below must not be read when nothing arrived.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Header("Authorization"), "Bearer tok-1");
    // rfind with position 0 is a starts-with test, so a charset after the media type is accepted.
    EXPECT_EQ(r[0].Header("Content-Type").rfind("application/json", 0), 0u);
    // The text is compared whole, so key order and padding count too. The product name is cut to
    // 20 characters, the quantity has three decimals, the item ends with a bar, and price and
    // weight travel as quoted digits.
    EXPECT_EQ(r[0].body, "{\"Type\":\"Asset\",\"name\":\"Pedido (123)\",\"description\":\"PICANHA BOVINA RESFR -     "
                         "12,500(KG) -           R$1.234,50|\",\"showDescription\":\"true\",\"price\":\"123450\","
                         "\"weight\":\"12500\",\"shipping\":{\"type\":\"Free\"},\"SoftDescriptor\":\"Pedido123\"}");
    EXPECT_EQ(Pedido("ID_LINK"), "lk-9");
    EXPECT_EQ(Pedido("URL_LINK"), "https://cielo.link/lk-9");
    // The order started as 'A' in SetUp, so 'E' shows that creating the link moved it on.
    EXPECT_EQ(Pedido("SITUACAO"), "E");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "P");
    EXPECT_EQ(Historico(), QStringList{"A/1/1234,5"});
    // The validity is the reply's expirationDate taken as it stands, with no time zone shift.
    EXPECT_EQ(Valor("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') || ' ' || LINK_PREAUTORIZACAO FROM "
                    "VELDA_VEN.HISTORICO_TRANSACAO_CARTAO")
                  .toString(),
              "12/03/2026 23:59 https://cielo.link/lk-9");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.NOTIFICACAO WHERE CHAVE = '25101'").toInt(), 1);
    EXPECT_EQ(hostdb::routines::chamadasAtualizaPercPreAutorizacao(), QStringList{"25101"});
    EXPECT_EQ(Valor("SELECT IDENTIFICADOR || '/' || CHAVE FROM VELDA_MAT.INTEGRACAO_LOG").toString(),
              QString::fromUtf8("INCLUSÃO/25101"));

    // Without an expiration date the link is valid for 15 days; the update goes without "showDescription"
    // to the link's own path.
    servidor.Responde("PUT", "/api/links/lk-9", 200, "{\"id\":\"lk-9\",\"shortUrl\":\"https://cielo.link/lk-9\",\"price\":\"123450\"}");
    EXPECT_EQ(checkout.AtualizarLinkPagamento(QStringLiteral("25101"), json), QStringLiteral("OK"));
    ASSERT_EQ(servidor.Received().size(), 2u);
    EXPECT_EQ(servidor.Received()[1].body.find("showDescription"), std::string::npos);
    // The update writes a second history row, which takes id 2. Its reply has no expirationDate,
    // so the validity is the pinned clock plus 15 days: 02/03 10:15:30 becomes 17/03 10:15:30.
    // Without that row MAX would give NULL and the comparison would fail.
    EXPECT_EQ(Valor("SELECT TO_CHAR(MAX(VIGENCIA_AUTORIZACAO), 'DD/MM/YYYY HH24:MI:SS') FROM "
                    "VELDA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO = 2")
                  .toString(),
              "17/03/2026 10:15:30");
}

// Each case sets the stored token's validity, asks for the link and checks the requests as well as
// the token left in the database.
TEST_F(CieloCheckout, TheTokenIsRenewedWhenDueAndAFailedRenewalSendsNothing) {
    struct Caso {
        const char* nome;
        const char* validade;
        int statusToken;  // 0: no token call expected
        const char* resultado;
        // Empty when the link request itself must not go out, which is the case after a refused
        // renewal.
        const char* bearer;
        const char* token;  // TOKEN afterwards
        const char* ate;    // VALIDADE_TOKEN afterwards
    };
    // With the clock at 10:15:30, a validity of 10:20 still uses tok-1, while NULL or 10:00 brings
    // a renewal first. The new validity is the clock plus 3600 seconds, 11:15:30. After a 401 the
    // old token and its NULL validity stay as they were.
    const Caso casos[] = {
        {"no validity", "NULL", 200, "OK", "Bearer tok-2", "tok-2", "02/03/2026 11:15:30"},
        {"expired", "TO_DATE('02/03/2026 10:00', 'DD/MM/YYYY HH24:MI')", 200, "OK", "Bearer tok-2", "tok-2",
         "02/03/2026 11:15:30"},
        {"still valid", "TO_DATE('02/03/2026 10:20', 'DD/MM/YYYY HH24:MI')", 0, "OK", "Bearer tok-1", "tok-1",
         "02/03/2026 10:20:00"},
        {"refused", "NULL", 401, "Falha ao gerar novo token.", "", "tok-1", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET TOKEN = 'tok-1', VALIDADE_TOKEN = %1")
                .arg(QLatin1String(c.validade)));
        Sql("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'lk-9'");
        // Requests from the previous case are dropped, so the list compared below belongs to this
        // case alone.
        servidor.Roteiro().ClearReceived();
        if (c.statusToken == 200)
            servidor.RespondeToken("/api/token", "tok-2", 3600);
        else if (c.statusToken)
            servidor.Responde("POST", "/api/token", c.statusToken, "{\"error\":\"invalid_client\"}");
        // The link reply is scripted for the refused case too, so a missing GET there comes from
        // the checkout stopping and not from the lack of a reply.
        servidor.Responde("GET", "/api/links/lk-9", 200, "{\"id\":\"lk-9\",\"shortUrl\":\"https://cielo.link/lk-9\",\"price\":100}");
        EXPECT_EQ(checkout.ConsultarLinkPagamento(QStringLiteral("25101"), json), QString::fromUtf8(c.resultado));
        const auto r = servidor.Received();
        // The full list of method and path is compared, which proves both that the token call
        // comes first and that nothing else was sent.
        std::vector<std::string> caminhos;
        for (const auto& e : r) caminhos.push_back(e.method + " " + e.path);
        std::vector<std::string> esperado;
        if (c.statusToken) esperado.push_back("POST /api/token");
        if (*c.bearer) esperado.push_back("GET /api/links/lk-9");
        EXPECT_EQ(caminhos, esperado);
        if (c.statusToken) {
            EXPECT_EQ(r[0].body, "{}");
            // The token call identifies the shop with Basic credentials; the link request after it
            // carries the Bearer token.
            EXPECT_EQ(r[0].Header("Authorization"), "Basic bG9qYTpjaGF2ZTE=");
        }
        if (*c.bearer) { EXPECT_EQ(r.back().Header("Authorization"), c.bearer); }
        EXPECT_EQ(Valor("SELECT TOKEN || ' ' || NVL(TO_CHAR(VALIDADE_TOKEN, 'DD/MM/YYYY HH24:MI:SS'), '-') FROM "
                        "VELDA_MAT.INTEGRACAO_API")
                      .toString(),
                  QStringLiteral("%1 %2").arg(QLatin1String(c.token), QLatin1String(c.ate)));
    }
    // Token calls leave no log row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'INCLUSÃO'").toInt(), 0);
}

// Runs the capture through refusals first and success last, then voids the same payment from a
// fresh history.
TEST_F(CieloCheckout, TheCaptureGoesForTheInvoiceTotalAndOnlyAnAuthorisedReplyIsWritten) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON-1', CARTAO_SITUACAO = 'P'");
    Historia("F", 1500);  // sent 150000
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (25101, 1000)");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (25102, 499.90)");
    // Both titles belong to the order, so the invoice total is their sum: 1000 + 499.90 = 1499.90,
    // requested as amount=149990.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES "
        "(25101, 25101), (25102, 25101)");
    const QString maior = QString::fromUtf8(
        "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    struct Caso {
        const char* nome;
        double segundoTitulo;
        int resposta;  // -1: no request expected
        const char* alvo;
        const char* resultado;
        const char* cartao;
        QStringList historico;
    };
    // The order of the cases matters: the first three must leave the card state 'P' and the
    // history untouched, while the paid one changes both. In the first, 1000 + 600 = 1600 exceeds
    // the 1500 sent, so no request goes out. Status 3 has a text of its own, and the unknown 9
    // returns the raw reply.
    const Caso casos[] = {
        {"note above what was sent", 600, -1, "", "", "P", {"F/1/1500"}},
        {"not authorised", 499.90, 3, "/api/orders/ON-1/capture?amount=149990",
         "Erro ao capturar a transação: Transação não autorizada", "P", {"F/1/1500"}},
        {"a status the acquirer does not define", 499.90, 9, "/api/orders/ON-1/capture?amount=149990",
         "Erro ao capturar a transação: {\"status\":9}", "P", {"F/1/1500"}},
        {"paid, for the note's total", 499.90, 2, "/api/orders/ON-1/capture?amount=149990", "OK", "A",
         {"F/1/1500", "V/2/1499,9"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = %1 WHERE SEQUENCIAL_TITULO_RECEBER = 25102")
                .arg(c.segundoTitulo));
        servidor.Roteiro().ClearReceived();
        if (c.resposta >= 0) servidor.RespondeStatusPagamento("/api/orders/ON-1/capture", c.resposta);
        const QString esperado = c.resposta < 0 ? maior : QString::fromUtf8(c.resultado);
        EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("25101"), json), esperado);
        const auto r = servidor.Received();
        if (c.resposta < 0) {
            EXPECT_TRUE(r.empty());
        } else {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].method, "PUT");
            // target includes the query string, so this also checks the amount in cents.
            EXPECT_EQ(r[0].target, c.alvo);
        }
        EXPECT_EQ(Pedido("CARTAO_SITUACAO"), c.cartao);
        EXPECT_EQ(Historico(), c.historico);
    }
    // The note's total equals what was sent: no amount. A void writes a cancellation whatever the status.
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    // The capture's row goes as well, leaving 1500 as the only value on record; the void then
    // writes C/3/1500, with the reply's status 3 and that value.
    Sql("DELETE FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO");
    Historia("F", 1500);
    servidor.Roteiro().ClearReceived();
    servidor.RespondeStatusPagamento("/api/orders/ON-1/void", 3);
    EXPECT_EQ(checkout.CancelarTransacao(QStringLiteral("25101"), json), QStringLiteral("OK"));
    ASSERT_EQ(servidor.Received().size(), 1u);
    EXPECT_EQ(servidor.Received()[0].target, "/api/orders/ON-1/void");
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "C");
    EXPECT_EQ(Historico(), (QStringList{"F/1/1500", "C/3/1500"}));
    // A second cancellation is refused from what the first one recorded, and the request count
    // below stays at one.
    EXPECT_EQ(checkout.CancelarTransacao(QStringLiteral("25101"), json),
              QString::fromUtf8("A Transação já está cancelado no sistema Cielo, Verifique."));
    EXPECT_EQ(servidor.Received().size(), 1u);
}

// The same 404 has two outcomes, and the validity of the last authorisation decides between them.
TEST_F(CieloCheckout, AnExpiredLinkNotFoundAtTheAcquirerCancelsTheOrder) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'lk 9/1', CARTAO_SITUACAO = 'P', SITUACAO = 'E', "
        "ORDER_NUMBER_LINK = 'ON-0'");
    // Validity current: the 404 is the acquirer's error, nothing is written.
    Historia("A", 1234.5, "TO_DATE('02/03/2026 12:00', 'DD/MM/YYYY HH24:MI')");
    servidor.Responde("GET", "/api/links/lk 9/1/payments", 404, "");
    // The message ends after the space because the 404 came with an empty body, and that body is
    // what the text appends.
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("25101"), json),
              QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar \"}"));
    ASSERT_EQ(servidor.Received().size(), 1u);
    // The id holds a space and a slash on purpose. The reply is scripted under the plain path,
    // while target shows the encoded form that was sent; an unencoded slash would split the id
    // into two segments.
    EXPECT_EQ(servidor.Received()[0].target, "/api/links/lk%209%2F1/payments") << "the link id is one path segment";
    EXPECT_EQ(Pedido("SITUACAO") + Pedido("CARTAO_SITUACAO"), "EP");
    EXPECT_EQ(Historico(), QStringList{"A/1/1234,5"});

    // Validity passed.
    Sql("UPDATE VELDA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = TO_DATE('02/03/2026 10:00', "
        "'DD/MM/YYYY HH24:MI')");
    servidor.Responde("GET", "/api/links/lk 9/1/payments", 404, "");
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("25101"), json), QStringLiteral("OK"));
    EXPECT_EQ(Pedido("SITUACAO") + Pedido("CARTAO_SITUACAO"), "CC");
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK"), "ON-0") << "an empty order number keeps the one known";
    // The cancellation adds a row with status 4 and value 0 and keeps the authorisation's row.
    EXPECT_EQ(Historico(), (QStringList{"A/1/1234,5", "C/4/0"}));
}

// The first query stores order number ON-5, and the second needs it for its path, so the two
// cannot be swapped.
TEST_F(CieloCheckout, APaymentFoundByLinkOrByOrderNumberIsWrittenByItsStatusWord) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'lk-9', CARTAO_SITUACAO = NULL");
    servidor.Responde("GET", "/api/links/lk-9/payments", 200,
                      "{\"orders\":[{\"orderNumber\":\"ON-5\",\"payment\":{\"createdDate\":\"2026-03-01T08:00:00\","
                      "\"status\":\"Autorizado\",\"price\":123450}}]}");
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("25101"), json), QStringLiteral("OK"));
    EXPECT_EQ(Pedido("ORDER_NUMBER_LINK") + Pedido("SITUACAO") + Pedido("CARTAO_SITUACAO"), "ON-5AA");
    // The word "Autorizado" becomes status 7, and the price of 123450 cents is recorded as 1234,5.
    EXPECT_EQ(Historico(), QStringList{"P/7/1234,5"});

    // By order number: an order whose card state is none takes the new one.
    Sql("UPDATE VELDA_VEN.PEDIDO SET CARTAO_SITUACAO = NULL");
    servidor.Responde("GET", "/api/orders/ON-5", 200,
                      "{\"cart\":{\"items\":[{\"unitPrice\":123450}]},\"payment\":{\"createdDate\":\"2026-03-01T08:00:00\","
                      "\"finishedDate\":\"2026-03-01T08:05:00\",\"status\":\"PAID\",\"authorizationCode\":\"A1\","
                      "\"brand\":\"Visa\"}}");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("25101"), json), QStringLiteral("OK"));
    EXPECT_EQ(Pedido("CARTAO_SITUACAO"), "A");
    EXPECT_EQ(Historico(), (QStringList{"P/7/1234,5", "F/2/1234,5"}));
    // The validity counts 15 days from finishedDate, not from createdDate: 01/03 08:05 gives 16/03
    // 08:05.
    EXPECT_EQ(Valor("SELECT BANDEIRA || '/' || CODIGO_AUTORIZACAO || '/' || TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY "
                    "HH24:MI') FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO = 'F'")
                  .toString(),
              "Visa/A1/16/03/2026 08:05");

    // A word the acquirer does not define writes nothing.
    servidor.Responde("GET", "/api/orders/ON-5", 200,
                      "{\"cart\":{\"items\":[{}]},\"payment\":{\"createdDate\":\"2026-03-01T08:00:00\","
                      "\"finishedDate\":\"2026-03-01T08:05:00\",\"status\":\"EM ANALISE\"}}");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("25101"), json), QStringLiteral("OK"));
    // The call still answers OK, so the unchanged count of two is what shows that the unknown word
    // was not recorded.
    EXPECT_EQ(Historico().size(), 2);

    struct Palavra {
        const char* palavra;
        int codigo;
    };
    // Case does not matter, English and Portuguese words can share a code (VOIDED and ANULADO are
    // both 5), and 0 stands for a word without a code.
    for (const Palavra& p : {Palavra{"Autorizado", 7}, Palavra{"autorizado", 7}, Palavra{"VOIDED", 5},
                             Palavra{"ANULADO", 5}, Palavra{"Não Finalizado", 6}, Palavra{"chargeback", 8},
                             Palavra{"EM ANALISE", 0}})
        EXPECT_EQ(TCieloCheckout::RetornaCodigoStatus(QString::fromUtf8(p.palavra)), p.codigo) << p.palavra;
}

// Goes through the checks made before a request is sent; the single look at the received requests
// near the end covers every call made up to there.
TEST_F(CieloCheckout, RefusalsBeforeTheCall) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'lk-9', URL_LINK = 'https://cielo.link/lk-9'");
    // The deletion's resource is off: nothing is sent and the live link stays on the order.
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'ExcluirLinkPagamentoOff' WHERE "
        "NOME_RECURSO = 'ExcluirLinkPagamento'");
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("25101"), json),
              QString::fromUtf8("Atenção, recurso ExcluirLinkPagamento não parametrizado na API 25110, verifique no "
                                "console de Integração."));
    EXPECT_EQ(Pedido("ID_LINK") + " " + Pedido("URL_LINK"), "lk-9 https://cielo.link/lk-9");
    // A deletion that was not sent must not leave a history row either.
    EXPECT_TRUE(Historico().isEmpty());

    struct Caso {
        const char* nome;
        const char* preparo;
        const char* pedido;
        const char* resultado;
    };
    // The preparations add up from case to case. In the last one the link is still blank, yet the
    // species message comes back, so the species is checked before the link. A link made only of
    // spaces counts as none.
    const Caso casos[] = {
        {"no order", "", "99", "Pedido não foi encontrado, Verifique."},
        {"not a text of a number", "", "x", "Pedido não foi encontrado, Verifique."},
        {"no link", "UPDATE VELDA_VEN.PEDIDO SET ID_LINK = '  '", "25101",
         "ID Link Checkout Cielo não localizado, Verifique."},
        {"species without the checkout", "UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '2'", "25101",
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        EXPECT_EQ(checkout.ConsultarLinkPagamento(QString::fromUtf8(c.pedido), json), QString::fromUtf8(c.resultado));
    }
    // The species is made valid again, otherwise its message would hide the one about the missing
    // order number.
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '1'");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("25101"), json),
              QString::fromUtf8("Order Number Link não gerado para o pedido, Verifique."));
    EXPECT_TRUE(servidor.Received().empty());

    // The module pointer is kept and put back, because code that runs after this test may need it.
    // The check in between is an EXPECT, so a mismatch does not skip the restore.
    auto* modulo = DataModule_Library;
    DataModule_Library = nullptr;
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("25101"), json),
              QString::fromUtf8("Não foi possível conectar ao banco de dados."));
    DataModule_Library = modulo;
}

TEST(CieloCheckoutJson, TheFirstPairOfAKeyIsSearchedDepthFirst) {
    struct Caso {
        const char* json;
        const char* valor;
    };
    // A key nested in an earlier member wins over a later one at the top level, and an array is
    // searched from its first element. Key names match regardless of case and surrounding spaces,
    // and text that is not JSON gives an empty string.
    for (const Caso& c : {Caso{"{\"a\":{\"orderNumber\":\"X1\"},\"orderNumber\":\"Y\"}", "X1"},
                          Caso{"{\"o\":[{\"orderNumber\":\"Z\"},{\"orderNumber\":\"W\"}]}", "Z"},
                          Caso{"{\" ORDERNUMBER \":\"K\"}", "K"}, Caso{"não é json", ""}})
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(QString::fromUtf8(c.json), QStringLiteral("orderNumber")),
                  QString::fromUtf8(c.valor))
            << c.json;
}

}  // namespace
