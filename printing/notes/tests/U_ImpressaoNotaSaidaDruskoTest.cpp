// The Drusko form, printed from the invoiced-notes list: every note in the preview on its 96 x 175 sheet
// with the stored number, 20 rows a sheet carried over with numbered sheets, the instalments two a line,
// the fiscal classifications, and the note and its order written only when printed from the preview.

#include "core/U_Exportacoes.h"
#include <QRegularExpression>

#include "platform/textprint/Preview.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaDrusko.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Prints notes from the list into a preview that, unless a test says otherwise, closes without
// printing, and checks the captured sheets and what was stored. Texts are compared as the form
// placed them, padding included, through the lookup functions below. Tests about the write-back
// call ImprimeDoPreview before Imprime, which makes the preview print at once. Unlike a form that
// puts its notes in one job, this one yields a job for each note, whose pages are that note's
// sheets.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_drusko, ImprimeNotaSaidaDrusko)

namespace {

// Fills the amount fields of a sheet that continues on another, where no total may be read yet.
const QString kAsteriscos = QStringLiteral("**********");

// The text the form placed at that row and column (the last call there), with its padding.
const textprint::Pagina::Chamada* Em(const textprint::Pagina& p, int linha, int coluna) {
    // The loop runs to the end on purpose, so a later call at the same place wins over an earlier
    // one. The pointer refers into the page and is good only as long as the page is; it is null
    // when nothing was placed there.
    const textprint::Pagina::Chamada* achada = nullptr;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) achada = &c;
    return achada;
}
QString TextoEm(const textprint::Pagina& p, int linha, int coluna) {
    const auto* c = Em(p, linha, coluna);
    // A place never written and one written with an empty text both give an empty string here.
    // Tests that go on to look at the font therefore check Em for null first.
    return c ? c->texto : QString();
}
void Confere(const textprint::Pagina& p, const std::vector<Celula>& celulas) {
    // Padding counts: " 2.000,00" at column 66 and "  2.000,00" at 65 are different cells, though
    // both end in the same column.
    for (const Celula& c : celulas) EXPECT_EQ(TextoEm(p, c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
}

class Drusko : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_drusko"));
        preview = true;  // the layout's own preview, as the set-up leaves it
        // With numbering control on, a printed note receives this series 2; two tests below change
        // one of these values each.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '2' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // Note 101 with `quantos` products of 100,00 in place of its own.
    void Produtos100(int quantos) {
        // The note's own items go first, so the sheet holds exactly `quantos` rows, with codes
        // from 401 on. The stored total is updated too, because the printed total has to agree: 21
        // products make 2.100,00.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        for (int i = 0; i < quantos; ++i) Item(3000 + i, 101, 401 + i, 1, 1, 100);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 101")
                .arg(quantos * 100));
    }
    void ImprimeDoPreview() {
        // Takes the place of the user pressing print in the preview. It has to be installed before
        // Imprime, which opens the preview during the call.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& janela) { janela.Imprime(); });
    }
    // Gives an empty text while the order has no print date, which is how the tests tell that it
    // was not marked.
    QString Impressao(int pedido) {
        return ValorTexto(QStringLiteral("SELECT TO_CHAR(DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY HH24:MI:SS') FROM VELDA_VEN.PEDIDO "
                                         "WHERE SEQUENCIAL_PEDIDO = %1")
                              .arg(pedido));
    }
};

TEST_F(Drusko, TheHeaderAndAOneSheetNoteShownInThePreviewWithNothingWritten) {
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 96);
    EXPECT_EQ(t.formato.colunas, 175);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    EXPECT_EQ(setups, 1);
    // The preview keeps its print button.
    EXPECT_EQ(botoes.at(0), textprint::Ativo);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    Confere(p, {{4, 110, "XX"},
                       {4, 155, "007001"},
                       {11, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                       {11, 62, "5.101"},
                       {15, 2, "502 - IMPORTADORA DEL SUR"},
                       {15, 110, "00.000.000/0000-00"},
                       {15, 151, "02/03/2026"},
                       {17, 2, "AV. COLON 1200"},
                       {20, 2, "ASUNCION"},
                       {20, 115, "ISENTO"},
                       {20, 152, "10:00:00"},
                       {32, 1, "  301"},
                       {32, 11, "TRASEIRO C/ OSSO"},
                       {32, 145, "     55,00"},
                       {32, 160, "12"},
                       {33, 1, "  302"},
                       {33, 145, "    450,00"},
                       {90, 151, "007001"}});
    // One sheet: no carry lines, no sheet number, no void marks.
    EXPECT_EQ(TextoEm(p, 89, 153).trimmed(), "");
    EXPECT_EQ(TextoEm(p, 52, 8).trimmed(), "");
    EXPECT_NE(TextoEm(p, 60, 3), kAsteriscos);
    // Closed without printing: nothing written.
    EXPECT_EQ(Estado(101).left(1), "G");
    EXPECT_EQ(Impressao(201), "");
}

TEST_F(Drusko, TwentyOneRowsCarryOverToANumberedSecondSheet) {
    Produtos100(21);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& a = t.paginas[0];
    const QString pontos(43, QLatin1Char('.'));
    Confere(a, {{32, 1, "  401"},
                       {51, 1, "  420"},
                       {52, 8, "A TRANSPORTAR" + pontos},
                       {52, 66, " 2.000,00"},
                       {60, 3, kAsteriscos},
                       {60, 145, kAsteriscos},
                       {67, 89, "**"},
                       {72, 3, "**"},
                       {72, 150, kAsteriscos},
                       {89, 153, "01 / 02"},
                       {90, 151, "007001"}});
    ASSERT_NE(Em(a, 52, 8), nullptr);
    EXPECT_TRUE(Em(a, 52, 8)->fonte.Contem(textprint::comp12));
    EXPECT_TRUE(Em(a, 52, 66)->fonte.Contem(textprint::comp12));
    const textprint::Pagina& b = t.paginas[1];
    Confere(b, {{4, 155, "007001"},
                       {15, 2, "502 - IMPORTADORA DEL SUR"},
                       {32, 8, "DE TRANSPORTE" + pontos},
                       {32, 65, "  2.000,00"},
                       {33, 1, "  421"},
                       {60, 145, "  2.100,00"},
                       {89, 153, "02 / 02"},
                       {90, 151, "007001"}});
}

TEST_F(Drusko, FortyRowsMakeTwoSheetsOnly) {
    Produtos100(40);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(TextoEm(t.paginas[0], 89, 153), "01 / 02");
    const textprint::Pagina& b = t.paginas[1];
    EXPECT_EQ(TextoEm(b, 52, 1), "  440");
    EXPECT_EQ(TextoEm(b, 53, 8).trimmed(), "");
    EXPECT_EQ(TextoEm(b, 89, 153), "02 / 02");
    EXPECT_NE(TextoEm(b, 60, 3), kAsteriscos);
}

TEST_F(Drusko, ADiscountLowersTheCarriedAmount) {
    // 19 products of 100,00, the 2,5% discount (47,50) and the body observation: 21 rows.
    Produtos100(19);
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2.5 WHERE SEQUENCIAL_PEDIDO = 201");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR NO DEPOSITO' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& a = t.paginas[0];
    EXPECT_EQ(TextoEm(a, 51, 2).left(20), "DESCONTO PROMOCIONAL");
    EXPECT_EQ(TextoEm(a, 51, 65), "     47,50");
    EXPECT_EQ(TextoEm(a, 52, 66), " 1.852,50");
    const textprint::Pagina& b = t.paginas[1];
    EXPECT_EQ(TextoEm(b, 32, 65), "  1.852,50");
    EXPECT_EQ(TextoEm(b, 33, 2), "ENTREGAR NO DEPOSITO");
    ASSERT_NE(Em(b, 33, 2), nullptr);
    EXPECT_TRUE(Em(b, 33, 2)->fonte.Contem(textprint::comp20));
}

TEST_F(Drusko, PrintedFromThePreviewTheNoteAndItsOrderAreMarked) {
    ImprimeDoPreview();
    Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(TextoEm(trabalhos[1].paginas.at(0), 4, 155), "007002");
    // Nine characters cover state, number and series, "I/7001/2/". The stored number is kept: this
    // form draws none.
    EXPECT_EQ(Estado(101).left(9), "I/7001/2/");
    EXPECT_EQ(Estado(102).left(9), "I/7002/2/");
    EXPECT_EQ(Impressao(201), "02/03/2026 10:00:00");
    EXPECT_EQ(Impressao(202), "02/03/2026 10:00:00");
    EXPECT_FALSE(conexao->inTransaction());
    // The component's preview is off again after the run.
    EXPECT_FALSE(Lista(125, 1).RDprint.OpcoesPreview.Preview);
}

// With control off the series becomes 1, whatever the parameters hold. Note 102, already printed,
// is shown again but keeps its series 9, and its order gets no print date.
TEST_F(Drusko, WithoutSeriesControlTheSeriesIsOneAndAPrintedNoteStaysAsItIs) {
    ImprimeDoPreview();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '9' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(Estado(101).left(9), "I/7001/1/");
    EXPECT_EQ(Estado(102).left(9), "I/7002/9/");
    EXPECT_EQ(Impressao(202), "");
}

TEST_F(Drusko, ACompanyThatNumbersItsNotesWithoutASeriesStopsTheRunBeforeTheNote) {
    ImprimeDoPreview();
    Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 1");
    Imprime({101, 102});
    EXPECT_EQ(dialogs.Texts(), QStringList{"É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                           "Faturamento, para a empresa 1."});
    EXPECT_TRUE(trabalhos.empty());
    // The series is checked before the printer is set up, so nothing is left half done. A single
    // message for two notes shows that the run ended there and did not go on to 102.
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(Estado(101).left(1), "G");
    EXPECT_EQ(Estado(102).left(1), "G");
    EXPECT_EQ(Impressao(201), "");
}

TEST_F(Drusko, FiveInstalmentsPrintTwoALine) {
    // The note's 500,00 in five receivables.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
    Titulo(603, "987-3", 100, 0, 201, 101);
    Titulo(604, "987-4", 100, 0, 201, 101);
    Titulo(605, "987-5", 100, 0, 201, 101);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    // Instalments fill a line from left to right before going down: the first and second on 25,
    // the third and fourth on 26. The fifth stands alone on 27, so the right half of that line
    // stays blank.
    Confere(p, {{25, 90, "01/04/2026"},
                       {25, 52, "    100,00"},
                       {25, 149, "01/04/2026"},
                       {25, 120, "    100,00"},
                       {26, 90, "01/04/2026"},
                       {26, 149, "01/04/2026"},
                       {27, 90, "01/04/2026"}});
    EXPECT_EQ(TextoEm(p, 27, 149).trimmed(), "");
    EXPECT_EQ(TextoEm(p, 28, 90).trimmed(), "");
}

TEST_F(Drusko, NineClassificationsPrintEight) {
    Produtos100(9);
    // One classification per product, C1 to C9, so that none are merged and the ninth is really
    // one too many.
    for (int i = 0; i < 9; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                           "CODIGO_NCM) VALUES (%1, 'C%2', '0201%3')")
                .arg(14200 + i)
                .arg(i + 1)
                .arg(1000 + i));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(14200 + i)
                .arg(401 + i));
    }
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas.at(0);
    QStringList lidas;
    // Reads one line more than the block holds: 77 to 84 are its eight places, and 85 must stay
    // empty.
    for (int linha = 77; linha <= 85; ++linha) lidas << TextoEm(p, linha, 2).trimmed();
    EXPECT_EQ(lidas.mid(0, 8).filter(QRegularExpression("^C\\d-0201100\\d$")).size(), 8) << lidas.join('|').toStdString();
    EXPECT_EQ(lidas[8], "");
}

}  // namespace
