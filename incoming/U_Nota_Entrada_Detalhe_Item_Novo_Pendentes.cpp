// TF_Nota_Entrada_Detalhe_Item_Novo: members the frame calls whose topics are built on their own; until then
// each gives the neutral answer (checks pass, rows unchanged).

#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem() {
    return true;
}

