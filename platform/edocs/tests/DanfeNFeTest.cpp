// The DANFE the NF-e component draws from a note's authorised XML: each kind of note exported as a PDF
// by the component, its sheets turned into pictures (pdftoppm, 150 dpi) whose bar codes a reader
// (zbarimg) decodes as the note's key, and its text (pdftotext) holding the number, series, tax ids,
// items, totals and sheet count; the layout the template or the note asks for; and the notes that are
// not printed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "platform/edocs/tests/NFeAutorizadaTeste.h"

using edocs::EspdNFe;
using nfeteste::ChaveNFe;
using nfeteste::Item;
using nfeteste::NotaNumerada;

namespace {

QString Executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs of blanks as one space: the tests read lines of pdftotext's layout.
QString Compacta(const QString& s) {
    return s.simplified();
}

struct Paginas {
    QStringList textos;    // pdftotext -layout per sheet
    QStringList codigos;   // zbarimg per sheet
    QList<QImage> imagens;
};

// The sheets of a PDF as text and pictures, with the bar codes read off each picture.
Paginas Le(const QString& pdf, const QString& pasta) {
    Paginas r;
    const QString base = QDir(pasta).filePath(QFileInfo(pdf).completeBaseName() + "-folha");
    QProcess::execute("pdftoppm", {"-r", "150", "-png", pdf, base});
    QStringList pngs = QDir(pasta).entryList({QFileInfo(base).fileName() + "*.png"}, QDir::Files, QDir::Name);
    for (int i = 0; i < pngs.size(); ++i) {
        const QString png = QDir(pasta).filePath(pngs[i]);
        r.imagens << QImage(png);
        r.codigos << Executa("zbarimg", {"--raw", "-q", png}).trimmed();
        r.textos << Executa("pdftotext", {"-layout", "-f", QString::number(i + 1), "-l", QString::number(i + 1), pdf, "-"});
    }
    return r;
}

void GuardaImagem(const QImage& img, const QString& nome) {
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (saida.isEmpty()) return;
    QDir().mkpath(saida);
    img.save(QDir(saida).filePath(nome));
}

QString Grupos(const QString& chave) {
    QStringList g;
    for (int i = 0; i < 44; i += 4) g << chave.mid(i, 4);
    return g.join(' ');
}

// The fixture's item with quantity q at 2,50: total 2,50 x q, ICMS 18% of it; no PIS or COFINS value.
Item ItemDe(int q, const QString& adicional = {}) {
    const QString total = QString::number(2.5 * q, 'f', 2);
    Item it;
    it.impostos = {"orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=" + total, "pICMS_N16=18.0000",
                   "vICMS_N17=" + QString::number(0.45 * q, 'f', 2), "CST_Q06=01", "vBC_Q07=" + total,
                   "pPis_Q08=0.0000", "vPIS_Q09=0.00", "CST_S06=01", "vBC_S07=" + total, "pcofins_S08=0.0000",
                   "vcofins_S11=0.00"};
    it.produto = {"qCom_I10=" + QString::number(q) + ".0000", "vUnCom_I10a=2.5000000000", "vProd_I11=" + total,
                  "qTrib_I14=" + QString::number(q) + ".0000", "vUnTrib_I14a=2.5000000000"};
    if (!adicional.isEmpty()) it.produto << "infAdProd_V01=" + adicional;
    return it;
}

class DanfeNFeTeste : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { emissor = new nfeteste::EmissorTeste(); }
    static void TearDownTestSuite() {
        delete emissor;
        emissor = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        nfe.LoadConfig(emissor->pasta.filePath("nfeConfig.ini"));
    }
    // The component's export of the DANFE, as the screens call it.
    QString Exporta(const QString& xml, const QString& nome, const QString& modelo = "Templates\\Danfe\\retrato.rtm") {
        const QString pdf = pasta.filePath(nome + ".pdf");
        nfe.ExportarDanfe("1", xml, modelo, 1, pdf, false);
        return pdf;
    }
    static nfeteste::EmissorTeste* emissor;
    QTemporaryDir pasta;
    edocs::TspdNFe nfe;
};
nfeteste::EmissorTeste* DanfeNFeTeste::emissor = nullptr;

// The receipt stub's number, the DANFE box and the sheet count, the key under its bar code, the tax ids
// formatted, the protocol with its date, the recipient, the items and the totals block as ICMSTot.
TEST_F(DanfeNFeTeste, EachKindOfNoteIsDrawnWithItsKeyDecodedFromEverySheet) {
    struct Caso {
        const char* nome;
        int numero, tpEmis;
        QStringList extras;
        QList<std::pair<QString, QString>> troca;
        bool paisagem;
        QStringList textos;       // found in the sheet's text (blanks compacted)
        QStringList ausentes;     // not found
        QString totais1, totais2;  // the two lines of values of the tax calculation
    };
    const QString homologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
    const QString epec = "DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal do Brasil";
    const QList<Caso> casos{
        {"uma-linha", 2001, 1, {}, {{"tpAmb_B24", "1"}}, false,
         {"Nº 000.002.001", "SÉRIE 001", "FOLHA 1/1", "11.222.333/0001-81", "99.888.777/0001-00", "MERCADO & CIA",
          "EMPRESA DEMONSTRACAO LTDA", "VENDA DE MERCADORIA", "135260000001234 - 10/03/2026 09:31:00",
          "AVENIDA BRASIL, 2000", "01430-000", "111222333444", "110042490114", "10/03/2026",
          "RECEBEMOS DE EMPRESA DEMONSTRACAO LTDA OS PRODUTOS/SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO",
          "DATA DE RECEBIMENTO", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
          "Documento Auxiliar", "Fiscal Eletrônica", "0 - ENTRADA", "1 - SAÍDA",
          "Consulta de autenticidade no portal nacional da NF-e", "www.nfe.fazenda.gov.br/portal",
          "101 PRODUTO DE TESTE 02013000 000 5102 KG 10,0000 10,0000 100,00 100,00 18,00 0,00 18,00",
          "9-Sem Transporte", "PEDIDO 77"},
         {"SEM VALOR FISCAL", "CONTINGÊNCIA", "FATURA / DUPLICATAS"},
         "100,00 18,00 0,00 0,00 0,00 1,65 100,00", "0,00 0,00 0,00 0,00 0,00 7,60 100,00"},
        {"duplicatas-transportador", 2002, 1,
         {"CNPJ_X04=55666777000188", "xNome_X06=TRANSPORTES RAPIDO LTDA", "IE_X07=123456789",
          "xEnder_X08=RUA DO PORTO 1", "xMun_X09=SANTOS", "UF_X10=SP", "placa_X19=ABC1D23", "UF_X20=SP",
          "qVol_X27=10", "esp_X28=CAIXA", "marca_X29=CORVANA", "pesoL_X31=100.000", "pesoB_X32=110.000",
          "INCLUIRCOBRANCA", "nFat_Y03=A-11", "vOrig_Y04=100.00", "vDesc_Y05=0.00", "vLiq_Y06=100.00", "SALVARCOBRANCA",
          "INCLUIRCOBRANCA", "nDup_Y08=001", "dVenc_Y09=2026-04-10", "vDup_Y10=50.00", "SALVARCOBRANCA",
          "INCLUIRCOBRANCA", "nDup_Y08=002", "dVenc_Y09=2026-05-10", "vDup_Y10=50.00", "SALVARCOBRANCA"},
         {{"tpAmb_B24", "1"}, {"modFrete_X02", "1"}}, false,
         {"FATURA / DUPLICATAS", "Núm.: 001", "Venc.: 10/04/2026", "Valor: R$ 50,00", "Núm.: 002",
          "Venc.: 10/05/2026", "TRANSPORTES RAPIDO LTDA", "1-Destinatário (FOB)", "ABC1D23", "55.666.777/0001-88",
          "RUA DO PORTO 1", "SANTOS", "123456789", "CAIXA", "CORVANA", "110,000", "100,000", "FOLHA 1/1"},
         {"SEM VALOR FISCAL"},
         "100,00 18,00 0,00 0,00 0,00 1,65 100,00", "0,00 0,00 0,00 0,00 0,00 7,60 100,00"},
        {"exportacao", 2003, 1,
         {"idEstrangeiro_E03a=A1234567", "UFSaidaPais_ZA02=SP", "xLocExporta_ZA03=SANTOS"},
         {{"tpAmb_B24", "1"}, {"tpImp_B21", "2"}, {"idDest_B11a", "3"}, {"CNPJ_E02", ""}, {"IE_E17", ""},
          {"indIEDest_E16a", "9"}, {"xNome_E04", "GLOBAL IMPORTS INC"}, {"cMun_E10", "9999999"},
          {"xMun_E11", "EXTERIOR"}, {"UF_E12", "EX"}, {"CEP_E13", ""}},
         true,
         {"GLOBAL IMPORTS INC", "A1234567", "EXTERIOR", "EX", "Nº 000.002.003", "FOLHA 1/1"},
         {"SEM VALOR FISCAL"},
         "100,00 18,00 0,00 0,00 0,00 1,65 100,00", "0,00 0,00 0,00 0,00 0,00 7,60 100,00"},
        {"homologacao", 2004, 1, {}, {}, false,
         {"SEM VALOR FISCAL", homologacao, "Nº 000.002.004"},
         {},
         "100,00 18,00 0,00 0,00 0,00 1,65 100,00", "0,00 0,00 0,00 0,00 0,00 7,60 100,00"},
        {"epec", 2005, 4, {},
         {{"tpAmb_B24", "1"}, {"dhCont_B28", "2026-03-10T09:00:00-03:00"}, {"xJust_B29", "SEFAZ FORA DO AR PARA AUTORIZACAO"}},
         false,
         {epec, "Nº 000.002.005"},
         {"SEM VALOR FISCAL"},
         "100,00 18,00 0,00 0,00 0,00 1,65 100,00", "0,00 0,00 0,00 0,00 0,00 7,60 100,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString chave = ChaveNFe(c.numero, c.tpEmis);
        // The converter checks the key against the note's own fields.
        const QString xml = emissor->Autoriza(NotaNumerada(c.numero, c.tpEmis, {Item{nfeteste::ImpostosPadrao()}}, c.extras, c.troca));
        ASSERT_FALSE(xml.isEmpty());
        const QString pdf = Exporta(xml, c.nome);
        const Paginas p = Le(pdf, pasta.path());
        ASSERT_EQ(p.textos.size(), 1);
        EXPECT_EQ(p.codigos[0].toStdString(), chave.toStdString());
        EXPECT_EQ(p.imagens[0].width() > p.imagens[0].height(), c.paisagem);
        const QString texto = Compacta(p.textos[0]);
        EXPECT_TRUE(texto.contains(Grupos(chave))) << texto.toStdString();
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        EXPECT_TRUE(texto.contains(c.totais1)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.totais2)) << texto.toStdString();
        if (QString(c.nome) == "duplicatas-transportador") GuardaImagem(p.imagens[0], "danfe-retrato.png");
        if (c.paisagem) GuardaImagem(p.imagens[0], "danfe-paisagem.png");
    }
}

// The invoice block shows the invoice itself (cobr/fat) on its row above its instalments: invoice A-12 of
// 120,00 with 20,00 of discount nets 120,00 - 20,00 = 100,00, paid in two instalments of 50,00 (50,00 +
// 50,00 = 100,00, the net value). A note whose collection gives only instalments prints no invoice row,
// and one with the invoice alone prints its row without instalments.
TEST_F(DanfeNFeTeste, TheInvoiceBlockShowsTheInvoiceAndItsInstalments) {
    const QString cabecalho = "NÚMERO DA FATURA VALOR ORIGINAL VALOR DO DESCONTO VALOR LÍQUIDO";
    const QStringList fatura{"INCLUIRCOBRANCA", "nFat_Y03=A-12", "vOrig_Y04=120.00", "vDesc_Y05=20.00",
                             "vLiq_Y06=100.00", "SALVARCOBRANCA"};
    const QStringList duplicatas{"INCLUIRCOBRANCA", "nDup_Y08=001", "dVenc_Y09=2026-04-10", "vDup_Y10=50.00",
                                 "SALVARCOBRANCA", "INCLUIRCOBRANCA", "nDup_Y08=002", "dVenc_Y09=2026-05-10",
                                 "vDup_Y10=50.00", "SALVARCOBRANCA"};
    struct Caso {
        const char* nome;
        int numero;
        QStringList cobranca;
        QStringList textos, ausentes;
    };
    const QList<Caso> casos{
        {"fatura-e-duplicatas", 2060, fatura + duplicatas,
         {"FATURA / DUPLICATAS", cabecalho, "A-12 120,00 20,00 100,00", "Núm.: 001", "Venc.: 10/04/2026",
          "Valor: R$ 50,00", "Núm.: 002", "Venc.: 10/05/2026"},
         {}},
        {"so-duplicatas", 2061, duplicatas, {"FATURA / DUPLICATAS", "Núm.: 001", "Núm.: 002"}, {"NÚMERO DA FATURA"}},
        {"so-fatura", 2062, fatura, {"FATURA / DUPLICATAS", cabecalho, "A-12 120,00 20,00 100,00"}, {"Núm.:"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString xml =
            emissor->Autoriza(NotaNumerada(c.numero, 1, {Item{nfeteste::ImpostosPadrao()}}, c.cobranca, {{"tpAmb_B24", "1"}}));
        ASSERT_FALSE(xml.isEmpty());
        const Paginas p = Le(Exporta(xml, c.nome), pasta.path());
        ASSERT_EQ(p.textos.size(), 1);
        EXPECT_EQ(p.codigos[0].toStdString(), ChaveNFe(c.numero).toStdString());
        const QString texto = Compacta(p.textos[0]);
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        if (QString(c.nome) == "fatura-e-duplicatas") GuardaImagem(p.imagens[0], "danfe-fatura.png");
    }
}

// Sixty items, some with a long additional text wrapped under the description, and additional data
// longer than its box: every sheet repeats the emitter, the DANFE box and the key with its bar code, the
// sheets count "FOLHA n/m", every item appears once and their totals add up to the note's.
TEST_F(DanfeNFeTeste, ALongNoteGoesOnOverContinuationSheets) {
    QList<Item> itens;
    for (int i = 1; i <= 60; ++i)
        itens << ItemDe(i, i % 10 == 0 ? QString("ITEM %1 LOTE 2026-%1 FABRICADO EM MARCO DE 2026 VALIDADE DE DOZE MESES "
                                                 "CONSERVAR EM LOCAL SECO E AREJADO LONGE DA LUZ DO SOL E DE FONTES DE CALOR")
                                             .arg(i)
                                       : QString());
    QStringList cpl;
    for (int i = 1; i <= 12; ++i) cpl << QString("LINHA %1 DAS INFORMACOES COMPLEMENTARES").arg(i, 2, 10, QChar('0'));
    // 60 x 61 / 2 = 1830 units at 2,50: 4.575,00; ICMS 18%: 823,50.
    const QString xml = emissor->Autoriza(NotaNumerada(
        2010, 1, itens, {},
        {{"tpAmb_B24", "1"}, {"vBC_W03", "4575.00"}, {"vICMS_W04", "823.50"}, {"vProd_W07", "4575.00"},
         {"vPIS_W13", "0.00"}, {"vCOFINS_W14", "0.00"}, {"vNF_W16", "4575.00"}, {"infCpl_Z03", cpl.join('|')}}));
    ASSERT_FALSE(xml.isEmpty());
    const QString chave = ChaveNFe(2010);
    const Paginas p = Le(Exporta(xml, "sessenta"), pasta.path());
    const int folhas = int(p.textos.size());
    ASSERT_GE(folhas, 2);
    QStringList vistos;
    double soma = 0;
    static const QRegularExpression linhaItem("^\\s*(\\d{3}) +PRODUTO DE TESTE .*?(\\d{1,3}(?:\\.\\d{3})*,\\d{4}) +"
                                              "(\\d{1,3}(?:\\.\\d{3})*,\\d{4}) +(\\d{1,3}(?:\\.\\d{3})*,\\d{2})\\b");
    for (int i = 0; i < folhas; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(p.codigos[i].toStdString(), chave.toStdString());
        const QString texto = Compacta(p.textos[i]);
        EXPECT_TRUE(texto.contains(QString("FOLHA %1/%2").arg(i + 1).arg(folhas))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(Grupos(chave)));
        EXPECT_TRUE(texto.contains("EMPRESA DEMONSTRACAO LTDA"));
        EXPECT_TRUE(texto.contains("Nº 000.002.010 SÉRIE 001") || (texto.contains("Nº 000.002.010") && texto.contains("SÉRIE 001")));
        EXPECT_EQ(texto.contains("DESTINATÁRIO / REMETENTE"), i == 0);
        for (const QString& linha : p.textos[i].split('\n')) {
            const auto m = linhaItem.match(linha);
            if (!m.hasMatch()) continue;
            vistos << m.captured(1);
            soma += QString(m.captured(4)).remove('.').replace(',', '.').toDouble();
        }
    }
    QStringList esperados;
    for (int i = 1; i <= 60; ++i) esperados << QString::number(100 + i);
    EXPECT_EQ(vistos, esperados);
    EXPECT_DOUBLE_EQ(soma, 4575.00);
    const QString primeira = Compacta(p.textos[0]);
    EXPECT_TRUE(primeira.contains("4.575,00 823,50 0,00 0,00 0,00 0,00 4.575,00")) << primeira.toStdString();
    // The wrapped additional text of item 10, and the box's seven lines before the rest goes on.
    const QString todas = Compacta(p.textos.join(' '));
    EXPECT_TRUE(todas.contains("ITEM 10 LOTE 2026-10"));
    EXPECT_TRUE(todas.contains("FONTES DE CALOR"));
    EXPECT_TRUE(primeira.contains("LINHA 07 DAS INFORMACOES COMPLEMENTARES"));
    EXPECT_FALSE(primeira.contains("LINHA 08 DAS INFORMACOES COMPLEMENTARES"));
    EXPECT_TRUE(Compacta(p.textos.last()).contains("LINHA 12 DAS INFORMACOES COMPLEMENTARES"));
    GuardaImagem(p.imagens[1], "danfe-continuacao.png");
}

// The template the company chose selects the layout; the component's own template, or none, leaves it to
// the note's tpImp.
TEST_F(DanfeNFeTeste, TheTemplateOrTheNoteSelectsPortraitOrLandscape) {
    const QString retrato = emissor->Autoriza(NotaNumerada(2020, 1, {Item{nfeteste::ImpostosPadrao()}}));
    const QString paisagem = emissor->Autoriza(
        NotaNumerada(2021, 1, {Item{nfeteste::ImpostosPadrao()}}, {}, {{"tpImp_B21", "2"}}));
    struct Caso {
        const char* modelo;
        bool notaPaisagem;
        const char* tamanho;  // pdfinfo's page size
    };
    const Caso casos[] = {
        {"Templates\\Danfe\\retrato.rtm", false, "595 x 842"},
        {"Templates\\Danfe\\retrato.rtm", true, "842 x 595"},
        {"Danfe\\retrato.rtm", true, "842 x 595"},
        {"C:\\Empresa\\Modelos\\paisagem.rtm", false, "842 x 595"},
        {"C:\\Empresa\\Modelos\\retrato.rtm", true, "595 x 842"},
        {"C:\\Empresa\\Modelos\\danfe.rtm", true, "842 x 595"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString pdf = Exporta(c.notaPaisagem ? paisagem : retrato, QString("modelo-%1").arg(++n), c.modelo);
        EXPECT_TRUE(Executa("pdfinfo", {pdf}).contains(QString("Page size:       ") + c.tamanho))
            << Executa("pdfinfo", {pdf}).toStdString();
    }
}

// Printing writes the DANFE into the print output folder that stands for the printer.
TEST_F(DanfeNFeTeste, PrintingSendsTheSameDanfeToThePrinter) {
    const QString xml = emissor->Autoriza(NotaNumerada(2030, 1, {Item{nfeteste::ImpostosPadrao()}}));
    const QString antes = qEnvironmentVariable("CORVANA_PRINT_DIR");
    qputenv("CORVANA_PRINT_DIR", pasta.filePath("impressora").toUtf8());
    nfe.ImprimirDanfe("1", xml, "", "Impressora Fiscal");
    if (antes.isEmpty())
        qunsetenv("CORVANA_PRINT_DIR");
    else
        qputenv("CORVANA_PRINT_DIR", antes.toUtf8());
    const QStringList impressos = QDir(pasta.filePath("impressora")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].startsWith("DANFE_" + ChaveNFe(2030)));
    const QString texto = Compacta(Executa("pdftotext", {"-layout", pasta.filePath("impressora/" + impressos[0]), "-"}));
    EXPECT_TRUE(texto.contains(Grupos(ChaveNFe(2030))));
    EXPECT_TRUE(texto.contains("Nº 000.002.030"));
}

// A note that is not there, damaged, not authorised, denied or refused: the reason, and no PDF.
TEST_F(DanfeNFeTeste, ANoteNotAuthorisedIsRefusedWithItsReasonAndNoPdf) {
    const QString autorizada = emissor->Autoriza(NotaNumerada(2040, 1, {Item{nfeteste::ImpostosPadrao()}}));
    ASSERT_TRUE(autorizada.contains("<cStat>100</cStat>"));
    QString denegada = autorizada;
    denegada.replace("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                     "<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatario</xMotivo>");
    QString rejeitada = autorizada;
    rejeitada.replace("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                      "<cStat>539</cStat><xMotivo>Rejeicao: Duplicidade de NF-e</xMotivo>");
    QString outraChave = autorizada;
    outraChave.replace("<chNFe>" + ChaveNFe(2040) + "</chNFe>", "<chNFe>" + ChaveNFe(2041) + "</chNFe>");
    const QString semProtocolo = emissor->Assinada(NotaNumerada(2042, 1, {Item{nfeteste::ImpostosPadrao()}}));
    struct Caso {
        const char* nome;
        QString xml;
        QString motivo;
    };
    const QList<Caso> casos{
        {"vazio", "", "XML da NF-e não informado."},
        {"danificado", autorizada.left(autorizada.size() / 2), "XML da NF-e danificado"},
        {"sem nota", "<nfeProc versao=\"4.00\"><protNFe/></nfeProc>", "não contém uma NF-e"},
        {"sem protocolo", semProtocolo, "NF-e 2042 sem protocolo de autorização de uso no XML: a DANFE não é impressa."},
        {"denegada", denegada,
         "NF-e 2040 com uso denegado (302 - Uso Denegado: Irregularidade fiscal do destinatario): a DANFE não é impressa."},
        {"rejeitada", rejeitada, "NF-e 2040 não autorizada (539 - Rejeicao: Duplicidade de NF-e): a DANFE não é impressa."},
        {"protocolo de outra", outraChave, "O protocolo do XML não é da NF-e " + ChaveNFe(2040)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString pdf = pasta.filePath(QString(c.nome) + ".pdf");
        try {
            nfe.ExportarDanfe("1", c.xml, "Templates\\Danfe\\retrato.rtm", 1, pdf, false);
            ADD_FAILURE() << "exportada";
        } catch (const EspdNFe& e) {
            EXPECT_TRUE(e.Message().contains(c.motivo)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    ASSERT_FALSE(semProtocolo.contains("protNFe"));
}

}  // namespace
