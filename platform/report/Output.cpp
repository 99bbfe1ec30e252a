// Where a report goes: PDF file, printer, preview; the output directory turns printing into files.

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

namespace report {

namespace {
// Both hooks start empty, and an empty one is what makes Print and SendToPrinter use their own
// window or dialog.
struct Ganchos {
    std::function<void(Report&, PreviewWindow&)> preview;
    std::function<bool(Report&, QString&)> dialogo;
};
Ganchos& ganchos() {
    static Ganchos g;
    return g;
}

// Title first, then Name, then a fixed word, so the base name of an output file is not empty.
QString NomeBase(const Report& r) {
    return r.Title.isEmpty() ? (r.Name.isEmpty() ? QStringLiteral("relatorio") : r.Name) : r.Title;
}
}  // namespace

void DefinePreviewPresenter(std::function<void(Report&, PreviewWindow&)> presenter) {
    ganchos().preview = std::move(presenter);
}
void DefinePrintDialog(std::function<bool(Report&, QString&)> dialog) {
    ganchos().dialogo = std::move(dialog);
}

void Report::ExportToPdf(const QString& path) {
    Generate().WritePdf(path);
}

// Generates the pages once, then picks the output directory or a printer. An empty result means
// that the pages went to a printer and not to a file.
QString Report::PrintToPrinter(const QString& printerName) {
    const Document doc = Generate();
    if (!textprint::PastaSaida().isEmpty()) {
        const QString caminho = textprint::NovoArquivoSaida(NomeBase(*this), QStringLiteral(".pdf"));
        doc.WritePdf(caminho);
        return caminho;
    }
    const QStringList instaladas = QPrinterInfo::availablePrinterNames();
    if (instaladas.isEmpty()) throw rtl::Exception(QStringLiteral("Nenhuma impressora instalada."));
    if (!printerName.isEmpty() && !instaladas.contains(printerName))
        throw rtl::Exception(QStringLiteral("Impressora não encontrada: %1").arg(printerName));
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty()) printer.setPrinterName(printerName);
    doc.PrintTo(printer);
    return QString();
}

bool Report::SendToPrinter() {
    QString impressora = PrinterName;
    if (ShowPrintDialog) {
        // The hook takes precedence over the dialog even in a run without interaction. It gets the
        // printer name by reference, so its choice reaches PrintToPrinter below.
        if (ganchos().dialogo) {
            if (!ganchos().dialogo(*this, impressora)) return false;
        } else if (!textprint::SemInteracao()) {
            QPrinter printer(QPrinter::HighResolution);
            QPrintDialog dlg(&printer);
            if (dlg.exec() != QDialog::Accepted) return false;
            // The accepted dialog has already set up this QPrinter, so the pages go straight to
            // it; PrintToPrinter would build a new one and lose the user's choices.
            Generate().PrintTo(printer);
            return true;
        }
    }
    PrintToPrinter(impressora);
    return true;
}

void Report::Print() {
    switch (DeviceType) {
        case TDeviceType::PDFFile:
            if (TextFileName.isEmpty()) throw rtl::Exception(QStringLiteral("Arquivo PDF não informado."));
            ExportToPdf(TextFileName);
            return;
        case TDeviceType::Printer:
            SendToPrinter();
            return;
        case TDeviceType::Screen: {
            // The window is built even when it will not be shown, because the PDF is written from
            // its viewer's document and the hook receives the window.
            PreviewWindow janela(*this);
            if (!textprint::PastaSaida().isEmpty())
                janela.Viewer()->GetDocument().WritePdf(
                    textprint::NovoArquivoSaida(NomeBase(*this), QStringLiteral(".pdf")));
            if (ganchos().preview)
                ganchos().preview(*this, janela);
            else if (!textprint::SemInteracao())
                janela.exec();
            return;
        }
    }
}

}  // namespace report
