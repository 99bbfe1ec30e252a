#pragma once
// TF_Nota_Faturada, the invoiced-notes list of the current loading list. For now the least the
// invoicing screen and the print routines rely on: the hidden form the invoicing screen creates with
// itself, the note ids to print and the special-conditions flag.

#include "core/C_Single_Form.h"

class TF_Nota_Faturada : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada(ui::Component* owner);
    ~TF_Nota_Faturada() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Faturada"); }

    // Comma-separated note ids the trade-bill print reads besides VELDA.CLAUSULA_IN key 1.
    QString clausula_in;
    bool VerificouCondEspeciais = false;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
