// The Marvesk and Fenwal certificates: their own blocks on the trailing-observation frame; Fenwal on
// its own page.

#include "printing/certificates/tests/RodapeTeste.h"

namespace {

using namespace rodape;

// Needs nothing beyond the shared fixture; the name just groups the tests of the two layouts.
class MarveskFenwal : public Rodape {};

// Ten products fill rows 14 to 23, so the observation goes alone to the first product row of page
// two. The brand on row 27 comes from the invoice, which is why it is updated and committed before
// printing.
TEST_F(MarveskFenwal, MarveskTenProductsAndAnObservationBrandOnBothBlocks) {
    Configura("ex_impressao_certificado_sanitario_marvesk", "");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = 'BOVINO SUL'");
    conexao->commit();
    Produtos(10);
    Digitado d;
    d.memo = "ENTREGA RAPIDA";
    Imprime(kCertificado, d, "certificado_marvesk.png");
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    // One list serves both pages, because this block carries no totals that would change between
    // them.
    const std::vector<Celula> bloco = {{24, 22, "7001"},         {24, 52, "1"},
                                       {24, 110, "Temp.: 0 GRAUS"}, {26, 90, "FRIGORIFICO ALFA"},
                                       {27, 35, "BOVINO SUL"},   {27, 90, "MERCADO BOM"},
                                       {28, 90, "FRIGORIFICO ALFA"}, {29, 90, "CURITIBA - PR"},
                                       {30, 35, "07:30:00"},     {30, 90, "L-55"},
                                       {34, 55, "CHAPECO,", '.'}, {34, 88, "10", '.'},
                                       {34, 102, "Abril", '.'},  {34, 129, "26", '.'}};
    PaginaEsperada p1;
    ProdutosEm(p1, 14, 1, 10, 6, 70, 83, 102);
    p1.Poe(bloco);
    // The mark shares row 23 with the tenth product, to the right of its cells.
    p1.Poe({23, 124, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    p2.Poe({14, 6, "ENTREGA RAPIDA"});
    p2.Poe(bloco);
    p2.Confere(t.paginas[1]);
}

// Several limits in one print: a city too long for its cell, a copy count that needs a thousands
// separator, a description of 60 characters and a memo longer than one line.
TEST_F(MarveskFenwal, FenwalOwnPageAndBlock) {
    Configura("ex_impressao_certificado_sanitario_fenwal", "");
    Sql("UPDATE VELDA_FIS.EMPRESA SET CIDADE = 'SAO MIGUEL DO OESTE LONGE' WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET VIAS_CERTIFICADO = 1234");
    conexao->commit();
    Produtos(9);
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '%1' WHERE CODIGO_PRODUTO = 9001")
            .arg("PRODUTO 01 " + Rep(49, 'D')));
    conexao->commit();
    Digitado d;
    d.memo = Rep(100, 'A');
    Imprime(kCertificado, d, "certificado_fenwal.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    EXPECT_EQ(t.formato.colunas, 94);
    EXPECT_EQ(t.formato.cpi, textprint::S10cpp);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p1 = t.paginas[0];
    // "PRODUTO 01 " and 49 letters make 60 characters; the cell keeps 50, so 39 of the letters
    // remain.
    EXPECT_EQ(p1.TextoEm(12, 4), ("PRODUTO 01 " + Rep(49, 'D')).left(50));
    // Right-aligned to 10 from 55 and to 7 from 66.
    EXPECT_EQ(p1.TextoEm(12, 59), "10,500");
    // Four characters at the end of a seven-wide cell that starts on 66: 66 + 7 - 4 = 69. The
    // weight above works the same way, 55 + 10 - 6 = 59.
    EXPECT_EQ(p1.TextoEm(12, 69), "1,00");
    EXPECT_EQ(p1.TextoEm(12, 78), "CAIXA");
    EXPECT_EQ(p1.TextoEm(20, 4), "PRODUTO 09");
    // The mark over the asterisk line, both in the default font.
    EXPECT_EQ(p1.TextoEm(21, 3).left(1), "*");
    EXPECT_EQ(p1.TextoEm(21, 4), "CONTINUA...");
    EXPECT_EQ(p1.Estilos(21).trimmed().toStdString(), std::string(90, '.'));
    const std::vector<Celula> bloco = {
        {24, 12, "7001"},  {24, 45, "1"},    {24, 75, "0 GRAUS"},           {26, 18, "FRIGORIFICO ALFA"},
        {26, 56, "MERCADO BOM"},             {27, 17, "FENWAL - SIF 1234"}, {28, 23, "FENWAL"},
        {28, 56, "FRIGORIFICO ALFA"},        {29, 53, "CURITIBA - PR"},     {30, 24, "07:30:00"},
        {31, 13, "L-55"},  {32, 55, "1.234"}, {34, 66, "10"},                {34, 71, "Abril"},
        {34, 89, "26"}};
    // Cell by cell: the page's rows count one column a character whatever the pitch, so the
    // compressed place before the day reads as sharing its cells.
    const textprint::Pagina& p2 = t.paginas[1];
    // The 100 characters split into 86 and 14, on the rows where page one had its first two
    // products.
    EXPECT_EQ(p2.TextoEm(12, 4), Rep(86, 'A'));
    EXPECT_EQ(p2.TextoEm(13, 4), Rep(14, 'A'));
    EXPECT_EQ(p2.Estilos(12).trimmed().toStdString(), std::string(86, '.'));
    for (const Celula& c : bloco) {
        EXPECT_EQ(p2.TextoEm(c.linha, c.coluna).toStdString(), c.texto.toStdString()) << c.linha << "," << c.coluna;
        // Columns count from 1 and string positions from 0, hence the minus one.
        EXPECT_EQ(p2.Estilos(c.linha).mid(c.coluna - 1, 1).toStdString(), ".") << c.linha << "," << c.coluna;
    }
    // The city has 25 characters and 21 are kept. The next check shows a different style mark for
    // it than the '.' of the other block cells.
    EXPECT_EQ(p2.TextoEm(34, 47).toStdString(), "SAO MIGUEL DO OESTE L");
    EXPECT_EQ(p2.Estilos(34).mid(46, 1).toStdString(), "7");
    // No asterisks and no second continuation mark may follow the observation on the last page.
    EXPECT_EQ(LinhasComTexto(p2, 14, 23), 0);
    for (int l : {25, 33}) EXPECT_TRUE(p2.Texto(l).trimmed().isEmpty()) << l;
}

// As on the other forms, midnight means that no seal time was given; the whole row stays blank.
TEST_F(MarveskFenwal, FenwalSealTimeZeroLeavesItsRowEmpty) {
    Configura("ex_impressao_certificado_sanitario_fenwal", "");
    Produtos(1);
    Digitado d;
    d.hora = QTime(0, 0);
    Imprime(kCertificado, d);
    EXPECT_TRUE(Pagina().Texto(30).trimmed().isEmpty());
}

// Lines hold 86 characters and there are at most three. At 173 the third line gets a single
// character; at 300 three full lines print, 258 characters in all.
TEST_F(MarveskFenwal, FenwalObservationLengths) {
    const std::vector<std::pair<int, std::vector<int>>> casos = {
        {86, {86}}, {87, {86, 1}}, {173, {86, 86, 1}}, {300, {86, 86, 86}}};
    Configura("ex_impressao_certificado_sanitario_fenwal", "");
    Produtos(1);
    for (const auto& [n, linhas] : casos) {
        SCOPED_TRACE(n);
        Digitado d;
        d.memo = Rep(n, 'A');
        Imprime(kCertificado, d);
        const textprint::Pagina& p = Pagina();
        // The single product is on row 12, so the closing line comes on 13 and the observation
        // begins on 14.
        EXPECT_EQ(p.TextoEm(13, 3), Rep(90));
        for (size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(p.TextoEm(14 + int(i), 4), Rep(linhas[i], 'A'));
        // Counting the filled rows as well catches a fourth line, which the loop above would not
        // look at.
        EXPECT_EQ(LinhasComTexto(p, 14, 21), int(linhas.size()));
    }
}

}  // namespace
