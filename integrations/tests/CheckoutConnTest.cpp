// The checkout client of the integration console against the acquirer's stand-in.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/console/CorvanaCheckout.API.Conn.h"
#include "platform/services/CieloCheckoutServer.h"

namespace {

class CheckoutConn : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30), QTimeZone::utc()); };
        servidor.Start();
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
                           "VALUES (23850, 'Checkout', '%1/api/', 'loja', 'chave1', 'tok-123')")
                .arg(servidor.BaseUrl()));
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (23851, 23850, 'ConsultarPagamentoIDLink', 'links')");
        conexao->commit();
    }
    void TearDown() override {
        servidor.Stop();
        RelogioLocal = nullptr;
        SessaoTeste::TearDown();
    }
    QString Chama(int& status, QString& retorno, bool verifica = false, bool vigente = true,
                  const QString& api = QStringLiteral("23850")) {
        TCorvanaCheckoutConn c;
        return c.RequestJson(api, QStringLiteral("G"), QStringLiteral("links"), QStringLiteral("ConsultarPagamentoIDLink"),
                             QStringLiteral("23811"), nlohmann::ordered_json::object(), QStringLiteral("L1/payments"),
                             status, retorno, QStringLiteral("G"), TAutenticacao::OAUTH2, verifica, vigente);
    }
    QVariant Log(const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.INTEGRACAO_LOG").arg(QLatin1String(coluna)));
    }
    int Logs() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG").toInt(); }
    services::CieloCheckoutServer servidor;
};

TEST_F(CheckoutConn, ASuccessfulCallGoesWithTheBearerTokenAndIsLogged) {
    servidor.Responde("GET", "/api/links/L1/payments", 200, "{\"orders\":[]}");
    int status = -1;
    QString retorno;
    EXPECT_EQ(Chama(status, retorno), QStringLiteral("OK"));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(retorno, QStringLiteral("{\"orders\":[]}"));
    const auto r = servidor.Received();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(r[0].method, "GET");
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("IDENTIFICADOR").toString(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Concluida"));
    EXPECT_EQ(Log("JSON_RETORNO").toString(), QStringLiteral("{\"orders\":[]}"));
    EXPECT_EQ(Log("MENSAGEM_RETORNO").toString(), QStringLiteral("{\"orders\":[]}"));
    EXPECT_EQ(Log("CHAVE").toString(), QStringLiteral("23811"));
}

TEST_F(CheckoutConn, AnExpiredLinkNotFoundAtTheAcquirerReadsAsAnExpiredPayment) {
    servidor.Responde("GET", "/api/links/L1/payments", 404, "");
    int status = 0;
    QString retorno;
    EXPECT_EQ(Chama(status, retorno, true, false), QStringLiteral("OK"));
    EXPECT_EQ(retorno, QStringLiteral("{\"$id\":\"1\",\"productId\":\"\",\"createdDate\":\"2026-03-02T10:15:30.000Z\","
                                      "\"orders\":[{\"$id\":\"2\",\"orderNumber\":\"\",\"createdDate\":"
                                      "\"2026-03-02T10:15:30.000Z\",\"payment\":{\"$id\":\"3\",\"price\":\"0\","
                                      "\"numberOfPayments\":\"1\",\"createdDate\":\"2026-03-02T10:15:30.000Z\","
                                      "\"status\":\"EXPIRED\"}}]}"));
    EXPECT_EQ(Log("JSON_RETORNO").toString(), QString());

    servidor.Responde("GET", "/api/links/L1/payments", 404, "");
    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_LOG");
    conexao->commit();
    EXPECT_EQ(Chama(status, retorno, true, true),
              QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar \"}"));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Pendente (Cliente)"));
}

TEST_F(CheckoutConn, NoUrlNoReplyAndNoDataModule) {
    Sql("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = NULL");
    conexao->commit();
    int status = 0;
    QString retorno;
    const QString erro = QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"URL API não informado.\"}");
    EXPECT_EQ(Chama(status, retorno), erro);
    EXPECT_EQ(status, 500);
    EXPECT_EQ(retorno, erro);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Pendente (Servidor)"));
    EXPECT_TRUE(servidor.Received().empty());

    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_LOG");
    Sql(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:%1'").arg(services::ClosedLoopbackPort()));
    conexao->commit();
    status = 200;  // whatever the caller started with
    EXPECT_EQ(Chama(status, retorno),
              QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar \"}"));
    EXPECT_EQ(status, 10061);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Conexão Recusada (Servidor não está online)"));

    TCorvanaCheckoutConn semModulo;
    auto* modulo = DataModule_Library;
    DataModule_Library = nullptr;
    try {
        semModulo.RecursoHabilitado(QStringLiteral("23850"), QStringLiteral("Token"));
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Não foi possível conectar ao banco de dados."));
    }
    DataModule_Library = modulo;
}

TEST_F(CheckoutConn, ResourcesByApiId) {
    TCorvanaCheckoutConn c;
    EXPECT_TRUE(c.RecursoHabilitado(QStringLiteral("23850"), QStringLiteral("consultarpagamentoidlink")));
    EXPECT_FALSE(c.RecursoHabilitado(QStringLiteral("23850"), QStringLiteral("Token")));
    EXPECT_EQ(c.RetornaNomeServico(QStringLiteral("23850"), QStringLiteral("ConsultarPagamentoIDLink")), QStringLiteral("links"));
    EXPECT_EQ(c.RetornaNomeServico(QStringLiteral("23850"), QStringLiteral("Token")), QStringLiteral("Token"));
    EXPECT_ANY_THROW(c.RetornaNomeServico(QStringLiteral("x"), QStringLiteral("Token")));
}

}  // namespace
