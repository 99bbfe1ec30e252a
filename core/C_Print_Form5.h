#pragma once
// "5" generation report parameter screen: preview, print, export and e-mail buttons, the guard that
// keeps a preview or print from starting twice, and the export services the report screens share
// (spreadsheet files, PDF through the report engine, the export dialog).
//
//     Preview(sender, &relatorio);                         // the shared viewer, modally
//     exportar_relatorio(Q_Pedidos, &relatorio, 0);        // asks format and path

#include <QVariant>
#include <functional>

#include "core/C_Single_Form5.h"
#include "platform/ui/CommonDialogs.h"

namespace data {
class Dataset;
}
namespace report {
class Report;
}

// Opens a file with the desktop's program for it; false when nothing could open it. Tests replace it
// through DefineAbridorArquivo so that nothing is opened.
using TAbridorArquivo = std::function<bool(const QString& caminho)>;
// Installs another opener and returns the previous one (null: the desktop's).
TAbridorArquivo DefineAbridorArquivo(TAbridorArquivo abridor);
// Opens the file through the installed opener; false when it could not be opened.
bool AbreArquivoNoDesktop(const QString& caminho);

class TF_Print_Form5 : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Print_Form5(ui::Component* owner = nullptr,
                            const QString& name = QStringLiteral("F_Print_Form5"));
    QString ClassName() const override { return QStringLiteral("TF_Print_Form5"); }

    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::SpeedButton* B_Configura;
    ui::PrintDialog* PrintDialog1;

    // The derived screen's own handlers, run through the guard.
    ui::TNotifyEvent EventoVisualizaFilho;
    ui::TNotifyEvent EventoImprimeFilho;
    // A preview or print is running.
    bool BotaoClicado = false;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    virtual void B_VisualizaClick(ui::Component& sender);
    virtual void B_ImprimeClick(ui::Component& sender);
    virtual void B_ConfiguraClick(ui::Component& sender);
    virtual void ToolButton6Click(ui::Component& sender);

    // The shared viewer, modally, released afterwards (also on failure).
    void Preview(ui::Component* sender, report::Report* ppRelatorio);

    // Spreadsheet of the first NumeroTotalColunas fields (0 = all), each value typed by its text;
    // asks before overwriting. Failures pass on after the cursor is restored.
    void exportar_excel(data::Dataset* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Spreadsheet of every field, typed by the field's type, on the sheet "Relatório"; offers to open it.
    // Failures show their message and return.
    void exportar_excel2(data::Dataset* Q_Registro, const QString& caminho);
    // The report as a PDF file; asks before overwriting.
    void exportar_pdf(report::Report* ppRelatorio, const QString& caminho);
    // The export dialog for the data and the report.
    void exportar_relatorio(data::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);
    // Opens a spreadsheet file with the desktop's program; a warning when none could.
    void AbrePlanilha(const QString& caminho);

  private:
    bool PodeSobrescrever(const QString& caminho);
};
