/*
 * Shows a report's generated pages as images in a scroll area and wraps that viewer in a dialog
 * with navigation, zoom, print and PDF buttons. Generating fills one document, and showing a page
 * renders it again from that document at the resolution the zoom calls for. Page moves go through
 * GotoPage, which limits the number, redraws and then signals the status and page that the
 * dialog's label and spin box follow. Printing goes back to the report itself, while the PDF is
 * written from the document already held.
 */
#include "platform/report/Viewer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/report/Report.h"
#include "platform/textprint/Saida.h"

namespace report {

namespace {
// Pixels per inch at zoom 1.0, about 3.78 pixels per millimetre, so a page 210 mm wide is drawn
// some 794 pixels wide.
constexpr double kDpiTela = 96;

// No exception may cross the event loop: a failure of a button's action goes to the error handler.
template <class F>
void Protegido(QWidget* w, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        textprint::TrataErro(w, e);
    }
}
}  // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ppViewer"));
    rolagem_ = new QScrollArea(this);
    rolagem_->setBackgroundRole(QPalette::Dark);
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imagem_ = new QLabel;
    imagem_->setObjectName(QStringLiteral("Pagina"));
    // The label is created without a parent because the scroll area takes ownership of it here.
    rolagem_->setWidget(imagem_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rolagem_);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReport(Report* report) {
    // The pointer is kept without ownership, so the report must outlive its use here. The old
    // pages stay on screen until the next Generate, but clearing the flag makes ExportPdf generate
    // first.
    report_ = report;
    gerado_ = false;
}

void ReportViewer::DefineStatus(const QString& s) {
    if (s == status_) return;
    status_ = s;
    emit StatusChanged(s);
}

void ReportViewer::Generate() {
    if (!report_) return;
    DefineStatus(QStringLiteral("Gerando o relatório..."));
    SetDocument(report_->Generate());
}

void ReportViewer::SetDocument(Document doc) {
    doc_ = std::move(doc);
    gerado_ = true;
    // Forgetting the old page makes GotoPage(1) count as a change. PageChanged is then emitted
    // even if page 1 was showing, and listeners learn the new page count.
    pagina_ = 0;
    GotoPage(1);
}

void ReportViewer::GotoPage(int page) {
    // Handled before the clamp, whose upper limit would otherwise be 0, below its lower limit of
    // 1, which std::clamp does not allow.
    if (doc_.PageCount() == 0) {
        pagina_ = 0;
        imagem_->clear();
        DefineStatus(QStringLiteral("Nenhuma página"));
        return;
    }
    // Lets the navigation methods pass neighbours unchecked: in a document of 3 pages, PriorPage
    // on page 1 asks for 0 and gets 1, and NextPage on page 3 asks for 4 and gets 3.
    const int nova = std::clamp(page, 1, doc_.PageCount());
    const bool mudou = nova != pagina_;
    pagina_ = nova;
    Atualiza();
    DefineStatus(QStringLiteral("Página %1 de %2").arg(pagina_).arg(doc_.PageCount()));
    if (mudou) emit PageChanged(pagina_);
}

void ReportViewer::SetZoom(TZoomMode mode, int percent) {
    zoomMode_ = mode;
    percent_ = std::max(1, percent);
    Atualiza();
}

double ReportViewer::ZoomFactor() const {
    const QSizeF mm = doc_.PageSize;
    const double pxPorMm = kDpiTela / 25.4;
    const QSize area = rolagem_->viewport()->size();
    switch (zoomMode_) {
        case TZoomMode::PageWidth:
            // Leaves 20 pixels free beside the page: a viewport 814 pixels wide and a 210 mm page
            // give 794 / 793.7, about 1.0. The floor of 0.05 keeps the scale positive when the
            // viewport is narrower than those 20 pixels.
            return std::max(0.05, (area.width() - 20) / (mm.width() * pxPorMm));
        case TZoomMode::WholePage:
            // The smaller ratio wins, so that both width and height fit.
            return std::max(0.05, std::min((area.width() - 20) / (mm.width() * pxPorMm),
                                           (area.height() - 20) / (mm.height() * pxPorMm)));
        case TZoomMode::Percentage:
            break;
    }
    return percent_ / 100.0;
}

QImage ReportViewer::CurrentImage() const {
    if (pagina_ < 1) return QImage();
    // Pages are counted from 1 here and from 0 in the document. Zoom changes the rendering
    // resolution instead of stretching a bitmap: 50% renders at 48 dpi.
    return doc_.PageImage(pagina_ - 1, kDpiTela * ZoomFactor());
}

void ReportViewer::Atualiza() {
    if (pagina_ < 1) return;
    imagem_->setPixmap(QPixmap::fromImage(CurrentImage()));
    // The scroll area does not resize its widget by itself, so the label must take the new
    // pixmap's size for the scroll range to match.
    imagem_->adjustSize();
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the two fitting modes depend on the viewport's size; a fixed percentage needs no new
    // rendering.
    if (zoomMode_ != TZoomMode::Percentage) Atualiza();
}

void ReportViewer::ScrollBy(int dx, int dy) {
    rolagem_->horizontalScrollBar()->setValue(rolagem_->horizontalScrollBar()->value() + dx);
    rolagem_->verticalScrollBar()->setValue(rolagem_->verticalScrollBar()->value() + dy);
}
bool ReportViewer::AtTop() const {
    // A page that fits the viewport has equal minimum and maximum, so AtTop and AtBottom are then
    // both true.
    return rolagem_->verticalScrollBar()->value() <= rolagem_->verticalScrollBar()->minimum();
}
bool ReportViewer::AtBottom() const {
    return rolagem_->verticalScrollBar()->value() >= rolagem_->verticalScrollBar()->maximum();
}
void ReportViewer::ScrollToTop() {
    rolagem_->verticalScrollBar()->setValue(rolagem_->verticalScrollBar()->minimum());
}
void ReportViewer::ScrollToBottom() {
    rolagem_->verticalScrollBar()->setValue(rolagem_->verticalScrollBar()->maximum());
}

bool ReportViewer::Print() {
    if (!report_) return false;
    return report_->SendToPrinter();
}

void ReportViewer::ExportPdf(const QString& path) {
    if (!gerado_) Generate();
    doc_.WritePdf(path);
}

PreviewWindow::PreviewWindow(Report& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Visualização"));
    viewer_ = new ReportViewer(this);
    viewer_->SetReport(&report_);
    auto* barra = new QHBoxLayout;
    // Each call also appends the button to the bar, so the order of the calls is the order on
    // screen.
    auto botao = [&](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    auto* bImprime = botao("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    auto* bPdf = botao("B_Exportar", QStringLiteral("&PDF"), QStringLiteral("Exportar para PDF"));
    auto* bPrimeira = botao("B_Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto* bAnterior = botao("B_Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    pagina_ = new QSpinBox(this);
    pagina_->setObjectName(QStringLiteral("NumEdit1"));
    pagina_->setToolTip(QStringLiteral("Ir para a página ..."));
    barra->addWidget(pagina_);
    auto* bProxima = botao("B_Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto* bUltima = botao("B_Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("Zoom"));
    // The connection below relies on this order: the first three entries are chosen by index, the
    // rest are read as percentages. Filling the list before connecting keeps the initial selection
    // from triggering a redraw, and entry 0 matches the viewer's default mode.
    zoom_->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                     QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                     QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                     QStringLiteral("150%")});
    barra->addWidget(zoom_);
    auto* status = new QLabel(QStringLiteral("..."), this);
    status->setObjectName(QStringLiteral("L_Status"));
    barra->addWidget(status);
    barra->addStretch();
    auto* bSair = botao("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(viewer_, 1);
    resize(900, 1000);

    connect(viewer_, &ReportViewer::StatusChanged, status, &QLabel::setText);
    connect(viewer_, &ReportViewer::PageChanged, this, [this](int p) {
        // The range goes first because setValue limits its argument to the range in force. Setting
        // the value does not emit editingFinished, so this does not call GotoPage again.
        pagina_->setRange(1, std::max(1, viewer_->PageCount()));
        pagina_->setValue(p);
    });
    connect(pagina_, &QSpinBox::editingFinished, this, [this] { viewer_->GotoPage(pagina_->value()); });
    connect(bPrimeira, &QToolButton::clicked, viewer_, &ReportViewer::FirstPage);
    connect(bAnterior, &QToolButton::clicked, viewer_, &ReportViewer::PriorPage);
    connect(bProxima, &QToolButton::clicked, viewer_, &ReportViewer::NextPage);
    connect(bUltima, &QToolButton::clicked, viewer_, &ReportViewer::LastPage);
    connect(bSair, &QToolButton::clicked, this, &QDialog::accept);
    connect(bImprime, &QToolButton::clicked, this, [this] { Protegido(this, [this] { viewer_->Print(); }); });
    connect(bPdf, &QToolButton::clicked, this, [this] { Protegido(this, [this] { ExportPdf(); }); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 0)
            viewer_->SetZoom(TZoomMode::PageWidth);
        else if (i == 1)
            viewer_->SetZoom(TZoomMode::WholePage);
        else if (i == 2)
            viewer_->SetZoom(TZoomMode::Percentage, 100);
        else
            viewer_->SetZoom(TZoomMode::Percentage, zoom_->itemText(i).chopped(1).toInt());
    });
    AskPdfFileName = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), QString(),
                                            QStringLiteral("PDF (*.pdf)"));
    };
    // Comes last so that the connections above receive the first status and page. An exception
    // from generating leaves the constructor, as Protegido covers only the print and PDF buttons.
    viewer_->Generate();
}

void PreviewWindow::ExportPdf() {
    // An unset function counts as a cancelled dialog. Errors in writing reach a direct caller;
    // only the button's path catches them.
    const QString caminho = AskPdfFileName ? AskPdfFileName() : QString();
    if (caminho.isEmpty()) return;
    viewer_->ExportPdf(caminho);
}

}  // namespace report
