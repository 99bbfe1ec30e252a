// The Quissa transit guide: the break after the products with its mark past the form, page breaks.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class GuiaQuissa : public Compactos {};

std::vector<Celula> BlocoGuiaQuissa(const QString& peso, const QString& quantidade) {
    return {{26, 19, "7001"},          {26, 52, "1"},
            {26, 76, Dir(peso, 15)},   {26, 96, Dir(quantidade, 10)},
            {26, 113, "0 GRAUS"},      {28, 33, "CHAPECO - SC"},
            {29, 33, "SIF 1111"},      {30, 33, "ABATEDOURO- S.I.F 9999"},
            {31, 33, "CAMINHAO"},      {32, 33, "07:30:00"},
            {32, 89, "L-55"},          {28, 89, "FRIGORIFICO ALFA"},
            {29, 89, "MERCADO BOM"},   {30, 89, "FRIGORIFICO ALFA"},
            {31, 89, "CURITIBA - PR"}, {34, 69, "03"},
            {36, 94, "10", '.'},       {36, 107, "Abril", '.'},
            {36, 130, "26", '.'}};
}

TEST_F(GuiaQuissa, QuissaGuideBreakAfterTheProducts) {
    Configura("", "ex_ImpressaoGuiaTransitoQuissa");
    Produtos(10);
    Digitado d;
    d.memo = "Carga lacrada";
    Imprime(kGuia, d, "guia-quissa-parametros.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 48);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 15, 1, 10, 4, 76, 96, 113);
    p1.Poe(BlocoGuiaQuissa("105,000", "10,00"));
    p1.Poe({24, 139, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    // The mark past the form's 133 columns: the page is widened to take it whole, at the same pitch.
    EXPECT_GE(t.paginas[0].Colunas(), 149);
    EXPECT_TRUE(t.paginas[0].ForaDaPagina().empty());
    bool impressa = false;
    for (const textprint::Trecho& tr : t.paginas[0].Impressos())
        if (tr.linha == 24 && tr.coluna == 139 && tr.texto == "CONTINUA...") impressa = true;
    EXPECT_TRUE(impressa);
    PaginaEsperada p2;
    p2.Poe({15, 4, "OBS: Carga lacrada" + Rep(133 - 18)});
    Asteriscos(p2, 16, 24, 4, 133);
    p2.Poe(BlocoGuiaQuissa("0,000", "0,00"));
    p2.Confere(t.paginas[1]);
    EXPECT_TRUE(t.paginas[1].ForaDaPagina().empty());
}

TEST_F(GuiaQuissa, QuissaGuidePageBreaks) {
    Configura("", "ex_ImpressaoGuiaTransitoQuissa");
    struct Caso {
        const char* nome;
        int produtos;
        QString memo;
        size_t paginas;
        int colunaMarca;  // on row 24 of the first page (0: none)
    };
    const QString longa = Rep(300, 'A');  // "OBS: " and 300: three lines
    const Caso casos[] = {
        {"10 products, no memo", 10, {}, 1, 0},
        {"11 products", 11, {}, 2, 124},
        {"10 products and blank memo lines", 10, "  \n ", 2, 139},
        {"an observation overflowing the area", 8, longa, 2, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(c.produtos);
        Digitado d;
        d.memo = c.memo;
        Imprime(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), c.paginas);
        const QString linha24 = t.paginas[0].Texto(24);
        EXPECT_EQ(linha24.contains("CONTINUA..."), c.colunaMarca != 0) << linha24.toStdString();
        if (c.colunaMarca) {
            EXPECT_EQ(t.paginas[0].TextoEm(24, c.colunaMarca), "CONTINUA...");
        }
        for (const textprint::Pagina& p : t.paginas)
            EXPECT_EQ(p.TextoEm(26, 19), "7001");  // a block on every page
    }
    // The overflowing observation: rows 23 and 24 of page 1, the rest from row 15 of page 2.
    const auto& paginas = trabalhos.back().paginas;
    EXPECT_EQ(paginas[0].TextoEm(23, 4), "OBS: " + Rep(128, 'A'));
    EXPECT_EQ(paginas[0].TextoEm(24, 4), Rep(133, 'A'));
    EXPECT_EQ(paginas[1].TextoEm(15, 4), Rep(39, 'A') + Rep(94));
    EXPECT_EQ(paginas[1].TextoEm(16, 4), Rep(133));
    // The page of observation lines shows its own totals: none.
    EXPECT_EQ(paginas[1].TextoEm(26, 86), "0,000");
}

}  // namespace
