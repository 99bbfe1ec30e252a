#pragma once
// The Quorfe transit guide, edible and inedible forms, printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoQuorfe(TF_CertificadoInspecao** formulario);
