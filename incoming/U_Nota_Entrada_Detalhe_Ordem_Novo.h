#pragma once
// TF_Nota_Entrada_Detalhe_Ordem_Novo ("Detalhes Ordem Compra"): a side dialog of the incoming-invoice detail screen, created once by it
// into F_Nota_Entrada_Detalhe_Ordem_Novo. Its fields and rules come with the screen's tab that opens it.

#include "core/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"); }
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo;
