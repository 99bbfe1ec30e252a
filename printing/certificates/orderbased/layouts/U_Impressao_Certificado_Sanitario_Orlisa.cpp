/*
 * Describes the Orlisa sanitary certificate as data and hands it to the shared full-page layout.
 * Each copy, edible and inedible, has its own product area and its own cell positions for the
 * closing block, while both share one set of block rules for vehicle, sender and date. The rules
 * must be complete before the two blocks are built from them.
 */
#include "printing/certificates/orderbased/layouts/U_Impressao_Certificado_Sanitario_Orlisa.h"

#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be private to this file.
const QString RemetenteOrlisa = QStringLiteral("FRIGORIFICO ORLISA LTDA");

MembroPaginaInteira MembroCertificadoSanitarioOrlisa() {
    RegrasBlocoPaginaInteira r;
    r.veiculo = "PLACA_VEICULO";
    r.remetenteFixo = RemetenteOrlisa;
    r.origemSifDigitado = false;
    // An edible page that another follows is dated today unless the company prints its data.
    r.data = [](const ContextoPaginaInteira& x) {
        // With ImprimeDados() at 0, an edible page before the final block gets today's date, while
        // the final page and the inedible copy keep the issue date.
        if (x.comestivel && x.lugar != certificados::BlocoFim && x.ImprimeDados() != 1)
            return certificados::Hoje();
        return x.dataEmissao;
    };
    MembroPaginaInteira m;
    // The 16 rows from row 20 end at row 35, leaving row 36 free above the block, whose first
    // cells are on row 37.
    m.comestivel = {
        20,
        16,
        8,
        80,
        103,
        122,
        BlocoPaginaInteiraPadrao({{37, 30},  {37, 60},  {37, 80}, {37, 103}, {37, 122}, {40, 37},  {40, 106},
                                  {41, 37},  {41, 110}, {43, 49}, {43, 110}, {44, 36},  {44, 106}, {44, 49},
                                  {45, 106}, {47, 88},  {53, 64}, {53, 101}, {53, 115}, {53, 150}},
                                 r)};
    // Here 11 rows from row 24 end at row 34 and the block starts on row 36.
    m.naoComestivel = {
        24,
        11,
        8,
        78,
        100,
        119,
        BlocoPaginaInteiraPadrao({{36, 30},  {36, 60},  {36, 78}, {36, 100}, {39, 120}, {39, 37},  {39, 106},
                                  {41, 37},  {41, 106}, {43, 49}, {43, 106}, {45, 36},  {45, 106}, {45, 49},
                                  {47, 110}, {50, 88},  {53, 52}, {53, 86},  {53, 105}, {53, 140}},
                                 r)};
    m.lotesPorLinha = true;
    m.memoAparado = false;
    m.remetenteInicial = false;
    m.marcaSelect = QStringLiteral("/*PRG# 8165*/");
    // The page is assigned outright, so a larger size set earlier on the printer is replaced too.
    m.pagina = [](textprint::TRDprint& rd) {
        rd.TamanhoQteLinhas = 57;
        rd.TamanhoQteColunas = 155;
        rd.TamanhoQteLPP = textprint::Oito;
        rd.FonteTamanhoPadrao = textprint::S20cpp;
    };
    return m;
}

void ImprimeCertificadoSanitarioPedidoOrlisa(TF_CertificadoInspecao** formulario) {
    ImprimeLayoutPaginaInteira(**formulario, MembroCertificadoSanitarioOrlisa());
}
