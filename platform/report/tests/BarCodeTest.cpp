// The bar code element: Code 128, interleaved 2 of 5 and QR codes drawn as rectangles across the
// element's box, from code and from a template, and read back from the PDF by a bar code reader.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/report/tests/Leitura.h"
#include "platform/rtl/Exceptions.h"

using namespace report;

namespace {

// An NF-e access key and a bank slip's bar code, 44 digits each.
const char* const kChave = "35260312345678000195550010000012341000012345";
const char* const kBoleto = "34191790010104351004791020150008291070026000";
// A consumer note's QR code text: the consultation address with its "|"-separated parameters.
const char* const kQRCode =
    "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35260312345678000195650010000001231000001236"
    "|2|2|1|3A4B5C6D7E8F90A1B2C3D4E5F6A7B8C9D0E1F2A3";

std::vector<QRectF> Barras(const Document& d) {
    std::vector<QRectF> barras;
    for (const Item& it : d.Pages[0].items)
        if (it.kind == Item::Rect && it.filled) barras.push_back(it.rect);
    return barras;
}

Document Gera(TBarCodeKind kind, const char* texto, double width, double height) {
    Report r;
    r.Detail.Height = 40;
    auto* b = r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"));
    b->Kind = kind;
    b->Text = QString::fromUtf8(texto);
    b->SetBounds(20, 5, width, height);
    return r.Generate();
}

}  // namespace

// The bars of "12345678" (start C, four digit pairs, check character: three bars each; the stop four) fill
// the box from its left to its right edge, black and without outline.
TEST(BarCodeElement, DrawsItsBarsAcrossTheBox) {
    Report r;
    r.Detail.Height = 20;
    auto* b = r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"));
    b->Text = QStringLiteral("12345678");
    b->SetBounds(20, 5, 77, 10);
    const Document d = r.Generate();
    ASSERT_EQ(d.PageCount(), 1);
    const std::vector<QRectF> barras = Barras(d);
    ASSERT_EQ(barras.size(), 7u * 3 + 1);
    const double inicio = r.Page.LeftMargin + 20;
    EXPECT_NEAR(barras.front().left(), inicio, 1e-6);
    // 7 symbols: 6 x 11 modules + 13 for the stop = 79 modules; the stop ends with a bar.
    EXPECT_NEAR(barras.back().right(), inicio + 77, 1e-6);
    EXPECT_NEAR(barras.front().height(), 10, 1e-6);
    // Start C is 2-1-1-2-3-2: its first bar is two modules wide.
    EXPECT_NEAR(barras.front().width(), 2 * 77.0 / 79, 1e-6);
}

// The sizes each kind draws, worked out from the symbologies' rules.
TEST(BarCodeElement, EachKindDrawsItsModulesInTheBox) {
    const double x0 = 10 + 20, y0 = 10 + 5;  // margins plus the element's place
    {
        // 44 digits in code set C: start, 22 pairs, check, stop = 24 x 11 + 13 = 277 modules, 24 x 3 + 4
        // bars.
        const std::vector<QRectF> b = Barras(Gera(TBarCodeKind::Code128, kChave, 100, 12));
        ASSERT_EQ(b.size(), 76u);
        EXPECT_NEAR(b.front().width(), 2 * 100.0 / 277, 1e-6);
        EXPECT_NEAR(b.back().right(), x0 + 100, 1e-6);
    }
    {
        // Start 1-1-1-1, 22 pairs of 3 narrow and 2 wide (3 modules) bars and spaces each (18 modules, five
        // bars), stop 3-1-1: 4 + 396 + 5 = 405 modules, 2 + 110 + 2 bars.
        const std::vector<QRectF> b = Barras(Gera(TBarCodeKind::Int2of5, kBoleto, 103, 13));
        ASSERT_EQ(b.size(), 114u);
        const double modulo = 103.0 / 405;
        EXPECT_NEAR(b.front().left(), x0, 1e-6);
        EXPECT_NEAR(b.front().width(), modulo, 1e-6);
        // "34": the bars are the 3 (wide, wide, narrow, narrow, narrow), the spaces the 4; its first bar
        // is wide, after the start's two narrow bars and two narrow spaces.
        EXPECT_NEAR(b[2].left(), x0 + 4 * modulo, 1e-6);
        EXPECT_NEAR(b[2].width(), 3 * modulo, 1e-6);
        EXPECT_NEAR(b[113].right(), x0 + 103, 1e-6);
        EXPECT_NEAR(b[112].width(), 3 * modulo, 1e-6);
        for (const QRectF& r : b) EXPECT_NEAR(r.height(), 13, 1e-6);
    }
    {
        // Square modules as large as the 40 x 30 box holds: the symbol is 30 mm square from the corner.
        const std::vector<QRectF> b = Barras(Gera(TBarCodeKind::QRCode, kQRCode, 40, 30));
        ASSERT_FALSE(b.empty());
        double esquerda = 1e9, topo = 1e9, direita = 0, baixo = 0;
        for (const QRectF& r : b) {
            esquerda = std::min(esquerda, r.left());
            topo = std::min(topo, r.top());
            direita = std::max(direita, r.right());
            baixo = std::max(baixo, r.bottom());
        }
        // The finder patterns are dark on the symbol's outer corners (top-left, top-right, bottom-left).
        EXPECT_NEAR(esquerda, x0, 1e-6);
        EXPECT_NEAR(topo, y0, 1e-6);
        EXPECT_NEAR(direita, x0 + 30, 1e-6);
        EXPECT_NEAR(baixo, y0 + 30, 1e-6);
    }
}

// A bar code of an empty field draws nothing.
TEST(BarCodeElement, AnEmptyTextDrawsNothing) {
    Report r;
    r.Detail.Height = 20;
    r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"))->SetBounds(0, 0, 50, 10);
    const Document d = r.Generate();
    for (const Item& it : d.Pages[0].items) EXPECT_FALSE(it.kind == Item::Rect && it.filled);
}

// A text the kind cannot carry is refused with the reason, never drawn as something else.
TEST(BarCodeElement, ATextTheKindCannotCarryIsRefused) {
    struct Caso {
        TBarCodeKind kind;
        const char* texto;
    } casos[] = {
        {TBarCodeKind::Code128, "chave\x01"},
        {TBarCodeKind::Code128, "ação"},
        {TBarCodeKind::Int2of5, "3419179001010435100479102015000829107002600"},  // 43 digits
        {TBarCodeKind::Int2of5, "3419A790010104351004791020150008291070026000"},
    };
    for (const Caso& c : casos) {
        Report r;
        r.Detail.Height = 20;
        auto* b = r.Detail.Add<BarCode>(QStringLiteral("ppBarCode1"));
        b->Kind = c.kind;
        b->Text = QString::fromUtf8(c.texto);
        EXPECT_THROW(r.Generate(), rtl::Exception) << c.texto;
    }
}

namespace {

struct CasoLeitura {
    const char* kind;                 // as the template names it
    std::vector<const char*> textos;  // one element each
    double largura, altura;
};

class LeituraDoPdf : public ::testing::TestWithParam<CasoLeitura> {};

}  // namespace

// A layout template with bar codes of one kind, written to PDF: a reader gets exactly the texts back
// from the page at 150 dpi.
TEST_P(LeituraDoPdf, AReaderDecodesTheTextsFromThePage) {
    const CasoLeitura& c = GetParam();
    QString texto = QStringLiteral("REPORT Name=\"Codigos\"\nBAND Kind=Detail Height=250\n");
    double top = 10;
    for (const char* t : c.textos) {
        QString aspas = QString::fromUtf8(t);
        aspas.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        texto +=
            QStringLiteral("  BARCODE Name=\"bc\" Left=20 Top=%1 Width=%2 Height=%3 Kind=%4 Text=\"%5\"\n")
                .arg(top)
                .arg(c.largura)
                .arg(c.altura)
                .arg(QLatin1String(c.kind), aspas);
        top += c.altura + 15;
    }
    Report r;
    CarregaTemplate(r, texto, {});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("codigos.pdf"));
    r.ExportToPdf(pdf);
    QStringList lidos = leitura::CodigosDaPagina(pdf, 1, dir.filePath(QStringLiteral("codigos.png")));
    QStringList esperados;
    for (const char* t : c.textos) esperados << QString::fromUtf8(t);
    lidos.sort();
    esperados.sort();
    EXPECT_EQ(lidos, esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, LeituraDoPdf,
    ::testing::Values(
        // The key in code set C, and texts in code set B: letters, an odd count of digits, punctuation.
        CasoLeitura{"Code128", {kChave, "A", "123", "C!0", "12345678"}, 100, 12},
        // The bank slip's size: 103 x 13 mm.
        CasoLeitura{"Int2of5", {kBoleto}, 103, 13}, CasoLeitura{"QRCode", {kQRCode}, 35, 35}),
    [](const auto& info) { return std::string(info.param.kind); });
