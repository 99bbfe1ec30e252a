#pragma once
// "Detalhes Layout Nota Fiscal": the code and description of a layout, and "Abrir Arquivo", which opens
// its template in the designer over the note data the layouts print (saving a new row first).

#include <map>
#include <memory>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace report {
class Pipeline;
class Report;
}  // namespace report
namespace ui {
class Button;
class DBEdit;
class Label;
class Panel;
}  // namespace ui
class TF_GeradorRelatorios;

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_LayoutNotaFiscalDetalhe(ui::Component* owner = nullptr,
                                        const QString& name = QStringLiteral("F_LayoutNotaFiscalDetalhe"));
    ~TF_LayoutNotaFiscalDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_LayoutNotaFiscalDetalhe"); }

    ui::Panel* Panel1;
    ui::Label *Label1, *Label2;
    ui::DBEdit *DBEdit1, *DBEdit2;  // code (read only), description (upper case)
    ui::Button* B_AbrirArquivo;

    // The designer's data: the layout row by name (its update writes the template), the note, its items
    // and the IVA retention receipt, with their pipelines.
    data::Query ppQ_Reports;
    data::UpdateSQL UPD_ppQ_Reports;
    data::Query Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao;
    data::DataSource DS_NotaFiscal, DS_ItemNota, DS_Imprime_Comprovante_Retencao;
    std::unique_ptr<report::Pipeline> RBpp_NotaFiscal, RBpp_ItemNota, RBpp_Imprime_Comprovante_Retencao;
    std::unique_ptr<report::Report> CurrentReport;
    TF_GeradorRelatorios* Designer = nullptr;

    virtual void B_AbrirArquivoClick(ui::Component& sender);
    virtual void DesignReport();
    virtual void LoadReport();
    virtual void NewReport();
    virtual void DestroiFonteDados();
    virtual void AtualizaQuerysReport();
    virtual void DesignerClose(bool& canClose);
    virtual void ppQ_ReportsAfterPost(data::Dataset& dataset);
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;

    // The pipelines by the names the layouts use.
    std::map<QString, report::Pipeline*> Pipelines() const;

  private:
    data::Query* Lista() const;
};
