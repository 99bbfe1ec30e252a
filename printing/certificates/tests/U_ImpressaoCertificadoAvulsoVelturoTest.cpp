// The Velturo sanitary certificate: its whole pages, page break, observation lines and the block's
// transport, origin, seal time and copies.

#include "printing/certificates/tests/CompactosTeste.h"

namespace {

using namespace compactos;

class CertificadoVelturo : public Compactos {};

// The block of a Velturo certificate page (rows 31 to 44) with its page's totals.
std::vector<Celula> BlocoCertificadoVelturo(const QString& peso, const QString& quantidade) {
    // Only the weight and the quantity vary from page to page. They are right-aligned in 15 and 9
    // characters, so a wider field would move the digits and fail the comparison.
    return {{31, 22, "7001"},
            {31, 53, "1"},
            {31, 76, Dir(peso, 15)},
            {31, 97, Dir(quantidade, 9)},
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
            {44, 76, "10", '.'},
            {44, 100, "Abril", '.'},
            {44, 120, "26", '.'}};
}

// Sixteen products are the most one page holds, rows 14 to 29. With no row left over there is
// nothing to fill with asterisks, and no second page opens.
TEST_F(CertificadoVelturo, VelturoCertificateSixteenProductsOnOnePage) {
    Configura("ex_impressao_certificado_sanitario_velturo", "");
    Produtos(16);
    Imprime(kCertificado, {}, "certificado-velturo-parametros.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 64);
    EXPECT_EQ(t.formato.colunas, 133);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    EXPECT_TRUE(tela->RDprint1->OpcoesPreview.Preview);
    ASSERT_EQ(t.paginas.size(), 1u);
    PaginaEsperada e;
    ProdutosEm(e, 14, 1, 16, 5, 76, 97, 110);  // rows 14 to 29, no asterisk line
    e.Poe(BlocoCertificadoVelturo("168,000", "16,000"));
    e.Confere(t.paginas[0]);
    // With a single page, the totals kept by the screen are those of the whole note: 16 x 10,5 =
    // 168.
    EXPECT_DOUBLE_EQ(tela->Total_Peso, 168);
    EXPECT_DOUBLE_EQ(tela->Total_Quantidade, 16);
}

// One product over the limit. The first page closes with the totals of its own 16 products and the
// second counts just the seventeenth, 10,500 and 1,000.
TEST_F(CertificadoVelturo, VelturoCertificateSeventeenProducts) {
    Configura("ex_impressao_certificado_sanitario_velturo", "");
    Produtos(17);
    Imprime(kCertificado);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 14, 1, 16, 5, 76, 97, 110);
    p1.Poe(BlocoCertificadoVelturo("168,000", "16,000"));
    // The mark shares row 29 with the sixteenth product, to the right of its last column, and not
    // the row of the block.
    p1.Poe({29, 125, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    ProdutosEm(p2, 14, 17, 1, 5, 76, 97, 110);
    // Without an observation the free rows are still filled, from below the last product to row
    // 29.
    Asteriscos(p2, 15, 29, 5, 132);
    p2.Poe(BlocoCertificadoVelturo("10,500", "1,000"));
    p2.Confere(t.paginas[1]);
    // The observation lines run past the form's 133 columns and print whole.
    bool inteira = false;
    // The flag turns true only if one piece starting at row 15, column 5 holds all 132 asterisks;
    // a piece cut at the form's edge would leave it false.
    for (const textprint::Trecho& tr : t.paginas[1].Impressos())
        if (tr.linha == 15 && tr.coluna == 5) inteira = tr.texto == Rep(132);
    EXPECT_TRUE(inteira);
}

TEST_F(CertificadoVelturo, VelturoObservationLines) {
    Configura("ex_impressao_certificado_sanitario_velturo", "");
    Produtos(1);
    struct Caso {
        const char* nome;
        QString memo;
        QStringList linhas;  // rows 15, 16, 17 (then asterisks to 29)
    };
    const QString a127 = Rep(127, 'A');  // with "OBS: " exactly 132
    // W is the line width, 132 with the "OBS: " prefix counted. At 127 characters the first line
    // is full; the 128th, "B", opens row 16 and 131 asterisks follow it. In "abc\n\ndef" the two
    // line breaks come out as two blanks, giving 13 characters with the prefix. A memo of blanks
    // prints no prefix at all, as if it were empty.
    const Caso casos[] = {
        {"exactly W", a127, {"OBS: " + a127, Rep(132), Rep(132)}},
        {"W + 1", a127 + "B", {"OBS: " + a127, "B" + Rep(131), Rep(132)}},
        {"an empty line between two", "abc\n\ndef", {"OBS: abc  def" + Rep(132 - 13), Rep(132), Rep(132)}},
        {"blanks only", "   \n  ", {Rep(132), Rep(132), Rep(132)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Digitado d;
        d.memo = c.memo;
        Imprime(kCertificado, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        const textprint::Pagina& p = t.paginas[0];
        EXPECT_EQ(p.TextoEm(14, 5), "PRODUTO 01");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p.TextoEm(15 + i, 5), c.linhas[i]) << 15 + i;
        for (int l = 18; l <= 29; ++l) EXPECT_EQ(p.TextoEm(l, 5), Rep(132)) << l;
        // Row 30 stays empty between the last asterisks and the block at row 31.
        EXPECT_EQ(p.TextoEm(30, 5), "");
        EXPECT_EQ(textprint::ChamadasSobrepostas(p), QStringList());
    }
}

TEST_F(CertificadoVelturo, TransportOriginSealAndCopies) {
    Configura("ex_impressao_certificado_sanitario_velturo", "");
    Produtos(1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET MARCA = 'BOI GORDO'");
    conexao->commit();
    struct Caso {
        const char* nome;
        bool dadosEmpresa;
        QString meio, placa;
        QString transporte, origem;
    };
    // Without the company's data, the means and the plate are joined by " - " in capitals; a plate
    // alone gets "RODOVIARIO" in place of the means, and with neither the cell is empty. With the
    // company's data "RODOVIARIO" leads in both cases, and the origin changes from the typed
    // S.I.F. 9999 to the note's MARCA with the company's 1234.
    const Caso casos[] = {
        {"blank transport and plate", false, "", "", "", "ABATEDOURO- S.I.F 9999"},
        {"plate alone", false, "", "abc1234", "RODOVIARIO - ABC1234", "ABATEDOURO- S.I.F 9999"},
        {"means and plate", false, "caminhao", "abc1234", "CAMINHAO - ABC1234", "ABATEDOURO- S.I.F 9999"},
        {"means alone", false, "caminhao", "", "CAMINHAO", "ABATEDOURO- S.I.F 9999"},
        {"company's data, blank edits", true, "", "", "RODOVIARIO", "BOI GORDO - S.I.F 1234"},
        {"company's data, both typed", true, "caminhao", "abc1234", "RODOVIARIO - CAMINHAO - ABC1234",
         "BOI GORDO - S.I.F 1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written in both directions, since the value set by one case would otherwise remain for
        // the next.
        Sql(c.dadosEmpresa ? "UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1"
                           : "UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0");
        conexao->commit();
        Digitado d;
        d.meio = c.meio;
        d.placa = c.placa;
        d.hora = QTime(0, 0);
        Imprime(kCertificado, d);
        const textprint::Pagina& p = Pagina();
        EXPECT_EQ(p.TextoEm(38, 34), c.transporte);
        EXPECT_EQ(p.TextoEm(36, 34), c.origem);
        // `left(89)` takes the columns before "L-55" at 90, so the check covers the whole left
        // half of the row and not just the cell of the time.
        EXPECT_EQ(p.Texto(39).left(89).trimmed(), "");  // seal time 00:00 prints nothing
        EXPECT_EQ(p.TextoEm(39, 90), "L-55");
        EXPECT_EQ(p.TextoEm(40, 61), "03");
    }
}

}  // namespace
