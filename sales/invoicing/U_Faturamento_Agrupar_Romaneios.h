#pragma once
// TF_Faturamento_Agrupar_Romaneios ("Agrupar Romaneios"): merges the loading lists chosen on the
// invoicing screen (its Q_AgruparRomaneios, their numbers under VELDA.CLAUSULA_IN key 14) into the one
// with the lowest number.

#include "core/C_DetailGrid5.h"
#include "platform/ui/GridCx.h"

class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Agrupar_Romaneios(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Agrupar_Romaneios"); }

    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;

    void B_GravaClick(ui::Component& sender) override;
};
