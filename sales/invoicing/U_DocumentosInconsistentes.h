#pragma once
// TF_DocumentosInconsistentes ("Documentos Inconsistentes"): the day's outgoing notes behind a box of
// the invoicing screen's status panel; "Exibir Notas" shows their loading lists on the invoicing tab.

#include <memory>

#include "core/C_Consult_Form5.h"
#include "platform/ui/GridCx.h"

namespace data {
class Query;
class DataSource;
}  // namespace data

class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_DocumentosInconsistentes(ui::Component* owner);
    ~TF_DocumentosInconsistentes() override;
    QString ClassName() const override { return QStringLiteral("TF_DocumentosInconsistentes"); }

    // Opened by the caller after switching its optional sections and binding codigo_empresa and
    // data_faturamento.
    data::Query* Q_DocumentosInconsistentes;
    data::DataSource* DS_DocumentosInconsistentes;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;

    void B_LocalizaClick(ui::Component& sender) override;

  private:
    std::unique_ptr<data::Query> q_;
    std::unique_ptr<data::DataSource> ds_;
};
