#pragma once
// The transit guide of the Nevasco Torbel plant on its full-page form: 18 product rows from row 16,
// both copies alike; its statements carry the plant's change tag.

#include "printing/certificates/orderbased/U_LayoutPedido.h"

MembroPaginaInteira MembroGuiaTransitoNevascoTorbel();
