// The webhook client of the integration console and the reclassification document it posts, against
// the webhook service's stand-in.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/U_Biblioteca.h"
#include "core/tests/SessaoTeste.h"
#include "integrations/console/U_IntegracaoConsole.h"
#include "integrations/console/Webhooks.API.Conn.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "platform/services/WebhookServer.h"

namespace {

const std::string kCaminho = "/hooks/reclassificacao";

class Webhook : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)); };
        servidor.Start();
        Api(servidor.BaseUrl() + QStringLiteral("/hooks/"));
        Sql("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (23801, 23800, 'Reclassificacao', 'reclassificacao')");
        conexao->commit();
    }
    void TearDown() override {
        servidor.Stop();
        RelogioLocal = nullptr;
        SessaoTeste::TearDown();
    }
    void Api(const QString& url, const QString& nome = QStringLiteral("CorvanaWebhooks")) {
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_API");
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                           "VALUES (23800, '%1', '%2', 'webhook', 'segredo1')")
                .arg(nome, url));
        conexao->commit();
    }
    // A loading list of three orders whose items came in under other products.
    void Romaneio() {
        Sql("INSERT INTO VELDA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD) VALUES (23890)");
        for (int p : {23881, 23882, 23883, 23884}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                               "VALUES (%1, %2, %2)").arg(p).arg(p - 23000));
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO, "
                               "ID_TIPO_ITEM_EFD) VALUES (%1, 'KG', %2, 23890)").arg(p - 23000).arg(p));
        }
        struct Pedido { int seq; int empresa; const char* data; };
        for (const Pedido& p : {Pedido{23811, 2, "05/03/2026 09:00:00"}, Pedido{23812, 1, "01/03/2026 08:30:00"},
                                Pedido{23813, 3, "03/03/2026 07:00:00"}})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                               "SEQUENCIAL_ROMANEIO) VALUES (%1, %2, TO_DATE('%3', 'DD/MM/YYYY HH24:MI:SS'), 23810)")
                    .arg(p.seq).arg(p.empresa).arg(QLatin1String(p.data)));
        // item, order, entry product (destination), lot product (origin), warehouse, weight
        struct Item { int item; int pedido; int entrada; int lote; int almox; const char* peso; };
        for (const Item& i : {Item{23821, 23811, 23881, 23882, 5, "10.5"}, Item{23822, 23812, 23881, 23882, 5, "4.25"},
                              Item{23823, 23813, 23883, 23884, 7, "3"}, Item{23824, 23813, 23883, 23883, 7, "8"}}) {
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, "
                               "SEQUENCIAL_PRODUTO) VALUES (%1, %2)").arg(i.item + 100).arg(i.entrada));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                               "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (%1, %2, %3)").arg(i.item).arg(i.pedido).arg(i.item + 100));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                               "PESO, CODIGO_ALMOXARIFADO) VALUES (%1, %2, %3, %4)")
                    .arg(i.item).arg(i.lote).arg(QLatin1String(i.peso)).arg(i.almox));
        }
        conexao->commit();
    }
    QString Posta(const QString& id = QStringLiteral("23810"), const QString& op = QStringLiteral("I"),
                  const QString& tipo = QStringLiteral("FAT")) {
        TReclassificacao r;
        QString resultado;
        r.Post_Reclassificacao(id, op, resultado, QStringLiteral("N"), tipo);
        return resultado;
    }
    // Sends a small document as the only caller does (POST, "N").
    QString Envia(const QString& chave = QStringLiteral("77"), int* status = nullptr) {
        TConexao c;
        int local = 0;
        int& s = status ? *status : local;
        nlohmann::ordered_json j;
        j["a"] = 1;
        QString r = c.RequestJson(QStringLiteral("CorvanaWebhooks"), QStringLiteral("I"),
                                  QStringLiteral("reclassificacao"), chave, j, s, QStringLiteral("I"),
                                  QStringLiteral("N"));
        return r;
    }
    int Logs() { return Valor("SELECT COUNT(*) FROM VELDA_MAT.INTEGRACAO_LOG").toInt(); }
    QVariant Log(const char* coluna, int n = 1) {
        return Valor(QStringLiteral("SELECT %1 FROM (SELECT L.*, ROW_NUMBER() OVER (ORDER BY ID_INTEGRACAO_LOG) RN "
                                    "FROM VELDA_MAT.INTEGRACAO_LOG L) WHERE RN = %2")
                         .arg(QLatin1String(coluna)).arg(n));
    }

    services::WebhookServer servidor;
};

struct CasoStatus {
    int status;
    const char* situacao;
    const char* ultima;
    int resolve;
};
void PrintTo(const CasoStatus& c, std::ostream* os) { *os << c.status; }

class StatusWebhook : public Webhook, public ::testing::WithParamInterface<CasoStatus> {};

TEST_P(StatusWebhook, TheStatusOfTheReplyGivesTheLogRowItsState) {
    const CasoStatus& c = GetParam();
    servidor.RespondeStatus(kCaminho, c.status, "{\"status\":\"OK\",\"message\":\"feito\"}");
    QString r;
    try {
        r = Envia();
    } catch (const std::exception&) {
    }
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO").toString(), QString::fromUtf8(c.situacao));
    EXPECT_EQ(Log("RESOLVE_INTEGRACAO").toInt(), c.resolve);
    EXPECT_EQ(Valor("SELECT ULTIMA_MENSAGEM FROM VELDA_MAT.INTEGRACAO_RECURSO").toString(), QString::fromUtf8(c.ultima));
    EXPECT_EQ(Valor("SELECT PONTEIRO_INTEGRACAO FROM VELDA_MAT.INTEGRACAO_RECURSO").toString(),
              QStringLiteral("02/03/2026 10:15:30"));
    if (c.status == 299) { EXPECT_EQ(r, QStringLiteral("OK")); }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, StatusWebhook,
    ::testing::Values(CasoStatus{299, "Integração Concluida", "Integração OK", 0},
                      CasoStatus{414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
                      CasoStatus{415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
                      CasoStatus{511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
                      CasoStatus{512, "ERRO DESCONHECIDO", "Integração com pendências", 1}));

TEST(EstadoIntegracaoTest, RefusedAndBelowTwoHundred) {
    EXPECT_EQ(EstadoIntegracao(10061).situacao, QStringLiteral("Conexão Recusada (Servidor não está online)"));
    EXPECT_EQ(EstadoIntegracao(10061).ultimaMensagem, QStringLiteral("Não Houve Integração"));
    EXPECT_EQ(EstadoIntegracao(199).situacao, QStringLiteral("ERRO DESCONHECIDO"));
    EXPECT_EQ(EstadoIntegracao(300).situacao, QStringLiteral("Integração Pendente (Cliente)"));
    EXPECT_EQ(EstadoIntegracao(500).situacao, QStringLiteral("Integração Pendente (Servidor)"));
}

TEST_F(Webhook, ARefusedConnectionIsLoggedAsRefusedAndReachesTheCaller) {
    Api(QStringLiteral("http://127.0.0.1:%1").arg(services::ClosedLoopbackPort()));
    int status = 0;
    EXPECT_ANY_THROW(Envia(QStringLiteral("77"), &status));
    EXPECT_EQ(status, 10061);
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Conexão Recusada (Servidor não está online)"));
    EXPECT_EQ(Valor("SELECT ULTIMA_MENSAGEM FROM VELDA_MAT.INTEGRACAO_RECURSO").toString(),
              QStringLiteral("Não Houve Integração"));
    EXPECT_EQ(Log("RESOLVE_INTEGRACAO").toInt(), 1);
}

TEST_F(Webhook, ADroppedConnectionIsAFailureNeverAPass) {
    servidor.DerrubaConexao(kCaminho);
    Romaneio();
    const QString r = Posta();
    EXPECT_NE(r, QStringLiteral("OK"));
    ASSERT_EQ(Logs(), 1);
    // No reply: logged as the status 404 the client gives it.
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Pendente (Cliente)"));
    EXPECT_EQ(Log("RESOLVE_INTEGRACAO").toInt(), 1);
}

TEST_F(Webhook, ANewerCallResolvesTheEarlierPendingCallsOfTheSameKey) {
    for (int i = 0; i < 3; ++i) servidor.RespondeStatus(kCaminho, 500, "falhou");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Envia(QStringLiteral("77")), QStringLiteral("falhou"));
    ASSERT_EQ(Logs(), 3);
    const int terceiro = Log("ID_INTEGRACAO_LOG", 3).toInt();
    for (int n : {1, 2}) {
        EXPECT_EQ(Log("RESOLVE_INTEGRACAO", n).toInt(), 0) << n;
        EXPECT_EQ(Log("ID_RESOLVE_INTEGRACAO", n).toInt(), terceiro) << n;
    }
    EXPECT_EQ(Log("RESOLVE_INTEGRACAO", 3).toInt(), 1);
    EXPECT_TRUE(Log("ID_RESOLVE_INTEGRACAO", 3).isNull());
    EXPECT_EQ(Log("JSON_RETORNO", 3).toString(), QString());
    EXPECT_EQ(Log("CHAVE", 3).toString(), QStringLiteral("77"));
}

TEST_F(Webhook, ThePostsLogRowSurvivesARollbackOfTheCallersTransaction) {
    Romaneio();
    Data_Base().StartTransaction();
    Sql("UPDATE VELDA_VEN.PEDIDO SET NUMERO_PEDIDO = 'X' WHERE SEQUENCIAL_PEDIDO = 23811");
    EXPECT_EQ(Posta(), QStringLiteral("OK"));
    Data_Base().Rollback();
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Concluida"));
    EXPECT_TRUE(Valor("SELECT NUMERO_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 23811").isNull());
}

TEST_F(Webhook, TheLoadingListsDocumentGoesByteForByte) {
    Romaneio();
    struct Caso { const char* op; const char* operacao; const char* palavra; };
    for (const Caso& c : {Caso{"I", "insert", "INCLUSÃO"}, Caso{"D", "delete", "EXCLUSÃO"}}) {
        servidor.Roteiro().ClearReceived();
        Sql("DELETE FROM VELDA_MAT.INTEGRACAO_LOG");
        conexao->commit();
        EXPECT_EQ(Posta(QStringLiteral("23810"), QLatin1String(c.op)), QStringLiteral("OK"));
        const auto recebidos = servidor.Received();
        ASSERT_EQ(recebidos.size(), 1u);
        const auto& e = recebidos[0];
        EXPECT_EQ(e.method, "POST");
        EXPECT_EQ(e.target, kCaminho);
        EXPECT_EQ(e.Header("Authorization"), "Basic " + QByteArray("webhook:segredo1").toBase64().toStdString());
        const std::string esperado =
            std::string("{\"documento\":\"Reclassificacao\",\"operacao\":\"") + c.operacao +
            "\",\"id_integracao\":23810,\"dados\":{\"codigo_empresa\":1,\"data\":\"2026-03-01 08:30:00\","
            "\"documento\":\"ROM23810\",\"itens\":["
            "{\"codigo_produto_origem\":\"882\",\"codigo_almoxarifado_origem\":5,\"id_endereco_origem\":\" \","
            "\"codigo_produto_destino\":\"881\",\"codigo_almoxarifado_destino\":5,\"id_endereco_destino\":\" \","
            "\"quantidade\":2,\"peso\":14.75},"
            "{\"codigo_produto_origem\":\"884\",\"codigo_almoxarifado_origem\":7,\"id_endereco_origem\":\" \","
            "\"codigo_produto_destino\":\"883\",\"codigo_almoxarifado_destino\":7,\"id_endereco_destino\":\" \","
            "\"quantidade\":1,\"peso\":3}]}}";
        EXPECT_EQ(e.body, esperado);
        ASSERT_EQ(Logs(), 1);
        EXPECT_EQ(Log("IDENTIFICADOR").toString(), QString::fromUtf8(c.palavra));
        EXPECT_EQ(Log("JSON_ENVIO").toString(), QString::fromStdString(esperado));
        EXPECT_EQ(Log("CHAVE").toString(), QStringLiteral("23810"));
    }
}

TEST_F(Webhook, NothingToPostOrNoWhereToPostIt) {
    Romaneio();
    // The installation's switch: no resource, no post.
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Outro'");
    conexao->commit();
    EXPECT_EQ(Posta(), QStringLiteral("OK"));
    Sql("UPDATE VELDA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = 'Reclassificacao'");
    conexao->commit();
    // A list with nothing of the kind.
    EXPECT_EQ(Posta(QStringLiteral("99")), QStringLiteral("OK"));
    EXPECT_TRUE(servidor.Received().empty());
    EXPECT_EQ(Logs(), 0);
    // An API whose name only contains the webhook API's name is enabled but not found by name.
    Api(servidor.BaseUrl(), QStringLiteral("CorvanaWebhooks Homologacao"));
    EXPECT_EQ(Posta(), QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"URL API não informado.\"}"));
    EXPECT_TRUE(servidor.Received().empty());
    EXPECT_EQ(Logs(), 0);
}

TEST_F(Webhook, AHeaderWithoutItemsIsRefusedBeforeSending) {
    Romaneio();
    // Every item now leaves and comes in as the same product.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = (SELECT C.SEQUENCIAL_PRODUTO FROM "
        "VELDA_VEN.CONTA_CORRENTE_PRODUTO C WHERE C.SEQUENCIAL_CONTA_CORRENTE_PROD = SEQUENCIAL_ITEM_PEDIDO + 100)");
    conexao->commit();
    EXPECT_EQ(Posta(QStringLiteral("23810")),
              QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: 23810"));
    EXPECT_TRUE(servidor.Received().empty());
    EXPECT_EQ(Logs(), 0);
}

TEST_F(Webhook, TheServicesRefusalsComeBackAsTheResult) {
    Romaneio();
    servidor.RespondeErro(kCaminho, "x");
    EXPECT_EQ(Posta(), QStringLiteral("x"));
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Concluida"));
    EXPECT_EQ(Log("MENSAGEM_RETORNO").toString(), QStringLiteral("x"));
    EXPECT_EQ(Log("JSON_RETORNO").toString(), QStringLiteral("{\"status\":\"ERRO\",\"message\":\"x\"}"));

    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_LOG");
    conexao->commit();
    servidor.RespondeTexto(kCaminho, "{\"status\":\"OK\"}");
    EXPECT_EQ(Posta(), QStringLiteral("Atenção Json fora do padrão esperado pelo Corvana ERP! Campos esperados: "
                                      "status e message, por favor verifique!"));
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("JSON_RETORNO").toString(), QStringLiteral("{\"status\":\"OK\"}"));
    EXPECT_EQ(Log("SITUACAO").toString(), QStringLiteral("Integração Pendente (Cliente)"));  // 404

    Sql("DELETE FROM VELDA_MAT.INTEGRACAO_LOG");
    conexao->commit();
    servidor.RespondeStatus(kCaminho, 403);
    EXPECT_EQ(Posta(), QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"403 : Permissão negada\"}"));
    ASSERT_EQ(Logs(), 1);
    EXPECT_EQ(Log("JSON_RETORNO").toString(), QString());
    EXPECT_EQ(Log("MENSAGEM_RETORNO").toString(), QString());
}

TEST_F(Webhook, OnlyTheFirstMensagemKeyIsRenamed) {
    servidor.RespondeTexto(kCaminho, "{\"status\":\"OK\",\"mensagem\":\"a\",\"outro\":{\"mensagem\":\"b\"}}");
    EXPECT_EQ(Envia(), QStringLiteral("OK"));
    EXPECT_EQ(Log("JSON_RETORNO").toString(),
              QStringLiteral("{\"status\":\"OK\",\"message\":\"a\",\"outro\":{\"mensagem\":\"b\"}}"));
}

struct CasoCampo {
    const char* json;
    const char* esperado;
};
class CamposJson : public ::testing::TestWithParam<CasoCampo> {};
TEST_P(CamposJson, FindsTheFirstPairDepthFirst) {
    EXPECT_EQ(getCamposJsonString(QString::fromUtf8(GetParam().json), QStringLiteral("orderNumber")),
              QString::fromUtf8(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Tabela, CamposJson,
                         ::testing::Values(CasoCampo{"{\"a\":{\"orderNumber\":\"X1\"},\"orderNumber\":\"Y\"}", "X1"},
                                           CasoCampo{"{\"o\":[{\"orderNumber\":\"Z\"},{\"orderNumber\":\"W\"}]}", "Z"},
                                           CasoCampo{"{\" ORDERNUMBER \":\"K\"}", "K"},
                                           CasoCampo{"{\"orderNumber\":{\"x\":1}}", ""},
                                           CasoCampo{"não é json", ""}));

}  // namespace

// The other three documents: a reclassifying production order, an incoming note received under other
// products and a production order whose product is a composition, each with one item left out because
// it moves nothing (or is not of the reclassification).
class WebhookDocumentos : public Webhook {
  protected:
    void SetUp() override {
        Webhook::SetUp();
        Sql("INSERT INTO VELDA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD) VALUES (25190)");
        struct Produto { int seq; int codigo; int almox; int apuracao; };
        for (const Produto& p : {Produto{25141, 941, 0, 0}, Produto{25142, 942, 0, 0}, Produto{25161, 961, 8, 0},
                                 Produto{25162, 962, 0, 0}, Produto{25181, 981, 0, 0}, Produto{25182, 982, 0, 1}})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, "
                               "CODIGO_ALMOXARIFADO, APURACAO_QUANTIDADE_EXPEDIDA) VALUES (%1, %2, %2, %3, %4)")
                    .arg(p.seq).arg(p.codigo).arg(p.almox).arg(p.apuracao));
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, ID_TIPO_ITEM_EFD) VALUES (941, 'KG', 25190)");
        // Production order of reclassification 25130: product 941 becomes 942 (two lots), a lot of 941 itself.
        Sql("INSERT INTO VELDA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO) VALUES "
            "(25130, 4, TO_DATE('04/03/2026 06:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'C')");
        Sql("INSERT INTO VELDA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (25131, 25130, 25141)");
        Sql("INSERT INTO VELDA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES "
            "(25132, 25130, 25142), (25133, 25130, 25141)");
        Sql("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, "
            "CODIGO_ALMOXARIFADO, PESO) VALUES (25134, 25132, 25142, 3, 10.5), (25135, 25132, 25142, 3, 2), "
            "(25136, 25133, 25141, 3, 1)");
        // Boning of table 25150: parent 961 from child 962, two weighings moved as reclassification, one not.
        Sql("INSERT INTO VELDA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO) VALUES "
            "(25150, 5, TO_DATE('06/03/2026 05:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'P')");
        Sql("INSERT INTO VELDA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (25151, 25150, 25161)");
        Sql("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE, CODIGO_ALMOXARIFADO) "
            "VALUES (25161, 25162, 1, 9)");
        Sql("INSERT INTO VELDA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, PESO) VALUES "
            "(25152, 25151, 20.5), (25153, 25151, 4.5), (25159, 25151, 7)");
        Sql("INSERT INTO VELDA_MAT.TIPO_MOVIMENTACAO (ID_TIPO_MOVIMENTACAO, CLASSIFICACAO) VALUES (25155, 'R'), (25158, 'N')");
        Sql("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, SEQUENCIAL_PRODUTO, DOCUMENTO, "
            "OPERACAO, QUANTIDADE, QUANTIDADE2, ID_TIPO_MOVIMENTACAO, ID_PESAGEM_DESOSSA) VALUES "
            "(25154, 25162, 25150, 'S', 1, 1, 25155, 25152), (25156, 25162, 25150, 'S', 1, 2, 25155, 25153), "
            "(25157, 25162, 25150, 'S', 1, 1, 25158, 25159)");
        // Incoming note 25170 (number 5555, series 1) received as 982, the child of 981 it brought.
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (25171, 25172)");
        Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA, CODIGO_FORNECEDOR, "
            "NOTA_ENTRADA, SERIE) VALUES (25170, 6, TO_DATE('07/03/2026', 'DD/MM/YYYY'), 25171, 5555, '1')");
        Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
            "VALUES (25173, 25170, 981)");
        Sql("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (25181, 25182, 1)");
        Sql("INSERT INTO VELDA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE, ID_ENTIDADE) VALUES "
            "(25174, 5555, '1', 25172)");
        Sql("INSERT INTO VELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (25175, 25174, 25182, 3, 30, 2), (25176, 25174, 25182, 0, 5, 2)");
        conexao->commit();
    }
};

TEST_F(WebhookDocumentos, EachTypeSendsItsDocument) {
    const auto item = [](const char* origem, int almox, const char* destino, const char* quantidade, const char* peso) {
        return std::string("{\"codigo_produto_origem\":\"") + origem + "\",\"codigo_almoxarifado_origem\":" +
               std::to_string(almox) + ",\"id_endereco_origem\":\" \",\"codigo_produto_destino\":\"" + destino +
               "\",\"codigo_almoxarifado_destino\":" + std::to_string(almox) +
               ",\"id_endereco_destino\":\" \",\"quantidade\":" + quantidade + ",\"peso\":" + peso + "}";
    };
    struct Caso { const char* tipo; const char* id; std::string dados; };
    const Caso casos[] = {
        {"OP", "25130", "{\"codigo_empresa\":4,\"data\":\"2026-03-04 06:00:00\",\"documento\":\"OP25130\",\"itens\":[" +
                            item("941", 3, "942", "2", "12.5") + "]}"},
        {"NF", "25170", "{\"codigo_empresa\":6,\"data\":\"2026-03-07 00:00:00\",\"documento\":\"NE25170\",\"itens\":[" +
                            item("981", 2, "982", "4", "35") + "]}"},
        {"EP", "25150", "{\"codigo_empresa\":5,\"data\":\"2026-03-06 05:00:00\",\"documento\":\"EP25150\",\"itens\":[" +
                            item("962", 8, "961", "2", "25") + "]}"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        servidor.Roteiro().ClearReceived();
        EXPECT_EQ(Posta(QLatin1String(c.id), QStringLiteral("I"), QLatin1String(c.tipo)), QStringLiteral("OK"));
        const auto recebidos = servidor.Received();
        ASSERT_EQ(recebidos.size(), 1u);
        EXPECT_EQ(recebidos[0].body, std::string("{\"documento\":\"Reclassificacao\",\"operacao\":\"insert\",\"id_integracao\":") +
                                         c.id + ",\"dados\":" + c.dados + "}");
    }
    // A type's id read as another type's finds nothing to post; a table that is not a reclassification
    // is not one.
    servidor.Roteiro().ClearReceived();
    EXPECT_EQ(Posta(QStringLiteral("25130"), QStringLiteral("I"), QStringLiteral("EP")), QStringLiteral("OK"));
    EXPECT_EQ(Posta(QStringLiteral("25150"), QStringLiteral("I"), QStringLiteral("OP")), QStringLiteral("OK"));
    EXPECT_EQ(Posta(QStringLiteral("25130"), QStringLiteral("I"), QStringLiteral("NF")), QStringLiteral("OK"));
    EXPECT_TRUE(servidor.Received().empty());
}
