// The NF-e component's register consultation: configured from its ini, answering the reply the ini
// names for the document, and raising the component's error otherwise.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdNFe.h"

using edocs::EspdNFe;
using edocs::TspdNFe;

namespace {

class TspdNFeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        Escreve("respostas/regular.xml", "<retConsCad><cStat>111</cStat></retConsCad>");
        Escreve("nfeConfig.ini",
                "[NFE]\r\nAmbiente=2\r\n[CERTIFICADO]\r\nSenha=abc123\r\n"
                "[CONSULTA_CADASTRO]\r\n12345678000195=respostas/regular.xml\r\n"
                "98765432000110=respostas/faltando.xml\r\n");
        nfe.CNPJ = "11222333000181";
        nfe.UF = "MS";
        nfe.CaminhoCertificado = "/certificados/empresa.pfx";
        nfe.SenhaCertificado = "abc123";
    }
    void Escreve(const QString& nome, const QByteArray& conteudo) {
        QDir(pasta.path()).mkpath(QFileInfo(pasta.filePath(nome)).path());
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QString Erro(const QString& documento, const QString& tipo = "CNPJ") {
        try {
            nfe.ConsultarCadastro(documento, tipo, "SP");
        } catch (const EspdNFe& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    QTemporaryDir pasta;
    TspdNFe nfe;
};

}  // namespace

TEST_F(TspdNFeTest, ConfiguredComponentAnswersTheReplyItsIniNamesForTheDocumentsDigits) {
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    EXPECT_EQ(nfe.ConsultarCadastro("12.345.678/0001-95", "CNPJ", "SP"),
              "<retConsCad><cStat>111</cStat></retConsCad>");
}

TEST_F(TspdNFeTest, UnconfiguredComponentRaisesItsError) {
    EXPECT_FALSE(nfe.Configurado());
    EXPECT_TRUE(Erro("12345678000195").startsWith("Componente NFe não configurado"));
    EXPECT_THROW(nfe.LoadConfig(pasta.filePath("outro.ini")), EspdNFe);
    EXPECT_FALSE(nfe.Configurado());
}

TEST_F(TspdNFeTest, FailuresRaiseTheComponentsTextWithoutTheCertificatePassword) {
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    EXPECT_TRUE(Erro("99999999000199").startsWith("Falha na comunicação com a SEFAZ-SP"))
        << Erro("99999999000199").toStdString();
    EXPECT_TRUE(Erro("98765432000110").contains("resposta ilegível"));
    EXPECT_TRUE(Erro("12345678000195", "RG").startsWith("Tipo de documento inválido"));

    nfe.SenhaCertificado = "errada";
    const QString erro = Erro("12345678000195");
    EXPECT_EQ(erro, QStringLiteral("Não foi possível abrir o certificado digital: senha inválida."));
    EXPECT_FALSE(erro.contains("errada"));
    EXPECT_FALSE(erro.contains("abc123"));
}

TEST_F(TspdNFeTest, TheDanfeIsRefusedUnconfiguredForNoNoteOrWithTheConfigurationsError) {
    const QString chave = QStringLiteral("50260311222333000181550010000012341000012345");
    const QString xml = QStringLiteral("<NFe><infNFe Id=\"NFe") + chave + QStringLiteral("\"/></NFe>");
    EXPECT_THROW(nfe.ExportarDanfe(xml, pasta.filePath("a.pdf"), "retrato.rtm"), EspdNFe);
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    EXPECT_EQ(nfe.DiretorioTemplates, "Templates\\");
    // A note without its protocol is no authorised NF-e: refused, no file (the DANFE of an authorised
    // note: DanfeNFeTest.cpp).
    try {
        nfe.ExportarDanfe(xml, pasta.filePath("a.pdf"), "retrato.rtm");
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), "NF-e " + chave + " sem protocolo de autorização de uso no XML: a DANFE não é impressa.");
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("a.pdf")));
    try {
        nfe.ExportarDanfe(" ", pasta.filePath("b.pdf"), "retrato.rtm");
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), "XML da NF-e não informado.");
    }
    Escreve("nfeConfig.ini", "[DANFE]\r\nDiretorioTemplates=C:\\Modelos\\\r\nErro=Impressora PDF indisponível\r\n");
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    EXPECT_EQ(nfe.DiretorioTemplates, "C:\\Modelos\\");
    try {
        nfe.ExportarDanfe(xml, pasta.filePath("c.pdf"), "retrato.rtm");
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impressora PDF indisponível"));
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("c.pdf")));
}
