#pragma once
// TF_Faturamento_Consulta_Pedidos ("Pedidos"): the read-only orders of a loading list (and of the lists
// it is master of), reviewed before the whole list is invoiced.

#include <memory>

#include "core/C_Single_Form.h"
#include "platform/ui/GridCx.h"

namespace data {
class Query;
class DataSource;
}  // namespace data

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Consulta_Pedidos(ui::Component* owner);
    ~TF_Faturamento_Consulta_Pedidos() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Consulta_Pedidos"); }

    // Parameter sequencial_romaneio, set and opened by the caller.
    data::Query* Q_Pedidos;
    data::DataSource* DS_Pedidos;
    ui::SpeedButton* b_faturar;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;

    void b_faturarClick(ui::Component& sender);

  private:
    std::unique_ptr<data::Query> q_;
    std::unique_ptr<data::DataSource> ds_;
};
