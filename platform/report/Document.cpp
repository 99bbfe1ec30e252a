/*
 * Draws report pages, whose items are placed in millimetres, to an image, a PDF or a printer. Each
 * output works out how many device units make a millimetre and passes that factor to Render, the
 * one place where items are drawn, so the three share the same layout. Page numbers are filled in
 * while drawing or listing texts, because they depend on the page total. Text height is measured
 * apart from any output and returned in millimetres too.
 */
#include "platform/report/Document.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "platform/rtl/Exceptions.h"

namespace report {

namespace {
constexpr double kMmPorPolegada = 25.4;

// Page sizes are portrait; a wider than tall page is the same paper turned.
QPageLayout LayoutDe(const QSizeF& mm) {
    // A page of 297 x 210 becomes paper of 210 x 297 turned to landscape. The margins are zero so
    // that item coordinates count from the edge of the sheet.
    const QSizeF retrato(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    return QPageLayout(QPageSize(retrato, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
constexpr double kDpiMedida = 1200;

// Text is measured on a high-resolution device so that sizes hold on screen, paper and PDF alike.
const QImage& DispositivoMedida() {
    // Built once and shared. One pixel is enough, since only the dots per metre matter to the font
    // metrics: 1200 / 0.0254 gives 47244.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(kDpiMedida / 0.0254));
        i.setDotsPerMeterY(int(kDpiMedida / 0.0254));
        return i;
    }();
    return img;
}
}  // namespace

double Geracao::MedeAltura(const QFont& font, const QString& text, double width, bool wrap) {
    const QFontMetricsF fm(font, &DispositivoMedida());
    // Pixels per millimetre, about 47.24. Two lines spaced 200 pixels apart measure 400 / 47.24,
    // or about 8.47 mm.
    const double px = kDpiMedida / kMmPorPolegada;
    // Without wrapping only the line breaks count: "a\nb" is two lines and an empty text is one. A
    // width of zero or less cannot hold text, so it is treated the same way.
    if (!wrap || width <= 0) {
        const int linhas = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
        return linhas * fm.lineSpacing() / px;
    }
    // The box is made so tall that only its width limits the text. The result is at least one line
    // high, even for an empty text.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * px, 1e9), Qt::TextWordWrap, text);
    return std::max(r.height(), fm.lineSpacing()) / px;
}

// The index starts at 0 and the printed number at 1. For index 2 of 5 pages, the text "Pág. "
// gives "Pág. 3" in case 1 and "Pág. 5" in case 2. Call it once all pages are in place, or the
// total will be too low.
QString Document::Resolve(const Item& item, int index) const {
    switch (item.pageNumber) {
        case 1:
            return item.text + QString::number(index + 1);
        case 2:
            return item.text + QString::number(PageCount());
        case 3:
            return item.text + QStringLiteral("Página %1 de %2").arg(index + 1).arg(PageCount());
        default:
            return item.text;
    }
}

QStringList Document::PageTexts(int index) const {
    std::vector<const Item*> textos;
    for (const Item& it : Pages.at(size_t(index)).items)
        if (it.kind == Item::Text) textos.push_back(&it);
    // Puts texts in reading order, top to bottom and then left to right. Tops within 0.01 mm count
    // as one row, so 10.000 and 10.005 are ordered by their left edges; full ties keep the order
    // in which they were added.
    std::stable_sort(textos.begin(), textos.end(), [](const Item* a, const Item* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const Item* it : textos) out << Resolve(*it, index);
    return out;
}

// k is device units per millimetre. Items are painted in stored order, so a later one covers an
// earlier one. The painter's state is saved and restored so that nothing carries over to the next
// page.
void Document::Render(QPainter& p, int index, double k) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    auto mm = [k](const QRectF& r) {
        return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
    };
    for (const Item& it : Pages.at(size_t(index)).items) {
        switch (it.kind) {
            case Item::Text: {
                if (it.filled) p.fillRect(mm(it.rect), it.fill);
                // Not scaled by k: a font sized in points takes its size from the resolution of
                // the device, which therefore has to agree with k.
                p.setFont(it.font);
                p.setPen(it.color);
                p.drawText(mm(it.rect), it.flags | Qt::TextDontClip, Resolve(it, index));
                break;
            }
            case Item::Line: {
                QPen pen(it.color);
                // Thin lines never drop below one device unit: 0.1 mm at 96 dpi would be 0.38
                // pixels and is drawn as 1.
                pen.setWidthF(std::max(1.0, it.penWidth * k));
                p.setPen(pen);
                p.drawLine(QLineF(it.line.p1() * k, it.line.p2() * k));
                break;
            }
            case Item::Rect: {
                QPen pen(it.color);
                pen.setWidthF(std::max(1.0, it.penWidth * k));
                // A filled box without an outline (the bars of a bar code) keeps its exact width.
                if (it.penWidth <= 0)
                    p.setPen(Qt::NoPen);
                else
                    p.setPen(pen);
                // Set for each box, as the brush of an earlier one would otherwise still be
                // active.
                p.setBrush(it.filled ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                p.drawRect(mm(it.rect));
                break;
            }
            case Item::Picture:
                p.drawImage(mm(it.rect), it.image);
                break;
        }
    }
    p.restore();
}

QImage Document::PageImage(int index, double dpi) const {
    const double k = dpi / kMmPorPolegada;
    QImage img(QSize(int(PageSize.width() * k), int(PageSize.height() * k)), QImage::Format_RGB32);
    // Set before the painter starts, so that point-sized fonts match k. At 96 dpi k is about 3.78,
    // and a page 210 mm wide is 793 pixels.
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    // A new QImage has undefined pixels, and items need not cover the page.
    img.fill(Qt::white);
    QPainter p(&img);
    Render(p, index, k);
    return img;
}

void Document::WritePdf(const QString& path) const {
    // The file is opened first, so that a path that cannot be written fails here with our message.
    QFile arquivo(path);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    QPdfWriter pdf(&arquivo);
    pdf.setResolution(600);
    pdf.setTitle(Title);
    pdf.setCreator(QStringLiteral("Corvana"));
    pdf.setPageLayout(LayoutDe(PageSize));
    QPainter p;
    if (!p.begin(&pdf))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    // Taken from the writer after the resolution is set: 600 / 25.4 is about 23.62 units per
    // millimetre.
    const double k = pdf.resolution() / kMmPorPolegada;
    for (int i = 0; i < PageCount(); ++i) {
        // begin() has already started the first page; a break before it would leave a blank sheet.
        if (i > 0) pdf.newPage();
        Render(p, i, k);
    }
    // Finishes the PDF while the writer and the file beneath it still exist.
    p.end();
}

void Document::PrintTo(QPrinter& printer) const {
    printer.setDocName(Title);
    // Puts the origin at the corner of the paper instead of the printable area, so positions match
    // those in the PDF. This and the layout are set before painting begins.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutDe(PageSize));
    QPainter p;
    if (!p.begin(&printer)) throw rtl::Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    // The resolution is the printer's own, so the factor differs between devices while sizes in
    // millimetres stay the same.
    const double k = printer.resolution() / kMmPorPolegada;
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0) printer.newPage();
        Render(p, i, k);
    }
    p.end();
}

}  // namespace report
