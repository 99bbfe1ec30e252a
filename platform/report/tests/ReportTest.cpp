/*
 * Builds small reports in memory and checks what they lay out and what they write. The layout
 * tests call Generate and compare the texts and millimetre positions of the resulting Document;
 * the output tests go through Print, the preview window or an export and read the PDF back with
 * external tools. Rows come from Linhas or a fake dataset, and the band callbacks share local
 * counters with computed texts, so the order in which bands print is part of what is tested. The
 * output folder, preview presenter, print dialog and error handler are set through free functions
 * and outlive a report, so the tests that set them also put them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <map>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/tests/Linhas.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

using namespace report;

namespace {

// The number is padded to three digits so that a search for one name can't match inside another:
// unpadded, "CLIENTE 1" would also be found in "CLIENTE 10". Row 1 has the value 1000.5 and row
// 100 has 100050.
std::vector<QVariantMap> Clientes(int n) {
    std::vector<QVariantMap> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back(
            {{"NOME", QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0'))}, {"VALOR", 1000.5 * i}});
    return rows;
}

// Needs pdftotext on the path. With no output the split gives one empty string, which is dropped
// below, so the caller gets an empty list and its page checks fail.
QStringList PaginasDoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // pdftotext ends each page with a form feed, so two pages split into three parts with a blank
    // last one. Just that one part is removed; a blank page in the middle still counts.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

// A listing as the list screens build it: header with title, column header, detail, summary, footer.
class Listagem : public ::testing::Test {
  protected:
    void SetUp() override {
        r.Title = "Clientes";
        // A fixed print time lets the footer be compared as exact text, "05/03/2026 14:30:00".
        r.PrintDateTime = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0));
        r.PageHeader.Height = 12;
        auto* titulo =
            r.PageHeader.Add<Label>("QRLabel1", QString::fromUtf8("Relação de Clientes"), 0, 0, 190, 8);
        titulo->Alignment = TAlignment::Right;
        titulo->Font.setPointSize(14);
        r.ColumnHeader.Height = 6;
        r.ColumnHeader.Add<Label>("LNome", "Nome", 0, 0, 100, 5)->Font.setBold(true);
        r.ColumnHeader.Add<Label>("LValor", "Valor", 120, 0, 40, 5)->Alignment = TAlignment::Right;
        r.Detail.Height = 6;
        r.Detail.Add<DBText>("DBNome", "NOME", 0, 0, 100, 5);
        auto* valor = r.Detail.Add<DBText>("DBValor", "VALOR", 120, 0, 40, 5);
        valor->DisplayFormat = "#,##0.00";
        valor->Alignment = TAlignment::Right;
        // Counts the rows as they print. The counter isn't set back between generations, so the
        // total is right for the first generation of a fixture; googletest makes a new fixture for
        // each test.
        r.Detail.AfterPrint = [this](Band&) { ++impressos; };
        r.Summary.Height = 8;
        // The text is computed when the summary prints, after the last detail row, and so sees the
        // final count. A fixed string here would be built while the counter is still 0.
        r.Summary.Add<CalcText>(
            "Total", [this] { return QStringLiteral("Total de clientes: %1").arg(impressos); }, 0, 1, 100, 5);
        r.PageFooter.Height = 8;
        r.PageFooter.Add<Label>("QRLabel4", "VELDA - Sistemas Corporativos", 0, 2, 80, 5);
        auto* emissao = r.PageFooter.Add<SysData>("QRSysData1", 100, 2, 40, 5);
        emissao->Kind = TSysDataKind::DateTime;
        emissao->Text = QString::fromUtf8("Emissão: ");
        r.PageFooter.Add<SysData>("QRSysData2", 150, 2, 40, 5)->Kind = TSysDataKind::PageNofM;
    }

    Report r;
    int impressos = 0;
};

TEST_F(Listagem, PdfTextHasHeadersOnEveryPageAndTheSummary) {
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(100)));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("clientes.pdf");
    r.DeviceType = TDeviceType::PDFFile;
    r.TextFileName = pdf;
    r.Print();

    const QStringList paginas = PaginasDoPdf(pdf);
    ASSERT_GE(paginas.size(), 3);
    EXPECT_EQ(r.PageCount(), paginas.size());
    // Number of the next row expected. Each page moves it past the rows found there, so a missing
    // row stops it for good: if row 40 were lost it would stay at 40 and miss the final 101.
    int linhaSeguinte = 1;
    for (int i = 0; i < paginas.size(); ++i) {
        const QString& p = paginas[i];
        SCOPED_TRACE(p.toStdString());
        EXPECT_TRUE(p.contains(QString::fromUtf8("Relação de Clientes")));
        EXPECT_TRUE(p.contains("Nome"));
        EXPECT_TRUE(p.contains(QString::fromUtf8("Página %1 de %2").arg(i + 1).arg(paginas.size())));
        EXPECT_TRUE(p.contains(QString::fromUtf8("Emissão: 05/03/2026 14:30:00")));
        // Detail rows continue where the previous page stopped, none lost or repeated.
        while (p.contains(QStringLiteral("CLIENTE %1").arg(linhaSeguinte, 3, 10, QLatin1Char('0'))))
            ++linhaSeguinte;
        // The summary belongs to the last page and to no other, so the two sides must agree on
        // each page.
        EXPECT_EQ(p.contains("Total de clientes"), i == paginas.size() - 1);
    }
    EXPECT_EQ(linhaSeguinte, 101);
    EXPECT_TRUE(paginas.last().contains("Total de clientes: 100"));
    // Row 100 holds 1000.5 × 100 = 100050, which the mask prints with a point for thousands and a
    // comma for decimals.
    EXPECT_TRUE(paginas.last().contains("100.050,00"));
}

TEST_F(Listagem, FooterSitsAtTheBottomMarginAndBandsNeverCrossIt) {
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(60)));
    const Document doc = r.Generate();
    ASSERT_GE(doc.PageCount(), 2);
    // Top of the footer band in millimetres: 297 of A4 height less the 10 bottom margin and the 8
    // footer height, which is 279.
    const double rodape = 297 - 10 - 8;
    for (const Page& p : doc.Pages) {
        for (const Item& it : p.items) {
            // An item starting at or below 279 must belong to the footer, whose elements all have
            // a top of 2 and so stand at 281. Anything above must end by 279. The 1e-6 allows for
            // floating-point rounding.
            if (it.rect.top() >= rodape - 1e-6)
                EXPECT_DOUBLE_EQ(it.rect.top(), rodape + 2) << it.text.toStdString();
            else
                EXPECT_LE(it.rect.bottom(), rodape + 1e-6) << it.text.toStdString();
        }
    }
    EXPECT_EQ(doc.PageTexts(0).first(), QString::fromUtf8("Relação de Clientes"));
}

// With no rows Linhas::First sets Eof at once, so the detail's AfterPrint doesn't run and the
// total stays 0.
TEST_F(Listagem, EmptyDataStillPrintsHeadersAndSummaryOnOnePage) {
    r.SetDataPipeline(std::make_unique<Linhas>(std::vector<QVariantMap>{}));
    const Document doc = r.Generate();
    ASSERT_EQ(doc.PageCount(), 1);
    const QStringList t = doc.PageTexts(0);
    EXPECT_TRUE(t.contains("Total de clientes: 0"));
    // The search is case sensitive, so "Relação de Clientes" and "Total de clientes" don't match;
    // a detail row would.
    EXPECT_FALSE(t.join("|").contains("CLIENTE"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Página 1 de 1")));
}

TEST_F(Listagem, PrinterWritesAPdfIntoTheOutputDirectory) {
    QTemporaryDir dir;
    // With an output folder set, a report sent to the printer becomes a PDF there, named after the
    // title and a four-digit number.
    textprint::DefinePastaSaida(dir.path());
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(3)));
    r.DeviceType = TDeviceType::Printer;
    r.Print();
    // Put back before the assertions, because a failing ASSERT_TRUE returns from the test and
    // would leave the folder set for the tests that follow.
    textprint::DefinePastaSaida(QString());
    ASSERT_TRUE(QFile::exists(dir.filePath("Clientes-0001.pdf")));
    EXPECT_TRUE(PaginasDoPdf(dir.filePath("Clientes-0001.pdf")).join("").contains("CLIENTE 003"));
}

TEST_F(Listagem, PreviewNavigatesZoomsAndExports) {
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(100)));
    QTemporaryDir dir;
    int mostrado = 0;
    // The presenter runs inside Print and takes the place of a user at the window. An ASSERT in it
    // leaves just the lambda, so the count checked after Print is what proves that it ran.
    DefinePreviewPresenter([&](Report&, PreviewWindow& janela) {
        ++mostrado;
        ReportViewer* v = janela.Viewer();
        ASSERT_GE(v->PageCount(), 3);
        EXPECT_EQ(v->CurrentPage(), 1);
        QStringList status;
        QObject::connect(v, &ReportViewer::StatusChanged, [&](const QString& s) { status << s; });
        janela.findChild<QToolButton*>("B_Proxima")->click();
        EXPECT_EQ(v->CurrentPage(), 2);
        janela.findChild<QToolButton*>("B_Ultima")->click();
        EXPECT_EQ(v->CurrentPage(), v->PageCount());
        v->NextPage();  // stays on the last page
        EXPECT_EQ(v->CurrentPage(), v->PageCount());
        // Both %1 markers take the same value, so on the last of three pages the status must read
        // "Página 3 de 3".
        EXPECT_EQ(status.last(), QString::fromUtf8("Página %1 de %1").arg(v->PageCount()));
        v->SetZoom(TZoomMode::Percentage, 50);
        const QImage metade = v->CurrentImage();
        v->SetZoom(TZoomMode::Percentage, 100);
        // Doubling the zoom doubles the width in pixels; the tolerance covers rounding to whole
        // pixels.
        EXPECT_NEAR(double(v->CurrentImage().width()) / metade.width(), 2.0, 0.02);
        // Answers the file name question in place of a dialog, so the export button can be clicked
        // without anyone present.
        janela.AskPdfFileName = [&] { return dir.filePath("exportado.pdf"); };
        janela.findChild<QToolButton*>("B_Exportar")->click();
    });
    r.DeviceType = TDeviceType::Screen;
    r.Print();
    // The presenter captures locals of this test by reference and must be removed before they go
    // out of scope.
    DefinePreviewPresenter(nullptr);
    EXPECT_EQ(mostrado, 1);
    EXPECT_TRUE(PaginasDoPdf(dir.filePath("exportado.pdf")).join("").contains("CLIENTE 100"));
}

TEST(ReportGroups, HeadersOpenAndFootersCloseEachGroupWithItsLastRecord) {
    Report r;
    // The rows are already ordered by UF, since a group closes when the value changes from one row
    // to the next.
    std::vector<QVariantMap> rows = {{{"UF", "PR"}, {"CIDADE", "Curitiba"}},
                                     {{"UF", "PR"}, {"CIDADE", "Londrina"}},
                                     {{"UF", "SC"}, {"CIDADE", "Joinville"}},
                                     {{"UF", "SP"}, {"CIDADE", "Santos"}},
                                     {{"UF", "SP"}, {"CIDADE", "Campinas"}}};
    r.SetDataPipeline(std::make_unique<Linhas>(rows));
    Group& g = r.AddGroup("UF", "UF");
    g.Header->Height = 5;
    g.Header->Add<DBText>("UF", "UF", 0, 0, 20, 5);
    g.Footer->Height = 5;
    auto* ultima = g.Footer->Add<DBText>("Ultima", "CIDADE", 0, 0, 50, 5);
    ultima->Color = Qt::gray;
    int n = 0;
    auto* conta = g.Footer->Add<CalcText>(
        "Conta", [&] { return QStringLiteral("%1 cidade(s)").arg(n); }, 60, 0, 30, 5);
    (void)conta;
    // The count goes back to 0 after the footer has printed, because the footer's computed text
    // reads it while printing. For PR it reaches 2, prints "2 cidade(s)" and starts again at 0 for
    // SC.
    g.Footer->AfterPrint = [&](Band&) { n = 0; };
    r.Detail.Height = 5;
    r.Detail.Add<DBText>("Cidade", "CIDADE", 10, 0, 50, 5);
    r.Detail.AfterPrint = [&](Band&) { ++n; };
    const Document doc = r.Generate();
    ASSERT_EQ(doc.PageCount(), 1);
    // The city in each footer is the group's last one, such as Londrina for PR, although the
    // change of group shows only once the cursor has reached Joinville.
    EXPECT_EQ(doc.PageTexts(0), QStringList({"PR", "Curitiba", "Londrina", "Londrina", "2 cidade(s)", "SC",
                                             "Joinville", "Joinville", "1 cidade(s)", "SP", "Santos",
                                             "Campinas", "Campinas", "2 cidade(s)"}));
}

TEST(ReportBands, MemoStretchesItsBandAndPushesTheNextOneDown) {
    Report r;
    r.Detail.Height = 6;
    auto* memo = r.Detail.Add<Memo>("Obs", 0, 0, 40, 5);
    memo->Lines << QString("palavra ").repeated(60);
    r.Summary.Height = 6;
    r.Summary.Add<Label>("Fim", "FIM", 0, 0, 20, 5);
    const Document doc = r.Generate();
    const auto& itens = doc.Pages[0].items;
    // The memo stays a single item however many lines it wraps to, so two items are the memo and
    // the label.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_GT(itens[0].rect.height(), 20);  // 480 characters in 40 mm take many lines
    EXPECT_GE(itens[1].rect.top(), itens[0].rect.bottom() - 1e-6);

    memo->Stretch = false;
    const Document fixo = r.Generate();
    // Without stretching the band keeps its 6 mm, so the summary starts at 16: the top margin of
    // 10 plus 6.
    EXPECT_DOUBLE_EQ(fixo.Pages[0].items[1].rect.top(), 10 + 6);
}

TEST(ReportBands, BeforePrintDecidesWhatPrints) {
    Report r;
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(4)));
    r.Detail.Height = 5;
    auto* nome = r.Detail.Add<DBText>("Nome", "NOME", 0, 0, 50, 5);
    auto* marca = r.Detail.Add<Label>("Marca", "*", 60, 0, 5, 5);
    int linha = 0;
    // Both flags are assigned on each row, not just cleared, because a value set for one row would
    // otherwise remain for the next: after row 2 the band would stay hidden. A hidden row still
    // moves the cursor on, so row 4 follows row 3.
    r.Detail.BeforePrint = [&](Band& b) {
        ++linha;
        b.Visible = linha != 2;       // second row skipped
        marca->Visible = linha == 3;  // mark on the third
    };
    (void)nome;
    const Document doc = r.Generate();
    EXPECT_EQ(doc.PageTexts(0), QStringList({"CLIENTE 001", "CLIENTE 003", "*", "CLIENTE 004"}));
}

TEST(ReportBands, WithoutPipelineTheDetailPrintsOnce) {
    Report r;
    r.Detail.Height = 10;
    r.Detail.Add<Label>("Recibo", "R E C I B O", 0, 0, 50, 5);
    const Document doc = r.Generate();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.PageTexts(0), QStringList({"R E C I B O"}));
}

TEST(ReportBands, PageHeaderCanSkipTheFirstPageAndTitlePrintsOnceUnderIt) {
    Report r;
    r.Page.TopMargin = 10;
    r.PageHeader.Height = 10;
    r.PageHeader.PrintOnFirstPage = false;
    r.PageHeader.Add<Label>("Cab", "CABECALHO", 0, 0, 50, 5);
    r.TitleBand.Height = 20;
    r.TitleBand.Add<Label>("Tit", "TITULO", 0, 0, 50, 5);
    // Sixty rows of 6 mm take 360 mm, more than the 277 mm between the margins, so there has to be
    // a second page on which the header appears.
    r.SetDataPipeline(std::make_unique<Linhas>(Clientes(60)));
    r.Detail.Height = 6;
    r.Detail.Add<DBText>("Nome", "NOME", 0, 0, 50, 5);
    const Document doc = r.Generate();
    ASSERT_GE(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageTexts(0).first(), "TITULO");
    EXPECT_EQ(doc.PageTexts(1).first(), "CABECALHO");
    EXPECT_FALSE(doc.PageTexts(1).contains("TITULO"));
    // The title starts right at the top margin: the skipped header leaves no 10 mm gap above it.
    EXPECT_EQ(doc.Pages[0].items[0].rect.top(), 10);
}

TEST(ReportBands, SummaryOnANewPageWhenAsked) {
    Report r;
    r.Detail.Height = 5;
    r.Detail.Add<Label>("D", "DETALHE", 0, 0, 50, 5);
    r.Summary.Height = 5;
    // Detail and summary take 10 mm together and would share a page; this setting alone causes the
    // second one.
    r.Summary.NewPage = true;
    r.Summary.Add<Label>("S", "RESUMO", 0, 0, 50, 5);
    const Document doc = r.Generate();
    ASSERT_EQ(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageTexts(1), QStringList({"RESUMO"}));
}

TEST(ReportPage, LandscapeTurnsThePaperAndWidensTheBands) {
    Report r;
    // Paper width less both side margins of 10: 210 - 20 = 190 upright and 297 - 20 = 277 turned.
    EXPECT_DOUBLE_EQ(r.Page.BandWidth(), 190);
    r.Page.Orientation = TOrientation::Landscape;
    EXPECT_DOUBLE_EQ(r.Page.BandWidth(), 277);
    r.Detail.Height = 5;
    r.Detail.Add<Label>("L", "LARGO", 250, 0, 20, 5);
    const Document doc = r.Generate();
    EXPECT_EQ(doc.PageSize, QSizeF(297, 210));
    // Item positions count from the paper's edge and element positions from the band's, so 250
    // plus the left margin of 10 gives 260.
    EXPECT_DOUBLE_EQ(doc.Pages[0].items[0].rect.left(), 260);
    QTemporaryDir dir;
    doc.WritePdf(dir.filePath("l.pdf"));
    QProcess info;
    info.start("pdfinfo", {dir.filePath("l.pdf")});
    info.waitForFinished(20000);
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo reports points, 1/72 inch: 297 mm is 841.89 and 210 mm is 595.28. Both the rounded
    // and the fractional page size are accepted.
    EXPECT_TRUE(saida.contains("842 x 595") || saida.contains("841.89 x 595.2")) << saida.toStdString();
}

TEST(ReportElements, FindAndRemoveByName) {
    Band b(TBandKind::Detail);
    b.Add<Label>("QRLabel5", "Emissão:", 0, 0, 10, 5);
    b.Add<Label>("QRLabel6", "Página:", 0, 0, 10, 5);
    // Names are found whatever their case; the element was added as "QRLabel5".
    ASSERT_NE(b.Find("qrlabel5"), nullptr);
    b.Remove(b.Find("QRLabel5"));
    EXPECT_EQ(b.Find("QRLabel5"), nullptr);
    EXPECT_EQ(b.Elements().size(), 1u);
}

struct CasoFormato {
    QVariant valor;
    QString formato;
    QString esperado;
};

TEST(ReportElements, DataTextAppliesItsDisplayFormat) {
    // A null value prints blank and not "0,00", text passes through a numeric mask unchanged, and
    // an empty mask gives the plain value.
    const CasoFormato casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {0.0, "#,##0.00", "0,00"},
        {QVariant(), "#,##0.00", ""},
        {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), "dd/mm/yyyy", "02/01/2026"},
        {QString("texto"), "#,##0.00", "texto"},
        {42, "", "42"},
    };
    for (const auto& c : casos) {
        Report r;
        r.SetDataPipeline(std::make_unique<Linhas>(std::vector<QVariantMap>{{{"V", c.valor}}}));
        r.Detail.Height = 5;
        r.Detail.Add<DBText>("V", "V", 0, 0, 50, 5)->DisplayFormat = c.formato;
        // value(0) gives an empty string when the page has no text at all, so the null case holds
        // whether or not a blank text becomes an item.
        EXPECT_EQ(r.Generate().PageTexts(0).value(0), c.esperado) << c.formato.toStdString();
    }
}

// The adapter takes any dataset with the classic cursor calls; FieldByName may give a pointer.
struct CampoFalso {
    QVariant v;
    QVariant Value() const { return v; }
    // The angle brackets make display text differ from the raw value, so the expected "<1>" shows
    // which of the two the adapter handed to the report.
    QString DisplayText() const { return QStringLiteral("<%1>").arg(v.toString()); }
};
struct DatasetFalso {
    std::vector<CampoFalso> linhas;
    int i = 0;
    bool eof = false;
    void First() {
        i = 0;
        eof = linhas.empty();
    }
    // On the last row the index stays and only eof changes, so the last record can still be read
    // after the walk ends.
    void Next() {
        if (i + 1 < int(linhas.size()))
            ++i;
        else
            eof = true;
    }
    void Prior() {
        if (i > 0) --i;
    }
    bool Eof() const { return eof; }
    // Ignores the name, as a row has a single field. There must be at least one row, and the
    // pointer holds as long as the vector isn't changed.
    CampoFalso* FieldByName(const QString&) { return &linhas[size_t(i)]; }
};

TEST(ReportPipeline, DatasetAdapterWalksTheDataset) {
    DatasetFalso ds{{{1}, {2}, {3}}};
    Report r;
    r.SetDataPipeline(PipelineDe(ds));
    r.Detail.Height = 5;
    r.Detail.Add<DBText>("X", "X", 0, 0, 20, 5);
    EXPECT_EQ(r.Generate().PageTexts(0), QStringList({"<1>", "<2>", "<3>"}));
}

TEST(ReportBands, SubReportListsTheItemsOfEachRecord) {
    Report r;
    r.SetDataPipeline(std::make_unique<Linhas>(
        std::vector<QVariantMap>{{{"PEDIDO", 10}}, {{"PEDIDO", 11}}, {{"PEDIDO", 12}}}));
    const std::map<int, std::vector<QVariantMap>> itens = {
        {10, {{{"PRODUTO", "Picanha"}}, {{"PRODUTO", "Alcatra"}}}},
        {11, {}},
        {12, {{{"PRODUTO", "Costela"}}}}};
    r.Detail.Height = 5;
    r.Detail.Add<DBText>("Pedido", "PEDIDO", 0, 0, 20, 5);
    SubReport& sub = r.Detail.AddSubReport("Itens");
    sub.Header.Height = 5;
    sub.Header.Add<Label>("Cab", "Itens:", 5, 0, 20, 5);
    sub.Detail.Height = 5;
    sub.Detail.Add<DBText>("Produto", "PRODUTO", 10, 0, 40, 5);
    // The band's BeforePrint reopens the items for the current record, as the screens do.
    r.Detail.BeforePrint = [&](Band&) {
        // This has to happen before the band prints, because the subreport prints as part of it.
        // Linhas gets its own copy of the rows, and at() throws for an order that isn't in the
        // map.
        sub.SetDataPipeline(std::make_unique<Linhas>(itens.at(r.DataPipeline()->Value("PEDIDO").toInt())));
    };
    r.Summary.Height = 5;
    r.Summary.Add<DBText>("Ultimo", "PEDIDO", 0, 0, 20, 5);  // back on the main pipeline
    const Document doc = r.Generate();
    // Order 11 has no items but still prints the "Itens:" header. The closing 12 comes from the
    // summary, which reads the last order after the subreport has finished.
    EXPECT_EQ(doc.PageTexts(0), QStringList({"10", "Itens:", "Picanha", "Alcatra", "11", "Itens:", "12",
                                             "Itens:", "Costela", "12"}));
}

TEST(ReportBands, SubReportBreaksPagesBetweenItsRows) {
    Report r;
    r.Detail.Height = 5;
    r.Detail.Add<Label>("Doc", "DOCUMENTO", 0, 0, 40, 5);
    SubReport& sub = r.Detail.AddSubReport("Itens");
    // Eighty rows of 5 mm need 400 mm, so a single detail band has to continue on a second page.
    sub.SetDataPipeline(std::make_unique<Linhas>(Clientes(80)));
    sub.Detail.Height = 5;
    sub.Detail.Add<DBText>("Nome", "NOME", 0, 0, 40, 5);
    const Document doc = r.Generate();
    ASSERT_GE(doc.PageCount(), 2);
    EXPECT_EQ(doc.PageTexts(1).last(), "CLIENTE 080");
    int total = 0;
    for (int i = 0; i < doc.PageCount(); ++i) total += int(doc.PageTexts(i).size());
    // One "DOCUMENTO" plus 80 rows: no row is lost or printed twice at the break, and the band's
    // own label isn't repeated.
    EXPECT_EQ(total, 81);
}

TEST(ReportOutput, CancelledPrintDialogPrintsNothingAndMissingPrinterFails) {
    // A folder set here would turn the print job into a file, and the test is about the dialog and
    // the printer.
    textprint::DefinePastaSaida(QString());
    Report r;
    r.Detail.Height = 5;
    r.DeviceType = TDeviceType::Printer;
    int geracoes = 0;
    // Counts generations, to show that a cancelled dialog stops the job before any page is laid
    // out.
    r.BeforePrint = [&](Report&) { ++geracoes; };
    DefinePrintDialog([](Report&, QString&) { return false; });
    EXPECT_NO_THROW(r.Print());
    EXPECT_EQ(geracoes, 0);
    DefinePrintDialog([](Report&, QString& impressora) {
        impressora = "IMPRESSORA_QUE_NAO_EXISTE";
        return true;
    });
    EXPECT_THROW(r.Print(), rtl::Exception);
    DefinePrintDialog(nullptr);
}

TEST(ReportOutput, FailedExportFromThePreviewReachesTheErrorHandler) {
    Report r;
    r.Detail.Height = 5;
    QStringList erros;
    // A failure in a button's click has no caller to throw to, so it is expected here. The handler
    // captures a local list and is removed before the assertions, which may leave the test early.
    textprint::DefineTratadorErro([&](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    PreviewWindow janela(r);
    janela.AskPdfFileName = [] { return QStringLiteral("/nonexistent-dir/x.pdf"); };
    janela.findChild<QToolButton*>("B_Exportar")->click();
    textprint::DefineTratadorErro(nullptr);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("/nonexistent-dir/x.pdf"));
}

TEST(ReportOutput, PdfFileWithoutNameAndUnwritablePathFail) {
    Report r;
    r.DeviceType = TDeviceType::PDFFile;
    // No file name has been given, so Print has nowhere to write and must throw.
    EXPECT_THROW(r.Print(), rtl::Exception);
    EXPECT_THROW(r.ExportToPdf("/nonexistent-dir/x.pdf"), rtl::Exception);
}

}  // namespace
