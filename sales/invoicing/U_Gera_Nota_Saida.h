#pragma once
// TF_Gera_Nota_Saida: manual note generation from a loading list (zizevidi distribution after the
// invoicing). Until the note screen is built it only closes.

#include "core/C_Single_Form5.h"

class TF_Gera_Nota_Saida : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Gera_Nota_Saida(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Gera_Nota_Saida"); }

    // True when the screen closed without a note and undid the list's invoicing (committed): the caller
    // then reports nothing as done.
    bool FaturamentoDesfeito = false;
};
