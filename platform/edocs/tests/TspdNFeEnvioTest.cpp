// The NF-e component's batch road against the tax-authority stand-in: the TX2 batch converted, signed
// and sent, the receipt consulted with the authorised notes written as key + "-nfe.xml", the situation
// consult, and the errors of a bad TX2 and of a certificate that does not open.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/edocs/TspdNFe.h"
#include "platform/services/SefazServer.h"

using edocs::EspdNFe;
using services::SefazServer;

namespace {

const QString kChave1 = QStringLiteral("35260311222333000181550010000012341000012345");
const QString kChave2 = QStringLiteral("35260311222333000181550010000012351000012356");

QString Tx2(const QString& chave, const QString& numero) {
    return "INCLUIR\r\nId_A03=NFe" + chave + "\r\nNNF_B08=" + numero +
           "\r\nxNome_E04=MERCADO & CIA\r\nSALVAR\r\n";
}

class TspdNFeEnvio : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        const QString ini = pasta.filePath("nfeConfig.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[SEFAZ]\r\nEndereco=" + sefaz.Url() + "\r\n").toUtf8());
        f.close();
        nfe.LoadConfig(ini);
        nfe.CNPJ = "11222333000181";
        nfe.UF = "SP";
        nfe.TempoLimiteMs = 2000;
        nfe.CaminhoCertificado = pasta.filePath("empresa.pfx");
        nfe.SenhaCertificado = "senha-do-teste";
        edocs::GeraCertificadoPkcs12(nfe.CaminhoCertificado, nfe.SenhaCertificado,
                                     QDateTime(QDate(2030, 1, 31), QTime(12, 0)));
        QDir(pasta.path()).mkpath("xml");
        nfe.DiretorioXmlDestinatario = pasta.filePath("xml") + "/";
    }
    QString Lido(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString Arquivo(const QString& chave) { return nfe.DiretorioXmlDestinatario + chave + "-nfe.xml"; }
    // Converted, signed and sent: the send reply.
    QString Envia(const QString& tx2) {
        return nfe.EnviarNF(
            "1", nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2, edocs::TspdNFe::lkTXTDataSet, "pl_009")));
    }
    static QString Entre(const QString& texto, const QString& tag) {
        const qsizetype i = texto.indexOf("<" + tag + ">");
        const qsizetype j = texto.indexOf("</" + tag + ">");
        return i < 0 || j < 0 ? QString() : texto.mid(i + tag.size() + 2, j - i - tag.size() - 2);
    }

    QTemporaryDir pasta;
    SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace

TEST_F(TspdNFeEnvio, TheBatchIsConvertedSignedSentAndItsReceiptWritesTheAuthorisedNotes) {
    const QString xml = nfe.ConverterLoteParaXml(Tx2(kChave1, "1234") + Tx2(kChave2, "1235"),
                                                 edocs::TspdNFe::lkTXTDataSet, "pl_009");
    EXPECT_EQ(xml,
              "<enviNFe versao=\"4.00\"><idLote>1</idLote><indSinc>0</indSinc>"
              "<NFe><infNFe Id=\"NFe" +
                  kChave1 + "\" versao=\"pl_009\"><Id_A03>NFe" + kChave1 +
                  "</Id_A03><NNF_B08>1234</NNF_B08><xNome_E04>MERCADO &amp; CIA</xNome_E04></infNFe></NFe>"
                  "<NFe><infNFe Id=\"NFe" +
                  kChave2 + "\" versao=\"pl_009\"><Id_A03>NFe" + kChave2 +
                  "</Id_A03><NNF_B08>1235</NNF_B08><xNome_E04>MERCADO &amp; CIA</xNome_E04></infNFe></NFe>"
                  "</enviNFe>");
    const QString assinado = nfe.AssinarNota(xml);
    EXPECT_EQ(assinado.count("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe>"), 2);

    sefaz.DefineNFe(kChave2, {"539", "Rejeicao: Duplicidade de NF-e", "", "2026-03-10T09:31:00-03:00"});
    const QString envio = nfe.EnviarNF("1", assinado);
    EXPECT_EQ(Entre(envio, "cStat"), "103");
    const QString recibo = Entre(envio, "nRec");
    ASSERT_FALSE(recibo.isEmpty());
    EXPECT_EQ(QString::fromUtf8(sefaz.Recebidas().back().body), assinado);

    const QString consulta = nfe.ConsultarRecibo(recibo);
    EXPECT_EQ(Entre(consulta, "cStat"), "104");
    EXPECT_EQ(consulta.count("<protNFe"), 2);
    EXPECT_TRUE(consulta.contains("<chNFe>" + kChave1 +
                                  "</chNFe><dhRecbto>2026-03-10T09:31:00-03:00</dhRecbto>"
                                  "<nProt>135260000001234</nProt><cStat>100</cStat>"));
    // Only the authorised note's file: the note as sent, with its protocol.
    const QString autorizada = Lido(Arquivo(kChave1));
    EXPECT_TRUE(autorizada.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\""));
    EXPECT_TRUE(autorizada.contains("<NNF_B08>1234</NNF_B08>"));
    EXPECT_TRUE(autorizada.contains("<nProt>135260000001234</nProt>"));
    EXPECT_FALSE(QFile::exists(Arquivo(kChave2)));

    const std::vector<std::string> caminhos = {"/nfe/normal/lote", "/nfe/normal/recibo"};
    EXPECT_EQ(sefaz.Caminhos(), caminhos);
    QStringList operacoes;
    for (const auto& c : nfe.Chamadas()) operacoes << c.operacao;
    EXPECT_EQ(operacoes, (QStringList{"ConverterLoteParaXml", "AssinarNota", "EnviarNF", "ConsultarRecibo"}));
    EXPECT_EQ(nfe.Chamadas()[0].argumentos.mid(1), (QStringList{"lkTXTDataSet", "pl_009", "false"}));
    EXPECT_EQ(nfe.Chamadas()[2].argumentos, (QStringList{"1", assinado, "false"}));
    EXPECT_EQ(nfe.Chamadas()[3].argumentos, QStringList{recibo});
}

// A batch still processing lists no note; a receipt may list only part of the batch; a refused batch
// gives no receipt number.
TEST_F(TspdNFeEnvio, ReceiptsStillProcessingOrPartialAndARefusedBatch) {
    sefaz.DefineRecibo({"105", "Lote em processamento", {}});
    QString recibo = Entre(Envia(Tx2(kChave1, "1234") + Tx2(kChave2, "1235")), "nRec");
    QString consulta = nfe.ConsultarRecibo(recibo);
    EXPECT_EQ(Entre(consulta, "cStat"), "105");
    EXPECT_EQ(Entre(consulta, "xMotivo"), "Lote em processamento");
    EXPECT_FALSE(consulta.contains("<protNFe"));
    EXPECT_FALSE(QFile::exists(Arquivo(kChave1)));

    sefaz.DefineRecibo({"104", "Lote processado", {}});
    sefaz.OmiteNoRecibo(kChave2);
    consulta = nfe.ConsultarRecibo(recibo);
    EXPECT_EQ(consulta.count("<protNFe"), 1);
    EXPECT_TRUE(QFile::exists(Arquivo(kChave1)));
    EXPECT_FALSE(QFile::exists(Arquivo(kChave2)));

    sefaz.DefineLote({"215", "Rejeicao: Falha no schema XML", {}});
    const QString envio = Envia(Tx2(kChave1, "1234"));
    EXPECT_EQ(Entre(envio, "cStat"), "215");
    EXPECT_FALSE(envio.contains("<nRec>"));
}

TEST_F(TspdNFeEnvio, TheSituationConsultAnswersTheKeysResult) {
    sefaz.DefineNFe(kChave1, {"110", "Uso Denegado", "", "2026-03-10T09:31:00-03:00"});
    const QString resposta = nfe.ConsultarNF(kChave1);
    EXPECT_EQ(sefaz.Caminhos(), std::vector<std::string>{"/nfe/normal/situacao"});
    EXPECT_TRUE(QString::fromUtf8(sefaz.Recebidas().back().body).contains("<chNFe>" + kChave1 + "</chNFe>"));
    EXPECT_EQ(Entre(resposta, "cStat"), "110");
    EXPECT_TRUE(resposta.contains("<protNFe"));
    EXPECT_FALSE(QFile::exists(Arquivo(kChave1)));

    sefaz.DefineNFe(kChave1, {});
    EXPECT_EQ(Entre(nfe.ConsultarNF(kChave1), "cStat"), "100");
    EXPECT_TRUE(QFile::exists(Arquivo(kChave1)));
}

TEST_F(TspdNFeEnvio, ABadTx2OrACertificateThatDoesNotOpenRaises) {
    struct Caso {
        const char* nome;
        QString tx2;
    } casos[] = {
        {"no note", "NumLote=1\r\n"},
        {"not name=value", "INCLUIR\r\nId_A03=NFe" + kChave1 + "\r\nlinha solta\r\nSALVAR\r\n"},
        {"left open", "INCLUIR\r\nId_A03=NFe" + kChave1 + "\r\n"},
        {"without key", "INCLUIR\r\nNNF_B08=1\r\nSALVAR\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(nfe.ConverterLoteParaXml(c.tx2, edocs::TspdNFe::lkTXTDataSet, "pl_009"), EspdNFe);
    }
    const QString xml = nfe.ConverterLoteParaXml(Tx2(kChave1, "1"), edocs::TspdNFe::lkTXTDataSet, "pl_009");
    nfe.SenhaCertificado = "outra";
    try {
        nfe.AssinarNota(xml);
        FAIL() << "signed";
    } catch (const EspdNFe& e) {
        EXPECT_FALSE(e.Message().contains("outra"));
    }
    EXPECT_TRUE(sefaz.Caminhos().empty());
}

TEST_F(TspdNFeEnvio, ACorrectionLetterIsSentItsSignedEventKeptAndListedByTheSituationConsult) {
    const QString resposta =
        nfe.EnviarCCe(kChave1, "Peso & volume <corrigidos>", "2024-03-05T14:07:09", "35", "0", 1, "-03:00");
    // The web service's result element around the authority's retEnvEvento.
    EXPECT_TRUE(resposta.startsWith("<nfeResultMsg")) << resposta.toStdString();
    EXPECT_EQ(Entre(resposta, "cStat").left(3), "128");
    const QString evento = Lido(nfe.DiretorioXmlDestinatario + kChave1 + "-cce.xml");
    EXPECT_TRUE(evento.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe")) << evento.toStdString();
    EXPECT_TRUE(evento.contains("<xCorrecao>Peso &amp; volume &lt;corrigidos&gt;</xCorrecao>"));
    EXPECT_TRUE(evento.contains("<dhEvento>2024-03-05T14:07:09-03:00</dhEvento>"));
    EXPECT_TRUE(evento.contains("<retEvento versao=\"1.00\"><infEvento>"));
    EXPECT_TRUE(evento.contains("<cStat>135</cStat>"));
    const auto recebidas = sefaz.Recebidas();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].path, "/nfe/normal/evento");
    EXPECT_NE(recebidas[0].body.find("<tpEvento>110110</tpEvento>"), std::string::npos);

    // The same sequence again is a duplicate; the note itself stays authorised.
    QFile::remove(nfe.DiretorioXmlDestinatario + kChave1 + "-cce.xml");
    const QString repetida = nfe.EnviarCCe(kChave1, "Outra", "2024-03-05T14:08:00", "35", "0", 1, "-03:00");
    EXPECT_TRUE(repetida.contains("<cStat>573</cStat>"));
    EXPECT_FALSE(QFile::exists(nfe.DiretorioXmlDestinatario + kChave1 + "-cce.xml"));
    const QString situacao = nfe.ConsultarNF(kChave1);
    EXPECT_TRUE(situacao.contains("<cStat>100</cStat>"));
    EXPECT_TRUE(situacao.contains("<procEventoNFe versao=\"1.00\"><retEvento versao=\"1.00\"><infEvento>"));
    EXPECT_TRUE(situacao.contains("<tpEvento>110110</tpEvento>"));
    EXPECT_EQ(situacao.count("<tpEvento>110110</tpEvento>"), 1);

    // A scripted refusal leaves no file.
    SefazServer::RespostaEvento r;
    r.codigo = "128";
    r.motivo = "Lote de Evento Processado";
    sefaz.DefineCartaCorrecao(r);
    EXPECT_TRUE(nfe.EnviarCCe(kChave2, "Texto", "2024-03-05T14:07:09", "35", "0", 1, "-03:00").contains("<cStat>128</cStat>"));
    EXPECT_FALSE(QFile::exists(nfe.DiretorioXmlDestinatario + kChave2 + "-cce.xml"));

    // The letter's PDF and its print.
    const QString pdf = pasta.filePath("cce.pdf");
    nfe.ExportarCCe(evento, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    nfe.ImprimirCCe(evento, QString());
    QStringList operacoes;
    for (const auto& c : nfe.Chamadas()) operacoes << c.operacao;
    EXPECT_EQ(operacoes, (QStringList{"EnviarCCe", "EnviarCCe", "ConsultarNF", "EnviarCCe", "ExportarCCe", "ImprimirCCe"}));
}
