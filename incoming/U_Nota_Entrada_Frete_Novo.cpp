/*
 * Sets up the freight-apportionment dialog, giving its TF_DetailGrid2 base a caption and a client
 * size before calling Create.
 */
#include "incoming/U_Nota_Entrada_Frete_Novo.h"

TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo = nullptr;

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Frete_Novo")) {
    SetCaption(QStringLiteral("Rateio de Frete"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
