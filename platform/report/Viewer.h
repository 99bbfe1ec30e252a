#pragma once
// The report viewer (pages as images, page navigation, zoom, scrolling) and the preview window built on
// it, with print and export-to-PDF buttons. Nothing here blocks: Execute-style modal showing is the
// caller's choice (Report::Print with the screen device, or the system's own preview screen).

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/report/Document.h"

class QLabel;
class QScrollArea;
class QComboBox;
class QSpinBox;
class QToolButton;

namespace report {

class Report;

enum class TZoomMode { PageWidth, WholePage, Percentage };

class ReportViewer : public QWidget {
    Q_OBJECT
  public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void SetReport(Report* report);
    Report* GetReport() const { return report_; }
    // Generates the report's pages (all of them) and shows the first.
    void Generate();
    void SetDocument(Document doc);
    const Document& GetDocument() const { return doc_; }
    bool Generated() const { return gerado_; }

    int PageCount() const { return doc_.PageCount(); }
    int CurrentPage() const { return pagina_; }  // 1-based, 0 before generation
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(pagina_ - 1); }
    void NextPage() { GotoPage(pagina_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    void SetZoom(TZoomMode mode, int percent = 100);
    TZoomMode ZoomMode() const { return zoomMode_; }
    // Scale in use: 1.0 shows the page at its real size.
    double ZoomFactor() const;

    // Scrolling inside the page, for the preview's keys.
    QScrollArea* ScrollArea() const { return rolagem_; }
    void ScrollBy(int dx, int dy);
    bool AtTop() const;
    bool AtBottom() const;
    void ScrollToTop();
    void ScrollToBottom();

    QString Status() const { return status_; }
    // The page on screen as drawn (for tests and screenshots).
    QImage CurrentImage() const;

    // Prints the report as its printer device does (Report::SendToPrinter); false when cancelled.
    bool Print();
    void ExportPdf(const QString& path);

  signals:
    void PageChanged(int page);
    void StatusChanged(const QString& status);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Atualiza();
    void DefineStatus(const QString& s);

    Report* report_ = nullptr;
    Document doc_;
    bool gerado_ = false;
    int pagina_ = 0;
    TZoomMode zoomMode_ = TZoomMode::PageWidth;
    int percent_ = 100;
    QString status_;
    QScrollArea* rolagem_;
    QLabel* imagem_;
};

// A ready preview: navigation, page number, zoom, print and export to PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PreviewWindow(Report& report, QWidget* parent = nullptr);
    ReportViewer* Viewer() const { return viewer_; }
    // Asks for the PDF file name when exporting; empty answer cancels. Default: a save dialog.
    std::function<QString()> AskPdfFileName;
    void ExportPdf();

  private:
    Report& report_;
    ReportViewer* viewer_;
    QSpinBox* pagina_;
    QComboBox* zoom_;
};

}  // namespace report
