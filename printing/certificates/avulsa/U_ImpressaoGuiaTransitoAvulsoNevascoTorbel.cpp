#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoNevascoTorbel.h"

#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;

namespace {

FormaDuasFormas forma() {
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

FormaDuasFormas comestivel() {
    FormaDuasFormas f = forma();
    BlocoDuasFormas quebra = f.bloco;
    quebra.consignatario = {39, 107};
    f.blocoQuebra = quebra;
    return f;
}

FormaDuasFormas naoComestivel() {
    FormaDuasFormas f = forma();
    BlocoDuasFormas quebra = f.bloco;
    quebra.remetente = {37, 107};
    quebra.consignatario = {39, 107};
    f.blocoQuebra = quebra;
    return f;
}

}  // namespace

void ImprimeGuiaTransitoNevascoTorbel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    (*formulario)->ImprimeDuasFormas({QStringLiteral("/*PRG#8275*/"), comestivel(), naoComestivel()});
}
