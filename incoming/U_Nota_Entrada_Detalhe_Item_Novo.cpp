#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
