// TF_Nota_Entrada_Detalhe_Item_Novo: members the frame calls whose topics are built on their own; until then
// each gives the neutral answer (checks pass, rows unchanged).

#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

void TF_Nota_Entrada_Detalhe_Item_Novo::PreparaDistribuicaoFinanceira() {}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio() {}

bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem() {
    return true;
}
