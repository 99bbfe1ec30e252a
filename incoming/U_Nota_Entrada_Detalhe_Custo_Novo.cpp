/*
 * Builds the financial distribution details dialog on the grid form base: name, caption and a
 * client area of 520 by 300, then Create().
 */
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"

TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Custo_Novo::TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Custo_Novo")) {
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
