#pragma once
// TF_Nota_Faturada_Volumes ("Alterar Volumes Nota Fiscal Saída"): the volume count of the invoiced
// notes of the loading list, typed in a grid over the list's own rows and saved with the list's update
// statement.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBGrid;
}
class TF_Nota_Faturada;

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_Volumes(TF_Nota_Faturada* lista);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada_Volumes"); }

    ui::DBGrid* DBGrid1;
};
