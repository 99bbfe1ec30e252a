// The NevascoOmbrela and NevascoTorbel certificates and guides: one form for edible and other products,
// their page breaks, continuation breaks and the guides' own items.

#include "printing/certificates/tests/DuasFormasTeste.h"

namespace {

using namespace duasformas;

// The third and fourth pairs share columns 85 and 106 with the product rows, but the fifth is at
// 132 where the products use 130.
const Lugares kOmbrelaCertificado = {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37},
                                      {33, 106}, {35, 37}, {35, 106}, {37, 40}, {37, 106}, {39, 34},
                                      {39, 106}, {41, 49}, {41, 106}, {43, 85}, {47, 62}, {47, 101},
                                      {47, 117}, {47, 150}}};
// Differs from the certificate's table in the right-hand fields of rows 33 to 41, which stand at
// column 107 instead of 106. Sharing one table would fail one of the two documents.
const Lugares kOmbrelaGuia = {{{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 107},
                               {35, 37}, {35, 107}, {37, 40}, {37, 107}, {39, 34}, {39, 107}, {41, 49},
                               {41, 107}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}}};
// Positions of the last page's block, and of the certificate's earlier pages too. The guide tests
// copy the table and move single fields for a page that its products fill.
const Lugares kTorbel = {{{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106},
                          {39, 37}, {39, 106}, {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49},
                          {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}};

class Ombrela : public DuasFormas {};

// Two observation lines and 22 products: 10 and the observation, 12 and a continuation break, then the
// observation alone under fill rows; the same for edible and other products, certificate and guide.
TEST_F(Ombrela, TwentyTwoProductsTwoLineObservation) {
    Configura("ex_impressao_certificado_sanitario_nevasco_ombrela", "ex_impressao_guia_transito_nevasco_ombrela");
    struct Caso {
        const char* nome;
        int documento, comestivel;
        const Lugares* lugares;
        const char* serie;
    };
    // The expected series depends on the document, not on what is typed: the loop types "1" in the
    // four cases, and the guide still prints "3".
    const Caso casos[] = {
        {"certificate, edible", kCertificado, 1, &kOmbrelaCertificado, "1"},
        {"certificate, other products", kCertificado, 0, &kOmbrelaCertificado, "1"},
        {"guide, edible", kGuia, 1, &kOmbrelaGuia, "3"},
        {"guide, other products", kGuia, 0, &kOmbrelaGuia, "3"},
    };
    // 150 characters in two letters, changing at 120, so a cut one character early or late would
    // put the wrong letter on a line.
    const QString obs = Rep(120, 'O') + Rep(30, 'P');
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(22, c.comestivel);
        Tipos d;
        d.memo = obs;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(c.documento, d, c.documento == kGuia ? "guia_nevasco_ombrela.png" : nullptr);
        const textprint::Trabalho& t = Trabalho();
        EXPECT_EQ(t.formato.linhas, 57);
        EXPECT_EQ(t.formato.colunas, 155);
        EXPECT_EQ(t.formato.lpp, textprint::Oito);
        ASSERT_EQ(t.paginas.size(), 3u);
        Valores v;
        v.serie = c.serie;
        FolhaEsperada p1;
        ProdutosNa(p1, 17, 1, 10, 8, 85, 106, 130);
        p1.Poe({27, 8, Rep(120, 'O')});
        p1.Poe({28, 8, Rep(30, 'P')});
        p1.Poe(Bloco(*c.lugares, Peso(10), Quantidade(10), v));
        p1.Confere(t.paginas[0]);
        FolhaEsperada p2;
        ProdutosNa(p2, 17, 11, 12, 8, 85, 106, 130);
        p2.Poe(Bloco(*c.lugares, Peso(12), Quantidade(12), v));
        p2.Confere(t.paginas[1]);
        FolhaEsperada p3;
        // The first and last fill rows are both included: 17 to 26 is ten rows, which puts the
        // observation on rows 27 and 28 even with no product above it.
        Preenchimento(p3, 17, 26, 8);
        p3.Poe({27, 8, Rep(120, 'O')});
        p3.Poe({28, 8, Rep(30, 'P')});
        // No product stands on this page, so its totals are zero rather than a repeat of the job's
        // sum.
        p3.Poe(Bloco(*c.lugares, "0,000", "0,00", v));
        p3.Confere(t.paginas[2]);
    }
}

TEST_F(Ombrela, BreaksWithoutObservation) {
    Configura("ex_impressao_certificado_sanitario_nevasco_ombrela", "");
    struct Caso {
        int produtos;
        size_t paginas;
    };
    // The two sides of the limit: 12 products end on row 28 and need one page, while a 13th opens
    // a second.
    for (const Caso& c : {Caso{12, 1}, Caso{13, 2}}) {
        SCOPED_TRACE(c.produtos);
        Produtos(c.produtos, 1);
        ImprimeDigitando(kCertificado);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), c.paginas);
        // The first page is the same in both cases, since 13 products also put 12 on it.
        FolhaEsperada p1;
        ProdutosNa(p1, 17, 1, 12, 8, 85, 106, 130);
        p1.Poe(Bloco(kOmbrelaCertificado, Peso(12), Quantidade(12)));
        p1.Confere(t.paginas[0]);
        // With 12 products there is no second page to index.
        if (c.paginas < 2) continue;
        FolhaEsperada p2;
        ProdutosNa(p2, 17, 13, 1, 8, 85, 106, 130);
        Preenchimento(p2, 18, 28, 8);
        p2.Poe(Bloco(kOmbrelaCertificado, Peso(1), Quantidade(1)));
        p2.Confere(t.paginas[1]);
    }
}

class NevascoTorbel : public DuasFormas {};

// The guide's block of a page its products fill moves the consignee, and for other products the
// sender, a column right; the last page's block stands at 106.
TEST_F(NevascoTorbel, NineteenProductsEmptyObservation) {
    Configura("ex_ImpressaoCertificadoSanitarioNevascoTorbel", "ex_ImpressaoGuiaTransitoNevascoTorbel");
    struct Caso {
        const char* nome;
        int documento, comestivel;
        bool remetente107, consignatario107;
    };
    const Caso casos[] = {
        {"certificate, edible", kCertificado, 1, false, false},
        {"certificate, other products", kCertificado, 0, false, false},
        {"guide, edible", kGuia, 1, false, true},
        {"guide, other products", kGuia, 0, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(19, c.comestivel);
        Tipos d;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(c.documento, d);
        const textprint::Trabalho& t = Trabalho();
        EXPECT_EQ(t.formato.linhas, 57);
        EXPECT_EQ(t.formato.colunas, 155);
        ASSERT_EQ(t.paginas.size(), 2u);
        // A copy, because kTorbel is still needed unchanged for the last page. For the
        // certificates neither flag is set and the copy stays equal to it.
        Lugares quebra = kTorbel;
        if (c.remetente107) quebra[REMETENTE] = {37, 107};
        if (c.consignatario107) quebra[CONSIG] = {39, 107};
        FolhaEsperada p1;
        ProdutosNa(p1, 16, 1, 18, 8, 80, 103, 122);
        p1.Poe(Bloco(quebra, Peso(18), Quantidade(18)));
        p1.Confere(t.paginas[0]);
        FolhaEsperada p2;
        ProdutosNa(p2, 16, 19, 1, 8, 80, 103, 122);
        Preenchimento(p2, 17, 33, 8);
        p2.Poe(Bloco(kTorbel, Peso(1), Quantidade(1)));
        p2.Confere(t.paginas[1]);
    }
}

// The 121 characters make a line of 120 and a line of one, on rows 32 and 33. That leaves rows 16
// to 31 for 16 products, and the 17th breaks the page. The observation is expected on both pages,
// because both leave its two rows free.
TEST_F(NevascoTorbel, TwoLineObservationSeventeenProducts) {
    Configura("", "ex_ImpressaoGuiaTransitoNevascoTorbel");
    Produtos(17, 1);
    Tipos d;
    d.memo = Rep(121, 'T');
    d.serie = "1";
    d.grau1 = "0";
    ImprimeDigitando(kGuia, d);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    Lugares quebra = kTorbel;
    // The products are edible, so the consignee alone moves to column 107 on the page they fill;
    // the sender stays at 106.
    quebra[CONSIG] = {39, 107};
    FolhaEsperada p1;
    ProdutosNa(p1, 16, 1, 16, 8, 80, 103, 122);
    p1.Poe({32, 8, Rep(120, 'T')});
    p1.Poe({33, 8, "T"});
    p1.Poe(Bloco(quebra, Peso(16), Quantidade(16)));
    p1.Confere(t.paginas[0]);
    FolhaEsperada p2;
    ProdutosNa(p2, 16, 17, 1, 8, 80, 103, 122);
    Preenchimento(p2, 17, 31, 8);
    p2.Poe({32, 8, Rep(120, 'T')});
    p2.Poe({33, 8, "T"});
    p2.Poe(Bloco(kTorbel, Peso(1), Quantidade(1)));
    p2.Confere(t.paginas[1]);
}

}  // namespace
