/*
 * Describes the Nevasco Ombrela guide for the shared full-page layout; both copies build their
 * closing block from one table and reuse the year adjustment of the Nevasco guide.
 */
#include "printing/certificates/orderbased/layouts/U_Impressao_Guia_Transito_Nevasco_Ombrela.h"

#include "printing/certificates/orderbased/layouts/U_Impressao_Guia_Transito_Nevasco.h"

namespace {
// The vehicle on row 39 is the one cell whose column differs: 34 in the edible copy, 37 in the
// inedible one.
BlocoPaginaInteira bloco(int colunaVeiculo) {
    RegrasBlocoPaginaInteira r;
    r.veiculo = "PLACA_VEICULO";
    return BlocoPaginaInteiraPadrao(
        {{29, 30},  {29, 60},  {29, 85}, {29, 106}, {29, 132},           {33, 37},  {33, 107},
         {35, 37},  {35, 107}, {37, 40}, {37, 107}, {39, colunaVeiculo}, {39, 107}, {41, 49},
         {41, 107}, {43, 85},  {47, 64}, {47, 101}, {47, 117},           {47, 150}},
        r);
}
}  // namespace

MembroPaginaInteira MembroGuiaTransitoNevascoOmbrela() {
    MembroPaginaInteira m;
    // Twelve rows from row 17 end at 28 and the block starts on 29, so one more product row would
    // overwrite it.
    m.comestivel = {17, 12, 8, 85, 106, 130, bloco(34)};
    m.naoComestivel = {17, 12, 8, 85, 106, 130, bloco(37)};
    AnoFinalNevasco(m.comestivel.bloco);
    m.dataHoje = true;
    m.pagina = [](textprint::TRDprint& rd) { AmpliaPaginaPedido(rd, 47, 153); };
    return m;
}

void ImprimeGuiaTransitoPedidoNevascoOmbrela(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroGuiaTransitoNevascoOmbrela());
}
