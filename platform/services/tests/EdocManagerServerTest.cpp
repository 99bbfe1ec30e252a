// The document-manager stand-in's register consultation: authentication and headers, replies chosen
// by the CNPJ consulted, error statuses and a reply that never comes.

#include <gtest/gtest.h>

#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"

using services::EdocManagerServer;

namespace {

class EdocManagerServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager.SetCredenciais("edoc", "s3nha");
        manager.Start();
    }
    net::HttpResponse Consulta(const QString& cnpj, bool comCabecalhos = true,
                               const QByteArray& senha = "s3nha", int tempoMs = 5000) {
        net::HttpRequest request;
        request.url = manager.BaseUrl() +
                      "/ManagerAPIWeb/nfe/conscad?grupo=G%201&cnpj=11222333000181&CNPJConsCad=" + cnpj +
                      "&UF=SP";
        request.timeoutMs = tempoMs;
        if (comCabecalhos) {
            request.headers = {{"encode", "true"}, {"cnpj", "11222333000181"}, {"grupo", "G 1"}};
            request.headers.append({"Authorization", "Basic " + ("edoc:" + senha).toBase64()});
        }
        return net::HttpClient().Execute(request);
    }
    EdocManagerServer manager;
};

}  // namespace

TEST_F(EdocManagerServerTest, AnswersTheReplySetUpForTheCnpjAndRecordsTheRequest) {
    EdocManagerServer::Cadastro c;
    c.IE = "110042490114";
    c.CNPJ = "61585865000151";
    c.UF = "SP";
    c.xNome = "A & B";
    manager.Responde("61.585.865/0001-51",
                     EdocManagerServer::RespostaCadastro("111", "ok", "SP", c.CNPJ, {c}));

    const net::HttpResponse r = Consulta("61585865000151");
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.contains("<cStat>111</cStat>"));
    EXPECT_TRUE(r.body.contains("<xNome>A &amp; B</xNome>"));
    EXPECT_TRUE(r.body.contains("<xMun></xMun>"));

    const auto reqs = manager.Requisicoes();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, EdocManagerServer::kPathConsCad);
    EXPECT_EQ(reqs[0].query.find("grupo")->second, "G 1");
    EXPECT_EQ(reqs[0].query.find("CNPJConsCad")->second, "61585865000151");
    EXPECT_EQ(reqs[0].encode, "true");
    EXPECT_EQ(reqs[0].usuario, "edoc");
    EXPECT_TRUE(reqs[0].senhaConfere);
}

TEST_F(EdocManagerServerTest, WithoutTheHeadersOrTheRightPasswordTheAnswerIs401) {
    EXPECT_EQ(Consulta("61585865000151", false).status, 401);
    EXPECT_EQ(Consulta("61585865000151", true, "outra").status, 401);
    const auto reqs = manager.Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_FALSE(reqs[0].autenticado);
    EXPECT_TRUE(reqs[1].autenticado);
    EXPECT_FALSE(reqs[1].senhaConfere);
}

TEST_F(EdocManagerServerTest, UnknownCnpjGets259AndErrorsAndSilenceAreAnswersToo) {
    EXPECT_TRUE(Consulta("99999999000199").body.contains("<cStat>259</cStat>"));

    manager.RespondeStatus("12345678000195", 500, "erro interno");
    const net::HttpResponse r = Consulta("12345678000195");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "erro interno");

    manager.NaoResponde("12345678000195");
    EXPECT_THROW(Consulta("12345678000195", true, "s3nha", 200), net::ENetError);

    EXPECT_EQ(EdocManagerServer::RespostaExcecao("Falha"), "EspdManNFeException|Falha;");
}
