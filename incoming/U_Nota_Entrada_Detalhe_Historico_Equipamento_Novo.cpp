/*
 * Builds the equipment history details dialog on the grid form base, passing its name and setting
 * caption and a 520 by 300 client area before Create().
 */
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(ui::Component* owner) : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo")) {
    SetCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    SetClientWidth(520);
    SetClientHeight(300);
    Create();
}
