/*
 * Resets the global form pointer on destruction, but only while it still refers to this instance.
 */
#include "sales/invoicing/U_AdicionaPedidoRomaneioCarregamento.h"

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

TF_AdicionaPedidoRomaneioCarregamento::~TF_AdicionaPedidoRomaneioCarregamento() {
    if (F_AdicionaPedidoRomaneioCarregamento == this) F_AdicionaPedidoRomaneioCarregamento = nullptr;
}
