/*
 * Builds the attachments details dialog on the grid form base: name, caption and a client area of
 * 520 by 300, then Create().
 */
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Anexos_Novo")) {
    SetCaption(QStringLiteral("Detalhes Anexos"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
