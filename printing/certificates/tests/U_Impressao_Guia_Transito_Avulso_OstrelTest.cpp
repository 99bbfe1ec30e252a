// The Ostrel and Torbel guides: Ostrel's own 48-line page and 131-character lines, Torbel's product code
// column, its edible form's last page and the variants of its block.

#include "printing/certificates/tests/DuasFormasTeste.h"

namespace {

using namespace duasformas;

const Lugares kOstrel = {{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83}, {38, 22},
                          {38, 83}, {40, 32}, {40, 83}, {42, 25}, {42, 83}, {44, 42}, {44, 83}, {46, 81},
                          {49, 33}, {49, 73}, {49, 83}, {49, 123}}};
const Lugares kTorbel = {{{27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40},
                          {30, 104}, {31, 40}, {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 89},
                          {40, 49}, {40, 99}, {40, 113}, {40, 143}}};

class Ostrel : public DuasFormas {
  protected:
    static Valores ValoresOstrel() {
        Valores v;
        v.marca = "DIDAVADURO";
        return v;
    }
    static bool NoPapel(const textprint::Pagina& p, int linha, int coluna) {
        for (const textprint::Trecho& t : p.Impressos())
            if (t.linha == linha && t.coluna == coluna) return true;
        return false;
    }
    static bool Fora(const textprint::Pagina& p, int linha) {
        for (const textprint::Trecho& t : p.ForaDaPagina())
            if (t.linha == linha) return true;
        return false;
    }
};

TEST_F(Ostrel, FifteenProductsOnItsOwnPage) {
    Configura("", "ex_impressao_guia_transito_ostrel");
    Produtos(15, 1);
    Tipos d;
    d.serie = "1";
    d.grau1 = "0";
    ImprimeDigitando(kGuia, d, "guia_ostrel.png");
    const textprint::Trabalho& t = Trabalho();
    // 8 lines an inch from the first line; the page reaches the date line on row 49.
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.linhas, 49);
    EXPECT_EQ(t.formato.colunas, 136);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 17, 1, 14, 1, 68, 86, 108);
    p1.Poe(Bloco(kOstrel, Peso(14), Quantidade(14), ValoresOstrel()));
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    ProdutosEm(p2, 17, 15, 1, 1, 68, 86, 108);
    for (int l = 18; l <= 30; ++l) p2.Poe({l, 1, Rep(131, 'x')});
    p2.Poe(Bloco(kOstrel, Peso(1), Quantidade(1), ValoresOstrel()));
    p2.Confere(t.paginas[1]);
    for (const textprint::Pagina& p : t.paginas) {
        EXPECT_TRUE(NoPapel(p, 49, 123));
        EXPECT_FALSE(Fora(p, 49));
    }
    EXPECT_EQ(t.CelulasFora(), 0);
}

TEST_F(Ostrel, ObservationLinesOf131) {
    Configura("", "ex_impressao_guia_transito_ostrel");
    struct Caso {
        const char* nome;
        int tamanho, produtos, k;
    };
    const Caso casos[] = {
        {"131: one line", 131, 1, 1},
        {"132: two lines", 132, 1, 2},
        {"1048: eight lines below six products", 1048, 6, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(c.produtos, 0);
        QString memo;
        for (int i = 0; i < c.tamanho; ++i) memo += QChar('A' + i % 26);
        Tipos d;
        d.memo = memo;
        d.serie = "1";
        d.grau1 = "0";
        ImprimeDigitando(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        PaginaEsperada p;
        ProdutosEm(p, 17, 1, c.produtos, 1, 68, 86, 108);
        const int L = 30 - c.k;
        for (int l = 17 + c.produtos; l <= L; ++l) p.Poe({l, 1, Rep(131, 'x')});
        for (int i = 0; i < c.k; ++i) p.Poe({L + 1 + i, 1, memo.mid(131 * i, 131)});
        p.Poe(Bloco(kOstrel, Peso(c.produtos), Quantidade(c.produtos), ValoresOstrel()));
        p.Confere(t.paginas[0]);
    }
}

// The page length and spacing are the guide's before its product check: a refused print leaves them.
TEST_F(Ostrel, RefusedPrintLeavesItsPage) {
    Configura("", "ex_impressao_guia_transito_ostrel");
    Produtos(3, 1, false);
    dialogs.ClearCalls();
    ImprimeDigitando(kGuia);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há produtos para imprimir!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(tela->RDprint1->Aberto());
    EXPECT_EQ(tela->RDprint1->TamanhoQteLinhas, 48);
    EXPECT_EQ(tela->RDprint1->TamanhoQteLPP, textprint::Oito);
}

class Torbel : public DuasFormas {
  protected:
    void SetUp() override {
        DuasFormas::SetUp();
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = 'BOA CARNE' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
        conexao->commit();
    }
    static void ProdutosTorbel(FolhaEsperada& e, int linha, int primeiro, int n) {
        ProdutosNa(e, linha, primeiro, n, 20, 80, 101, 122);
        for (int i = 0; i < n; ++i) e.Poe({linha + i, 7, QStringLiteral("%1/1234").arg(9000 + primeiro + i)});
    }
    // The sheet's block: the note's brand, the report's S.I.F. whatever was typed, a two-digit year in
    // the plain style; `comp17` for the variants that print the date line compressed.
    static std::vector<Celula> BlocoTorbel(const Lugares& l, const QString& peso, const QString& quantidade,
                                           const QString& serie = "3", bool comp17 = false) {
        Valores v;
        v.serie = serie;
        v.marca = "BOA CARNE";
        v.sif = "SIF - 1234";
        v.ano = "26";
        v.estiloData = comp17 ? '7' : '.';
        return Bloco(l, peso, quantidade, v);
    }
    static Tipos Serie1(const QString& memo = QString()) {
        Tipos d;
        d.serie = "1";
        d.grau1 = "0";
        d.memo = memo;
        return d;
    }
};

TEST_F(Torbel, EdibleFiveProductsOneFillRow) {
    Configura("", "ex_impressao_guia_transito_torbel");
    Produtos(5, 1);
    ImprimeDigitando(kGuia, Serie1(), "guia_torbel.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    // The year's two digits from column 143 lie on the page.
    EXPECT_GE(t.formato.colunas, 144);
    ASSERT_EQ(t.paginas.size(), 1u);
    FolhaEsperada p;
    ProdutosTorbel(p, 15, 1, 5);
    p.Poe({20, 7, Rep(120, 'x')});
    p.Poe(BlocoTorbel(kTorbel, Peso(5), Quantidade(5)));
    p.Confere(t.paginas[0]);
    // Nothing lies off the page: the fill row of row 20, 120 characters at 17 cpi from column 7 of the
    // 20-cpi page, ends in column 148 (6 x 51 + 120 x 60 points), and the page holds it.
    EXPECT_EQ(t.CelulasFora(), 0) << t.Dump().toStdString();
    EXPECT_EQ(t.formato.colunas, 148);
    bool ano = false;
    for (const textprint::Trecho& tr : t.paginas[0].Impressos()) ano |= tr.linha == 40 && tr.texto == "26";
    EXPECT_TRUE(ano);
}

TEST_F(Torbel, EdibleThirteenProductsTwoPages) {
    Configura("", "ex_impressao_guia_transito_torbel");
    Produtos(13, 1);
    ImprimeDigitando(kGuia, Serie1());
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    // The block of a page the products fill: the "3" at column 60, the date line compressed.
    Lugares quebra = kTorbel;
    quebra[SERIE] = {27, 60};
    FolhaEsperada p1;
    ProdutosTorbel(p1, 15, 1, 12);
    p1.Poe(BlocoTorbel(quebra, Peso(12), Quantidade(12), "3", true));
    p1.Confere(t.paginas[0]);
    FolhaEsperada p2;
    ProdutosTorbel(p2, 15, 13, 1);
    p2.Poe({16, 7, Rep(120, 'x')});
    p2.Poe(BlocoTorbel(kTorbel, Peso(1), Quantidade(1)));
    p2.Confere(t.paginas[1]);
}

TEST_F(Torbel, EdibleObservationCases) {
    Configura("", "ex_impressao_guia_transito_torbel");
    struct Caso {
        const char* nome;
        int produtos;
        QString memo;
        std::vector<std::pair<int, QString>> observacao;
        int preenchimento;  // row of the single fill row (0: none)
    };
    const Caso casos[] = {
        {"k = 1, 11 products: below them, no fill row", 11, "Carga lacrada", {{26, "Carga lacrada"}}, 0},
        {"k = 2, 5 products: right below them, then one fill row", 5, Rep(125, 'K'),
         {{20, Rep(120, 'K')}, {21, Rep(5, 'K')}}, 22},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produtos(c.produtos, 1);
        ImprimeDigitando(kGuia, Serie1(c.memo));
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        FolhaEsperada p;
        ProdutosTorbel(p, 15, 1, c.produtos);
        for (const auto& [linha, texto] : c.observacao) p.Poe({linha, 8, texto});
        if (c.preenchimento) p.Poe({c.preenchimento, 7, Rep(120, 'x')});
        p.Poe(BlocoTorbel(kTorbel, Peso(c.produtos), Quantidade(c.produtos)));
        p.Confere(t.paginas[0]);
    }
}

// Beyond eight lines the edible form's last page goes on after continuation breaks until every
// character is printed.
TEST_F(Torbel, EdibleLongObservationEnds) {
    Configura("", "ex_impressao_guia_transito_torbel");
    Produtos(1, 1);
    QString memo;
    for (int i = 0; i < 2000; ++i) memo += QChar('A' + i % 26);
    ImprimeDigitando(kGuia, Serie1(memo));
    const textprint::Trabalho& t = Trabalho();
    // k = 8, L = 18: two lines below the product, then three a page (rows 15 to 17).
    ASSERT_EQ(t.paginas.size(), 6u);
    QString impresso;
    for (const textprint::Pagina& p : t.paginas)
        for (int l = 15; l <= 26; ++l) impresso += Chamada(p, l, 8);
    EXPECT_EQ(impresso, memo);
    EXPECT_EQ(Chamada(t.paginas[5], 18, 7), Rep(120, 'x'));
    EXPECT_EQ(Chamada(t.paginas[5], 27, 80), Dir("0,000", 15));
}

TEST_F(Torbel, OtherProductsPagesAndBlocks) {
    Configura("", "ex_impressao_guia_transito_torbel");
    Produtos(13, 0);
    ImprimeDigitando(kGuia, Serie1());
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    FolhaEsperada p1;
    ProdutosTorbel(p1, 15, 1, 12);
    p1.Poe(BlocoTorbel(kTorbel, Peso(12), Quantidade(12)));
    p1.Confere(t.paginas[0]);
    // The last block: the copies at column 104 and the date line compressed.
    Lugares fim = kTorbel;
    fim[VIAS] = {34, 104};
    FolhaEsperada p2;
    ProdutosTorbel(p2, 15, 13, 1);
    for (int l = 16; l <= 26; ++l) p2.Poe({l, 8, Rep(120, 'x')});
    p2.Poe(BlocoTorbel(fim, Peso(1), Quantidade(1), "3", true));
    p2.Confere(t.paginas[1]);
}

TEST_F(Torbel, OtherProductsContinuationBreak) {
    Configura("", "ex_impressao_guia_transito_torbel");
    Produtos(21, 0);
    const QString memo = Rep(120, 'C') + Rep(20, 'D');
    ImprimeDigitando(kGuia, Serie1(memo));
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 3u);
    FolhaEsperada p1;
    ProdutosTorbel(p1, 15, 1, 10);
    p1.Poe({25, 8, Rep(120, 'C')});
    p1.Poe({26, 8, Rep(20, 'D')});
    p1.Poe(BlocoTorbel(kTorbel, Peso(10), Quantidade(10)));
    p1.Confere(t.paginas[0]);
    Lugares continuacao = kTorbel;
    continuacao[VIAS] = {34, 104};
    FolhaEsperada p2;
    ProdutosTorbel(p2, 15, 11, 11);
    p2.Poe({26, 8, Rep(120, 'C')});
    p2.Poe(BlocoTorbel(continuacao, Peso(11), Quantidade(11)));
    p2.Confere(t.paginas[1]);
    FolhaEsperada p3;
    for (int l = 15; l <= 24; ++l) p3.Poe({l, 8, Rep(120, 'x')});
    p3.Poe({25, 8, Rep(20, 'D')});
    p3.Poe(BlocoTorbel(continuacao, "0,000", "0,00", "3", true));
    p3.Confere(t.paginas[2]);
}

// "01" prints as typed at column 53, also in the edible block of a page its products fill.
TEST_F(Torbel, SeriesAsTyped) {
    Configura("", "ex_impressao_guia_transito_torbel");
    for (int comestivel : {0, 1}) {
        SCOPED_TRACE(comestivel);
        Produtos(13, comestivel);
        Tipos d = Serie1();
        d.serie = "01";
        ImprimeDigitando(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 2u);
        for (const textprint::Pagina& p : t.paginas) {
            EXPECT_EQ(Chamada(p, 27, 53), "01");
            EXPECT_EQ(Chamada(p, 27, 60), "");
        }
    }
}

}  // namespace
