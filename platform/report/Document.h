#pragma once
// A generated report: pages of drawing items in millimetres, drawn the same way on the preview, a
// printer or a PDF file.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

class Report;
class Pipeline;

struct Item {
    enum Kind { Text, Line, Rect, Picture };
    Kind kind = Text;
    QRectF rect;  // mm from the page's top-left corner
    QString text;
    QFont font;
    QColor color = Qt::black;
    int flags = 0;       // Qt alignment and wrap flags
    int pageNumber = 0;  // page numbers: 1 the page, 2 the count, 3 "Página N de M" (after text)
    QLineF line;
    double penWidth = 0.3;
    bool filled = false;
    QColor fill = Qt::white;
    QImage image;
};

struct Page {
    std::vector<Item> items;
};

class Document {
  public:
    QString Title;
    QSizeF PageSize{210, 297};  // mm
    std::vector<Page> Pages;

    int PageCount() const { return int(Pages.size()); }
    // Texts of a page as printed (page numbers resolved), top to bottom, left to right.
    QStringList PageTexts(int index) const;
    // Draws a page on a painter whose device has pxPerMm device pixels per millimetre.
    void Render(QPainter& painter, int index, double pxPerMm) const;
    QImage PageImage(int index, double dpi) const;
    // Throws rtl::Exception when the file cannot be written.
    void WritePdf(const QString& path) const;
    void PrintTo(QPrinter& printer) const;

  private:
    QString Resolve(const Item& item, int index) const;
};

// State of one generation, handed to the elements as they print.
struct Geracao {
    Report& report;
    Pipeline* pipeline;
    QDateTime quando;
    // Height in mm of a text in a font, wrapped at a width in mm (no wrap when width <= 0).
    static double MedeAltura(const QFont& font, const QString& text, double width, bool wrap);
};

}  // namespace report
