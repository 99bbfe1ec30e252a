// The CT-e component's road to the tax authority's stand-in: the TX2 converted, signed and sent
// synchronously, the authorised CT-e left in the folder of the taker's XML, the situation consult, the
// DACTE PDF; the refusals a text without a CT-e or a certificate that does not open give.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdCTe.h"
#include "platform/services/SefazServer.h"

using services::SefazServer;

namespace {

const QString kChave = QStringLiteral("50260311222333000181570010000001011123456789");

QString Tx2() {
    return "Formato=tx2\r\nincluirCTe\r\nid_3=CTe" + kChave +
           "\r\nnCT_12=101\r\nxNome_97=FRIGORIFICO & CIA\r\nsalvarCTe\r\nincluirComp\r\nvComp_232=1500.00\r\n"
           "salvarComp\r\n";
}

class TspdCTeEnvio : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        QDir(pasta.path()).mkpath("xml");
        const QString ini = pasta.filePath("cteConfig.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((sefaz.Configuracao() +
                 "[CTe]\r\nDiretorioXmlTomadorServico=" + pasta.filePath("xml") + "/\r\n")
                    .toUtf8());
        f.close();
        cte.LoadConfig(ini);
        cte.TempoLimiteMs = 2000;
        cte.CaminhoCertificado = pasta.filePath("empresa.pfx");
        cte.SenhaCertificado = "senha-do-teste";
        edocs::GeraCertificadoPkcs12(cte.CaminhoCertificado, cte.SenhaCertificado,
                                     QDateTime(QDate(2030, 1, 31), QTime(12, 0)));
    }
    QString Lido(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir pasta;
    SefazServer sefaz;
    edocs::TspdCTe cte;
};

}  // namespace

TEST_F(TspdCTeEnvio, AnAuthorisedCTeIsLeftInTheTakersFolder) {
    EXPECT_EQ(cte.DiretorioXmlTomadorServico, pasta.filePath("xml") + "/");
    QString xml = cte.GerarXMLporTX2(Tx2());
    EXPECT_EQ(xml, "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" + kChave +
                       "\" versao=\"4.00\"><CTe><id_3>CTe" + kChave +
                       "</id_3><nCT_12>101</nCT_12><xNome_97>FRIGORIFICO &amp; CIA</xNome_97></CTe><Comp>"
                       "<vComp_232>1500.00</vComp_232></Comp></infCte></CTe>");
    const QString assinado = cte.AssinarCT(xml);
    EXPECT_EQ(assinado, xml);
    EXPECT_TRUE(xml.contains("<Signature"));
    const QString resposta = cte.EnviarCTSincrono(xml);
    EXPECT_TRUE(resposta.contains("<cStat>100</cStat>"));
    EXPECT_TRUE(resposta.contains("<nProt>135260000001234</nProt>"));
    const QString arquivo = Lido(cte.DiretorioXmlTomadorServico + kChave + "-cte.xml");
    EXPECT_TRUE(arquivo.contains(xml));
    EXPECT_TRUE(arquivo.contains("<protCTe"));
    EXPECT_EQ(sefaz.Caminhos().back(), "/cte/normal/envio");

    // A rejection leaves no file; the consult answers the key's result.
    QFile::remove(cte.DiretorioXmlTomadorServico + kChave + "-cte.xml");
    sefaz.DefineCTe(kChave, {"539", "Rejeicao: Duplicidade de CT-e", "", "2026-03-10T09:31:00-04:00"});
    EXPECT_TRUE(cte.EnviarCTSincrono(xml).contains("<cStat>539</cStat>"));
    EXPECT_FALSE(QFile::exists(cte.DiretorioXmlTomadorServico + kChave + "-cte.xml"));
    sefaz.DefineCTe(
        kChave, {"101", "Cancelamento de CT-e homologado", "135260000009999", "2026-03-10T10:00:00-04:00"});
    const QString consulta = cte.ConsultarCT(kChave);
    EXPECT_TRUE(consulta.contains("<cStat>101</cStat>"));
    EXPECT_TRUE(consulta.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_EQ(sefaz.Caminhos().back(), "/cte/normal/situacao");

    cte.ExportarDACTEParaPDF(arquivo, QString(), pasta.filePath("dacte.pdf"), 1);
    EXPECT_TRUE(Lido(pasta.filePath("dacte.pdf")).startsWith("%PDF"));
    EXPECT_THROW(cte.ExportarDACTEParaPDF(QString(), QString(), pasta.filePath("vazio.pdf"), 1),
                 edocs::EspdNFe);

    QStringList operacoes;
    for (const auto& c : cte.Chamadas()) operacoes << c.operacao;
    EXPECT_EQ(operacoes, (QStringList{"GerarXMLporTX2", "AssinarCT", "EnviarCTSincrono", "EnviarCTSincrono",
                                      "ConsultarCT", "ExportarDACTEParaPDF", "ExportarDACTEParaPDF"}));
}

TEST_F(TspdCTeEnvio, TextsWithoutACTeAndUnreadableCertificatesRaise) {
    EXPECT_THROW(cte.GerarXMLporTX2("Formato=tx2"), edocs::EspdNFe);
    EXPECT_THROW(cte.GerarXMLporTX2("Formato=tx2\r\nincluirCTe\r\nid_3=CTe" + kChave + "\r\n"),
                 edocs::EspdNFe);
    EXPECT_THROW(cte.GerarXMLporTX2("Formato=tx2\r\nincluirCTe\r\nlinha sem igual\r\nsalvarCTe\r\n"),
                 edocs::EspdNFe);
    QString xml = cte.GerarXMLporTX2(Tx2());
    cte.SenhaCertificado = "outra";
    EXPECT_THROW(cte.AssinarCT(xml), edocs::EspdNFe);
    EXPECT_FALSE(xml.contains("<Signature"));
    sefaz.DefineFalhaEnvioCTe(SefazServer::Falha::Http500);
    EXPECT_THROW(cte.EnviarCTSincrono(xml), edocs::EspdNFe);
}

TEST_F(TspdCTeEnvio, AConsultTheConfigurationAnswersComesFromBesideTheHost) {
    const QString outra = QStringLiteral("50260311222333000181570010000001021123456780");
    const QString resposta = QStringLiteral("<retConsSitCTe versao=\"4.00\"><cStat>217</cStat><xMotivo>Rejeicao: "
                                            "CT-e nao consta na base de dados da SEFAZ</xMotivo></retConsSitCTe>");
    {
        QFile f(pasta.filePath("consulta.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(resposta.toUtf8());
        QFile ini(pasta.filePath("cteConfig.ini"));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(("[CONSULTA]\r\n" + kChave + "=consulta.xml\r\n[CONSULTA_FALHA]\r\n" + outra +
                   "=Falha na comunicação com a SEFAZ: tempo esgotado.\r\n")
                      .toUtf8());
    }
    // The reply unchanged, the authority not reached.
    const auto pedidos = sefaz.Caminhos().size();
    EXPECT_EQ(cte.ConsultarCT(kChave), resposta);
    EXPECT_EQ(sefaz.Caminhos().size(), pedidos);
    try {
        cte.ConsultarCT(outra);
        ADD_FAILURE() << "no raise";
    } catch (const edocs::EspdNFe& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falha na comunicação com a SEFAZ: tempo esgotado."));
    }
    ASSERT_EQ(cte.Chamadas().size(), 2);
    EXPECT_EQ(cte.Chamadas().at(0).operacao, QStringLiteral("ConsultarCT"));
    EXPECT_EQ(cte.Chamadas().at(0).argumentos, QStringList{kChave});
    EXPECT_EQ(cte.Chamadas().at(1).argumentos, QStringList{outra});
}
