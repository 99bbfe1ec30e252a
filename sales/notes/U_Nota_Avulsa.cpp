/*
 * Starts the form's global pointer at null and gives a new form its caption and bounds.
 */
#include "sales/notes/U_Nota_Avulsa.h"

TF_Nota_Avulsa* F_Nota_Avulsa = nullptr;

TF_Nota_Avulsa::TF_Nota_Avulsa(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_Nota_Avulsa")) {
    SetCaption(QStringLiteral("Nota Fiscal de Saída Manual"));
    SetBounds(0, 0, 800, 560);
    Create();
}
