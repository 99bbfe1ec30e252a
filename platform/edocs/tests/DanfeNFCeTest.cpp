// The DANFE NFC-e of notes made as the component makes them: converted from the TX2, signed with their QR
// code and authorised by the tax-authority stand-in, then exported through the component's DANFE export
// (the road of the print and preview screens). pdftotext reads what the roll prints; the expected texts
// are the notes' own values worked out by hand. A picture of the roll goes to the test output as
// danfce.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NFCeTeste.h"
#include "platform/services/SefazServer.h"

using edocs::EspdNFe;

namespace {

using nfeteste::Tx2NFCe;
const QString kChave = nfeteste::kChaveNFCe;
const QString kChaveOffline = QStringLiteral("35260311222333000181650010000012349000012348");

QString Lido(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString Entre(const QString& texto, const QString& tag) {
    const qsizetype i = texto.indexOf("<" + tag + ">");
    const qsizetype j = texto.indexOf("</" + tag + ">", i);
    return i < 0 || j < 0 ? QString() : texto.mid(i + tag.size() + 2, j - i - tag.size() - 2);
}

// What pdftotext reads, row by row as printed.
QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed row holding a text, its runs of spaces made one.
QString Linha(const QString& texto, const QString& trecho) {
    for (const QString& l : texto.split('\n'))
        if (l.simplified().contains(trecho)) return l.simplified();
    return QString();
}

class DanfeNFCe : public ::testing::Test {
  protected:
    void SetUp() override {
        sefaz.Start();
        // The authority receives the fixture notes on their day.
        sefaz.DefineRelogio([] { return nfeteste::RecebimentoDasNotas(); });
        nfe.LoadConfig(nfeteste::Grava(pasta.filePath("nfeConfig.ini"), sefaz.Configuracao()));
        nfeteste::PreparaEmitente(nfe, pasta.path());
        nfe.IdCSC = "000001";
        nfe.CSC = "A1B2C3D4E5F60718293A4B5C6D7E8F901234";
    }
    QString Assina(const QString& chave, const QStringList& dest = {}, const QString& tpAmb = "2") {
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(Tx2NFCe(chave, dest, tpAmb), edocs::TspdNFe::lkTXTDataSet, "pl_009"));
    }
    // The authorised nfeProc the component keeps for the note.
    QString Autoriza(const QStringList& dest = {}, const QString& tpAmb = "2") {
        const QString assinado = Assina(kChave, dest, tpAmb);
        const QString recibo = Entre(nfe.EnviarNF("1", assinado), "nRec");
        EXPECT_FALSE(recibo.isEmpty()) << assinado.toStdString();
        nfe.ConsultarRecibo(recibo);
        return Lido(nfe.DiretorioXmlDestinatario + kChave + "-nfe.xml");
    }
    // The DANFE as the print and preview screens ask it: batch 1, the XML, the template, PDF.
    QString Exporta(const QString& xml, const QString& nome) {
        const QString pdf = pasta.filePath(nome);
        nfe.ExportarDanfe("1", xml, "Templates\\Danfe\\retrato.rtm", 1, pdf, false);
        return pdf;
    }

    QTemporaryDir pasta;
    services::SefazServer sefaz;
    edocs::TspdNFe nfe;
};

}  // namespace

TEST_F(DanfeNFCe, TheRollOfAnAuthorisedNoteWithoutConsumerShowsItsItemsTotalsPaymentsKeyAndProtocol) {
    const QString xml = Autoriza();
    ASSERT_TRUE(xml.contains("<infNFeSupl>")) << xml.toStdString();
    const QString pdf = Exporta(xml, "danfce.pdf");
    const QString texto = TextoPdf(pdf);
    SCOPED_TRACE(texto.toStdString());

    // Every row as the clerk reads it.
    const QStringList linhas{
        "EMPRESA DEMONSTRACAO LTDA",
        "CNPJ: 11.222.333/0001-81 IE: 110042490114",
        "RUA DAS FLORES, 100, CENTRO, SAO PAULO - SP",
        "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
        "101 ARROZ TIPO 1 5KG",
        "2,000 UN x 25,90 51,80",
        "102 FEIJAO CARIOCA 1KG",
        "3,000 UN x 8,49 25,47",
        "1,000 UN x 17,90 17,90",
        "QTD. TOTAL DE ITENS 3",
        "VALOR TOTAL R$ 95,17",
        "Desconto R$ 2,00",
        "VALOR A PAGAR R$ 93,17",
        "FORMA DE PAGAMENTO VALOR PAGO R$",
        "Cartão de Débito 40,00",
        "Dinheiro 60,00",
        "TROCO R$ 6,83",
        "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
        "Consulte pela Chave de Acesso em",
        "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta",
        "3526 0311 2223 3300 0181 6500 1000 0012 3410 0001 2342",
        "CONSUMIDOR NÃO IDENTIFICADO",
        "NFC-e nº 000001234 Série 001 10/03/2026 09:30:00",
        "Protocolo de autorização: 135260000001234",
        "Data de autorização: 10/03/2026 09:31:00",
        "Consulta via leitor de QR Code",
        "VOLTE SEMPRE",
    };
    for (const QString& l : linhas) EXPECT_EQ(Linha(texto, l.left(12)), l) << l.toStdString();
    // The long description wraps within its column.
    EXPECT_TRUE(texto.simplified().contains("103 CAFE TORRADO E MOIDO 500G")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("VACUO"));

    // The QR code read back from the picture at 150 dpi is the note's own.
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, pasta.filePath("danfce")});
    ASSERT_TRUE(QFileInfo::exists(pasta.filePath("danfce.png")));
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", pasta.filePath("danfce.png")});
    zbar.waitForFinished(-1);
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed().toStdString(),
              Entre(xml, "qrCode").toStdString());
    EXPECT_TRUE(Entre(xml, "qrCode").startsWith("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + kChave + "|2|2|1|"));
    if (const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT"); !saida.isEmpty()) {
        QDir().mkpath(saida);
        QFile::remove(saida + "/danfce.png");
        QFile::copy(pasta.filePath("danfce.png"), saida + "/danfce.png");
    }
}

// The consumer identified by CPF in production; an offline note awaiting authorisation.
TEST_F(DanfeNFCe, TheConsumerIsNamedByItsDocumentAndAnOfflineNotePrintsAsPending) {
    const QString identificada =
        TextoPdf(Exporta(Autoriza({"CPF_E03=12345678909", "xNome_E04=MARIA DA SILVA", "indIEDest_E16a=9"}, "1"), "cpf.pdf"));
    EXPECT_EQ(Linha(identificada, "CONSUMIDOR"), "CONSUMIDOR - CPF: 123.456.789-09");
    EXPECT_EQ(Linha(identificada, "MARIA"), "MARIA DA SILVA");
    EXPECT_EQ(Linha(identificada, "Consulte"), "Consulte pela Chave de Acesso em");
    EXPECT_EQ(Linha(identificada, "https://"), "https://www.nfce.fazenda.sp.gov.br/consulta");
    for (const char* ausente : {"NÃO IDENTIFICADO", "HOMOLOGAÇÃO", "CONTINGÊNCIA"})
        EXPECT_FALSE(identificada.contains(QString::fromUtf8(ausente))) << ausente;

    // Issued offline and not yet sent: the signed note alone.
    const QString offline = TextoPdf(Exporta(Assina(kChaveOffline), "offline.pdf"));
    EXPECT_EQ(Linha(offline, "EMITIDA EM CONT"), "EMITIDA EM CONTINGÊNCIA");
    EXPECT_EQ(Linha(offline, "Pendente"), "Pendente de autorização");
    EXPECT_EQ(Linha(offline, "3526 "), "3526 0311 2223 3300 0181 6500 1000 0012 3490 0001 2348");
    EXPECT_FALSE(offline.contains("Protocolo de autorização"));
}

// Nothing is drawn for a note that cannot stand as a receipt; the clerk reads why.
TEST_F(DanfeNFCe, WithoutTheAuthorisedXmlNoPdfIsMadeAndTheMessageSaysWhy) {
    const QString autorizada = Autoriza();
    QString denegada = autorizada;
    denegada.replace("<cStat>100</cStat>", "<cStat>302</cStat>");
    denegada.replace(QRegularExpression("<xMotivo>[^<]*</xMotivo>(?=.*</infProt>)"),
                     "<xMotivo>Uso Denegado: Irregularidade fiscal do destinatario</xMotivo>");
    const struct {
        QString xml;
        QString mensagem;
    } casos[] = {
        {"", "XML da NF-e não informado."},
        {autorizada.left(autorizada.indexOf("</det>")), "XML da NFC-e inválido: "},
        {Assina(kChave), "A NFC-e " + kChave + " não tem o protocolo de autorização da SEFAZ: a DANFE NFC-e não foi gerada."},
        {denegada, "A NFC-e " + kChave +
                       " não está autorizada (302 - Uso Denegado: Irregularidade fiscal do destinatario): a DANFE NFC-e "
                       "não foi gerada."},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const QString pdf = pasta.filePath(QString("recusada%1.pdf").arg(++i));
        try {
            nfe.ExportarDanfe("1", c.xml, "Templates\\Danfe\\retrato.rtm", 1, pdf, false);
            ADD_FAILURE() << "exported";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().startsWith(c.mensagem)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// Printed on the component's printer: the roll goes to the print output folder under the note's key.
TEST_F(DanfeNFCe, ThePrintOfAnNFCeWritesItsRollInThePrintFolder) {
    const QString xml = Autoriza();
    QTemporaryDir impressos;
    {
        nfeteste::PastaImpressao pasta(impressos.path());
        nfe.ImprimirDanfe("1", xml, "", "ELGIN i9");
    }
    const QString arquivo = impressos.filePath("DANFE_" + kChave + ".pdf");
    ASSERT_TRUE(QFileInfo::exists(arquivo)) << QDir(impressos.path()).entryList().join(",").toStdString();
    EXPECT_EQ(Linha(TextoPdf(arquivo), "VALOR A PAGAR"), "VALOR A PAGAR R$ 93,17");
}
