/*
 * Builds the purchase-order details dialog with its caption and a 520 by 300 client area, then
 * calls Create() to finish it.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Ordem_Novo")) {
    SetCaption(QStringLiteral("Detalhes Ordem Compra"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
