/*
 * Describes a full-page form, with its product area, closing coordinates and page size, and hands
 * that description to the shared full-page printer. The description is built anew on each call, so
 * a caller may alter its own copy.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoNevascoTorbel.h"

#include "printing/certificates/orderbased/layouts/U_Impressao_Guia_Transito_Nevasco.h"

namespace {
BlocoPaginaInteira bloco() {
    return BlocoPaginaInteiraPadrao({{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122},
                                     {37, 37},  {37, 106}, {39, 37},  {39, 106}, {41, 49},
                                     {41, 106}, {43, 36},  {43, 106}, {45, 49},  {45, 106},
                                     {47, 99},  {50, 64},  {50, 101}, {50, 115}, {50, 150}});
}
}  // namespace

MembroPaginaInteira MembroGuiaTransitoNevascoTorbel() {
    MembroPaginaInteira m;
    // 18 rows from row 16 end on row 33, two above the block's first row, 35.
    m.comestivel = {16, 18, 8, 80, 103, 122, bloco()};
    m.naoComestivel = m.comestivel;
    // This runs after the copy above and is handed the edible block only.
    AnoFinalNevasco(m.comestivel.bloco);
    m.dataHoje = true;
    m.marcaVariante = m.marcaSelect = m.marcaUpdate = QStringLiteral("/*PRG# 8273*/");
    m.pagina = [](textprint::TRDprint& rd) { AmpliaPaginaPedido(rd, 50, 153); };
    return m;
}

void ImprimeGuiaTransitoPedidoNevascoTorbel(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroGuiaTransitoNevascoTorbel());
}
