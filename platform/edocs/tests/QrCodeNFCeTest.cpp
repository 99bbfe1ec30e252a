// The NFC-e (model 65) through the NF-e component: after signing, each NFC-e gets its infNFeSupl, the QR
// code of version 2 with the state's consultation address for the environment and the hash made with
// the installation's CSC, and the key's address; the note stays valid and its signature verifies. The
// expected QR codes are written out by hand, their SHA-1 worked out by sha1sum.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/edocs/QrCodeNFCe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"

using edocs::EspdNFe;

namespace {

// Keys of model 65, check digit worked out by hand: normal emission (tpEmis 1) and offline (tpEmis 9).
const QString kChaveNormal = QStringLiteral("35260311222333000181650010000012341000012342");
const QString kChaveOffline = QStringLiteral("35260311222333000181650010000012349000012348");
const QString kIdCsc = QStringLiteral("000001");
const QString kCsc = QStringLiteral("A1B2C3D4E5F60718293A4B5C6D7E8F901234");

// The upper-case hexadecimal SHA-1 of the text, by the system's sha1sum.
QString Sha1sum(const QString& texto) {
    QProcess p;
    p.start("sha1sum", {});
    p.write(texto.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return QString::fromLatin1(p.readAllStandardOutput()).left(40).toUpper();
}

QString Entre(const QString& texto, const QString& tag) {
    const qsizetype i = texto.indexOf("<" + tag + ">");
    const qsizetype j = texto.indexOf("</" + tag + ">", i);
    return i < 0 || j < 0 ? QString() : texto.mid(i + tag.size() + 2, j - i - tag.size() - 2);
}

// The fixture note as an NFC-e with the key given.
QString Tx2NFCe(const QString& chave) {
    QStringList l = nfeteste::NotaTx2(1234);
    l.replace(l.indexOf("ID_A03=NFe" + nfeteste::kChave1234), "ID_A03=NFe" + chave);
    l.replace(l.indexOf("mod_B06=55"), "mod_B06=65");
    l.replace(l.indexOf("cDV_B23=0"), "cDV_B23=" + chave.right(1));
    l.replace(l.indexOf("tpEmis_B22=1"), "tpEmis_B22=" + chave.mid(34, 1));
    return nfeteste::Junta(l);
}

class NFCeQrCode : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        // The authority receives the fixture notes on their day.
        sefaz.DefineRelogio([] { return nfeteste::RecebimentoDasNotas(); });
        nfe.LoadConfig(nfeteste::Grava(pasta.filePath("nfeConfig.ini"), sefaz.Configuracao()));
        nfeteste::PreparaEmitente(nfe, pasta.path());
        nfe.IdCSC = kIdCsc;
        nfe.CSC = kCsc;
    }
    QString Assina(const QString& chave) {
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(Tx2NFCe(chave), edocs::TspdNFe::lkTXTDataSet, "pl_009"));
    }

    QTemporaryDir pasta;
    services::SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace

TEST_F(NFCeQrCode, TheNormalEmissionsQrCodeFollowsTheSignatureAndTheNoteIsAuthorised) {
    const QString assinado = Assina(kChaveNormal);
    const QString campos = kChaveNormal + "|2|2|1";
    const QString esperado = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + campos + "|" + Sha1sum(campos + kCsc);
    EXPECT_EQ(Entre(assinado, "qrCode").toStdString(), esperado.toStdString());
    EXPECT_EQ(Entre(assinado, "urlChave"), "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    // After infNFe, before the signature, as the layout puts it.
    EXPECT_TRUE(assinado.contains("</infNFe><infNFeSupl><qrCode>")) << assinado.right(2000).toStdString();
    EXPECT_TRUE(assinado.contains("</urlChave></infNFeSupl><Signature "));
    // The CSC only enters the hash: it is nowhere in the note, nor in what the component records.
    EXPECT_FALSE(assinado.contains(kCsc));
    for (const auto& c : nfe.Chamadas()) EXPECT_FALSE(c.argumentos.join('|').contains(kCsc)) << c.operacao.toStdString();

    const QString recibo = Entre(nfe.EnviarNF("1", assinado), "nRec");
    ASSERT_FALSE(recibo.isEmpty());
    nfe.ConsultarRecibo(recibo);
    const QString arquivo = nfe.DiretorioXmlDestinatario + kChaveNormal + "-nfe.xml";
    QString erros = nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd");
    erros += nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path());
    EXPECT_EQ(erros.toStdString(), "");
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty() && erros.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + kChaveNormal + "-procNFe.xml");
        QFile::copy(arquivo, saida + "/nfe/" + kChaveNormal + "-procNFe.xml");
    }
}

// Offline (tpEmis 9): the day of issue, the note's value and the signature's digest in hexadecimal go
// before the CSC's id.
TEST_F(NFCeQrCode, TheOfflineQrCodeCarriesTheDayTheValueAndTheDigest) {
    const QString assinado = Assina(kChaveOffline);
    const QString digest = Entre(assinado, "DigestValue");
    ASSERT_EQ(digest.size(), 28);  // SHA-1 in base64
    QString hexadecimal;
    for (const QChar c : digest) hexadecimal += QString("%1").arg(c.unicode(), 2, 16, QChar('0'));
    const QString campos = kChaveOffline + "|2|2|10|100.00|" + hexadecimal + "|1";
    const QString esperado = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + campos + "|" + Sha1sum(campos + kCsc);
    EXPECT_EQ(Entre(assinado, "qrCode").toStdString(), esperado.toStdString());
    const QString arquivo = nfeteste::Grava(pasta.filePath("offline.xml"), assinado);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "enviNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
}

// The consultation address is the state's for the environment; a model 55 note gets none; an NFC-e
// without the CSC or of a state outside the table is not signed.
TEST_F(NFCeQrCode, AddressesPerStateAndEnvironmentAndTheRefusals) {
    struct Caso {
        const char* uf;
        const char* tpAmb;
        const char* qrCode;
        const char* urlChave;
    } casos[] = {
        {"SP", "1", "https://www.nfce.fazenda.sp.gov.br/qrcode", "https://www.nfce.fazenda.sp.gov.br/consulta"},
        {"35", "2", "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode",
         "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"},
        {"MS", "1", "http://www.dfe.ms.gov.br/nfce/qrcode", "http://www.dfe.ms.gov.br/nfce/consulta"},
        {"50", "2", "http://www.dfe.ms.gov.br/nfce/qrcode", "http://www.dfe.ms.gov.br/nfce/consulta"},
        {"XX", "1", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.tpAmb);
        const edocs::EnderecosNFCe e = edocs::EnderecosConsultaNFCe(c.uf, c.tpAmb);
        EXPECT_EQ(e.qrCode, c.qrCode);
        EXPECT_EQ(e.urlChave, c.urlChave);
    }
    EXPECT_FALSE(nfe.AssinarNota(nfe.ConverterLoteParaXml(nfeteste::Junta(nfeteste::NotaTx2(1234)),
                                                          edocs::TspdNFe::lkTXTDataSet, "pl_009"))
                     .contains("infNFeSupl"));
    nfe.CSC.clear();
    try {
        Assina(kChaveNormal);
        ADD_FAILURE() << "signed";
    } catch (const EspdNFe& e) {
        EXPECT_TRUE(e.Message().startsWith("NFC-e " + kChaveNormal + ": o CSC e o seu identificador não estão "
                                           "configurados"))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(sefaz.Caminhos().empty());
}
