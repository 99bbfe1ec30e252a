#pragma once
// The transit guide of the Nevasco main plant on its full-page form: 18 product rows in the edible
// copy, 17 in the inedible one, the closing block below them; the lots of the first report row's order
// and product marked with the guide.

#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"
#include "printing/certificates/orderbased/U_LayoutPedido.h"

MembroPaginaInteira MembroGuiaTransitoNevasco();

// The Nevasco plants' final block of an edible guide puts the year two columns left when the company
// prints its data on the certificates.
void AnoFinalNevasco(BlocoPaginaInteira& bloco);
