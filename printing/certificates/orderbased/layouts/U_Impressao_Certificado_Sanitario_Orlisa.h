#pragma once
// The sanitary certificate of the Orlisa plant on its full-page form: 16 product rows from row 20 in the
// edible copy, 11 from row 24 in the inedible one, on the page of 57 lines at 8 lines per inch and 20
// characters per inch the certificate sets; the plant's firm as the sender; the lots of every report
// row marked with the certificate.

#include <QString>

#include "printing/certificates/orderbased/U_LayoutPedido.h"

// The sender the certificate prints without the transfer split.
extern const QString RemetenteOrlisa;

MembroPaginaInteira MembroCertificadoSanitarioOrlisa();
