#pragma once
// The Tolmar transit guide of a stand-alone note, in product-code order: 15 product rows a page from
// row 12, the observation at the foot of every page that reaches it, its block on rows 27 to 39.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
namespace data {
class Query;
}

// The same rows ordered by PRODUTO: the statement wrapped, the parameters kept.
void OrdenaRelatorioPorProduto(data::Query& query);
void ImprimeGuiaTransitoTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario);
