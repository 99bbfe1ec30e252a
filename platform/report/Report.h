#pragma once
// Banded reports: a page set-up, bands of elements (labels, data texts, calculated texts, system data,
// images, lines, stretching memos), a data pipeline the detail band walks, and generation into pages
// with headers and footers repeated. Output goes to the preview, a printer or a PDF file.
//
//   report::Report r;
//   r.PageHeader.Height = 15;
//   r.PageHeader.Add<report::Label>("QRLabel1", "Relação de Clientes", 0, 0, 190, 8);
//   r.Detail.Height = 6;
//   r.Detail.Add<report::DBText>("DBNome", "NOME", 0, 0, 100, 5);
//   r.SetDataPipeline(report::PipelineDe(query));   // anything with First/Next/Eof/FieldByName
//   r.DeviceType = report::TDeviceType::PDFFile; r.TextFileName = "clientes.pdf"; r.Print();

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace report {

class Report;
class Document;
struct Page;
struct Geracao;

// ---- Data -----------------------------------------------------------------------------------------

// What the detail band walks: a cursor over records with named fields.
class Pipeline {
  public:
    virtual ~Pipeline() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // Back one record; group footers print with the values of the group's last record.
    virtual void Prior() = 0;
    virtual QVariant Value(const QString& field) const = 0;
    virtual QString DisplayText(const QString& field) const = 0;
};

// A pipeline over any dataset with First/Next/Prior/Eof and FieldByName(...)->Value()/DisplayText()
// (data::Query, data::MemoryDataset). The dataset must outlive the pipeline.
template <class DS>
class DatasetPipeline : public Pipeline {
  public:
    explicit DatasetPipeline(DS& ds) : ds_(ds) {}
    void First() override { ds_.First(); }
    void Next() override { ds_.Next(); }
    bool Eof() const override { return ds_.Eof(); }
    void Prior() override { ds_.Prior(); }
    QVariant Value(const QString& field) const override { return Campo(field).Value(); }
    QString DisplayText(const QString& field) const override { return Campo(field).DisplayText(); }

  private:
    decltype(auto) Campo(const QString& field) const {
        if constexpr (std::is_pointer_v<decltype(ds_.FieldByName(field))>)
            return *ds_.FieldByName(field);
        else
            return ds_.FieldByName(field);
    }
    DS& ds_;
};

template <class DS>
std::unique_ptr<Pipeline> PipelineDe(DS& ds) {
    return std::make_unique<DatasetPipeline<DS>>(ds);
}

// ---- Elements ---------------------------------------------------------------------------------------
// Positions and sizes are in millimetres from the band's top-left corner.

enum class TAlignment { Left, Center, Right };

// Screen pixels (96 per inch), as grid column widths come, in millimetres.
inline double PixelsToMm(double pixels) {
    return pixels * 25.4 / 96;
}

class Element {
  public:
    explicit Element(const QString& name = QString());
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    QString Name;
    double Left = 0, Top = 0, Width = 30, Height = 5;
    bool Visible = true;
    QFont Font;
    QColor Color = Qt::black;
    TAlignment Alignment = TAlignment::Left;
    bool Transparent = true;
    QColor BackColor = Qt::white;
    int Tag = 0;

    void SetBounds(double left, double top, double width, double height);
    // Height this element needs when printed now (more than Height for a stretching memo).
    virtual double Altura(Geracao& g) const;
    virtual void Gera(Geracao& g, Page& page, double top) const = 0;
    double Right() const { return Left + Width; }

  protected:
    void GeraTexto(Page& page, double top, const QString& texto, bool quebra, double altura) const;
};

class Label : public Element {
  public:
    Label(const QString& name = QString(), const QString& caption = QString());
    QString Caption;
    bool WordWrap = false;
    void Gera(Geracao& g, Page& page, double top) const override;
};

// A field of the report's pipeline (or of its own), shown with its DisplayText or, when a display format
// is set, with the format applied: FormatFloat masks to numbers, FormatDateTime masks to dates.
class DBText : public Element {
  public:
    DBText(const QString& name = QString(), const QString& dataField = QString());
    QString DataField;
    QString DisplayFormat;
    Pipeline* DataPipeline = nullptr;  // null: the report's
    QString DataPipelineName;          // the pipeline's name in a stored template (Template.h)
    QString Texto(Geracao& g) const;
    void Gera(Geracao& g, Page& page, double top) const override;
};

// A text computed when the band prints.
class CalcText : public Element {
  public:
    CalcText(const QString& name = QString(), std::function<QString()> expression = nullptr);
    std::function<QString()> Expression;
    void Gera(Geracao& g, Page& page, double top) const override;
};

enum class TSysDataKind { DateTime, Date, Time, PageNumber, PageCount, PageNofM };

// System data: the print's date and time or the page number ("Página N de M" for PageNofM), after Text.
class SysData : public Element {
  public:
    SysData(const QString& name = QString(), TSysDataKind kind = TSysDataKind::DateTime);
    TSysDataKind Kind;
    QString Text;           // printed before the value
    QString DisplayFormat;  // date and time kinds; empty is "dd/mm/yyyy hh:nn:ss", "dd/mm/yyyy", "hh:nn:ss"
    void Gera(Geracao& g, Page& page, double top) const override;
};

class Image : public Element {
  public:
    explicit Image(const QString& name = QString());
    QImage Picture;
    bool Stretch = true;     // fill the element's box
    bool KeepAspect = true;  // within the box
    void Gera(Geracao& g, Page& page, double top) const override;
};

enum class TShapeKind { HorizontalLine, VerticalLine, Rectangle };

class Shape : public Element {
  public:
    Shape(const QString& name = QString(), TShapeKind kind = TShapeKind::HorizontalLine);
    TShapeKind Kind;
    double PenWidth = 0.3;  // mm
    void Gera(Geracao& g, Page& page, double top) const override;
};

// Several lines of text, word-wrapped at the element's width; with Stretch the band grows to hold it.
// The text is Lines, or the field DataField of the pipeline when one is named.
class Memo : public Element {
  public:
    explicit Memo(const QString& name = QString());
    QStringList Lines;
    QString DataField;
    bool Stretch = true;
    QString Texto(Geracao& g) const;
    double Altura(Geracao& g) const override;
    void Gera(Geracao& g, Page& page, double top) const override;
};

enum class TBarCodeKind { Code128, Int2of5, QRCode };
enum class TQRLevel { L, M, Q, H };

// A bar code of a text (Text, or the field DataField of the pipeline), encoded by libzint and drawn as
// filled rectangles, so the PDF, the printer and the preview get sharp bars at any resolution.
// - Code128: code set C for runs of digit pairs (a 44-digit key is all code set C), else code set B;
//   characters outside ASCII 32 to 127 are refused.
// - Int2of5: interleaved 2 of 5 of an even number of digits, wide bars three times the narrow ones, no
//   check digit of its own (the bank slip's code carries its own).
// - QRCode: the text as UTF-8 at the error-correction level QRLevel; the modules are square, as large as
//   the box holds, from its top-left corner.
// The bars of the linear kinds fill the element's box; the text is not printed. The box holds no quiet
// zone: the layout leaves it clear around the element.
class BarCode : public Element {
  public:
    explicit BarCode(const QString& name = QString());
    TBarCodeKind Kind = TBarCodeKind::Code128;
    TQRLevel QRLevel = TQRLevel::M;
    QString Text;
    QString DataField;
    QString Texto(Geracao& g) const;
    void Gera(Geracao& g, Page& page, double top) const override;
};

// The dark modules of a symbol as rectangles in module units (x, y, width, height), and the symbol's size
// in modules. Throws rtl::Exception with the reason when the text cannot be encoded in that kind.
struct Simbolo {
    int largura = 0, altura = 0;  // modules; a linear symbol is one row high
    std::vector<QRectF> modulos;
};
Simbolo CodificaBarras(TBarCodeKind kind, const QString& texto, TQRLevel nivel = TQRLevel::M);

// ---- Bands ------------------------------------------------------------------------------------------

struct SubReport;

enum class TBandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

class Band {
  public:
    Band(TBandKind kind, const QString& name = QString());
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    TBandKind Kind;
    QString Name;
    double Height = 0;  // a band of height 0 does not print
    bool Visible = true;
    bool NewPage = false;          // start on a new page (title excepted)
    bool PrintOnFirstPage = true;  // page header and footer
    std::function<void(Band&)> BeforePrint;
    std::function<void(Band&)> AfterPrint;

    template <class T, class... Args>
    T* Add(const QString& name, Args&&... args) {
        auto e = std::make_unique<T>(name);
        T* raw = e.get();
        Configura(raw, std::forward<Args>(args)...);
        elements_.push_back(std::move(e));
        return raw;
    }
    Element* Adopt(std::unique_ptr<Element> element);
    // Removes and frees the element.
    void Remove(Element* element);
    Element* Find(const QString& name) const;
    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }
    // Removes and frees every element and sub-report.
    void Clear();
    // Takes over the other band's elements and sub-reports (appended).
    void MoveFrom(Band& other);

    // Sub-reports print right after the band, each walking its own pipeline; the band's BeforePrint
    // runs first (where the sub-report's query is reopened for the current record).
    SubReport& AddSubReport(const QString& name);
    const std::vector<std::unique_ptr<SubReport>>& SubReports() const { return subReports_; }

  private:
    template <class T>
    static void Configura(T*) {}
    static void Configura(Label* l, const QString& caption, double left, double top, double width,
                          double height) {
        l->Caption = caption;
        l->SetBounds(left, top, width, height);
    }
    static void Configura(DBText* t, const QString& field, double left, double top, double width,
                          double height) {
        t->DataField = field;
        t->SetBounds(left, top, width, height);
    }
    static void Configura(CalcText* t, std::function<QString()> expression, double left, double top,
                          double width, double height) {
        t->Expression = std::move(expression);
        t->SetBounds(left, top, width, height);
    }
    static void Configura(Element* e, double left, double top, double width, double height) {
        e->SetBounds(left, top, width, height);
    }

    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<std::unique_ptr<SubReport>> subReports_;
};

// A report inside a band: its header once, its detail once per record of its pipeline, its footer once.
// Data texts in its bands read its pipeline. Page breaks fall between its bands as in the main report.
struct SubReport {
    explicit SubReport(const QString& name);
    QString Name;
    bool Visible = true;
    Band Header{TBandKind::ColumnHeader, QStringLiteral("Header")};
    Band Detail{TBandKind::Detail, QStringLiteral("Detail")};
    Band Footer{TBandKind::Summary, QStringLiteral("Footer")};
    void SetDataPipeline(std::unique_ptr<Pipeline> pipeline);
    void SetDataPipeline(Pipeline* pipeline);  // not owned
    Pipeline* DataPipeline() const { return pipeline_; }
    QString DataPipelineName;  // the pipeline's name in a stored template

  private:
    Pipeline* pipeline_ = nullptr;
    std::unique_ptr<Pipeline> ownedPipeline_;
};

// A group: when its key changes between records, its footer closes the old group and its header opens
// the new one.
struct Group {
    Group(const QString& name);
    QString Name;
    QString KeyField;               // a field of the report's pipeline, or
    std::function<QVariant()> Key;  // a computed key
    std::unique_ptr<Band> Header;
    std::unique_ptr<Band> Footer;
};

// ---- Report -----------------------------------------------------------------------------------------

enum class TOrientation { Portrait, Landscape };

struct PageSetup {
    double PaperWidth = 210, PaperHeight = 297;  // portrait mm, A4
    TOrientation Orientation = TOrientation::Portrait;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    double Width() const { return Orientation == TOrientation::Portrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == TOrientation::Portrait ? PaperHeight : PaperWidth; }
    // Printable width between the margins: what the bands may use.
    double BandWidth() const { return Width() - LeftMargin - RightMargin; }
};

enum class TDeviceType { Screen, Printer, PDFFile };

class PreviewWindow;

class Report {
  public:
    explicit Report(const QString& name = QString());
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name;
    QString Title;  // job name and PDF title
    PageSetup Page;

    Band TitleBand{TBandKind::Title, QStringLiteral("Title")};
    Band PageHeader{TBandKind::PageHeader, QStringLiteral("PageHeader")};
    Band ColumnHeader{TBandKind::ColumnHeader, QStringLiteral("ColumnHeader")};
    Band Detail{TBandKind::Detail, QStringLiteral("Detail")};
    Band Summary{TBandKind::Summary, QStringLiteral("Summary")};
    Band PageFooter{TBandKind::PageFooter, QStringLiteral("PageFooter")};
    std::vector<std::unique_ptr<Group>> Groups;  // outermost first
    Group& AddGroup(const QString& name, const QString& keyField = QString());

    // The detail band walks the pipeline; without one it prints once.
    void SetDataPipeline(std::unique_ptr<Pipeline> pipeline);
    void SetDataPipeline(Pipeline* pipeline);  // not owned
    Pipeline* DataPipeline() const { return pipeline_; }
    QString DataPipelineName;  // the pipeline's name in a stored template

    std::function<void(Report&)> BeforePrint;
    std::function<void(Report&)> AfterPrint;
    // Date and time that system data shows; empty is the moment of generation.
    QDateTime PrintDateTime;

    // During generation: the page being filled (1-based). After it: the number of pages.
    int PageNo() const { return pageNo_; }
    int PageCount() const { return pageCount_; }

    // Runs the report into pages.
    Document Generate();

    // Where Print() sends the pages: the preview, a printer (through the print dialog when
    // ShowPrintDialog) or the PDF file TextFileName. With an output directory set, printing writes a PDF
    // into it instead.
    TDeviceType DeviceType = TDeviceType::Screen;
    QString TextFileName;
    bool ShowPrintDialog = true;
    // The printer Print() uses without a dialog (empty: the default one).
    QString PrinterName;
    void Print();

    // Writes the report to a PDF file; throws rtl::Exception when it cannot be written.
    void ExportToPdf(const QString& path);
    // Prints to the output directory when one is set (returns the PDF written), else to the named
    // printer (empty: the default printer), without dialog.
    QString PrintToPrinter(const QString& printerName = QString());
    // The printer device of Print(): the print dialog when ShowPrintDialog (the hook's, or none when
    // nobody can answer), then PrintToPrinter. False when the dialog was cancelled.
    bool SendToPrinter();

  private:
    friend struct Geracao;
    Pipeline* pipeline_ = nullptr;
    std::unique_ptr<Pipeline> ownedPipeline_;
    int pageNo_ = 0;
    int pageCount_ = 0;
};

// Hook for the preview Print() opens with DeviceType Screen (tests and the host set it). Without it the
// preview is shown modally, except when nobody can see it (textprint::SemInteracao). With an output
// directory the pages are also written there as a PDF.
void DefinePreviewPresenter(std::function<void(Report&, PreviewWindow&)> presenter);
// Hook for the print dialog of Print() with ShowPrintDialog (not shown when nobody can answer); returns
// false when cancelled and may name the printer.
void DefinePrintDialog(std::function<bool(Report&, QString& printerName)> dialog);

}  // namespace report
