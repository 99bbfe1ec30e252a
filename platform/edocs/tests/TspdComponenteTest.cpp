// The components' service status against the tax-authority stand-in, and the certificate's expiry
// read from a PKCS#12 file made for the test.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/services/SefazServer.h"

namespace {

// The stand-in's configuration, and the client certificate every call presents.
QString EscreveConfig(const QTemporaryDir& pasta, const QString& nome, const QString& configuracao,
                      const QString& extra = QString()) {
    const QString arquivo = QDir(pasta.path()).filePath(nome);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((configuracao + extra).toUtf8());
    return arquivo;
}

void DefineCertificado(edocs::TspdComponenteConfiguravel& componente, const services::SefazServer& sefaz) {
    const services::CertificadoClienteTeste& c = sefaz.CertificadoCliente();
    componente.CaminhoCertificado = c.arquivo;
    componente.SenhaCertificado = c.senha;
}

}  // namespace

TEST(TspdComponenteTest, StatusGoesToTheEndpointOfTheModeAndReturnsTheReplyUnchanged) {
    QTemporaryDir pasta;
    services::SefazServer sefaz;
    sefaz.Start();
    sefaz.DefineStatus("nfe", "svc-an", {"108", "Servico Paralisado Momentaneamente", {}});

    edocs::TspdNFe nfe;
    nfe.LoadConfig(EscreveConfig(pasta, "nfeConfig.ini", sefaz.Configuracao()));
    DefineCertificado(nfe, sefaz);
    nfe.UF = "SP";
    EXPECT_EQ(nfe.Ambiente, edocs::akHomologacao);
    const QString normal = nfe.StatusDoServico();
    EXPECT_TRUE(normal.contains("<cStat>107</cStat>")) << normal.toStdString();
    nfe.ModoOperacao = edocs::moSVCAN;
    EXPECT_TRUE(nfe.StatusDoServico().contains("<xMotivo>Servico Paralisado Momentaneamente</xMotivo>"));

    edocs::TspdCTe cte;
    cte.LoadConfig(EscreveConfig(pasta, "cteConfig.ini", sefaz.Configuracao(), "Ambiente=1\r\n"));
    DefineCertificado(cte, sefaz);
    EXPECT_EQ(cte.Ambiente, edocs::akProducao);
    cte.ModoOperacao = edocs::moSVCSP;
    cte.StatusDoServico();
    edocs::TspdMDFe mdfe;
    mdfe.LoadConfig(EscreveConfig(pasta, "mdfeConfig.ini", sefaz.Configuracao()));
    DefineCertificado(mdfe, sefaz);
    mdfe.ModoOperacao = edocs::moContingencia;
    EXPECT_TRUE(mdfe.StatusDoServicoMDFe().contains("retConsStatServMDFe"));

    EXPECT_EQ(sefaz.Caminhos(),
              (std::vector<std::string>{"/nfe/normal/status", "/nfe/svc-an/status", "/cte/svc-sp/status",
                                        "/mdfe/contingencia/status"}));
    ASSERT_EQ(nfe.Chamadas().size(), 2);
    EXPECT_EQ(nfe.Chamadas()[1].operacao, "StatusDoServico");
    EXPECT_EQ(nfe.Chamadas()[1].argumentos, QStringList{"svc-an"});
    EXPECT_EQ(mdfe.Chamadas()[0].operacao, "StatusDoServicoMDFe");
}

TEST(TspdComponenteTest, StatusFailuresOfTheAuthorityRaiseOrComeBackAsTheyWere) {
    QTemporaryDir pasta;
    services::SefazServer sefaz;
    sefaz.Start();
    edocs::TspdNFe nfe;
    nfe.LoadConfig(EscreveConfig(pasta, "nfeConfig.ini", sefaz.Configuracao()));
    DefineCertificado(nfe, sefaz);
    nfe.UF = "SP";

    sefaz.DefineStatus("nfe", "normal", {"", "", services::SefazServer::Falha::Http500});
    EXPECT_THROW(nfe.StatusDoServico(), edocs::EspdNFe);
    // A reply the reader will refuse still comes back unchanged: reading it is the caller's.
    sefaz.DefineStatus("nfe", "normal", {"999", "Falha interna", services::SefazServer::Falha::Excecao});
    EXPECT_EQ(nfe.StatusDoServico(), "Exception: Falha interna");
    sefaz.DefineStatus("nfe", "normal", {"107", "", services::SefazServer::Falha::XmlMalformado});
    EXPECT_EQ(nfe.StatusDoServico(), "<retConsStatServ><cStat>107</cStat><xMotivo>");

    sefaz.Stop();
    EXPECT_THROW(nfe.StatusDoServico(), edocs::EspdNFe);
    // Without configuration there is nowhere to ask.
    edocs::TspdNFe semConfig;
    EXPECT_THROW(semConfig.StatusDoServico(), edocs::EspdNFe);
}

TEST(TspdComponenteTest, CertificateExpiryIsReadFromThePkcs12File) {
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("certificado.pfx");
    const QDateTime validade(QDate(2031, 4, 30), QTime(15, 20, 5));
    edocs::GeraCertificadoPkcs12(arquivo, "s3nha-teste", validade);

    edocs::TspdNFe nfe;
    nfe.CaminhoCertificado = arquivo;
    nfe.SenhaCertificado = "s3nha-teste";
    EXPECT_EQ(nfe.GetVencimentoCertificado(), validade);

    struct Caso {
        const char* nome;
        QString caminho;
        QString senha;
    } casos[] = {{"wrong password", arquivo, "outra"},
                 {"missing file", QDir(pasta.path()).filePath("nao-existe.pfx"), "s3nha-teste"},
                 {"no path", QString(), "s3nha-teste"}};
    for (const Caso& c : casos) {
        edocs::TspdMDFe mdfe;
        mdfe.CaminhoCertificado = c.caminho;
        mdfe.SenhaCertificado = c.senha;
        try {
            mdfe.GetVencimentoCertificado();
            ADD_FAILURE() << c.nome;
        } catch (const edocs::EspdNFe& e) {
            EXPECT_FALSE(e.Message().contains("s3nha-teste")) << c.nome;
        }
    }
}
