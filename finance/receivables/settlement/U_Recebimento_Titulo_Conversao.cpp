#include "finance/receivables/settlement/U_Recebimento_Titulo_Conversao.h"
