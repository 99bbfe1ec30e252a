// The Velturo transit guide: a page of products and a page of three observation lines.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class GuiaVelturo : public Compactos {};

// The products fill the first page exactly, so the whole observation has to move to a second page
// that carries the closing block again.
TEST_F(GuiaVelturo, VelturoGuideSixteenProductsAndThreeObservationLines) {
    Configura("", "ex_impressao_guia_transito_velturo");
    Produtos(16);
    Digitado d;
    // With the five characters of "OBS: " the text is 305 long and wraps at 132: two full lines
    // and one of 41. The memo itself is therefore split 127 + 132 + 41 = 300.
    d.memo = Rep(300, 'A');
    Imprime(kGuia, d);
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 64);
    EXPECT_EQ(t.formato.colunas, 133);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    ASSERT_EQ(t.paginas.size(), 2u);
    auto bloco = [](const QString& peso, const QString& quantidade) {
        return std::vector<Celula>{{31, 22, "7001"},
                                   {31, 53, "1"},
                                   {31, 76, Dir(peso, 15)},
                                   {31, 97, Dir(quantidade, 10)},
                                   {31, 110, "0 GRAUS"},
                                   {34, 34, "CHAPECO - SC"},
                                   {34, 90, "FRIGORIFICO ALFA"},
                                   {35, 34, "SIF 2222"},
                                   {35, 90, "MERCADO BOM"},
                                   {36, 34, "ABATEDOURO- S.I.F 9999"},
                                   {36, 90, "FRIGORIFICO ALFA"},
                                   {38, 34, "CAMINHAO"},
                                   {38, 90, "CURITIBA - PR"},
                                   {39, 34, "07:30:00"},
                                   {39, 90, "L-55"},
                                   {40, 61, "03"},
                                   {44, 39, Dir("CHAPECO", 24) + ",", '.'},
                                   {44, 84, "10", '.'},
                                   {44, 105, "Abril", '.'},
                                   {44, 130, "26", '.'}};
    };
    PaginaEsperada p1;
    ProdutosEm(p1, 14, 1, 16, 5, 76, 97, 110);
    p1.Poe(bloco("168,000", "16,00"));
    // Sixteen products from row 14 end on row 29, so the mark falls on the last product's row.
    p1.Poe({29, 125, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    p2.Poe({14, 5, "OBS: " + Rep(127, 'A')});
    p2.Poe({15, 5, Rep(132, 'A')});
    // The last line is filled out to the full width: 41 + 91 = 132.
    p2.Poe({16, 5, Rep(41, 'A') + Rep(91)});
    Asteriscos(p2, 17, 29, 5, 132);
    // Totals count the products of their own page, and this one has none; page 1 shows 16 x 10,500
    // = 168,000.
    p2.Poe(bloco("0,000", "0,00"));
    p2.Confere(t.paginas[1]);
}

}  // namespace
