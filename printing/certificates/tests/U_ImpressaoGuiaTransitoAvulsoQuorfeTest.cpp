// The Quorfe transit guide in its two page layouts.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class GuiaQuorfe : public Compactos {};

// The form is configured once and printed three times; only the edible flag of the products, the
// second argument of Produtos, moves the guide from one layout to the other.
TEST_F(GuiaQuorfe, QuorfeGuideByTheEdibleFlag) {
    Configura("", "ex_impressao_guia_transito_avulso_quorfe");
    // Only the two totals vary between pages, so they are the parameters; the other cells must
    // repeat on each edible page.
    auto blocoComestivel = [](const QString& peso, const QString& quantidade) {
        return std::vector<Celula>{{29, 32, "7001"},
                                   {29, 63, "1"},
                                   {29, 70, Dir(peso, 15)},
                                   {29, 90, Dir(quantidade, 10)},
                                   {29, 114, "0 GRAUS"},
                                   {31, 27, "CHAPECO - SC"},
                                   {31, 98, "FRIGORIFICO ALFA"},
                                   {33, 26, " "},
                                   {33, 103, "MERCADO BOM"},
                                   {35, 35, "ABATEDOURO- S.I.F 9999"},
                                   {35, 102, "FRIGORIFICO ALFA"},
                                   {37, 28, "CAMINHAO"},
                                   {37, 97, "CURITIBA - PR"},
                                   {39, 36, "07:30:00"},
                                   {39, 100, "L-55"},
                                   {41, 75, "03"},
                                   {49, 50, Dir("CHAPECO", 24) + ",", '.'},
                                   {49, 92, "10", '.'},
                                   {49, 103, "Abril", '.'},
                                   {49, 134, "26", '.'}};
    };
    // Edible: 63 lines of 140 columns at 8 lines per inch, twelve products a page from row 16.
    Produtos(13, 1);
    // Thirteen products are one more than a page holds, which leaves a single product for page 2.
    Imprime(kGuia);
    {
        // The inner scope ends this reference before the next print, and lets the name be declared
        // again for the new job.
        const textprint::Trabalho& t = Trabalho();
        EXPECT_EQ(t.formato.linhas, 63);
        EXPECT_EQ(t.formato.colunas, 140);
        EXPECT_EQ(t.formato.lpp, textprint::Oito);
        EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
        EXPECT_NE(tela->layout_comestivel, 0);
        ASSERT_EQ(t.paginas.size(), 2u);
        PaginaEsperada p1;
        ProdutosEm(p1, 16, 1, 12, 8, 70, 90, 114);
        // Totals are per page, not per note: 12 x 10,500 gives 126,000 here, and page 2 shows
        // 10,500 for its single product.
        p1.Poe(blocoComestivel("126,000", "12,00"));
        // Row 27 is the last of the product area (16 + 12 - 1), so the mark shares its row with
        // the twelfth product.
        p1.Poe({27, 125, "CONTINUA..."});
        p1.Confere(t.paginas[0]);
        PaginaEsperada p2;
        ProdutosEm(p2, 16, 13, 1, 8, 70, 90, 114);
        // The product takes row 16 and the fill closes the remaining rows of the area, 17 to 27.
        Asteriscos(p2, 17, 27, 8, 128);
        p2.Poe(blocoComestivel("10,500", "1,00"));
        p2.Confere(t.paginas[1]);
    }
    // Not edible: the default guide page, nine products a page from row 15, the block on rows 25 to 36.
    Produtos(2, 0);
    Imprime(kGuia);
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    EXPECT_EQ(t.formato.colunas, 136);
    EXPECT_EQ(tela->layout_comestivel, 0);
    ASSERT_EQ(t.paginas.size(), 1u);
    PaginaEsperada e;
    ProdutosEm(e, 15, 1, 2, 8, 70, 90, 110);
    // Two products on rows 15 and 16 leave seven of the nine rows, 17 to 23, to be filled.
    Asteriscos(e, 17, 23, 8, 128);
    e.Poe({{25, 25, "7001"},
           {25, 57, "1"},
           {25, 70, Dir("21,000", 15)},
           {25, 90, Dir("2,00", 10)},
           {25, 110, "0 GRAUS"},
           {27, 32, "CHAPECO - SC"},
           {27, 92, "FRIGORIFICO ALFA"},
           {28, 30, " "},
           {28, 97, "MERCADO BOM"},
           {29, 37, "ABATEDOURO- S.I.F 9999"},
           {29, 95, "FRIGORIFICO ALFA"},
           {31, 30, "CAMINHAO"},
           {31, 90, "CURITIBA - PR"},
           {32, 39, "07:30:00"},
           {32, 92, "L-55"},
           {34, 78, "03"},
           {36, 50, Dir("CHAPECO", 24) + ",", '.'},
           {36, 95, "10", '.'},
           {36, 108, "Abril", '.'},
           {36, 134, "26", '.'}});
    e.Confere(t.paginas[0]);
    // Nine a page: the tenth product opens a second page.
    Produtos(10, 0);
    Imprime(kGuia);
    const textprint::Trabalho& t2 = Trabalho();
    ASSERT_EQ(t2.paginas.size(), 2u);
    EXPECT_EQ(t2.paginas[0].TextoEm(23, 8), "PRODUTO 09");
    // The mark sits on the ninth product's row, 15 + 9 - 1 = 23, as it does on the last product
    // row of the edible layout.
    EXPECT_EQ(t2.paginas[0].TextoEm(23, 125), "CONTINUA...");
    EXPECT_EQ(t2.paginas[1].TextoEm(15, 8), "PRODUTO 10");
    EXPECT_EQ(t2.paginas[1].TextoEm(16, 8), Rep(128));
    // The closing block is repeated on the second page, at the same row as on the first.
    EXPECT_EQ(t2.paginas[1].TextoEm(25, 25), "7001");
}

}  // namespace
