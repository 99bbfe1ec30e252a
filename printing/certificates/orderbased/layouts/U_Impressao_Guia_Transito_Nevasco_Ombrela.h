#pragma once
// The transit guide of the Nevasco Ombrela plant on its full-page form: 12 product rows in both copies,
// the vehicle plate of the loading list.

#include "printing/certificates/orderbased/U_LayoutPedido.h"

MembroPaginaInteira MembroGuiaTransitoNevascoOmbrela();
