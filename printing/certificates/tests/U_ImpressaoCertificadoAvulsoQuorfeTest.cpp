// The Quorfe sanitary certificate: a page of products and a page of observation.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class CertificadoQuorfe : public Compactos {};

// Ten products occupy rows 14 to 23, the whole product area, so even a short observation needs a
// page of its own.
TEST_F(CertificadoQuorfe, QuorfeCertificateTenProductsAndAnObservation) {
    Configura("ex_impressao_certificado_sanitario_avulso_quorfe", "");
    Produtos(10);
    Digitado d;
    d.memo = "Carga lacrada";
    Imprime(kCertificado, d);
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    EXPECT_EQ(t.formato.colunas, 136);
    ASSERT_EQ(t.paginas.size(), 2u);
    // The two totals are the only cells of the block that differ between the pages; the rest is
    // repeated on both, so one lambda serves them.
    auto bloco = [](const QString& peso, const QString& quantidade) {
        return std::vector<Celula>{{24, 20, "7001"},
                                   {24, 54, "1"},
                                   {24, 78, Dir(peso, 15)},
                                   {24, 95, Dir(quantidade, 9)},
                                   {24, 111, "0 GRAUS"},
                                   {26, 25, "CHAPECO - SC"},
                                   {26, 93, "FRIGORIFICO ALFA"},
                                   {27, 24, " "},  // MARCA as stored: the blank
                                   {27, 94, "MERCADO BOM"},
                                   {28, 28, "ABATEDOURO- S.I.F 9999"},
                                   {28, 93, "FRIGORIFICO ALFA"},
                                   {29, 25, "CAMINHAO"},
                                   {29, 92, "CURITIBA - PR"},
                                   {30, 29, "07:30:00"},
                                   {30, 93, "L-55"},
                                   {31, 61, "03"},
                                   {33, 95, "10", '.'},
                                   {33, 105, "Abril", '.'},
                                   {33, 134, "26", '.'}};
    };
    PaginaEsperada p1;
    ProdutosEm(p1, 14, 1, 10, 5, 78, 95, 111);
    p1.Poe(bloco("105,000", "10,000"));
    p1.Poe({25, 125, "CONTINUA..."});  // where the block left the current row
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    p2.Poe({14, 5, "OBS: Carga lacrada" + Rep(132 - 18)});
    // The observation takes row 14, and the asterisks run on to row 23, just above the block.
    Asteriscos(p2, 15, 23, 5, 132);
    p2.Poe(bloco("0,000", "0,000"));
    p2.Confere(t.paginas[1]);
    // Reads the row with its padding, to check the width of the field as well as its value. `mid`
    // counts from 0, so 77 is column 78, where 10 blanks and "0,000" make 15 characters; 94 is
    // column 95, with a field of 9.
    EXPECT_EQ(t.paginas[1].Texto(24).mid(77, 15), "          0,000");
    EXPECT_EQ(t.paginas[1].Texto(24).mid(94, 9), "    0,000");
}

}  // namespace
