#pragma once
// The Tolmar transit guide printed on the second printer from its own grouped statement: 15 product rows
// a page from row 12, the observation laid into the foot of a page and after the last product.

class TF_CertificadoInspecao;
namespace data {
class Query;
}

// One row per product and order of the selected orders, in product-code order.
void AbreRelatorioGuiaTransitoTolmar(data::Query& Q_Relatorio);

void ImprimeGuiaTransitoPedidoTolmar(TF_CertificadoInspecao** formulario);
