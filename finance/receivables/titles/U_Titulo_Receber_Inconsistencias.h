#pragma once
// TF_Titulo_Receber_Inconsistencias ("Detalhes Inconsistência"): the problems the slip runs met for the
// receivables list's current title, oldest first.

#include "core/C_DetailGrid7.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Inconsistencias(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Inconsistencias"); }

    data::Query Q_Inconsistencias;
    data::DataSource DS_Inconsistencias;
    ui::DBGrid* DBGrid1;
    // The title whose problems are listed (the list's current row when shown).
    double Titulo = 0;

    void FormShow(ui::Component& sender);
};
