// The NF-e component's events and voiding against the tax-authority stand-in: the cancellation (110111),
// the correction letter (110110) and the voiding of a number range (inutNFe) in their published layouts,
// signed after their infEvento / infInut and validated before anything is sent; the accepted ones kept
// as procEventoNFe / ProcInutNFe, valid against their schemas and verifying with xmlsec1 (a copy is left
// in the test output under nfe/). A text the schema refuses, a certificate of another company or an
// expired one send nothing and keep nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using edocs::EspdNFe;
using services::SefazServer;

namespace {

// SetUp registers this key with the authority as an authorised note, and the cancellation and
// letter helpers act on it. The other fixture key, kChave1235, is never registered here, so the
// tests use it as the note the authority does not hold.
const QString kChave = nfeteste::kChave1234;
// It has 28 characters, above the schema's minimum of 15 for xJust. The cancellation test also
// alters the words "cancelada pelo cliente" inside it, so the two texts must stay in step.
const QString kJustificativa = QStringLiteral("Venda cancelada pelo cliente");
// The published conditions of use of the correction letter, as the event's schema fixes them.
const QString kCondUso = QStringLiteral(
    "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularização de erro ocorrido na emissão de documento fiscal, desde que o erro "
    "não esteja relacionado com: I - as variáveis que determinam o valor do imposto tais como: base de "
    "cálculo, alíquota, diferença de preço, quantidade, valor da operação ou da prestação; II - a correção "
    "de dados cadastrais que implique mudança do remetente ou do destinatário; III - a data de emissão ou "
    "de saída.");

// A file that cannot be opened reads as an empty string, so a file that was never kept fails the
// startsWith and contains checks that follow.
QString Lido(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The file against both its schemas and its signature; a copy left in the test output when it passes.
QString Confere(const QString& arquivo, const QStringList& esquemas, const QString& elemento,
                const QString& nomeNaSaida) {
    // The messages of every check are joined, so one run shows all the failures together; an empty
    // result means both the schemas and the signature passed.
    QString erros;
    for (const QString& e : esquemas) erros += nfeteste::ValidaXmllint(arquivo, e);
    erros += nfeteste::VerificaXmlsec(arquivo, elemento, QFileInfo(arquivo).absolutePath());
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty() && erros.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first or the
        // stale file would stay.
        QFile::remove(saida + "/nfe/" + nomeNaSaida);
        QFile::copy(arquivo, saida + "/nfe/" + nomeNaSaida);
    }
    return erros;
}

// Each test gets its own folder, authority and component, so registered notes, scripted answers
// and kept files do not pass from one test to the next.
class TspdNFeEvento : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        const QString ini = nfeteste::Grava(pasta.filePath("nfeConfig.ini"), sefaz.Configuracao());
        nfe.LoadConfig(ini);
        // Given with punctuation, while the sent XML and the Ids are expected to carry the 14
        // digits alone, 11222333000181.
        nfe.CNPJ = "11.222.333/0001-81";
        // The voiding call names no state in its arguments, yet its body is expected to carry cUF
        // 35, the code of SP.
        nfe.UF = "SP";
        nfe.TempoLimiteMs = 2000;
        nfe.CaminhoCertificado = pasta.filePath("empresa.pfx");
        nfe.SenhaCertificado = "senha-do-teste";
        // The holder's text ends in ":" and the CNPJ. It has to match nfe.CNPJ, or signing stops
        // as in the certificate test.
        Certificado(rtl::AgoraLocal().addYears(1), "EMPRESA DEMONSTRACAO LTDA:" + nfeteste::kCnpjEmitente);
        QDir(pasta.path()).mkpath("xml");
        // The closing slash is needed because file names are appended directly to this value. The
        // certificate and the ini stay one level up, so this folder holds only what the component
        // keeps.
        nfe.DiretorioXmlDestinatario = pasta.filePath("xml") + "/";
        // The authority authorised the note.
        sefaz.DefineNFe(kChave, SefazServer::ResultadoNFe());
    }
    // Overwrites the certificate at the path the component already uses, with the same password,
    // so a test can swap certificates between two calls without configuring nfe again.
    void Certificado(const QDateTime& validade, const QString& titular) {
        edocs::GeraCertificadoPkcs12(nfe.CaminhoCertificado, nfe.SenhaCertificado, validade, titular);
    }
    QString Xml(const QString& nome) { return nfe.DiretorioXmlDestinatario + nome; }
    // The protocol is the one the authority gives for this key in ConsultarNF. Moment and offset
    // are separate arguments and come out joined in dhEvento as 2026-03-10T10:15:00-03:00.
    QString Cancela(const QString& justificativa = kJustificativa) {
        return nfe.CancelarNFeEvento(kChave, "135260000001234", justificativa, "2026-03-10T10:15:00", 1, "-03:00", "1");
    }
    // The sequence goes into both nSeqEvento and the event's Id, so a second letter for the note
    // needs a new number.
    QString Carta(const QString& texto, int sequencia = 1) {
        return nfe.EnviarCCe(kChave, texto, "2026-03-11T08:00:00", "35", "0", sequencia, "-03:00");
    }
    // Voids the numbers 10 to 12 of series 1, model 55, year 26. These arguments alone decide the
    // Id and the kept file's name, so changing one changes the names the tests expect.
    QString Inutiliza(const QString& justificativa = "Numeracao pulada por falha") {
        return nfe.InutilizarNF("", "26", "11.222.333/0001-81", "55", "1", "10", "12", justificativa);
    }
    // Index 0 is the oldest request since the start or the last LimpaRecebidas, not the latest
    // one.
    QString Corpo(size_t i = 0) { return QString::fromUtf8(sefaz.Recebidas().at(i).body); }

    // Members are destroyed in reverse order, so the folder is removed only after the component
    // and the authority are gone.
    QTemporaryDir pasta;
    SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace

TEST_F(TspdNFeEvento, TheCancellationIsSignedValidatedSentAndKeptAsItsProcEvento) {
    const QString resposta = Cancela();
    EXPECT_TRUE(resposta.contains("<cStat>135</cStat>")) << resposta.toStdString();
    // Fatal on purpose of what follows: Corpo() reads the first request, so there must be exactly
    // one before its text is examined.
    ASSERT_EQ(sefaz.Caminhos(), std::vector<std::string>{"/nfe/normal/evento"});
    // The Id is "ID", the event type 110111, the key and the sequence in two digits, here 01. The
    // signature's Reference has to point at this same Id.
    const QString id = "ID110111" + kChave + "01";
    EXPECT_TRUE(Corpo().startsWith(
        "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
        "<evento versao=\"1.00\"><infEvento Id=\"" + id + "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>"
        "<CNPJ>11222333000181</CNPJ><chNFe>" + kChave + "</chNFe><dhEvento>2026-03-10T10:15:00-03:00</dhEvento>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento>"
        "<detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135260000001234</nProt>"
        "<xJust>Venda cancelada pelo cliente</xJust></detEvento></infEvento><Signature "))
        << Corpo().left(700).toStdString();
    EXPECT_TRUE(Corpo().contains("<Reference URI=\"#" + id + "\">"));
    EXPECT_TRUE(Corpo().endsWith("</Signature></evento></envEvento>"));

    const QString arquivo = Xml(kChave + "-caneve.xml");
    const QString proc = Lido(arquivo);
    // Here evento inherits its namespace from procEventoNFe, where in the request it came from
    // envEvento. Both declare the same one; a different namespace would change the canonical form
    // of infEvento and break the signature.
    EXPECT_TRUE(proc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                                "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"><infEvento Id=\"" +
                                id + "\">"))
        << proc.left(300).toStdString();
    EXPECT_TRUE(proc.contains("</Signature></evento><retEvento versao=\"1.00\"><infEvento>"));
    EXPECT_EQ(Confere(arquivo, {"procEventoNFe_v1.00.xsd", "procEventoCancNFe_v1.00.xsd"}, "infEvento",
                      kChave + "-110111-1-procEventoNFe.xml")
                  .toStdString(),
              "");
    // A justification changed after signing no longer verifies.
    QString alterado = proc;
    // The new text still satisfies the schema, so only the signature check can notice the change.
    // Had the replacement found nothing, the file would still verify and the last expectation
    // would fail.
    alterado.replace("cancelada pelo cliente", "cancelada pelo vendedor");
    const QString arquivoAlterado = nfeteste::Grava(pasta.filePath("alterado.xml"), alterado);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoAlterado, "procEventoCancNFe_v1.00.xsd").toStdString(), "");
    EXPECT_NE(nfeteste::VerificaXmlsec(arquivoAlterado, "infEvento", pasta.path()).toStdString(), "");

    // A refused cancellation keeps no file (the note authorised again, so the scripted answer applies).
    QFile::remove(arquivo);
    // Without this the key is still cancelled from the first call, and a cancelled note is
    // answered with 218 instead of the scripted 573.
    sefaz.DefineNFe(kChave, SefazServer::ResultadoNFe());
    sefaz.DefineEvento({"573", "Rejeicao: Duplicidade de evento", "", "2026-03-10T09:40:00-04:00",
                        SefazServer::Falha::Nenhuma});
    EXPECT_TRUE(Cancela().contains("<cStat>573</cStat>"));
    EXPECT_FALSE(QFile::exists(arquivo));
}

// A second cancellation of a cancelled note: the authority answers 218 and registers nothing; the file of
// the first stays as it was and the note stays cancelled. A note it never authorised is refused with 217.
TEST_F(TspdNFeEvento, TheAuthorityRefusesCancellingACancelledNoteOrOneItDoesNotHold) {
    ASSERT_TRUE(Cancela().contains("<cStat>135</cStat>"));
    const QString arquivo = Xml(kChave + "-caneve.xml");
    const QString primeiro = Lido(arquivo);
    // The justification differs from the first one, so if the refused event were written over the
    // kept file, the comparison of contents below would show it.
    const QString segunda = Cancela("Outra justificativa qualquer");
    EXPECT_TRUE(segunda.contains("<cStat>218</cStat><xMotivo>Rejeição: NF-e já está cancelada na base de dados da "
                                 "SEFAZ</xMotivo>"))
        << segunda.toStdString();
    EXPECT_FALSE(segunda.contains("<nProt>"));
    EXPECT_EQ(Lido(arquivo), primeiro);
    EXPECT_TRUE(nfe.ConsultarNF(kChave).contains("<cStat>101</cStat>"));

    // Its protocol argument looks plausible, but the key was never registered, so the refusal
    // depends on the key.
    const QString outra = nfeteste::kChave1235;
    const QString desconhecida =
        nfe.CancelarNFeEvento(outra, "135260000001235", kJustificativa, "2026-03-10T10:15:00", 1, "-03:00", "1");
    EXPECT_TRUE(desconhecida.contains("<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da "
                                      "SEFAZ</xMotivo>"))
        << desconhecida.toStdString();
    EXPECT_FALSE(QFile::exists(Xml(outra + "-caneve.xml")));
}

// The situation of a note the authority does not hold is 217, with no protocol; a letter for it is refused
// with 580 and nothing is kept. The note it authorised answers 100 with its protocol.
TEST_F(TspdNFeEvento, ANoteTheAuthorityDoesNotHoldHasNoSituationAndNoLetter) {
    const QString outra = nfeteste::kChave1235;
    const QString situacao = nfe.ConsultarNF(outra);
    EXPECT_TRUE(
        situacao.contains("<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da "
                          "SEFAZ</xMotivo>"))
        << situacao.toStdString();
    EXPECT_TRUE(situacao.contains("<chNFe>" + outra + "</chNFe>"));
    EXPECT_FALSE(situacao.contains("<protNFe"));
    EXPECT_FALSE(situacao.contains("<nProt>"));
    // Consulting an authorised note writes its -nfe.xml, so this checks that a 217 answer does not
    // take that road.
    EXPECT_FALSE(QFile::exists(Xml(outra + "-nfe.xml")));
    const QString carta = nfe.EnviarCCe(outra, "Peso liquido corrigido no item 2", "2026-03-11T08:00:00",
                                        "35", "0", 1, "-03:00");
    EXPECT_TRUE(
        carta.contains("<cStat>580</cStat><xMotivo>Rejeição: O evento exige uma NF-e autorizada</xMotivo>"))
        << carta.toStdString();
    EXPECT_FALSE(carta.contains("<nProt>"));
    EXPECT_FALSE(QFile::exists(Xml(outra + "-cce.xml")));

    // The same consult on the registered key is the control: it shows that the 217 above comes
    // from the key and not from the set-up.
    const QString autorizada = nfe.ConsultarNF(kChave);
    EXPECT_TRUE(autorizada.contains("<cStat>100</cStat>")) << autorizada.toStdString();
    EXPECT_TRUE(autorizada.contains("<nProt>135260000001234</nProt>"));
}

// The letter carries "Carta de Correção", the corrected text and the fixed conditions of use; each
// sequence gets its own Id. A text of 15 and one of 1,000 characters are what the schema still takes.
TEST_F(TspdNFeEvento, CorrectionLettersCarryTheFixedConditionsOfUseAndAreKeptPerSequence) {
    // The first text holds characters that XML must escape; the other two sit exactly on the
    // limits, 15 and 1,000 characters. One step beyond each, 14 and 1,001, is refused in the
    // schema test.
    struct Caso {
        int sequencia;
        QString texto;
    } casos[] = {
        {1, "Peso liquido & bruto <corrigidos> no item 2"},
        {2, "Quinze letras!!"},
        {3, QString(1000, 'x')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        // Clears the previous letter's request, so that the single expected path and Corpo() both
        // refer to this sequence.
        sefaz.LimpaRecebidas();
        const QString resposta = Carta(c.texto, c.sequencia);
        EXPECT_TRUE(resposta.startsWith("<nfeResultMsg")) << resposta.toStdString();
        EXPECT_TRUE(resposta.contains("<cStat>135</cStat>")) << resposta.toStdString();
        ASSERT_EQ(sefaz.Caminhos(), std::vector<std::string>{"/nfe/normal/evento"});
        // The sequence is padded to two digits with zeros, so 1 gives an Id ending in 01 and 3 one
        // ending in 03.
        const QString id = QString("ID110110%1%2").arg(kChave).arg(c.sequencia, 2, 10, QChar('0'));
        EXPECT_TRUE(Corpo().contains("<infEvento Id=\"" + id + "\"><cOrgao>35</cOrgao>")) << Corpo().toStdString();
        EXPECT_TRUE(Corpo().contains("<nSeqEvento>" + QString::number(c.sequencia) + "</nSeqEvento>"));
        // toHtmlEscaped yields the same escapes the XML needs for these texts, for example "&
        // bruto <corrigidos>" becomes "&amp; bruto &lt;corrigidos&gt;".
        EXPECT_TRUE(Corpo().contains("<detEvento versao=\"1.00\"><descEvento>Carta de Correção</descEvento><xCorrecao>" +
                                     c.texto.toHtmlEscaped() + "</xCorrecao><xCondUso>" + kCondUso +
                                     "</xCondUso></detEvento></infEvento><Signature "))
            << Corpo().toStdString();
        const QString arquivo = Xml(kChave + "-cce.xml");
        // Letters of one note share a file name, so each accepted sequence replaces the one
        // before. The Id proves the file is this letter's and not the previous one; the copies in
        // the test output carry the sequence and all remain.
        EXPECT_TRUE(Lido(arquivo).contains("<infEvento Id=\"" + id + "\">"));
        EXPECT_EQ(Confere(arquivo, {"procEventoNFe_v1.00.xsd", "procCCeNFe_v1.00.xsd"}, "infEvento",
                          QString("%1-110110-%2-procEventoNFe.xml").arg(kChave).arg(c.sequencia))
                      .toStdString(),
                  "");
    }
}

// The schema's reasons come back in the raised text; nothing reaches the authority, nothing is kept.
TEST_F(TspdNFeEvento, ATextTheSchemaRefusesIsNotSent) {
    // Each send is held as a function and called inside the try block, so the exception is raised
    // where it can be caught and not while the table is built.
    struct Caso {
        const char* nome;
        std::function<QString()> envia;
        QString arquivo;
        QStringList motivo;
    } casos[] = {
        {"letter of 14 characters", [&] { return Carta("Texto curto 14"); }, kChave + "-cce.xml",
         {"Campo xCorrecao: o texto tem 14 caracteres; o mínimo é 15."}},
        {"letter of 1,001 characters", [&] { return Carta(QString(1001, 'x')); }, kChave + "-cce.xml",
         {"Campo xCorrecao: o texto tem 1001 caracteres; o máximo é 1000."}},
        {"cancellation justified in 12 characters", [&] { return Cancela("Motivo curto"); }, kChave + "-caneve.xml",
         {"Campo xJust: o texto tem 12 caracteres; o mínimo é 15."}},
        {"voiding justified in 12 characters", [&] { return Inutiliza("Motivo curto"); },
         "35261122233300018155001000000010000000012-procInutNFe.xml",
         {"Campo xJust: o texto tem 12 caracteres; o mínimo é 15."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.envia();
            // Reached only when the call returns without raising. ADD_FAILURE does not end the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "sent";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().startsWith("Rejeição pelo esquema ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("(nada foi enviado)"));
            for (const QString& m : c.motivo) EXPECT_TRUE(e.Message().contains(m)) << e.Message().toStdString();
        }
        // For the voiding, the name is the request's Id without its leading "ID".
        EXPECT_FALSE(QFile::exists(Xml(c.arquivo)));
    }
    EXPECT_TRUE(sefaz.Caminhos().empty());
}

// An expired certificate and one of another company stop every event and voiding before it is signed.
TEST_F(TspdNFeEvento, ACertificateOfAnotherCompanyOrAnExpiredOneSignsAndSendsNothing) {
    // Each row breaks one thing only: the expired certificate has the right holder, and the other
    // company's is valid for a year. The dates are counted from the current moment, so the table
    // does not age.
    struct CasoCertificado {
        const char* nome;
        QDateTime validade;
        QString titular;
        QString mensagem;
    } certificados[] = {
        {"expired", rtl::AgoraLocal().addDays(-1), "EMPRESA DEMONSTRACAO LTDA:11222333000181",
         "Certificado digital vencido em " + rtl::AgoraLocal().addDays(-1).toString("dd/MM/yyyy")},
        {"another CNPJ", rtl::AgoraLocal().addYears(1), "OUTRA EMPRESA LTDA:99888777000100",
         "O certificado digital é do CNPJ 99888777000100, não do autor 11222333000181"},
    };
    // Every operation runs against both certificates, six combinations in all, since each has its
    // own way into the signing.
    const std::pair<const char*, std::function<QString()>> operacoes[] = {
        {"cancellation", [&] { return Cancela(); }},
        {"letter", [&] { return Carta("Peso liquido corrigido para 10 kg"); }},
        {"voiding", [&] { return Inutiliza(); }},
    };
    for (const CasoCertificado& c : certificados) {
        Certificado(c.validade, c.titular);
        for (const auto& [nome, envia] : operacoes) {
            SCOPED_TRACE(std::string(c.nome) + " / " + nome);
            try {
                envia();
                ADD_FAILURE() << "sent";
            } catch (const EspdNFe& e) {
                EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
                // The raised text may reach a user or a log, so it must not carry the
                // certificate's password.
                EXPECT_FALSE(e.Message().contains(nfe.SenhaCertificado));
            }
        }
    }
    // Checked once after the loops, so a single request from any of the six combinations fails it.
    EXPECT_TRUE(sefaz.Caminhos().empty());
    EXPECT_TRUE(QDir(nfe.DiretorioXmlDestinatario).isEmpty());
}

TEST_F(TspdNFeEvento, TheVoidingIsSignedValidatedSentAndKeptAsItsProcInut) {
    // After "ID" come state 35, year 26, CNPJ 11222333000181, model 55, series 001 and the range
    // 000000010 to 000000012. The Id pads the numbers with zeros, while the elements in the body
    // carry 1, 10 and 12.
    const QString id = "ID35261122233300018155001000000010000000012";
    const QString resposta = Inutiliza();
    EXPECT_TRUE(resposta.contains("<cStat>102</cStat>")) << resposta.toStdString();
    ASSERT_EQ(sefaz.Caminhos(), std::vector<std::string>{"/nfe/normal/inutilizacao"});
    EXPECT_TRUE(Corpo().startsWith(
        "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"" + id + "\">"
        "<tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>26</ano><CNPJ>11222333000181</CNPJ>"
        "<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
        "<xJust>Numeracao pulada por falha</xJust></infInut><Signature "))
        << Corpo().toStdString();
    EXPECT_TRUE(Corpo().contains("<Reference URI=\"#" + id + "\">"));
    EXPECT_TRUE(Corpo().endsWith("</Signature></inutNFe>"));
    // mid(2) drops the letters "ID", leaving the digits that name the file.
    const QString arquivo = Xml(id.mid(2) + "-procInutNFe.xml");
    const QString proc = Lido(arquivo);
    EXPECT_TRUE(proc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                                "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe versao=\"4.00\"><infInut Id=\"" +
                                id + "\">"))
        << proc.left(300).toStdString();
    EXPECT_TRUE(proc.contains("</Signature></inutNFe><retInutNFe versao=\"4.00\"><infInut>"));
    EXPECT_TRUE(proc.contains("<nProt>135260000000001</nProt>"));
    EXPECT_EQ(Confere(arquivo, {"procInutNFe_v4.00.xsd"}, "infInut", id.mid(2) + "-procInutNFe.xml").toStdString(), "");

    // A refused range keeps no file.
    QFile::remove(arquivo);
    sefaz.DefineInutilizacao({"241", "Rejeicao: Um numero da faixa ja foi utilizado", "", SefazServer::Falha::Nenhuma});
    EXPECT_TRUE(Inutiliza().contains("<cStat>241</cStat>"));
    EXPECT_FALSE(QFile::exists(arquivo));
}
