// The page-foot layouts: the Tolmar guide in product-code order and the Dramor certificate, always
// previewed.

#include "printing/certificates/tests/RodapeTeste.h"

namespace {

using namespace rodape;

// Both layouts are checked against a whole expected page, built cell by cell in a PaginaEsperada
// and compared by Confere. The two helpers supply the closing block, which stays the same from
// page to page except for the weight and the quantity of the products listed on that page.
class PeDePagina : public Rodape {
  protected:
    // Rows 27 to 39 of a guide page. The weight is right-aligned over columns 76 to 90 and the
    // quantity over 96 to 104, so a caller passes the page's own totals as bare text such as
    // "136,500" and "13,00".
    static std::vector<Celula> BlocoGuia(const QString& peso, const QString& quantidade) {
        return {{27, 18, "7001"},
                {27, 58, "1"},
                {27, 122, "0 GRAUS"},
                {27, 76, Dir(peso, 15)},
                {27, 96, Dir(quantidade, 9)},
                {29, 28, "CHAPECO - SC"},
                {29, 84, "FRIGORIFICO ALFA"},
                {31, 28, "CARIMBO OFICIAL"},
                {31, 84, "MERCADO BOM"},
                {32, 35, "ABATEDOURO"},
                {32, 86, "FRIGORIFICO ALFA"},
                {34, 33, "CAMINHAO"},
                {34, 84, "CURITIBA - PR"},
                {35, 35, "07:30:00"},
                {35, 84, "L-55 / S.I.F 1234"},
                {37, 74, "03"},
                {39, 72, "CHAPECO"},
                {39, 98, "10", '.'},
                {39, 110, "Abril", '.'},
                {39, 128, "2026", '.'}};
    }
    // Here the block takes rows 24 to 34, three rows higher than on the guide, the quantity is 10
    // wide from column 97, the year has two digits and the vehicle's row carries the seal number
    // alone.
    static std::vector<Celula> BlocoDramor(const QString& peso, const QString& quantidade) {
        return {{24, 22, "7001"},       {24, 52, "1"},          {24, 76, Dir(peso, 15)},
                {24, 97, Dir(quantidade, 10)},                  {24, 116, "0 GRAUS"},
                {26, 86, "FRIGORIFICO ALFA"},                   {27, 86, "MERCADO BOM"},
                {28, 86, "FRIGORIFICO ALFA"},                   {29, 29, "CAMINHAO - "},
                {29, 86, "CURITIBA - PR"},                      {30, 30, "07:30:00"},
                {30, 86, "L-55"},       {31, 61, "03"},         {34, 76, "10", '.'},
                {34, 86, "Abril", '.'}, {34, 126, "26", '.'}};
    }
};

// With an observation of one piece, the separator and the text take two of the rows above the
// block, so page one holds 13 products (rows 12 to 24) and page two the other 7 (rows 12 to 18).
// Their weights are 13 x 10,5 = 136,500 and 7 x 10,5 = 73,500.
TEST_F(PeDePagina, GuideTwentyProductsObservationAtTheFootOfEachPage) {
    Configura("", "ex_impressao_guia_transito_tolmar");
    Produtos(20);
    Digitado d;
    d.memo = Rep(100, 'A');
    Imprime(kGuia, d, "guia_tolmar.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    EXPECT_EQ(t.formato.colunas, 136);
    ASSERT_EQ(t.paginas.size(), 2u);
    // "Obs:" and 100 letters make 104 characters; 22 "X" complete the 126 columns of the row.
    const QString obs = "Obs:" + Rep(100, 'A') + Rep(22, 'X');
    PaginaEsperada p1;
    // The quantity right-aligned to 9 from column 96 ends where 10 from 95 does.
    ProdutosEm(p1, 12, 1, 13, 5, 76, 95, 115);
    p1.Poe({25, 5, Rep(126)});
    p1.Poe({26, 5, obs});
    p1.Poe(BlocoGuia("136,500", "13,00"));
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    ProdutosEm(p2, 12, 14, 7, 5, 76, 95, 115);
    p2.Poe({19, 5, Rep(126)});
    p2.Poe({20, 5, obs});
    // Filling the rest of the area down to row 26 belongs to the last page; on page one the
    // observation already sits on row 26.
    for (int l = 21; l <= 26; ++l) p2.Poe({l, 5, Rep(126, 'X')});
    p2.Poe(BlocoGuia("73,500", "7,00"));
    p2.Confere(t.paginas[1]);
    for (const textprint::Pagina& p : t.paginas) EXPECT_FALSE(p.Texto(p.UltimaLinha()).contains("CONTINUA"));
}

TEST_F(PeDePagina, GuideFiveProductsEmptyMemoOneAsteriskLine) {
    Configura("", "ex_impressao_guia_transito_tolmar");
    Produtos(5);
    Imprime(kGuia);
    const textprint::Pagina& p = Pagina();
    EXPECT_EQ(p.TextoEm(16, 5), "PRODUTO 05");
    EXPECT_EQ(p.TextoEm(17, 5), Rep(126));
    // Without an observation there is no "X" filling either: rows 18 to 26 stay blank between the
    // separator and the block.
    EXPECT_EQ(LinhasComTexto(p, 18, 26), 0);
    EXPECT_EQ(p.TextoEm(27, 18), "7001");
}

// The last page's observation, below its products: completed with "X", stopped at the area's end.
TEST_F(PeDePagina, GuideObservationBelowTheLastProducts) {
    struct Caso {
        int produtos, caracteres;
        std::vector<QString> linhas;  // rows from below the last product to row 26
    };
    const QString X = Rep(126, 'X');
    // The area ends at row 26, so 5 products (rows 12 to 16) leave ten rows and 11 products (rows
    // 12 to 22) leave four. With "Obs:" in front, 123 characters become 127, a full piece of 126
    // and one of a single letter; 2000 become 2004, of which only nine pieces fit.
    const std::vector<Caso> casos = {
        {5, 100, {Rep(126), "Obs:" + Rep(100, 'A') + Rep(22, 'X'), X, X, X, X, X, X, X, X}},
        // Its last piece a single character.
        {11, 123, {Rep(126), "Obs:" + Rep(122, 'A'), "A" + Rep(125, 'X'), X}},
        // k above N: never at a page's foot, cut at row 26.
        {5, 2000, {Rep(126), "Obs:" + Rep(122, 'A'), Rep(126, 'A'), Rep(126, 'A'), Rep(126, 'A'), Rep(126, 'A'),
                   Rep(126, 'A'), Rep(126, 'A'), Rep(126, 'A'), Rep(126, 'A')}},
    };
    Configura("", "ex_impressao_guia_transito_tolmar");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caracteres);
        Produtos(c.produtos);
        Digitado d;
        d.memo = Rep(c.caracteres, 'A');
        Imprime(kGuia, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        const textprint::Pagina& p = t.paginas[0];
        EXPECT_EQ(p.TextoEm(11 + c.produtos, 5), QStringLiteral("PRODUTO %1").arg(c.produtos, 2, 10, QLatin1Char('0')));
        for (size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(p.TextoEm(12 + c.produtos + int(i), 5).toStdString(), c.linhas[i].toStdString()) << i;
        // Checks the table itself: a case has to list each row down to 26, or a row would go
        // unchecked. For 5 products, 12 + 5 + 10 = 27, the block's first row.
        EXPECT_EQ(12 + c.produtos + int(c.linhas.size()), 27);
        EXPECT_EQ(p.TextoEm(27, 18), "7001");
    }
}

// Product-code order, from a statement that begins with its comment line; a second print wraps the
// screen's own statement once.
TEST_F(PeDePagina, GuideListsTheProductsByCodeAndWrapsTheStatementOncePerPrint) {
    Configura("", "ex_impressao_guia_transito_tolmar");
    Produtos(3);
    // The lowest code gets the description that sorts last, so the two orders give different first
    // rows: by code "ZZ ULTIMO" leads, by description "PRODUTO 02" does.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'ZZ ULTIMO' WHERE CODIGO_PRODUTO = 9001");
    conexao->commit();
    Imprime(kGuia);
    EXPECT_EQ(Pagina().TextoEm(12, 5).toStdString(), "ZZ ULTIMO");
    EXPECT_EQ(Pagina().TextoEm(13, 5).toStdString(), "PRODUTO 02");
    trabalhos.clear();
    ui::testing::UserClick(*tela->B_Visualiza);
    EXPECT_EQ(Pagina().TextoEm(12, 5).toStdString(), "ZZ ULTIMO");
    const QString sql = tela->Q_Relatorio->SQL().Text();
    EXPECT_TRUE(sql.startsWith("SELECT * FROM ( --GESTÃO VENDAS")) << sql.left(60).toStdString();
    // The count guards against wrapping the already wrapped text on the second click, which would
    // leave the opening twice in the statement.
    EXPECT_EQ(sql.count("SELECT * FROM ("), 1);
    // The certificate printed next reads the screen's own order again.
    Configura("ex_impressao_certificado_sanitario_tolmar", "ex_impressao_guia_transito_tolmar");
    trabalhos.clear();
    ui::testing::UserChooseItem(*tela->rgTipoDocumento, kCertificado);
    ui::testing::UserClick(*tela->B_Visualiza);
    EXPECT_EQ(Pagina().TextoEm(11, 9).toStdString(), "PRODUTO 02");
}

// Twelve products fill rows 11 to 22, row 23 says that the list goes on and the block starts at
// row 24. The thirteenth opens page two, where the separator follows directly on row 12 and the
// totals are those of one product.
TEST_F(PeDePagina, DramorThirteenProductsEmptyMemo) {
    Configura("ex_impressao_certificado_sanitario_dramor", "");
    Produtos(13);
    Imprime(kCertificado, Digitado(), "certificado_dramor.png");
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 11, 1, 12, 9, 76, 97, 110);
    p1.Poe(BlocoDramor("126,000", "12,00"));
    p1.Poe({23, 124, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    ProdutosEm(p2, 11, 13, 1, 9, 76, 97, 110);
    p2.Poe({12, 9, Rep(126)});
    p2.Poe(BlocoDramor("10,500", "1,00"));
    p2.Confere(t.paginas[1]);
}

// The print button has to lead to the preview for this certificate, while the same button with the
// other certificate configured must open none.
TEST_F(PeDePagina, DramorGoesToThePreviewFromThePrintButtonAndOnlyItself) {
    Configura("ex_impressao_certificado_sanitario_dramor", "");
    Produtos(2);
    ImprimeNaImpressora(kCertificado);
    EXPECT_EQ(previews, 1);
    Configura("ex_impressao_certificado_sanitario_tolmar", "");
    // The counter adds up over prints, so it goes back to zero before the second click is judged.
    previews = 0;
    ui::testing::UserClick(*tela->B_Imprime);
    EXPECT_EQ(previews, 0);
}

}  // namespace
