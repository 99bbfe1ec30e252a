/*
 * Describes a full-page form as one product area with its closing coordinates, used for both
 * copies, and passes it to the shared full-page printer. The page size travels with the
 * description as a callback on the printer object.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoGuiaTransitoOstrel.h"

#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

MembroPaginaInteira MembroGuiaTransitoOstrel() {
    MembroPaginaInteira m;
    // 14 rows from row 17 end on row 30, so rows 31 and 32 stay free before the block starts on
    // row 33. More product rows would need the block moved down.
    m.comestivel = {
        17, 14, 8, 75, 93, 115, BlocoPaginaInteiraPadrao({{33, 25},  {33, 48}, {33, 75}, {33, 93},
                                                          {33, 122}, {36, 29}, {36, 90}, {38, 29},
                                                          {38, 90},  {40, 39}, {40, 90}, {42, 32},
                                                          {42, 90},  {44, 49}, {44, 90}, {46, 88},
                                                          {49, 40},  {49, 80}, {49, 90}, {49, 130}})};
    // Copied once the area is complete; a later change to one of the two would not reach the
    // other.
    m.naoComestivel = m.comestivel;
    m.deslocamento = -7;
    m.largura = 131;
    // The date line stands on row 49: the form is 49 lines long.
    m.paginaAntesVariante = [](textprint::TRDprint& rd) {
        rd.TamanhoQteLPP = textprint::Oito;
        rd.TamanhoQteLinhas = 49;
        rd.TamanhoQteColunas = 136;
        rd.FonteTamanhoPadrao = textprint::S17cpp;
    };
    return m;
}

void ImprimeGuiaTransitoPedidoOstrel(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroGuiaTransitoOstrel());
}
