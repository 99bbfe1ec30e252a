/*
 * Describes the Nevasco transit guide as data for the shared full-page layout and supplies the
 * year adjustment that the Ombrela guide also uses. The adjustment works on a finished block, so
 * the block has to be built first, with the year as its last cell.
 */
#include "printing/certificates/orderbased/layouts/U_Impressao_Guia_Transito_Nevasco.h"

#include "platform/host/forms/U_CertificadoInspecao.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

// Splits the year cell into two with opposite conditions, so exactly one prints on a page: column
// 148 on the final edible page when ImprimeDados() is 1, the original column otherwise. The block
// must not be empty, because back() needs an element.
void AnoFinalNevasco(BlocoPaginaInteira& bloco) {
    CelulaPaginaInteira& ano = bloco.back();
    auto naFinal = [](const ContextoPaginaInteira& x) {
        return x.comestivel && x.lugar == certificados::BlocoFim && x.ImprimeDados() == 1;
    };
    CelulaPaginaInteira deslocado = ano;
    deslocado.coluna = 148;
    deslocado.quando = naFinal;
    // The original is changed before push_back, which may reallocate the vector and leave this
    // reference dangling. The copy was taken earlier, so it does not inherit this negated
    // condition.
    ano.quando = [naFinal](const ContextoPaginaInteira& x) { return !naFinal(x); };
    bloco.push_back(deslocado);
}

MembroPaginaInteira MembroGuiaTransitoNevasco() {
    MembroPaginaInteira m;
    m.comestivel = {
        17, 18, 8, 80, 103, 122, BlocoPaginaInteiraPadrao({{36, 30},  {36, 60},  {36, 80},  {36, 103},
                                                           {36, 122}, {38, 37},  {38, 107}, {40, 37},
                                                           {40, 107}, {42, 49},  {42, 107}, {44, 37},
                                                           {44, 107}, {47, 49},  {47, 107}, {49, 104},
                                                           {51, 64},  {51, 101}, {51, 115}, {51, 150}})};
    m.naoComestivel = {
        17, 17, 8, 80, 103, 122, BlocoPaginaInteiraPadrao({{35, 30},  {35, 60},  {35, 80},  {35, 103},
                                                           {35, 122}, {37, 37},  {37, 107}, {39, 37},
                                                           {39, 107}, {42, 49},  {42, 107}, {44, 36},
                                                           {44, 107}, {46, 49},  {46, 107}, {48, 104},
                                                           {50, 64},  {50, 101}, {50, 115}, {50, 150}})};
    // The inedible block is left alone, since the condition requires an edible page and the second
    // cell could not print there.
    AnoFinalNevasco(m.comestivel.bloco);
    m.dataHoje = true;
    // The form reaches row 51 and, with the year, column 153.
    m.pagina = [](textprint::TRDprint& rd) { AmpliaPaginaPedido(rd, 51, 153); };
    return m;
}

void ImprimeGuiaTransitoPedidoNevasco(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroGuiaTransitoNevasco());
}
