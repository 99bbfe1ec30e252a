/*
 * Builds the form with its caption and size, and on destruction clears the global pointer only
 * when it still refers to this instance.
 */
#include "sales/invoicing/U_Nota_Faturada.h"

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* owner) : TF_Single_Form(owner, QStringLiteral("F_Nota_Faturada")) {
    SetCaption(QStringLiteral("Notas Faturadas"));
    SetBounds(0, 0, 760, 480);
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    if (F_Nota_Faturada == this) F_Nota_Faturada = nullptr;
}
