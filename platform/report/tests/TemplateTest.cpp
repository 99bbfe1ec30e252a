// A report's template as text: saved and loaded back it prints the same pages; the pipelines are
// reached by name; a faulty text is refused with its line and leaves the report as it was. And the
// printer's paper forms.

#include <gtest/gtest.h>

#include <QImage>

#include "platform/report/Document.h"
#include "platform/report/Formularios.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/report/tests/Linhas.h"
#include "platform/rtl/Exceptions.h"

using namespace report;

namespace {

// Joins the texts of all pages in order. Page breaks are not kept, so a comparison of two lists
// says nothing about where the pages split.
QStringList Textos(const Document& d) {
    QStringList t;
    for (int p = 0; p < d.PageCount(); ++p) t << d.PageTexts(p);
    return t;
}

// A note with two items, as the paper-form layouts read them.
struct Nota {
    Linhas nota{{{{"NUMERO_DOCUMENTO", 11},
                  {"NOME_DEST", "COMERCIAL \"LA ESPERANZA\" S.A."},
                  {"VALOR_TOTAL", 1234.5}}}};
    Linhas itens{
        {{{"DESCRICAO", "LOMO VACUNO"}, {"QUANTIDADE", 10}}, {{"DESCRICAO", "COSTILLA"}, {"QUANTIDADE", 4}}}};
    // Holds the addresses of the two members above, so a copied Nota would still point at the rows
    // of the first one. The tests declare it before the report, which is therefore destroyed while
    // the pipelines still exist.
    std::map<QString, Pipeline*> pipelines{{"RBpp_NotaFiscal", &nota}, {"RBpp_ItemNota", &itens}};
};

// The literals join into one text with an instruction per line. An element belongs to the band
// opened before it, or to the subreport until ENDSUBREPORT, so the memo after that line is back in
// the detail band. The double backslash puts a backslash and an n in the template, which loading
// turns into a line break.
const char* const kTemplate =
    "# pre-printed form\n"
    "REPORT Name=\"FACTURA CONTADO\" Title=\"Factura\" Pipeline=\"RBpp_NotaFiscal\"\n"
    "PAGE Width=180 Height=180 Left=5 Top=5 Right=5 Bottom=5\n"
    "BAND Kind=Detail Height=150\n"
    "  LABEL Name=\"lblNro\" Left=120 Top=4 Width=20 Height=5 Caption=\"Nro.\" Bold=1\n"
    "  DBTEXT Name=\"dbNro\" Left=140 Top=4 Width=30 Height=5 Field=\"NUMERO_DOCUMENTO\"\n"
    "  DBTEXT Name=\"dbCliente\" Left=10 Top=12 Width=120 Height=5 Field=\"NOME_DEST\"\n"
    "  DBTEXT Name=\"dbTotal\" Left=140 Top=140 Width=30 Height=5 Field=\"VALOR_TOTAL\" Format=\"#,0.00\" "
    "Align=Right\n"
    "  BARCODE Name=\"bcNro\" Left=10 Top=140 Width=50 Height=8 Field=\"NUMERO_DOCUMENTO\"\n"
    "  SUBREPORT Name=\"subItens\" Pipeline=\"RBpp_ItemNota\"\n"
    "    SUBBAND Kind=Detail Height=5\n"
    "    DBTEXT Name=\"dbDesc\" Left=10 Top=0 Width=90 Height=5 Field=\"DESCRICAO\"\n"
    "    DBTEXT Name=\"dbQtd\" Left=100 Top=0 Width=20 Height=5 Field=\"QUANTIDADE\"\n"
    "    DBTEXT Name=\"dbNroItem\" Left=130 Top=0 Width=20 Height=5 Field=\"NUMERO_DOCUMENTO\" "
    "Pipeline=\"RBpp_NotaFiscal\"\n"
    "  ENDSUBREPORT\n"
    "  MEMO Name=\"mmObs\" Left=10 Top=130 Width=100 Height=5 Text=\"linea 1\\nlinea 2\"\n"
    "BAND Kind=PageFooter Height=6\n"
    "  SYSDATA Name=\"sdPag\" Left=150 Top=0 Width=25 Height=5 Kind=PageNofM\n"
    "  SHAPE Name=\"shLinha\" Left=0 Top=0 Width=170 Height=1 Kind=HorizontalLine Pen=0.5\n";

}  // namespace

TEST(Template, ALoadedTemplatePrintsItsElementsOverTheNamedPipelines) {
    Nota n;
    Report r;
    CarregaTemplate(r, QString::fromUtf8(kTemplate), n.pipelines);
    EXPECT_EQ(r.Name, QStringLiteral("FACTURA CONTADO"));
    EXPECT_EQ(r.Title, QStringLiteral("Factura"));
    const Document d = r.Generate();
    ASSERT_EQ(d.PageCount(), 1);
    EXPECT_NEAR(d.PageSize.width(), 180, 1e-9);
    EXPECT_NEAR(d.PageSize.height(), 180, 1e-9);
    const QStringList t = Textos(d);
    for (const char* e :
         {"Nro.", "11", "COMERCIAL \"LA ESPERANZA\" S.A.", "1.234,50", "LOMO VACUNO", "COSTILLA", "10", "4"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    // The item band reads the note's number through its own pipeline: once per item.
    EXPECT_EQ(t.count(QStringLiteral("11")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("linea 1\nlinea 2")));
    int barras = 0, linhas = 0;
    for (const Item& it : d.Pages[0].items) {
        // Each comparison adds 0 or 1. Filled rectangles are the bars of the bar code, and the one
        // line is the horizontal SHAPE in the footer.
        barras += it.kind == Item::Rect && it.filled;
        linhas += it.kind == Item::Line;
    }
    EXPECT_GT(barras, 5);
    EXPECT_EQ(linhas, 1);
}

TEST(Template, SavedAndLoadedBackItPrintsTheSamePages) {
    Nota n;
    Report original;
    CarregaTemplate(original, QString::fromUtf8(kTemplate), n.pipelines);
    // Italic and the picture below are set in code because kTemplate has neither, so they reach
    // the copy only if saving writes them.
    original.Detail.Find(QStringLiteral("lblNro"))->Font.setItalic(true);
    auto* logo = original.Detail.Add<Image>(QStringLiteral("imgLogo"), 0.0, 0.0, 20.0, 10.0);
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    logo->Picture = img;
    const QString texto = SalvaTemplate(original);
    Report copia;
    CarregaTemplate(copia, texto, n.pipelines);
    // Comparing the saved texts also covers what the printed texts can't show, such as positions,
    // fonts and the picture.
    EXPECT_EQ(SalvaTemplate(copia), texto);
    // Both reports read the same two pipelines one after the other, so each generation has to
    // start again from the first row.
    EXPECT_EQ(Textos(copia.Generate()), Textos(original.Generate()));
    auto* lbl = copia.Detail.Find(QStringLiteral("lblNro"));
    ASSERT_NE(lbl, nullptr);
    EXPECT_TRUE(lbl->Font.italic());
    EXPECT_TRUE(lbl->Font.bold());
    auto* imagem = dynamic_cast<Image*>(copia.Detail.Find(QStringLiteral("imgLogo")));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->Picture.pixelColor(1, 1), QColor(Qt::red));
}

// The bar code's kind and QR level are kept; the default kind (Code 128) and level (M) are not written.
TEST(Template, TheBarCodesKindAndLevelGoBackAsTheyWere) {
    // Written exactly as saving puts it, with the same attributes, order and line ends, because
    // the end of the test compares the whole text.
    const QString texto = QStringLiteral(
        "REPORT Name=\"Boleto\" Title=\"\"\n"
        "PAGE Width=210 Height=297 Orientation=Portrait Left=10 Top=10 Right=10 Bottom=10\n"
        "BAND Kind=Detail Height=60\n"
        "BARCODE Name=\"bcChave\" Left=0 Top=0 Width=100 Height=10 Size=9 Text=\"12\"\n"
        "BARCODE Name=\"bcBoleto\" Left=0 Top=12 Width=103 Height=13 Size=9 Kind=Int2of5 Text=\"34\"\n"
        "BARCODE Name=\"bcQr\" Left=0 Top=30 Width=25 Height=25 Size=9 Kind=QRCode Level=H Text=\"a|b\"\n");
    Report r;
    CarregaTemplate(r, texto, {});
    auto kind = [&r](const char* nome) {
        // Gives null both when no element has the name and when it is of another type; the ASSERT
        // below checks this before the pointers are used.
        return dynamic_cast<BarCode*>(r.Detail.Find(QString::fromLatin1(nome)));
    };
    ASSERT_TRUE(kind("bcChave") && kind("bcBoleto") && kind("bcQr"));
    EXPECT_EQ(kind("bcChave")->Kind, TBarCodeKind::Code128);
    EXPECT_EQ(kind("bcBoleto")->Kind, TBarCodeKind::Int2of5);
    EXPECT_EQ(kind("bcQr")->Kind, TBarCodeKind::QRCode);
    EXPECT_EQ(kind("bcQr")->QRLevel, TQRLevel::H);
    // No level is given for this bar code, so it must hold the default M; that default is then
    // left out again on saving.
    EXPECT_EQ(kind("bcBoleto")->QRLevel, TQRLevel::M);
    EXPECT_EQ(SalvaTemplate(r), texto);
}

// A faulty text names its line, and the report keeps what it had.
TEST(Template, AFaultyTextIsRefusedAndLeavesTheReportAsItWas) {
    // A faulty template and a part of the message it must raise. Most messages start with the
    // line, counted from 1; the unclosed SUBREPORT is found at the end of the text and names none.
    struct Caso {
        const char* texto;
        const char* erro;
    } casos[] = {
        {"REPORT Name=\"X\"\nBAND Kind=Detail Height=5\nSCRIPT Code=\"x\"\n",
         "linha 3: instrução desconhecida: SCRIPT"},
        {"BAND Kind=Detail Height=5\nDBTEXT Name=\"a\" Field=\"X\" Pipeline=\"RBpp_Outro\"\n",
         "linha 2: pipeline desconhecido: RBpp_Outro"},
        {"BAND Kind=Detail Height=5\nLABEL Name=\"a\" OnPrint=\"x\"\n",
         "linha 2: atributo desconhecido: ONPRINT"},
        {"LABEL Name=\"a\" Caption=\"x\"\n", "linha 1: elemento fora de uma banda: LABEL"},
        {"BAND Kind=Detail Height=5\nLABEL Name=\"a\" Caption=\"sem fim\n",
         "linha 2: texto sem aspas de fechamento"},
        {"BAND Kind=Detail Height=abc\n", "linha 1: número inválido em HEIGHT: abc"},
        {"REPORT Name=\"A\"\nREPORT Name=\"B\"\n", "linha 2: REPORT repetido"},
        {"BAND Kind=Detail Height=5\nBARCODE Name=\"b\" Kind=EAN13 Text=\"1\"\n",
         "linha 2: valor inválido em KIND: EAN13"},
        {"BAND Kind=Detail Height=5\nSUBREPORT Name=\"s\" Pipeline=\"RBpp_ItemNota\"\n",
         "SUBREPORT sem ENDSUBREPORT"},
    };
    for (const Caso& c : casos) {
        // Fresh pipelines and a fresh report for each case, so that one case can't hide what
        // another has changed.
        Nota n;
        Report r(QStringLiteral("ANTES"));
        r.Detail.Height = 7;
        r.Detail.Add<Label>(QStringLiteral("lblAntes"), QStringLiteral("antes"), 0.0, 0.0, 10.0, 5.0);
        try {
            CarregaTemplate(r, QString::fromUtf8(c.texto), n.pipelines);
            // Reached only if loading accepted the faulty text.
            ADD_FAILURE() << c.texto;
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.erro))) << e.what();
        }
        EXPECT_EQ(r.Name, QStringLiteral("ANTES"));
        EXPECT_EQ(r.Detail.Height, 7);
        EXPECT_NE(r.Detail.Find(QStringLiteral("lblAntes")), nullptr);
    }
}

TEST(Formularios, ACustomFormReplacesOneOfTheSameNameAndBecomesTheJobsPaper) {
    // The forms and the selection are kept outside any report, so the test starts from the initial
    // list and restores it at the end.
    RestauraFormularios();
    const size_t iniciais = Formularios().size();
    EXPECT_FALSE(ExcluiFormulario(QStringLiteral("Custom")));
    AdicionaFormulario({QStringLiteral("Custom"), 100000, 50000});
    // Adding a name that is already there fails, so replacing a form means deleting it first.
    EXPECT_THROW(AdicionaFormulario({QStringLiteral("Custom"), 100000, 50000}), rtl::Exception);
    EXPECT_TRUE(ExcluiFormulario(QStringLiteral("Custom")));
    AdicionaFormulario({QStringLiteral("Custom"), 180000, 180000});
    EXPECT_EQ(Formularios().size(), iniciais + 1);
    // Forms are numbered from 1 and the new one is last, so its number is the initial count plus
    // one.
    SelecionaFormulario(QStringLiteral("Custom"), int(iniciais) + 1);
    Report r;
    AplicaFormularioSelecionado(r);
    // Form sizes are in thousandths of a millimetre and the page's in millimetres: 180000 becomes
    // 180.
    EXPECT_EQ(r.Page.PaperWidth, 180);
    EXPECT_EQ(r.Page.PaperHeight, 180);
    EXPECT_EQ(NumeroPapelSelecionado(), int(iniciais) + 1);
    // Deleting the selected form leaves no paper selected.
    ExcluiFormulario(QStringLiteral("Custom"));
    EXPECT_FALSE(FormularioSelecionado().has_value());
    RestauraFormularios();
}
