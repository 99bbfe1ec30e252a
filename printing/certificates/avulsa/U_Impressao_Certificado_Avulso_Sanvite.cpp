/*
 * Builds two print layouts, one for edible products and one for the rest, and hands both to the
 * form's ImprimeDuasFormas. The edible one is written out here; the other is a changed copy of the
 * Nevasco certificate's, so a change there reaches this certificate too.
 */
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Sanvite.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco.h"

using namespace certificados;

namespace {

// Sixteen products from row 18 end on row 33, which leaves row 34 free above the block's first
// line on row 35.
FormaDuasFormas comestivel() {
    FormaDuasFormas f;
    f.F = 18;
    f.R = 16;
    f.produto = {12, 84, 107, 126};
    f.colunaObservacao = 12;
    f.colunaPreenchimento = 12;
    f.bloco = {.notas = {35, 34}, .serie = {35, 64}, .peso = {35, 84}, .quantidade = {35, 107},
               .graus = {35, 126}, .embarque = {37, 41}, .remetente = {37, 110}, .marca = {39, 41},
               .consignatario = {39, 110}, .sif = {41, 53}, .embarcador = {41, 110}, .transporte = {43, 40},
               .destino = {43, 110}, .hora = {45, 53}, .lacre = {45, 110}, .vias = {47, 103},
               .local = {49, 57}, .dia = {49, 96}, .mes = {49, 112}, .ano = {49, 146},
               .marcaFixa = QStringLiteral("NEVASCO")};
    return f;
}

FormaDuasFormas naoComestivel() {
    FormaDuasFormas f = CertificadoNevascoNaoComestivel();
    f.F = 18;
    return f;
}

}  // namespace

void ImprimeCertificadoSanitarioSanvite(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QStringLiteral("/*PRG#8156*/"), comestivel(), naoComestivel()});
}
