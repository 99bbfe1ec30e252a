#pragma once
// The Demanta transit guide printed from the orders on the host's certificate screen.

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoPedidoDemanta(TF_CertificadoInspecao** formulario);
