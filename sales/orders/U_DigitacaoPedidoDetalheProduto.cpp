#include "sales/orders/U_DigitacaoPedidoDetalheProduto.h"

double IndiceMoedaPedido = 0;
