#pragma once
// The sanitary certificate of the Sanvite plant on its full-page form: 16 product rows in the edible
// copy, 14 in the inedible one, every column four to the right; the inedible copy of companies 2 and 6
// names their own shipper; the lots of every report row marked with the certificate.

#include <QString>

#include "printing/certificates/orderbased/U_LayoutPedido.h"

// The shipper firm of the inedible copy by company (empty: none fixed).
QString EmbarcadorFixoPorEmpresa(int empresa);

MembroPaginaInteira MembroCertificadoSanitarioSanvite();
