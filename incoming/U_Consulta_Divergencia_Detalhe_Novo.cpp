/*
 * Builds the divergence details dialog on the grid form base: name, caption and a client area of
 * 520 by 300, then Create().
 */
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo")) {
    SetCaption(QStringLiteral("Detalhes Divergências"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
