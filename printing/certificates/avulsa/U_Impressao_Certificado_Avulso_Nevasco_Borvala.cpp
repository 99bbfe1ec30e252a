#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco_Borvala.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

FormaDuasFormas forma() {
    FormaDuasFormas f;
    f.F = 20;
    f.R = 16;
    f.produto = {8, 77, 100, 130};
    f.bloco = {.notas = {38, 30}, .serie = {38, 60}, .peso = {38, 77}, .quantidade = {38, 100},
               .graus = {38, 130}, .embarque = {40, 37}, .remetente = {40, 115}, .marca = {42, 37},
               .consignatario = {42, 115}, .sif = {44, 40}, .embarcador = {44, 115}, .transporte = {46, 34},
               .destino = {46, 115}, .hora = {48, 49}, .lacre = {48, 115}, .vias = {50, 90},
               .local = {53, 62}, .dia = {53, 101}, .mes = {53, 117}, .ano = {53, 150},
               .marcaFixa = QStringLiteral("NEVASCO"), .anoDoisDigitos = true,
               .horaZero = QStringLiteral("XXXXXX")};
    return f;
}

}  // namespace

void ImprimeCertificadoSanitarioNevascoBorvala(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QString(), forma(), forma()});
}
