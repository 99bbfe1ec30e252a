// The ZorvicAlimentos transit guide, the same page for both edible flags.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class GuiaZorvicAlimentos : public Compactos {};

// The flag still reaches layout_comestivel, but the page size and every expected cell are the same
// in both passes.
TEST_F(GuiaZorvicAlimentos, ZorvicAlimentosGuideTheSamePageForBothFlags) {
    Configura("", "ex_impressao_guia_transito_zorvic_alimentos");
    // The name has 40 characters and the cell at row 26 column 104 takes the first 34, so the
    // expected text ends in "CA".
    Sql("UPDATE VELDA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS REUNIDOS DO OESTE CATARINA'");
    conexao->commit();
    for (int comestivel : {1, 0}) {
        SCOPED_TRACE(comestivel);
        // The products are set up again in each pass because the flag belongs to them, not to the
        // form.
        Produtos(2, comestivel);
        Digitado d;
        d.memo = "Carga lacrada";
        Imprime(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        EXPECT_EQ(t.formato.linhas, 44);
        EXPECT_EQ(t.formato.colunas, 136);
        EXPECT_EQ(t.formato.lpp, textprint::Seis);
        EXPECT_EQ(tela->layout_comestivel, comestivel);
        ASSERT_EQ(t.paginas.size(), 1u);
        PaginaEsperada e;
        ProdutosEm(e, 12, 1, 2, 13, 75, 95, 119);
        // The text has 18 characters and is filled to 125. Starting at column 13 it ends at 13 +
        // 125 - 1 = 137, one past the page's 136 columns.
        e.Poe({14, 13, "OBS: Carga lacrada" + Rep(125 - 18)});
        Asteriscos(e, 15, 23, 13, 125);
        e.Poe({{24, 33, "7001"},
               {24, 64, "1"},
               {24, 75, Dir("21,000", 15)},
               {24, 95, Dir("2,00", 10)},
               {24, 119, "0 GRAUS"},
               {25, 36, "CHAPECO - SC"},
               {25, 100, "FRIGORIFICO ALFA"},
               {26, 34, " "},
               {26, 104, "SUPERMERCADOS REUNIDOS DO OESTE CA"},
               {27, 44, "ABATEDOURO- S.I.F 9999"},
               {27, 102, "FRIGORIFICO ALFA"},
               {28, 36, "CAMINHAO"},
               {28, 97, "CURITIBA - PR"},
               {29, 45, "07:30:00"},
               {29, 101, "L-55"},
               {30, 87, "03"},
               {33, 38, Dir("CHAPECO", 24) + ",", '.'},
               {33, 84, "10", '.'},
               {33, 95, "Abril", '.'},
               {33, 132, "26", '.'}});
        e.Confere(t.paginas[0]);
        // The observation to column 137 of 136 prints whole.
        bool inteira = false;
        // The search goes through the printed pieces rather than the requested cells, so a line
        // cut at the page edge would show 124 characters. If no piece starts at that cell the flag
        // stays false and the test fails too.
        for (const textprint::Trecho& tr : t.paginas[0].Impressos())
            if (tr.linha == 14 && tr.coluna == 13) inteira = tr.texto.size() == 125;
        EXPECT_TRUE(inteira);
    }
}

}  // namespace
