#pragma once
// TF_Nota_Entrada_Detalhe_OC_Novo ("Notas de Entrada vinculadas ao Item da Ordem de Compra"): the incoming
// notes delivered against one purchase-order item, opened from the items tab's "Histórico OC". Read only:
// the order item's values come through the detail screen's order-item list, the notes through Q_Notas.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Label;
class GroupBox;
class cxGrid;
class GridTableView;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    // itemOrdem: the order item shown in the header fields.
    explicit TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* owner, data::DataSource* itemOrdem);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_OC_Novo"); }

    // The notes delivered against the order year, number and material.
    void AbreNotas(const QVariant& ano, const QVariant& numero, const QVariant& material);

    data::Query Q_Notas;
    data::DataSource DS_Notas;
    ui::Label* lblMaterial;
    ui::GroupBox* grpNotas;
    ui::cxGrid* grdNotas;
    ui::GridTableView* grdNotasDBTableView1;
};
