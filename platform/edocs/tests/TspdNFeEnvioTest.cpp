// The NF-e component's batch road against the tax-authority stand-in: the TX2 batch converted into the
// layout 4.00, signed and sent, the receipt consulted with the authorised notes written as key +
// "-nfe.xml" (the nfeProc, valid against procNFe_v4.00.xsd and verifying with xmlsec1; a copy is left in
// the test output as nfe/<key>-procNFe.xml), the situation consult, and the refusals that send nothing:
// a bad TX2, a note outside the schema, a certificate that does not open, an expired one and one of
// another CNPJ.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using edocs::EspdNFe;
using services::SefazServer;

namespace {

const QString kChave1 = nfeteste::kChave1234;
const QString kChave2 = nfeteste::kChave1235;

QString Tx2(const QString& chave, const QString&) {
    return nfeteste::Junta(nfeteste::NotaTx2(chave == kChave2 ? 1235 : 1234));
}

// The authorised file checked by the outside tools and left in the test output.
QString ConfereAutorizada(const QString& arquivo, const QString& chave) {
    QString erros = nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd");
    erros += nfeteste::VerificaXmlsec(arquivo, "infNFe", QFileInfo(arquivo).absolutePath());
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty() && erros.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        const QString copia = saida + "/nfe/" + chave + "-procNFe.xml";
        QFile::remove(copia);
        QFile::copy(arquivo, copia);
    }
    return erros;
}

class TspdNFeEnvio : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        // The authority receives the fixture notes on their day.
        sefaz.DefineRelogio([] { return nfeteste::RecebimentoDasNotas(); });
        const QString ini = pasta.filePath("nfeConfig.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((sefaz.Configuracao()).toUtf8());
        f.close();
        nfe.LoadConfig(ini);
        nfeteste::PreparaEmitente(nfe, pasta.path());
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
    EXPECT_TRUE(xml.startsWith("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1"
                               "</idLote><indSinc>0</indSinc><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                               "<infNFe versao=\"4.00\" Id=\"NFe" + kChave1 + "\"><ide><cUF>35</cUF>"))
        << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains("<infNFe versao=\"4.00\" Id=\"NFe" + kChave2 + "\">"));
    EXPECT_TRUE(xml.contains("<nNF>1234</nNF>"));
    EXPECT_TRUE(xml.contains("<nNF>1235</nNF>"));
    EXPECT_TRUE(xml.contains("<dest><CNPJ>99888777000100</CNPJ><xNome>MERCADO &amp; CIA</xNome>"));
    EXPECT_TRUE(xml.endsWith("</infNFe></NFe></enviNFe>"));
    const QString assinado = nfe.AssinarNota(xml);
    // No line break anywhere: the authority refuses them between tags and inside values.
    EXPECT_FALSE(assinado.contains('\n'));
    EXPECT_FALSE(assinado.contains('\r'));
    // One enveloped signature after each infNFe, as the authority requires it.
    for (const QString& chave : {kChave1, kChave2}) {
        SCOPED_TRACE(chave.toStdString());
        const qsizetype fim = assinado.indexOf("</infNFe>", assinado.indexOf("Id=\"NFe" + chave));
        const QString assinatura = assinado.mid(fim + 9, assinado.indexOf("</Signature>", fim) - fim - 9);
        EXPECT_TRUE(assinatura.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
        for (const QString& parte :
             {QString("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"),
              QString("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"),
              "<Reference URI=\"#NFe" + chave + "\">",
              QString("<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"),
              QString("<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"),
              QString("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"),
              QString("<KeyInfo>"), QString("<X509Data>"), QString("<X509Certificate>")})
            EXPECT_TRUE(assinatura.contains(parte)) << parte.toStdString() << "\n" << assinatura.toStdString();
        EXPECT_EQ(assinatura.count("<X509Certificate>"), 1);
        EXPECT_TRUE(assinado.mid(fim + 9 + assinatura.size()).startsWith("</Signature></NFe>"));
    }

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
    // Only the authorised note's file: the nfeProc, the note as sent with its protocol.
    const QString autorizada = Lido(Arquivo(kChave1));
    EXPECT_TRUE(autorizada.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\""));
    EXPECT_TRUE(autorizada.contains("<nNF>1234</nNF>"));
    EXPECT_TRUE(autorizada.contains("</Signature></NFe><protNFe"));
    EXPECT_TRUE(autorizada.contains("<nProt>135260000001234</nProt>"));
    EXPECT_FALSE(QFile::exists(Arquivo(kChave2)));
    EXPECT_EQ(ConfereAutorizada(Arquivo(kChave1), kChave1).toStdString(), "");
    // A value changed after signing no longer verifies.
    QString alterada = autorizada;
    alterada.replace("<vNF>100.00</vNF>", "<vNF>10.00</vNF>");
    ASSERT_NE(alterada, autorizada);
    const QString arquivoAlterado = nfeteste::Grava(pasta.filePath("alterada.xml"), alterada);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoAlterado, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_NE(nfeteste::VerificaXmlsec(arquivoAlterado, "infNFe", pasta.path()).toStdString(), "");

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
        {"without key", "INCLUIR\r\nnNF_B08=1\r\nSALVAR\r\n"},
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

// An expired certificate, one of another company and one naming no CNPJ stop the send before anything
// is signed or sent.
TEST_F(TspdNFeEnvio, AnExpiredCertificateOrOneOfAnotherCnpjSignsAndSendsNothing) {
    struct Caso {
        const char* nome;
        QDateTime validade;
        QString titular;
        QString mensagem;
    } casos[] = {
        {"expired", rtl::AgoraLocal().addDays(-1), "EMPRESA DEMONSTRACAO LTDA:11222333000181",
         "Certificado digital vencido em " + rtl::AgoraLocal().addDays(-1).toString("dd/MM/yyyy")},
        {"another CNPJ", rtl::AgoraLocal().addYears(1), "OUTRA EMPRESA LTDA:99888777000100",
         "O certificado digital é do CNPJ 99888777000100, não do emitente 11222333000181"},
        {"no CNPJ", rtl::AgoraLocal().addYears(1), "EMPRESA SEM DOCUMENTO",
         "O certificado digital não identifica o CNPJ do titular"},
    };
    const QString xml = nfe.ConverterLoteParaXml(Tx2(kChave1, "1234"), edocs::TspdNFe::lkTXTDataSet, "pl_009");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edocs::GeraCertificadoPkcs12(nfe.CaminhoCertificado, nfe.SenhaCertificado, c.validade, c.titular);
        try {
            nfe.EnviarNF("1", nfe.AssinarNota(xml));
            ADD_FAILURE() << "sent";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
        }
    }
    EXPECT_TRUE(sefaz.Caminhos().empty());
}

// A note the schema refuses (an empty required element, a value out of its pattern) is not sent: the
// schema's message names the note, the element and the reason.
TEST_F(TspdNFeEnvio, ANoteOutsideTheSchemaIsNotSent) {
    struct Caso {
        const char* nome;
        QString de, para;
        QString mensagem;
    } casos[] = {
        {"empty required element", "natOp_B04=VENDA DE MERCADORIA", "natOp_B04=",
         "Campo mod não é esperado nesta posição; esperado: natOp."},
        {"missing item group", "uCom_I09=KG", "uCom_I09=", "esperado: uCom."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = nfeteste::NotaTx2();
        linhas.replace(linhas.indexOf(c.de), c.para);
        const QString assinado = nfe.AssinarNota(
            nfe.ConverterLoteParaXml(nfeteste::Junta(linhas), edocs::TspdNFe::lkTXTDataSet, "pl_009"));
        try {
            nfe.EnviarNF("1", assinado);
            ADD_FAILURE() << "sent";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().contains("NF-e " + kChave1)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
        }
    }
    EXPECT_TRUE(sefaz.Caminhos().empty());
}

TEST_F(TspdNFeEnvio, ACorrectionLetterIsSentItsSignedEventKeptAndListedByTheSituationConsult) {
    // The authority authorised both notes.
    sefaz.DefineNFe(kChave1, {});
    sefaz.DefineNFe(kChave2, {});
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
    const QString repetida = nfe.EnviarCCe(kChave1, "Outra correcao do peso", "2024-03-05T14:08:00", "35", "0", 1, "-03:00");
    EXPECT_TRUE(repetida.contains("<cStat>573</cStat>"));
    EXPECT_FALSE(QFile::exists(nfe.DiretorioXmlDestinatario + kChave1 + "-cce.xml"));
    const QString situacao = nfe.ConsultarNF(kChave1);
    EXPECT_TRUE(situacao.contains("<cStat>100</cStat>"));
    // One procEventoNFe: the signed event registered (not the duplicate) and the authority's answer.
    EXPECT_EQ(situacao.count(
                  "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento "),
              1);
    EXPECT_TRUE(situacao.contains("<xCorrecao>Peso &amp; volume &lt;corrigidos&gt;</xCorrecao>"));
    EXPECT_FALSE(situacao.contains("Outra correcao do peso"));
    EXPECT_TRUE(situacao.contains("</evento><retEvento versao=\"1.00\"><infEvento>"));
    EXPECT_EQ(situacao.count("<tpEvento>110110</tpEvento>"), 2);

    // A scripted refusal leaves no file.
    SefazServer::RespostaEvento r;
    r.codigo = "128";
    r.motivo = "Lote de Evento Processado";
    sefaz.DefineCartaCorrecao(r);
    EXPECT_TRUE(nfe.EnviarCCe(kChave2, "Texto da correcao do volume", "2024-03-05T14:07:09", "35", "0", 1, "-03:00").contains("<cStat>128</cStat>"));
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

// What the authority keeps of a key: a note it authorised stays authorised when the same note comes again
// (refused 204 in that batch only); each note it authorises, each cancellation and each correction letter
// gets a protocol of its own and the moment its clock read when it was taken.
TEST_F(TspdNFeEnvio, TheBaseKeepsAnAuthorisedKeyAndGivesEachAuthorisationAndEventItsOwnProtocolAndMoment) {
    const auto brasilia = [](int hora, int minuto) {
        return QDateTime(QDate(2026, 3, 10), QTime(hora, minuto, 0), Qt::OffsetFromUTC, -3 * 3600);
    };
    QDateTime agora = brasilia(10, 5);
    sefaz.DefineRelogio([&agora] { return agora; });
    const QString recibo1 = Entre(Envia(Tx2(kChave1, "1234")), "nRec");
    ASSERT_FALSE(recibo1.isEmpty());
    const QString primeira = nfe.ConsultarRecibo(recibo1);
    EXPECT_TRUE(primeira.contains("<chNFe>" + kChave1 + "</chNFe><dhRecbto>2026-03-10T10:05:00-03:00</dhRecbto>"
                                  "<nProt>135260000001234</nProt><cStat>100</cStat>"))
        << primeira.toStdString();

    agora = brasilia(11, 20);
    const QString recibo2 = Entre(Envia(Tx2(kChave2, "1235")), "nRec");
    const QString segunda = nfe.ConsultarRecibo(recibo2);
    EXPECT_TRUE(segunda.contains("<chNFe>" + kChave2 + "</chNFe><dhRecbto>2026-03-10T11:20:00-03:00</dhRecbto>"
                                 "<nProt>135260000001235</nProt><cStat>100</cStat>"))
        << segunda.toStdString();

    // The first note sent again: that batch answers the duplicate naming the first protocol...
    agora = brasilia(12, 0);
    const QString recibo3 = Entre(Envia(Tx2(kChave1, "1234")), "nRec");
    const QString repetida = nfe.ConsultarRecibo(recibo3);
    EXPECT_TRUE(repetida.contains("<cStat>204</cStat><xMotivo>Rejeição: Duplicidade de NF-e [nProt:135260000001234]"
                                  "</xMotivo>"))
        << repetida.toStdString();
    EXPECT_FALSE(repetida.contains("<nProt>"));
    // ...and the key is still the note authorised at 10:05 with its protocol.
    const QString situacao = nfe.ConsultarNF(kChave1);
    EXPECT_EQ(Entre(situacao, "cStat").left(3), "100") << situacao.toStdString();
    EXPECT_TRUE(situacao.contains("<dhRecbto>2026-03-10T10:05:00-03:00</dhRecbto><nProt>135260000001234</nProt>"
                                  "<cStat>100</cStat>"))
        << situacao.toStdString();
    // The first batch's receipt still answers the authorisation.
    EXPECT_TRUE(nfe.ConsultarRecibo(recibo1).contains("<nProt>135260000001234</nProt><cStat>100</cStat>"));

    // Two correction letters at two moments, then the cancellations of both notes: protocols of their own.
    agora = brasilia(13, 15);
    const QString carta1 =
        nfe.EnviarCCe(kChave1, "Correcao do peso liquido", "2026-03-10T13:15:00", "35", "0", 1, "-03:00");
    agora = brasilia(13, 45);
    const QString carta2 =
        nfe.EnviarCCe(kChave2, "Correcao do peso bruto", "2026-03-10T13:45:00", "35", "0", 1, "-03:00");
    EXPECT_TRUE(carta1.contains("<dhRegEvento>2026-03-10T13:15:00-03:00</dhRegEvento><nProt>135260000000001</nProt>"))
        << carta1.toStdString();
    EXPECT_TRUE(carta2.contains("<dhRegEvento>2026-03-10T13:45:00-03:00</dhRegEvento><nProt>135260000000002</nProt>"))
        << carta2.toStdString();
    agora = brasilia(14, 0);
    const QString cancela1 =
        nfe.CancelarNFeEvento(kChave1, "135260000001234", "Venda desfeita pelo cliente", "2026-03-10T14:00:00", 1,
                              "-03:00", "1");
    agora = brasilia(14, 30);
    const QString cancela2 =
        nfe.CancelarNFeEvento(kChave2, "135260000001235", "Venda desfeita pelo cliente", "2026-03-10T14:30:00", 1,
                              "-03:00", "1");
    EXPECT_TRUE(cancela1.contains("<dhRegEvento>2026-03-10T14:00:00-03:00</dhRegEvento><nProt>135260000007777</nProt>"))
        << cancela1.toStdString();
    EXPECT_TRUE(cancela2.contains("<dhRegEvento>2026-03-10T14:30:00-03:00</dhRegEvento><nProt>135260000007778</nProt>"))
        << cancela2.toStdString();
    // The cancelled note keeps its authorisation's moment beside the cancellation event.
    const QString cancelada = nfe.ConsultarNF(kChave2);
    EXPECT_EQ(Entre(cancelada, "cStat").left(3), "101");
    EXPECT_TRUE(cancelada.contains("<dhRecbto>2026-03-10T11:20:00-03:00</dhRecbto>")) << cancelada.toStdString();
    EXPECT_TRUE(cancelada.contains("<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
                                   "<dhRegEvento>2026-03-10T14:30:00-03:00</dhRegEvento><nProt>135260000007778</nProt>"));
    sefaz.DefineRelogio({});
}

// Drawing from a series shared with the other stand-ins (as the demo's authority and manager do, seeded past
// the installation's stored protocols), the authorisation, the letter and the cancellation each take the
// series' next number; a second series seeded past them goes on after the last.
TEST_F(TspdNFeEnvio, ProtocolsDrawnFromASharedSeriesAreNeverRepeated) {
    long long ultimo = 135260000960101LL;
    sefaz.DefineProtocolos([&ultimo] { return ++ultimo; });
    // The authority's clock at each message's moment: the notes' receipt, then the letter's and the
    // cancellation's.
    QDateTime agora = nfeteste::RecebimentoDasNotas();
    sefaz.DefineRelogio([&agora] { return agora; });
    const QString recibo = Entre(Envia(Tx2(kChave1, "1234")), "nRec");
    ASSERT_FALSE(recibo.isEmpty());
    EXPECT_TRUE(nfe.ConsultarRecibo(recibo).contains("<nProt>135260000960102</nProt><cStat>100</cStat>"));
    agora = QDateTime::fromString("2026-03-10T13:15:00-03:00", Qt::ISODate);
    const QString carta =
        nfe.EnviarCCe(kChave1, "Correcao do peso liquido", "2026-03-10T13:15:00", "35", "0", 1, "-03:00");
    EXPECT_TRUE(carta.contains("<nProt>135260000960103</nProt>")) << carta.toStdString();
    agora = QDateTime::fromString("2026-03-10T14:00:00-03:00", Qt::ISODate);
    const QString cancela = nfe.CancelarNFeEvento(kChave1, "135260000960102", "Venda desfeita pelo cliente",
                                                  "2026-03-10T14:00:00", 1, "-03:00", "1");
    EXPECT_TRUE(cancela.contains("<nProt>135260000960104</nProt>")) << cancela.toStdString();
    EXPECT_EQ(ultimo, 135260000960104LL);
    // The stand-in's own series is untouched by the shared one: unset, it goes on from its first number.
    sefaz.DefineProtocolos({});
    const QString recibo2 = Entre(Envia(Tx2(kChave2, "1235")), "nRec");
    EXPECT_TRUE(nfe.ConsultarRecibo(recibo2).contains("<nProt>135260000001234</nProt><cStat>100</cStat>"));
}
