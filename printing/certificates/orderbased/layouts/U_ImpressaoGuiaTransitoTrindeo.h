#pragma once
// The Trindeo transit guide printed from the orders on the host's certificate screen. Its closing block
// is also the Trindeo sanitary certificate's.

class TF_CertificadoInspecao;
struct EstadoLayoutPedido;

void ImprimeGuiaTransitoPedidoTrindeo(TF_CertificadoInspecao** formulario);
void ImprimeTotaisGuiaTransitoPedidoTrindeo(EstadoLayoutPedido& e);
// The form reaches row 51 and column 156.
void PaginaTrindeo(TF_CertificadoInspecao& f);
