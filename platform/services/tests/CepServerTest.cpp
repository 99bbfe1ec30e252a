#include "platform/services/CepServer.h"

#include "platform/net/Soap.h"

#include <gtest/gtest.h>

using services::CepServer;

namespace {

net::SoapRequest ConsultaCep(const QString& cep, const QString& hash = "H") {
    net::SoapRequest request;
    request.ns = CepServer::kNamespace;
    request.operation = "ConsultaCep";
    request.soapAction = "urn:U_XQB-IXQBCep#ConsultaCep";
    request.rpcEncoded = true;
    request.params = {{"pHashAut", hash, "string"}, {"cep", cep, "string"}, {"pInfo", "SR:x", "string"}};
    return request;
}

net::SoapRequest ConsultaEndereco(const QString& endereco, const QString& uf, int limit) {
    net::SoapRequest request;
    request.ns = CepServer::kNamespace;
    request.operation = "ConsultaEndereco";
    request.soapAction = "urn:U_XQB-IXQBCep#ConsultaEndereco";
    request.rpcEncoded = true;
    request.params = {{"pHashAut", "H", "string"}, {"endereco", endereco, "string"}, {"bairro", "", "string"},
                      {"nome_munic", "", "string"}, {"uf", uf, "string"}, {"limit", limit, "int"},
                      {"pInfo", "", "string"}};
    return request;
}

QStringList Ceps(const net::SoapReply& reply) {
    QStringList ceps;
    for (const QDomElement& item : net::SoapChildren(net::SoapChild(reply.Result(), "return"))) {
        ceps << net::SoapChildText(item, "cep");
    }
    return ceps;
}

class CepServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.AdicionaDadosDemo();
        server.Start();
        client.url = server.Url();
    }
    CepServer server;
    net::SoapClient client;
};

}  // namespace

TEST_F(CepServerTest, AnswersKnownCodeWithItsRecordAndRecordsTheCall) {
    const net::SoapReply reply = client.Call(ConsultaCep("80010000"));
    EXPECT_EQ(reply.Result().localName(), "ConsultaCepResponse");
    const QDomElement item = net::SoapChild(net::SoapChild(reply.Result(), "return"), "item");
    EXPECT_EQ(net::SoapChildText(item, "cod_munic"), "4106902");
    EXPECT_EQ(net::SoapChildText(item, "endereco"), QStringLiteral("PRAÇA TIRADENTES"));
    EXPECT_EQ(net::SoapChildText(item, "nome_munic"), "CURITIBA");

    const auto calls = server.Chamadas();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operacao, "ConsultaCep");
    EXPECT_EQ(calls[0].argumentos.value("cep"), "80010000");
    EXPECT_EQ(calls[0].soapAction, "\"urn:U_XQB-IXQBCep#ConsultaCep\"");
}

TEST_F(CepServerTest, UnknownCodeGivesEmptyArray) {
    EXPECT_TRUE(Ceps(client.Call(ConsultaCep("99999999"))).isEmpty());
}

TEST_F(CepServerTest, AddressSearchFiltersAndLimits) {
    EXPECT_EQ(Ceps(client.Call(ConsultaEndereco("", "PR", 30))), (QStringList{"80010000", "80020000"}));
    EXPECT_EQ(Ceps(client.Call(ConsultaEndereco("", "", 1))), QStringList{"80010000"});
    EXPECT_EQ(Ceps(client.Call(ConsultaEndereco("xv de", "", 30))), QStringList{"80020000"});
}

TEST_F(CepServerTest, ErrorModes) {
    server.SetModo(CepServer::Modo::RespostaVazia);
    EXPECT_TRUE(Ceps(client.Call(ConsultaCep("80010000"))).isEmpty());

    server.SetModo(CepServer::Modo::Falha);
    server.SetMensagemFalha("Serviço em manutenção");
    try {
        client.Call(ConsultaCep("80010000"));
        ADD_FAILURE() << "no fault";
    } catch (const net::ESoapFault& fault) {
        EXPECT_EQ(fault.Message(), QStringLiteral("Serviço em manutenção"));
    }

    server.SetModo(CepServer::Modo::RespostaInvalida);
    EXPECT_THROW(client.Call(ConsultaCep("80010000")), net::ESoapError);
}

TEST_F(CepServerTest, WrongHashIsRefused) {
    server.SetHashEsperado("CERTO");
    EXPECT_THROW(client.Call(ConsultaCep("80010000", "ERRADO")), net::ESoapFault);
    EXPECT_EQ(Ceps(client.Call(ConsultaCep("80010000", "CERTO"))), QStringList{"80010000"});
}

TEST_F(CepServerTest, OtherPathsAreNotTheService) {
    client.url = server.Url() + "x";
    EXPECT_THROW(client.Call(ConsultaCep("80010000")), net::ESoapError);
}
