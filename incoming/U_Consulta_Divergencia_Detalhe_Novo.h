#pragma once
// TF_Consulta_Divergencia_Detalhe_Novo ("Detalhes Divergências"): a side dialog of the incoming-invoice detail screen, created once by it
// into F_Consulta_Divergencia_Detalhe_Novo. Its fields and rules come with the screen's tab that opens it.

#include "core/C_DetailGrid2.h"

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"); }
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
