/*
 * Holds the two layouts of the Nevasco transit guide and passes both to the form's
 * ImprimeDuasFormas. They share the product columns, but each has its own number of products and
 * its own block.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Nevasco.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

// Eighteen products from row 17 end on row 34, which leaves one free row above the block's first
// line on row 36.
FormaDuasFormas comestivel() {
    FormaDuasFormas f;
    f.F = 17;
    f.R = 18;
    f.produto = {8, 80, 103, 122};
    f.bloco = {.notas = {36, 30}, .serie = {36, 60}, .peso = {36, 80}, .quantidade = {36, 103},
               .graus = {36, 122}, .embarque = {38, 37}, .remetente = {38, 107}, .marca = {40, 37},
               .consignatario = {40, 107}, .sif = {42, 49}, .embarcador = {42, 107}, .transporte = {44, 37},
               .destino = {44, 107}, .hora = {46, 49}, .lacre = {46, 107}, .vias = {49, 104},
               .local = {51, 64}, .dia = {51, 101}, .mes = {51, 115}, .ano = {51, 150},
               .marcaFixa = QStringLiteral("NEVASCO"), .serieTresParaUm = true};
    return f;
}

FormaDuasFormas naoComestivel() {
    FormaDuasFormas f;
    f.F = 17;
    f.R = 17;
    f.produto = {8, 80, 103, 122};
    // This is not the edible block moved up as a whole: its first line goes from row 36 to 35, but
    // the S.I.F., transport and seal-time lines stay on rows 42, 44 and 46, and the transport
    // column is 36 instead of 37. A change to one block therefore can't be carried to the other by
    // taking one from each row.
    f.bloco = {.notas = {35, 30}, .serie = {35, 60}, .peso = {35, 80}, .quantidade = {35, 103},
               .graus = {35, 122}, .embarque = {37, 37}, .remetente = {37, 107}, .marca = {39, 37},
               .consignatario = {39, 107}, .sif = {42, 49}, .embarcador = {42, 107}, .transporte = {44, 36},
               .destino = {44, 107}, .hora = {46, 49}, .lacre = {46, 107}, .vias = {48, 104},
               .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150},
               .marcaFixa = QStringLiteral("NEVASCO"), .serieTresParaUm = true};
    return f;
}

}  // namespace

void ImprimeGuiaTransitoNevasco(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QString(), comestivel(), naoComestivel()});
}
