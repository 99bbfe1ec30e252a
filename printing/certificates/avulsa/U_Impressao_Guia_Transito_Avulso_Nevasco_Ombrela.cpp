/*
 * Prints the NevascoOmbrela guide from a single layout, given to ImprimeDuasFormas as both the
 * edible form and the other, so the page looks the same whichever is chosen.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Nevasco_Ombrela.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

FormaDuasFormas forma() {
    FormaDuasFormas f;
    f.F = 17;
    // Twelve products from row 17 end on row 28, directly above the block's first line on row 29,
    // so one more product would land on the totals.
    f.R = 12;
    f.produto = {8, 85, 106, 130};
    f.bloco = {.notas = {29, 30}, .serie = {29, 60}, .peso = {29, 85}, .quantidade = {29, 106},
               .graus = {29, 132}, .embarque = {33, 37}, .remetente = {33, 107}, .marca = {35, 37},
               .consignatario = {35, 107}, .sif = {37, 40}, .embarcador = {37, 107}, .transporte = {39, 34},
               .destino = {39, 107}, .hora = {41, 49}, .lacre = {41, 107}, .vias = {43, 85},
               .local = {47, 62}, .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150},
               .marcaFixa = QStringLiteral("NEVASCO"), .serieTresParaUm = true};
    return f;
}

}  // namespace

void ImprimeGuiaTransitoNevascoOmbrela(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QString(), forma(), forma()});
}
