#include "core/IXQBCep.h"

#include "platform/services/CepServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

using services::CepServer;

namespace {

class IXQBCepTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Adiciona({"4106902", "80010000", "PRAÇA TIRADENTES", "PR", "CURITIBA", "CENTRO"});
        server.Adiciona({"4106902", "80020000", "RUA XV DE NOVEMBRO", "PR", "CURITIBA", "CENTRO"});
        server.Adiciona({"3550308", "01001000", "PRAÇA DA SÉ & ANEXOS", "SP", "SÃO PAULO", "SÉ"});
        server.Start();
        servico = GetIXQBCep(server.Url());
    }
    CepServer server;
    std::unique_ptr<IXQBCep> servico;
};

}  // namespace

TEST_F(IXQBCepTest, ConsultaCepSendsTheThreeArgumentsAndReadsTheRecord) {
    const CepStructArray r = servico->ConsultaCep("HASH", "01001000", "SR:srv CL:pc");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].cod_munic, "3550308");
    EXPECT_EQ(r[0].cep, "01001000");
    EXPECT_EQ(r[0].endereco, QStringLiteral("PRAÇA DA SÉ & ANEXOS"));
    EXPECT_EQ(r[0].uf, "SP");
    EXPECT_EQ(r[0].nome_munic, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(r[0].bairro, QStringLiteral("SÉ"));

    const auto calls = server.Chamadas();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operacao, "ConsultaCep");
    EXPECT_EQ(calls[0].soapAction, "\"urn:U_XQB-IXQBCep#ConsultaCep\"");
    EXPECT_EQ(calls[0].argumentos.keys(), (QStringList{"cep", "pHashAut", "pInfo"}));
    EXPECT_EQ(calls[0].argumentos.value("pHashAut"), "HASH");
    EXPECT_EQ(calls[0].argumentos.value("pInfo"), "SR:srv CL:pc");
}

TEST_F(IXQBCepTest, ConsultaEnderecoSendsEmptyTextsAndTheLimit) {
    const CepStructArray r = servico->ConsultaEndereco("H", "", "", "", "", 1, "");
    ASSERT_EQ(r.size(), 1u);
    const auto args = server.Chamadas().at(0).argumentos;
    EXPECT_EQ(args.size(), 7);
    EXPECT_EQ(args.value("limit"), "1");
    for (const char* name : {"endereco", "bairro", "nome_munic", "uf", "pInfo"}) {
        EXPECT_TRUE(args.contains(name)) << name;
        EXPECT_EQ(args.value(name), "") << name;
    }
    EXPECT_EQ(servico->ConsultaEndereco("H", "", "", "curitiba", "PR", 30, "").size(), 2u);
}

TEST_F(IXQBCepTest, ErrorAnswers) {
    server.SetModo(CepServer::Modo::RespostaVazia);
    EXPECT_TRUE(servico->ConsultaCep("H", "80010000", "").empty());

    server.SetModo(CepServer::Modo::Falha);
    server.SetMensagemFalha("Hash de autenticação inválido");
    try {
        servico->ConsultaCep("H", "80010000", "");
        ADD_FAILURE() << "no fault";
    } catch (const net::ESoapFault& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Hash de autenticação inválido"));
    }

    server.SetModo(CepServer::Modo::RespostaInvalida);
    EXPECT_THROW(servico->ConsultaCep("H", "80010000", ""), net::ESoapError);

    server.Stop();
    EXPECT_THROW(servico->ConsultaCep("H", "80010000", ""), net::ENetError);
}

TEST_F(IXQBCepTest, IntegrationLogSeesTheExchange) {
    std::vector<net::IntegrationLogEntry> log;
    auto logged = GetIXQBCep(server.Url(), [&](const net::IntegrationLogEntry& e) { log.push_back(e); });
    logged->ConsultaCep("H", "80010000", "");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 200);
    EXPECT_TRUE(log[0].requestBody.contains("<cep xsi:type=\"xsd:string\">80010000</cep>"));
    EXPECT_TRUE(log[0].responseBody.contains("80010000"));
}

TEST(HashAutenticacaoCEP, Md5OfTheFramedTextInUpperCaseHex) {
    TConfiguracaoCEP config;
    config.PrefixoHash = "PX";
    config.SufixoHash = "ZQ7W2KR";
    const QString hash = HashAutenticacaoCEP("VELDA12345678000190" "9", config);
    EXPECT_EQ(hash, "4D8D8906F82C0CBDFDE9246072B266FC");
    EXPECT_NE(HashAutenticacaoCEP("VELDA123456780001908", config), hash);
}

TEST(HashAutenticacaoCEP, SettingsComeFromTheEnvironmentBeforeTheConfigurationFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("corvana.ini");
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CEP]\nUrl=http://127.0.0.1:2/soap/IXQBCep\nPrefixoHash=XY\nSufixoHash=1234567\nCodigoServico=5\n");
    file.close();
    const char* names[] = {"CORVANA_CEP_URL", "CORVANA_CEP_HASH_PREFIXO", "CORVANA_CEP_HASH_SUFIXO",
                           "CORVANA_CEP_CODIGO_SERVICO", "CORVANA_HOST_CONFIG"};
    // The process's own settings come back after the test.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const char* name : names) {
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    qputenv("CORVANA_HOST_CONFIG", ini.toLocal8Bit());

    TConfiguracaoCEP config = LeConfiguracaoCEP();
    EXPECT_EQ(config.Url, "http://127.0.0.1:2/soap/IXQBCep");
    EXPECT_EQ(config.PrefixoHash, "XY");
    EXPECT_EQ(config.SufixoHash, "1234567");
    EXPECT_EQ(config.CodigoServico, "5");

    qputenv("CORVANA_CEP_URL", "http://127.0.0.1:1/soap/IXQBCep");
    qputenv("CORVANA_CEP_HASH_PREFIXO", "AB");
    config = LeConfiguracaoCEP();
    EXPECT_EQ(config.Url, "http://127.0.0.1:1/soap/IXQBCep");
    EXPECT_EQ(config.PrefixoHash, "AB");
    EXPECT_EQ(config.SufixoHash, "1234567");

    for (const auto& [name, value] : saved) {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
}

// Without CORVANA_HOST_CONFIG the settings come from the corvana.ini of the host program's folder,
// which CORVANA_HOST_DIR names, as every other setting of the installation does.
TEST(HashAutenticacaoCEP, SettingsComeFromTheCorvanaIniOfTheHostFolderCorvanaHostDirNames) {
    QTemporaryDir dir;
    QFile file(dir.filePath("corvana.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CEP]\nUrl=http://127.0.0.1:3/soap/IXQBCep\nPrefixoHash=QW\nSufixoHash=7654321\nCodigoServico=8\n");
    file.close();
    const char* names[] = {"CORVANA_CEP_URL", "CORVANA_CEP_HASH_PREFIXO", "CORVANA_CEP_HASH_SUFIXO",
                           "CORVANA_CEP_CODIGO_SERVICO", "CORVANA_HOST_CONFIG", "CORVANA_HOST_DIR"};
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const char* name : names) {
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    qputenv("CORVANA_HOST_DIR", dir.path().toLocal8Bit());

    const TConfiguracaoCEP config = LeConfiguracaoCEP();
    EXPECT_EQ(config.Url, "http://127.0.0.1:3/soap/IXQBCep");
    EXPECT_EQ(config.PrefixoHash, "QW");
    EXPECT_EQ(config.SufixoHash, "7654321");
    EXPECT_EQ(config.CodigoServico, "8");

    for (const auto& [name, value] : saved) {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
}
