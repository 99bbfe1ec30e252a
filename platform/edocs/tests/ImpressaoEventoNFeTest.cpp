// The print of the NF-e events: a correction letter sent through the component to the tax-authority
// stand-in and kept as its procEventoNFe, exported with the component's letter export; a cancellation
// kept the same way. pdftotext reads the page; the expected texts are the letter's own values and the
// stand-in's answer, worked out by hand. A picture of the letter goes to the test output as cce.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/edocs/ImpressaoEventoNFe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/SefazServer.h"

using edocs::EspdNFe;
using services::SefazServer;

namespace {

const QString kChave = nfeteste::kChave1234;
const QString kCorrecao = QStringLiteral("Onde se le transportadora RAPIDO SUL LTDA leia-se TRANSPORTES RAPIDO SUL LTDA");

QString Lido(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed rows, their runs of spaces made one.
QStringList Linhas(const QString& texto) {
    QStringList l;
    for (const QString& x : texto.split('\n'))
        if (!x.simplified().isEmpty()) l << x.simplified();
    return l;
}

class ImpressaoEventoNFe : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        // The authority's clock at the letters' registration (below).
        sefaz.DefineRelogio([] { return QDateTime::fromString("2026-03-11T08:00:05-03:00", Qt::ISODate); });
        nfe.LoadConfig(nfeteste::Grava(pasta.filePath("nfeConfig.ini"), sefaz.Configuracao()));
        nfeteste::PreparaEmitente(nfe, pasta.path());
        // The authority authorised the note.
        sefaz.DefineNFe(kChave, SefazServer::ResultadoNFe());
    }
    QString Carta(int sequencia) {
        nfe.EnviarCCe(kChave, kCorrecao, "2026-03-11T08:00:00", "35", "0", sequencia, "-03:00");
        return Lido(nfe.DiretorioXmlDestinatario + kChave + "-cce.xml");
    }

    QTemporaryDir pasta;
    SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace

TEST_F(ImpressaoEventoNFe, TheLetterShowsTheNoteTheSequenceTheCorrectionTheConditionsAndTheProtocol) {
    SefazServer::RespostaEvento registro;
    registro.protocolo = "135260000004321";
    registro.dhRegEvento = "2026-03-11T08:00:05-03:00";
    sefaz.DefineCartaCorrecao(registro);
    // The second letter: the authority registered the first.
    sefaz.AdicionaCartaCorrecao(kChave, 1, registro);
    const QString xml = Carta(2);
    ASSERT_TRUE(xml.contains("<retEvento")) << xml.toStdString();
    const QString pdf = pasta.filePath("cce.pdf");
    nfe.ExportarCCe(xml, pdf);
    const QString texto = TextoPdf(pdf);
    SCOPED_TRACE(texto.toStdString());
    const QStringList l = Linhas(texto);
    // Captions and their values, row under row.
    const QStringList esperadas{
        "CARTA DE CORREÇÃO ELETRÔNICA",
        "CHAVE DE ACESSO MODELO SÉRIE NÚMERO DA NF-e",
        "3526 0311 2223 3300 0181 5500 1000 0012 3410 0001 2340 55 1 1234",
        "EMITENTE (CNPJ/CPF) MÊS/ANO DE EMISSÃO",
        "11.222.333/0001-81 03/2026",
        "TIPO DO EVENTO SEQUÊNCIA DO EVENTO DATA E HORA DO EVENTO ÓRGÃO",
        "110110 - Carta de Correção 2 11/03/2026 08:00:00 35",
        "AMBIENTE SITUAÇÃO",
        "2 - Homologação 135 - Evento registrado e vinculado a NF-e",
        "PROTOCOLO DO EVENTO DATA E HORA DO REGISTRO",
        "135260000004321 11/03/2026 08:00:05",
        "TEXTO DA CORREÇÃO",
        kCorrecao,
    };
    for (const QString& e : esperadas) EXPECT_TRUE(l.contains(e)) << e.toStdString();
    // The conditions of use as the letter carries them, wrapped over several rows.
    EXPECT_TRUE(texto.simplified().contains("A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N"));
    EXPECT_TRUE(texto.simplified().contains("III - a data de emissão ou de saída."));

    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, pasta.filePath("cce")});
    ASSERT_TRUE(QFileInfo::exists(pasta.filePath("cce.png")));
    if (const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT"); !saida.isEmpty()) {
        QDir().mkpath(saida);
        QFile::remove(saida + "/cce.png");
        QFile::copy(pasta.filePath("cce.png"), saida + "/cce.png");
    }

    // Printed with the component: the page in the print output folder under the key.
    QTemporaryDir impressos;
    {
        nfeteste::PastaImpressao pasta(impressos.path());
        nfe.ImprimirCCe(xml, "");
    }
    EXPECT_TRUE(Linhas(TextoPdf(impressos.filePath("CCe_" + kChave + ".pdf"))).contains(kCorrecao));
}

TEST_F(ImpressaoEventoNFe, TheCancellationShowsTheNotesProtocolTheJustificationAndTheEventsProtocol) {
    // The authority registers the cancellation five seconds after its moment, with the first protocol of
    // its own series of events and its clock's instant in São Paulo's offset.
    sefaz.DefineRelogio([] { return QDateTime::fromString("2026-03-10T10:15:05-03:00", Qt::ISODate); });
    nfe.CancelarNFeEvento(kChave, "135260000001234", "Venda cancelada pelo cliente", "2026-03-10T10:15:00", 1, "-03:00", "1");
    const QString pdf = pasta.filePath("cancelamento.pdf");
    edocs::ExportaEventoNFe(Lido(nfe.DiretorioXmlDestinatario + kChave + "-caneve.xml"), pdf);
    const QStringList l = Linhas(TextoPdf(pdf));
    for (const QString& e :
         {QString("CANCELAMENTO DE NF-e"), QString("110111 - Cancelamento 1 10/03/2026 10:15:00 35"),
          QString("135260000007777 10/03/2026 10:15:05"), QString("PROTOCOLO DE AUTORIZAÇÃO DA NF-e"),
          QString("135260000001234"), QString("JUSTIFICATIVA"), QString("Venda cancelada pelo cliente")})
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << l.join('\n').toStdString();
}

// An event the authority did not register, a damaged XML or none: a clear message and no file.
TEST_F(ImpressaoEventoNFe, WithoutTheRegisteredEventNoPdfIsMade) {
    const QString registrada = Carta(1);
    QString recusada = registrada;
    recusada.replace("<cStat>135</cStat>", "<cStat>573</cStat>");
    recusada.replace("Evento registrado e vinculado a NF-e", "Rejeicao: Duplicidade de evento");
    const struct {
        QString xml, mensagem;
    } casos[] = {
        {"", "XML do evento não informado."},
        {registrada.left(registrada.indexOf("<retEvento")), "XML do evento da NF-e inválido: "},
        {registrada.left(registrada.indexOf("<retEvento")) + "</procEventoNFe>",
         "O evento da NF-e " + kChave + " não tem o registro da SEFAZ (retEvento): nada foi impresso."},
        {recusada, "O evento da NF-e " + kChave + " não foi registrado pela SEFAZ (573 - Rejeicao: Duplicidade de evento): "
                   "nada foi impresso."},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const QString pdf = pasta.filePath(QString("recusada%1.pdf").arg(++i));
        try {
            nfe.ExportarCCe(c.xml, pdf);
            ADD_FAILURE() << "exported";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().startsWith(c.mensagem)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// An MS issuer's letter, the authority answering in its own offset: both moments print on MS's clock
// (-04:00), the same instants, whatever the machine's zone.
TEST(ImpressaoEventoNFeFuso, TheMomentsPrintOnTheClockOfTheIssuersState) {
    const QString chave = QStringLiteral("50261211222333000181550010000974041000974040");
    const QString xml =
        QStringLiteral(
            "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento "
            "Id=\"ID110110%101\"><cOrgao>50</cOrgao>"
            "<tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%1</"
            "chNFe><dhEvento>2026-12-31T09:27:42-04:00</dhEvento>"
            "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento "
            "versao=\"1.00\">"
            "<descEvento>Carta de "
            "Correcao</descEvento><xCorrecao>Peso</xCorrecao></detEvento></infEvento></evento>"
            "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cOrgao>50</cOrgao><cStat>135</cStat>"
            "<xMotivo>Evento registrado e vinculado a "
            "NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110110</tpEvento>"
            "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-31T10:30:35-03:00</dhRegEvento>"
            "<nProt>135260000009999</nProt></infEvento></retEvento></procEventoNFe>")
            .arg(chave);
    QTemporaryDir pasta;
    for (const char* zona : rtl::testing::kZonasDeTeste) {
        rtl::testing::ZonaDaMaquina maquina(zona);
        SCOPED_TRACE(zona);
        const QString pdf = pasta.filePath(QStringLiteral("cce-%1.pdf").arg(QLatin1String(zona).mid(0, 3)));
        edocs::ExportaEventoNFe(xml, pdf);
        const QStringList l = Linhas(TextoPdf(pdf));
        EXPECT_TRUE(l.contains("110110 - Carta de Correcao 1 31/12/2026 09:27:42 50"))
            << l.join('\n').toStdString();
        EXPECT_TRUE(l.contains("135260000009999 31/12/2026 09:30:35")) << l.join('\n').toStdString();
    }
}
