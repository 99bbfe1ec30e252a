#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
