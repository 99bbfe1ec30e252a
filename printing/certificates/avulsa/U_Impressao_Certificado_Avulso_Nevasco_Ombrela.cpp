#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco_Ombrela.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

FormaDuasFormas forma() {
    FormaDuasFormas f;
    f.F = 17;
    f.R = 12;
    f.produto = {8, 85, 106, 130};
    f.bloco = {.notas = {29, 30}, .serie = {29, 60}, .peso = {29, 85}, .quantidade = {29, 106},
               .graus = {29, 132}, .embarque = {33, 37}, .remetente = {33, 106}, .marca = {35, 37},
               .consignatario = {35, 106}, .sif = {37, 40}, .embarcador = {37, 106}, .transporte = {39, 34},
               .destino = {39, 106}, .hora = {41, 49}, .lacre = {41, 106}, .vias = {43, 85},
               .local = {47, 62}, .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150},
               .marcaFixa = QStringLiteral("NEVASCO")};
    return f;
}

}  // namespace

void ImprimeCertificadoSanitarioNevascoOmbrela(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QString(), forma(), forma()});
}
