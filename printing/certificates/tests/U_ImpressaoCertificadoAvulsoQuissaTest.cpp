// The Quissa sanitary certificate: its pages by the edible flag and a page of observation.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

// Adds nothing to Compactos: GoogleTest names a suite after its fixture, so the empty derived
// class gives these tests a suite of their own.
class CertificadoQuissa : public Compactos {};

// The Quissa certificate's block, the edible layout (flag 1) or the other (rows shifted by `d`).
std::vector<Celula> BlocoCertificadoQuissa(bool comestivel, const QString& peso, const QString& quantidade,
                                           int d = 0) {
    std::vector<Celula> b = {{25 + d, 22, "7001"},
                             {25 + d, 55, "1"},
                             {25 + d, comestivel ? 72 : 76, Dir(peso, 15)},
                             {25 + d, comestivel ? 92 : 96, Dir(quantidade, 9)},
                             {25 + d, comestivel ? 109 : 113, "0 GRAUS"},
                             {31 + d, 33, "07:30:00"},
                             {31 + d, 89, "L-55"},
                             {27 + d, 89, "FRIGORIFICO ALFA"},
                             {28 + d, 89, "MERCADO BOM"},
                             {29 + d, 89, "FRIGORIFICO ALFA"},
                             {30 + d, 89, "CURITIBA - PR"},
                             {35 + d, comestivel ? 94 : 75, "10", '.'},
                             {35 + d, comestivel ? 107 : 103, "Abril", '.'},
                             {35 + d, comestivel ? 130 : 121, "26", '.'}};
    // These cells belong to the edible layout alone and have fixed rows, without `d`. The one
    // shifted case below uses the other layout, so keep `d` at 0 when the flag is true, or the two
    // halves of the block would part.
    if (comestivel) {
        b.push_back({27, 33, "CHAPECO - SC"});
        b.push_back({28, 33, "SIF 1111"});
        b.push_back({29, 33, "ABATEDOURO- S.I.F 9999"});
        b.push_back({30, 33, "CAMINHAO"});
        b.push_back({33, 71, "03"});
        b.push_back({35, 62, Dir("CHAPECO,", 30)});
    }
    return b;
}

TEST_F(CertificadoQuissa, QuissaCertificateByTheEdibleFlag) {
    Configura("ex_impressao_certificado_sanitario_quissa", "");
    struct Caso {
        const char* nome;
        int comestivel;
        int F, N;
        bool layoutComestivel;
        int deslocamento;  // of the block from row 25
    };
    // F is the first product row and N the number of rows for products. With F = 15 and N = 10
    // they are rows 15 to 24; with 12 and 12, rows 12 to 23. Flag 2 shares the page of flag 0 but
    // moves the block from row 25 to 24.
    const Caso casos[] = {
        {"edible", 1, 15, 10, true, 0},
        {"not edible", 0, 12, 12, false, 0},
        {"another flag: the non-edible page, the block a row higher", 2, 12, 12, false, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(2, c.comestivel);
        Imprime(kCertificado);
        const textprint::Trabalho& t = Trabalho();
        // The Quissa page answers to its export's name.
        EXPECT_EQ(t.formato.linhas, 48);
        EXPECT_EQ(t.formato.colunas, 133);
        // An ASSERT, because `paginas[0]` is read below and an empty job would make that index
        // invalid.
        ASSERT_EQ(t.paginas.size(), 1u);
        PaginaEsperada e;
        if (c.layoutComestivel)
            ProdutosEm(e, c.F, 1, 2, 4, 72, 92, 109);
        else
            ProdutosEm(e, c.F, 1, 2, 4, 76, 96, 113);
        // Two products take F and F + 1, so the fill starts at F + 2 and ends on the last product
        // row: 17 to 24 for the edible page, 14 to 23 for the others.
        Asteriscos(e, c.F + 2, c.F + c.N - 1, 4, 132);
        e.Poe(BlocoCertificadoQuissa(c.layoutComestivel, "21,000", "2,000", c.deslocamento));
        e.Confere(t.paginas[0]);
    }
}

// Ten products fill rows 15 to 24, which leaves no row for the observation and forces a second
// page. Totals are per page: 10 x 10,500 gives 105,000 on the first and 0,000 on the second, which
// has no product.
TEST_F(CertificadoQuissa, QuissaCertificateObservationPageHasZeroTotals) {
    Configura("ex_impressao_certificado_sanitario_quissa", "");
    Produtos(10, 1);
    Digitado d;
    d.memo = "Carga lacrada";
    Imprime(kCertificado, d);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 15, 1, 10, 4, 72, 92, 109);
    p1.Poe(BlocoCertificadoQuissa(true, "105,000", "10,000"));
    p1.Poe({25, 124, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    // "OBS: Carga lacrada" has 18 characters, so 114 asterisks complete the line to 132.
    p2.Poe({15, 4, "OBS: Carga lacrada" + Rep(132 - 18)});
    Asteriscos(p2, 16, 24, 4, 132);
    p2.Poe(BlocoCertificadoQuissa(true, "0,000", "0,000"));
    p2.Confere(t.paginas[1]);
    // The observation runs to column 135 of 133 and prints whole.
    bool inteira = false;
    // Searches the printed pieces by their start cell. If none starts at row 15, column 4,
    // `inteira` stays false and the test fails.
    for (const textprint::Trecho& tr : t.paginas[1].Impressos())
        if (tr.linha == 15 && tr.coluna == 4) inteira = tr.texto.size() == 132;
    EXPECT_TRUE(inteira);
    // The screen ends with the totals of the last page printed, here the one without products, not
    // with the sum of the note.
    EXPECT_DOUBLE_EQ(tela->Total_Peso, 0);
}

}  // namespace

namespace {

using namespace compactos;

class CertificadoQuissaMarca : public Compactos {};

// The mark of an observation break stands where the block leaves the current row: row 25 for both
// pages (the non-edible block takes a row more at its start), row 24 for another flag.
TEST_F(CertificadoQuissaMarca, OnTheRowTheBlockLeft) {
    Configura("ex_impressao_certificado_sanitario_quissa", "");
    struct Caso {
        int comestivel, produtos, linha;
    };
    // The product counts fill the first page exactly, 10 rows for flag 1 and 12 for the others, so
    // the observation has to break to a second page and leave the mark.
    for (const Caso& c : {Caso{1, 10, 25}, Caso{0, 12, 25}, Caso{2, 12, 24}}) {
        SCOPED_TRACE(c.comestivel);
        Produtos(c.produtos, c.comestivel);
        Digitado d;
        d.memo = "Carga lacrada";
        Imprime(kCertificado, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 2u);
        EXPECT_EQ(t.paginas[0].TextoEm(c.linha, 124), "CONTINUA...");
        // The note number opens the block, so finding it on the mark's row ties the two together.
        EXPECT_EQ(t.paginas[0].TextoEm(c.linha, 22), "7001");
        EXPECT_EQ(textprint::ChamadasSobrepostas(t.paginas[0]), QStringList());
        // The observation takes the first product row of its layout, 15 or 12.
        EXPECT_EQ(t.paginas[1].TextoEm(c.comestivel == 1 ? 15 : 12, 4), "OBS: Carga lacrada" + Rep(132 - 18));
    }
}

}  // namespace
