#pragma once
// The closing blocks of the order-based certificates and guides on the host's certificate screen: the
// totals line and the official form's fields below the item band, printed on RDprint1 at the screen's
// column shift `Col`. Under "METODO_C" (mode M) the full blocks first take the screen's running totals
// and print the observation; otherwise they print Total_Peso and Total_Quantidade as they stand.

class TF_CertificadoInspecao;

void ImprimeTotaisCertificadoSanitarioPedido(TF_CertificadoInspecao& f);
void ImprimeTotaisGuiaTransitoPedido(TF_CertificadoInspecao& f);
void ImprimeTotaisGuiaTransitoPedidoResumido(TF_CertificadoInspecao& f);
void ImprimeTotaisGuiaTransitoPedidoDemanta(TF_CertificadoInspecao& f);
void ImprimeTotaisGuiaTransitoPedidoTorbel(TF_CertificadoInspecao& f);
