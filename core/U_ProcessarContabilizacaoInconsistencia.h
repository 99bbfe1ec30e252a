#pragma once
// The accounting-inconsistency report the error dialog opens when the accounting integration found
// inconsistencies: the rows of VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO in a grid and a printable report.

#include <QString>
#include <memory>

#include "core/C_Single_Form5.h"
#include "core/U_Erro.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace report {
class Report;
class Label;
}  // namespace report
namespace ui {
class cxGrid;
class GridTableView;
}  // namespace ui

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public IInconsistenciaContabil {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    QString ClassName() const override { return QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"); }

    data::Query& Q_Inconsistencia() override { return *Q_Inconsistencia_; }

    ui::ToolButton* ToolButton1;
    ui::SpeedButton* B_Imprime;
    data::DataSource* DS_Inconsistencia;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    report::Report* Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormShow(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender);
    void RelatorioBeforePrint(report::Report& sender);
    void FormCreate(ui::Component& sender) override;

private:
    void MontaRelatorio();
    std::unique_ptr<data::Query> Q_Inconsistencia_;
    std::unique_ptr<data::DataSource> ds_;
    std::unique_ptr<report::Report> relatorio_;
};

// The error dialog's way to create the report (owner: the application object).
ui::Form* CriaF_ProcessarContabilizacaoInconsistencia(ui::Component* owner);
