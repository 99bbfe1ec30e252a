#include "sales/invoicing/U_Gera_Nota_Saida.h"

TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_Gera_Nota_Saida")) {
    SetCaption(QStringLiteral("Geração de Nota Fiscal"));
    Create();
}
