/*
 * Declares a consult form whose save button exports either a dataset or a report, both handed over
 * by the caller through plain pointers before the dialog is used.
 */
#pragma once
// The export dialog: the format (spreadsheet or PDF) and the target path of a report's data.

#include "core/C_Consult_Form5.h"

namespace data {
class Dataset;
}
namespace report {
class Report;
}
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelatorioExportar(ui::Component* owner = nullptr,
                                  const QString& name = QStringLiteral("F_RelatorioExportar"));
    ~TF_RelatorioExportar() override;
    QString ClassName() const override { return QStringLiteral("TF_RelatorioExportar"); }

    ui::Label* Label1;
    ui::ComboBox* cxComboFormaExportar;
    ui::Label* Label2;
    ui::Edit* caminho;
    ui::SpeedButton* b_arquivo;
    ui::SaveDialog* SaveDialog1;

    // Source of the Excel export; not owned here, so it has to outlive the dialog's use.
    data::Dataset* Q_Registro = nullptr;
    // Source of the PDF export, under the same ownership rule.
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormShow(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender) override;
    virtual void b_arquivoClick(ui::Component& sender);

  private:
    // The export services.
    TF_Print_Form5* F_Print_Form5;
};
