#pragma once
// The transit guide of the Ostrel plant on its full-page form: 14 product rows, both copies alike, the
// page of 49 lines at 8 lines per inch and 17 characters per inch set by the guide.

#include "printing/certificates/orderbased/U_LayoutPedido.h"

MembroPaginaInteira MembroGuiaTransitoOstrel();
