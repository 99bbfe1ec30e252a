#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

FormaDuasFormas CertificadoNevascoComestivel() {
    FormaDuasFormas f;
    f.F = 16;
    f.R = 18;
    f.produto = {8, 80, 103, 122};
    f.bloco = {.notas = {35, 30}, .serie = {35, 60}, .peso = {35, 80}, .quantidade = {35, 103},
               .graus = {35, 122}, .embarque = {37, 37}, .remetente = {37, 106}, .marca = {39, 37},
               .consignatario = {39, 106}, .sif = {41, 49}, .embarcador = {41, 106}, .transporte = {43, 36},
               .destino = {43, 106}, .hora = {45, 49}, .lacre = {45, 106}, .vias = {47, 99},
               .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150},
               .marcaFixa = QStringLiteral("NEVASCO")};
    return f;
}

FormaDuasFormas CertificadoNevascoNaoComestivel() {
    FormaDuasFormas f;
    f.F = 19;
    f.R = 14;
    f.produto = {8, 78, 100, 119};
    f.bloco = {.notas = {34, 30}, .serie = {34, 60}, .peso = {34, 78}, .quantidade = {34, 100},
               .graus = {34, 120}, .embarque = {36, 37}, .remetente = {36, 106}, .marca = {38, 37},
               .consignatario = {38, 106}, .sif = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36},
               .destino = {42, 106}, .hora = {45, 49}, .lacre = {45, 106}, .vias = {47, 95},
               .local = {49, 62}, .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150},
               .marcaFixa = QStringLiteral("NEVASCO")};
    return f;
}

void ImprimeCertificadoSanitarioNevasco(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QString(), CertificadoNevascoComestivel(), CertificadoNevascoNaoComestivel()});
}
