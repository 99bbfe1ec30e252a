/*
 * Builds the tax details dialog on the shared grid base, sets its caption and a 520 by 300 client
 * area, then calls Create().
 */
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Tributacao_Novo")) {
    SetCaption(QStringLiteral("Nota Entrada Tributação Detalhe "));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
