// The Tolmar and TolmarNorte certificates: products page after page, an asterisk line, at most three
// observation lines, the sender rule.

#include "printing/certificates/tests/RodapeTeste.h"

namespace {

using namespace rodape;

class CertificadoTolmar : public Rodape {
  protected:
    // The block below the products, with the page's own totals as parameters and the rest fixed.
    // Dir pads the weight to 15 and the quantity to 10 characters, so their columns are where the
    // padding starts, not the first digit. The sender's name appears on rows 26 and 28, the two
    // rows that SenderRule and the TolmarNorte test expect to change.
    static std::vector<Celula> Bloco(const QString& peso, const QString& quantidade) {
        return {{24, 22, "7001"},
                {24, 52, "1"},
                {24, 76, Dir(peso, 15)},
                {24, 97, Dir(quantidade, 10)},
                {24, 116, "0 GRAUS"},
                {26, 86, "FRIGORIFICO ALFA"},
                {27, 86, "MERCADO BOM"},
                {28, 86, "FRIGORIFICO ALFA"},
                {29, 29, "CAMINHAO - "},
                {29, 86, "CURITIBA - PR"},
                {30, 30, "07:30:00"},
                {30, 86, "L-55"},
                {31, 61, "03"},
                {34, 76, "10", '.'},
                {34, 86, "Abril", '.'},
                {34, 126, "26", '.'}};
    }
};

// Rows 11 to 22 hold the products. Eleven end on row 21 and the asterisk line takes row 22, so no
// row is left and the whole observation starts on row 11 of the next page. Its 200 characters are
// cut at 126, giving 126 and 74.
TEST_F(CertificadoTolmar, ElevenProductsAndTwoHundredCharactersBreakBeforeTheObservation) {
    Configura("ex_impressao_certificado_sanitario_tolmar", "");
    Produtos(11);
    Digitado d;
    d.memo = Rep(126, 'A') + Rep(74, 'B');
    Imprime(kCertificado, d, "certificado_tolmar.png");
    const textprint::Trabalho& t = Trabalho();
    EXPECT_EQ(t.formato.linhas, 44);
    ASSERT_EQ(t.paginas.size(), 2u);
    PaginaEsperada p1;
    ProdutosEm(p1, 11, 1, 11, 9, 76, 97, 110);
    p1.Poe({22, 9, Rep(73), '.'});
    // Eleven products of 10,500 each give 115,500; the next test's twelve give 126,000.
    p1.Poe(Bloco("115,500", "11,00"));
    // The continuation mark stands on the row of the last product: row 21 for eleven products, row
    // 22 for twelve.
    p1.Poe({21, 124, "CONTINUA..."});
    p1.Confere(t.paginas[0]);
    PaginaEsperada p2;
    p2.Poe({11, 9, Rep(126, 'A')});
    p2.Poe({12, 9, Rep(74, 'B')});
    p2.Poe(Bloco("0,000", "0,00"));
    p2.Confere(t.paginas[1]);
    // "0,000" padded to 15 characters from column 76 has ten blanks before it, so its first digit
    // falls on column 76 + 10 = 86.
    EXPECT_EQ(t.paginas[1].TextoEm(24, 86).toStdString(), "0,000");
}

// The twelfth product takes row 22, the last one. With no row left the asterisk line is not
// expected, and an empty memo asks for no further page.
TEST_F(CertificadoTolmar, TwelveProductsAndAnEmptyMemoFillOnePage) {
    Configura("ex_impressao_certificado_sanitario_tolmar", "");
    Produtos(12);
    Imprime(kCertificado);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 1u);
    PaginaEsperada p;
    ProdutosEm(p, 11, 1, 12, 9, 76, 97, 110);
    p.Poe(Bloco("126,000", "12,00"));
    p.Confere(t.paginas[0]);
}

// A memo of blank lines prints nothing yet breaks the full page: the new page holds the block alone.
TEST_F(CertificadoTolmar, BlankMemoLinesOnAFullPageAddAPageWithTheBlockAlone) {
    Configura("ex_impressao_certificado_sanitario_tolmar", "");
    Produtos(12);
    Digitado d;
    // Not an empty string, and that is the difference from the test above: the same twelve
    // products now need two pages.
    d.memo = "  \n ";
    Imprime(kCertificado, d);
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(t.paginas[0].TextoEm(22, 124).toStdString(), "CONTINUA...");
    PaginaEsperada p2;
    p2.Poe(Bloco("0,000", "0,00"));
    p2.Confere(t.paginas[1]);
}

// One product on row 11 puts the asterisk line on row 12 and the observation on row 13 onwards.
// Three lines of 126 hold 378 characters, so of the 400 the last 22 are not printed.
TEST_F(CertificadoTolmar, ObservationLengthsGiveAtMostThreeLines) {
    struct Caso {
        QString memo;
        std::vector<int> linhas;  // characters of each printed line
    };
    const std::vector<Caso> casos = {
        {Rep(1, 'A'), {1}},
        {Rep(126, 'A'), {126}},
        {Rep(127, 'A'), {126, 1}},
        {Rep(253, 'A'), {126, 126, 1}},
        {Rep(400, 'A'), {126, 126, 126}},
        // Cut from the trimmed text: the blank lines before it take nothing.
        {"\n\n" + Rep(130, 'A'), {126, 4}},
    };
    Configura("ex_impressao_certificado_sanitario_tolmar", "");
    Produtos(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo.size());
        Digitado d;
        d.memo = c.memo;
        Imprime(kCertificado, d);
        const textprint::Trabalho& t = Trabalho();
        ASSERT_EQ(t.paginas.size(), 1u);
        const textprint::Pagina& p = t.paginas[0];
        EXPECT_EQ(p.TextoEm(12, 9), Rep(73));
        for (size_t i = 0; i < c.linhas.size(); ++i) EXPECT_EQ(p.TextoEm(13 + int(i), 9), Rep(c.linhas[i], 'A'));
        // Counts the used rows down to the end of the area, so a fourth line would fail here
        // although the loop above looks at the expected lines alone.
        EXPECT_EQ(LinhasComTexto(p, 13, 22), int(c.linhas.size()));
    }
}

TEST_F(CertificadoTolmar, SenderRule) {
    struct Caso {
        const char* remetente;
        bool empresa3;
        QString linha26, linha28;
    };
    // The rule needs an exact match: lower case or a leading blank prints the sender's own name in
    // both places. On a match row 26 takes the name of company 3, or stays empty without that
    // company, while row 28 has a fixed text that does not depend on it.
    const std::vector<Caso> casos = {
        {"SOVERINA", true, "FRIGORIFICO TOLMAR SA", "FRIGORIFICO TOLMAR LTDA"},
        {"soverina", true, "soverina", "soverina"},
        {" SOVERINA", true, "SOVERINA", "SOVERINA"},
        {"SOVERINA", false, "", "FRIGORIFICO TOLMAR LTDA"},
    };
    Produtos(2);
    for (const char* layout : {"ex_impressao_certificado_sanitario_tolmar", "ex_impressao_certificado_sanitario_dramor"}) {
        Configura(layout, "");
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(layout) + " " + c.remetente + (c.empresa3 ? " with" : " without"));
            Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = '%1' WHERE CODIGO_EMPRESA = 1")
                    .arg(QString::fromLatin1(c.remetente)));
            // Removed before each case, so that the insert cannot meet the row left by an earlier
            // case or layout, and the cases without company 3 really run without it.
            Sql("DELETE FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
            if (c.empresa3)
                Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'FRIGORIFICO TOLMAR SA')");
            conexao->commit();
            Imprime(kCertificado);
            const textprint::Pagina& p = Pagina();
            // Whole rows can be compared because the name is the one text on rows 26 and 28.
            // Trimming also drops the leading blank of the third case, so its column is not
            // checked here.
            EXPECT_EQ(p.Texto(26).trimmed().toStdString(), c.linha26.toStdString());
            EXPECT_EQ(p.Texto(28).trimmed().toStdString(), c.linha28.toStdString());
        }
    }
    // The guide prints the same choice at (29,84) and (32,86).
    Configura("", "ex_impressao_guia_transito_tolmar");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("guide ") + c.remetente + (c.empresa3 ? " with" : " without"));
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = '%1' WHERE CODIGO_EMPRESA = 1")
                .arg(QString::fromLatin1(c.remetente)));
        Sql("DELETE FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
        if (c.empresa3)
            Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'FRIGORIFICO TOLMAR SA')");
        conexao->commit();
        Imprime(kGuia);
        const textprint::Pagina& p = Pagina();
        // The guide is read at an exact column, so a name typed with a leading blank is found one
        // column further right: 85 instead of 84, and 87 instead of 86 on row 32. The fixed text
        // of row 32 does not shift.
        const int branco = c.remetente[0] == ' ' ? 1 : 0;
        EXPECT_EQ(p.TextoEm(29, 84 + branco).toStdString(), c.linha26.toStdString());
        EXPECT_EQ(p.TextoEm(32, 86 + (c.linha28 == "FRIGORIFICO TOLMAR LTDA" ? 0 : branco)).toStdString(),
                  c.linha28.toStdString());
    }
}

// The sender is set to the very name that triggers the rule in SenderRule, yet row 28 must print
// it unchanged.
TEST_F(CertificadoTolmar, TolmarNortePrintsItsSenderTheRowsShipperAndNoTotals) {
    Configura("ex_impressao_certificado_sanitario_tolmarnorte", "");
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAZAO_SOCIAL = 'SOVERINA' WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    Produtos(3);
    Imprime(kCertificado, Digitado(), "certificado_tolmarnorte.png");
    const textprint::Trabalho& t = Trabalho();
    ASSERT_EQ(t.paginas.size(), 1u);
    PaginaEsperada p;
    ProdutosEm(p, 11, 1, 3, 9, 76, 97, 110);
    // The asterisk line follows the third product directly, on row 14, even though nothing is
    // typed as an observation.
    p.Poe({14, 9, Rep(73), '.'});
    // Starts from the Tolmar block and changes what differs. The loop variable is a copy, so its
    // text can be replaced before it is added. The empty totals passed in do not matter, because
    // those two cells are skipped.
    for (Celula c : Bloco("", "")) {
        if (c.linha == 24 && (c.coluna == 76 || c.coluna == 97)) continue;
        if (c.linha == 26) c.texto = "VALDRINO DISTRIBUIDORA LTDA";
        if (c.linha == 28) c.texto = "SOVERINA";
        p.Poe(c);
    }
    p.Confere(t.paginas[0]);
}

}  // namespace
