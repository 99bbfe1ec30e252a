#include "sales/invoicing/U_Faturamento.h"

TF_Faturamento* F_Faturamento = nullptr;

TF_Faturamento::TF_Faturamento(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_Faturamento")) {
    SetCaption(QStringLiteral("Faturamento de Saída"));
    SetBounds(0, 0, 800, 560);
    Create();
}
