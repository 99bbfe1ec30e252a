// The NevascoBorvala and Sanvite certificates: Borvala's one form with its "XXXXXX" seal time and
// two-digit year, Sanvite's own edible form and the Nevasco non-edible form from row 18.

#include "printing/certificates/tests/DuasFormasTeste.h"

namespace {

using namespace duasformas;

// Row and column of the block's twenty fields. Bloco gets this table apart from the values, so the
// pairs keep the same field order as in the other Lugares tables: a field that moves changes its
// numbers, not its place in the list. The third to fifth pairs use columns 77, 100 and 130, as the
// product rows do.
const Lugares kBorvala = {{{38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115},
                           {42, 37}, {42, 115}, {44, 40}, {44, 115}, {46, 34}, {46, 115}, {48, 49},
                           {48, 115}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150}}};
const Lugares kSanviteComestivel = {{{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41},
                                     {37, 110}, {39, 41}, {39, 110}, {41, 53}, {41, 110}, {43, 40},
                                     {43, 110}, {45, 53}, {45, 110}, {47, 103}, {49, 57}, {49, 96},
                                     {49, 112}, {49, 146}}};
// The fifth pair stands at column 120 while the product rows of this form are expected at 119, so
// neither number can be derived from the other.
const Lugares kSanviteOutros = {{{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106},
                                 {38, 37}, {38, 106}, {40, 49}, {40, 106}, {42, 36}, {42, 106}, {45, 49},
                                 {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}}};

class Borvala : public DuasFormas {};

// Other products, one observation line, 31 products: 15 and the line, 16, then a continuation page.
TEST_F(Borvala, ThirtyOneProductsOneLineObservationSealTimeZero) {
    Configura("ex_impressao_certificado_sanitario_nevasco_borvala", "");
    Produtos(31, 0);
    Tipos d;
    d.memo = "Carga lacrada";
    d.serie = "1";
    d.grau1 = "0";
    d.hora = QTime(0, 0);
    ImprimeDigitando(kCertificado, d, "certificado_nevasco_borvala.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 57);
    EXPECT_EQ(t.formato.colunas, 155);
    // ASSERT rather than EXPECT, because the pages are indexed below and a short job would be read
    // past its end.
    ASSERT_EQ(t.paginas.size(), 3u);
    Valores v;
    v.hora = "XXXXXX";
    v.ano = "26";
    FolhaEsperada p1;
    ProdutosNa(p1, 20, 1, 15, 8, 77, 100, 130);
    p1.Poe({35, 8, "Carga lacrada"});
    p1.Poe(Bloco(kBorvala, Peso(15), Quantidade(15), v));
    p1.Confere(t.paginas[0]);
    FolhaEsperada p2;
    ProdutosNa(p2, 20, 16, 16, 8, 77, 100, 130);
    // Totals belong to the page: 16 products here, not the 31 printed so far. The third page,
    // without products, therefore expects zeros.
    p2.Poe(Bloco(kBorvala, Peso(16), Quantidade(16), v));
    p2.Confere(t.paginas[1]);
    FolhaEsperada p3;
    Preenchimento(p3, 20, 34, 8);
    p3.Poe({35, 8, "Carga lacrada"});
    p3.Poe(Bloco(kBorvala, "0,000", "0,00", v));
    p3.Confere(t.paginas[2]);
}

// Both product kinds must give identical sheets. Without an observation the first page takes 16
// products and the 17th stands alone on row 20, with fill rows 21 to 35 below it.
TEST_F(Borvala, SameFormForEdibleProductsTimeTyped) {
    Configura("ex_impressao_certificado_sanitario_nevasco_borvala", "");
    for (int comestivel : {1, 0}) {
        SCOPED_TRACE(comestivel);
        Produtos(17, comestivel);
        Tipos d;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(kCertificado, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 2u);
        Valores v;
        v.ano = "26";
        FolhaEsperada p1;
        ProdutosNa(p1, 20, 1, 16, 8, 77, 100, 130);
        p1.Poe(Bloco(kBorvala, Peso(16), Quantidade(16), v));
        p1.Confere(t.paginas[0]);
        FolhaEsperada p2;
        ProdutosNa(p2, 20, 17, 1, 8, 77, 100, 130);
        Preenchimento(p2, 21, 35, 8);
        p2.Poe(Bloco(kBorvala, Peso(1), Quantidade(1), v));
        p2.Confere(t.paginas[1]);
    }
}

class Sanvite : public DuasFormas {};

// The area is rows 18 to 33. The 130 characters are cut at 120, so two lines take rows 32 and 33
// and the fill rows run from 21, below the third product, to 31.
TEST_F(Sanvite, EdibleFormFourColumnsRight) {
    Configura("ex_impressao_certificado_sanitario_sanvite", "");
    Produtos(3, 1);
    Tipos d;
    d.memo = Rep(130, 'S');
    d.serie = "1";
    d.grau1 = "0";
    ImprimeDigitando(kCertificado, d, "certificado_sanvite.png");
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 1u);
    // k = 2: L = 31.
    FolhaEsperada p;
    ProdutosNa(p, 18, 1, 3, 12, 84, 107, 126);
    Preenchimento(p, 21, 31, 12);
    p.Poe({32, 12, Rep(120, 'S')});
    p.Poe({33, 12, Rep(10, 'S')});
    p.Poe(Bloco(kSanviteComestivel, Peso(3), Quantidade(3)));
    p.Confere(t.paginas[0]);
}

TEST_F(Sanvite, OtherProductsFromRow18) {
    Configura("ex_impressao_certificado_sanitario_sanvite", "");
    struct Caso {
        const char* nome;
        QString memo;
        int produtos;
    };
    // Both cases use up rows 18 to 31 exactly: 13 products and one line, or 14 products. That is
    // why no fill row is expected in either.
    for (const Caso& c : {Caso{"k = 1, 13 products: no fill row", "Carga lacrada", 13},
                          Caso{"no observation, 14 products: the area full", QString(), 14}}) {
        SCOPED_TRACE(c.nome);
        Produtos(c.produtos, 0);
        Tipos d;
        d.memo = c.memo;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(kCertificado, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        FolhaEsperada p;
        ProdutosNa(p, 18, 1, c.produtos, 8, 78, 100, 119);
        if (!c.memo.isEmpty()) p.Poe({31, 8, c.memo});
        p.Poe(Bloco(kSanviteOutros, Peso(c.produtos), Quantidade(c.produtos)));
        p.Confere(t.paginas[0]);
    }
}

}  // namespace
