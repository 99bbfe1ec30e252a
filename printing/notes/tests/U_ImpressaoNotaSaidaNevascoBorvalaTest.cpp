// The NevascoBorvala form, printed from the invoiced-notes list through its configured name: the sheet
// cell by cell, the body carried over to further sheets with the totals struck out, the amount in words,
// the receivables, the SUFRAMA line or the ICMS summary with the classifications below it, the preview,
// and the hand-over of companies 4 and 5 to their plants' forms.

#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/Extenso.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoBorvala.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Runs the registered printing function on stored notes and compares the captured jobs with the
// expected cells. The macro ties the configured name to the function and SetUp selects that name,
// so both spellings must agree. A test changes rows through Sql, prints with Imprime and reads
// trabalhos, which holds the jobs with their format and pages. Jobs and numbers carry over from
// one run to the next, so a second run within a test first needs Reinicia or a clearing by hand.
// Besides the paper, the tests check the note's state, the receivable numbers and the company's
// sequence.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_borvala, ImprimeNotaSaidaNevascoBorvala)

namespace {

// Both labels have the same length, so the amount starts in the same column on either sheet. The
// trailing blanks are part of the expected text.
const QString kTransportar = QStringLiteral("A TRANSPORTAR....           ");
const QString kTransporte = QStringLiteral("DE TRANSPORTE....           ");
const QString kAsteriscos = QStringLiteral("********");

class NevascoBorvala : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_nevasco_borvala"));
        Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // Reprints note 102 from scratch: unprinted, its number and the company's sequence as stored.
    void Reinicia() {
        // A finished run leaves 'I' and 1234 here, as the Estado checks show. Only note 102 is put
        // back: items, orders and customers changed by a test stay changed, and note 101 would
        // need its own reset.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        // The next number is the stored one plus one, so with 1233 each reprint comes out as
        // 001234 and the expected cells stay the same.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        setups = 0;
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
    }
    // Note 102 with `quantos` products of 100,00 in place of its own.
    void Produtos100(int quantos) {
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        for (int i = 0; i < quantos; ++i) Item(3000 + i, 102, 401 + i, 1, 1, 100);
        // VALOR_TOTAL is not touched and keeps its 80,00, which is why the last sheet's stub reads
        // 80,00 beside products of 2.600,00.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = %1 WHERE SEQUENCIAL_NOTA_SAIDA = 102")
                .arg(quantos * 100));
    }
};

// The sheet itself already shows 001234 and the receivables 1234-1 and 1234-2, so the new number
// must be settled before the page is composed, although the rows are checked as written back after
// the run.
TEST_F(NevascoBorvala, AOneSheetNoteCellByCellWrittenBackAfterPrinting) {
    TF_Nota_Faturada& lista = Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 88);
    EXPECT_EQ(t.formato.colunas, 165);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Each entry is row, column and text, counted from 1. Amounts are right-aligned, so the
    // starting column moves with the length: 55,00 starts at 145 and 450,00 at 144, and both end
    // at 149.
    ConfereCelulas(p, {{2, 102, "XX"},
                       {3, 145, "001234"},
                       {83, 145, "001234"},
                       {9, 3, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                       {9, 55, "5.101"},
                       {12, 3, "502 - IMPORTADORA DEL SUR"},
                       {12, 104, "00.000.000/0000-00"},
                       {12, 150, "02/03/2026"},
                       {14, 3, "AV. COLON 1200"},
                       {14, 90, "CENTRO"},
                       {14, 150, "02/03/2026"},
                       {16, 3, "ASUNCION"},
                       {16, 103, "ISENTO"},
                       {19, 17, "QUINHENTOS REAIS"},
                       // The receivables with the numbers the update gives them.
                       {19, 107, "1234-1"},
                       {19, 130, "01/04/2026"},
                       {19, 153, "300,00"},
                       {20, 107, "1234-2"},
                       {20, 153, "200,00"},
                       // The products from line 27.
                       {27, 6, "301"},
                       {27, 14, "TRASEIRO C/ OSSO"},
                       {27, 66, "002"},
                       {27, 79, "000"},
                       {27, 89, "KG"},
                       {27, 105, "10,00"},
                       {27, 126, "5,50"},
                       {27, 145, "55,00"},
                       {27, 153, "12,0"},
                       {28, 6, "302"},
                       {28, 144, "450,00"},
                       {52, 145, "500,00"},
                       {54, 19, "0,00"},
                       {54, 50, "0,00"},
                       {54, 145, "500,00"},
                       {58, 3, "O PROPRIO"},
                       {58, 99, "2"},
                       {65, 3, "Pedido No. - 201"},
                       {69, 108, "001234"},
                       {84, 40, "Cliente: 502 - IMPORTADORA DEL SUR"},
                       {84, 108, "Valor Total: 500,00"}});
    // Estilos is a string counted from 0, so column 145 is read at index 144, and column 3 below
    // at index 2.
    EXPECT_EQ(p.Estilos(3).mid(144, 1), "E");
    EXPECT_EQ(p.Estilos(9).mid(2, 1), "7");
    // One sheet: no carry line, nothing struck out.
    EXPECT_EQ(p.Texto(29), "");
    EXPECT_EQ(p.Texto(52).count('*'), 0);
    EXPECT_TRUE(lista.extenso.trimmed().isEmpty());
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Titulo(602), "1234-2");
    EXPECT_EQ(Sequencia(), 1234);
    EXPECT_FALSE(conexao->inTransaction());
}

// The body holds 25 lines, rows 27 to 51. With 26 products the first sheet ends at code 425 and
// carries 25 x 100,00 = 2.500,00. The second spends row 27 on the amount brought forward, so
// product 426 falls on row 28.
TEST_F(NevascoBorvala, TwentySixItemLinesCarryTheTotalToASecondSheet) {
    Produtos100(26);
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& a = trabalhos[0].paginas[0];
    EXPECT_EQ(a.TextoEm(27, 6), "401");
    EXPECT_EQ(a.TextoEm(51, 6), "425");
    EXPECT_EQ(TextoChamado(a, 52, 10), kTransportar + "2.500,00");
    // The carry text that starts at column 10 of row 52 runs across column 19, where a box's
    // asterisks start. TextoChamado looks a text up by the position it was printed at, so both can
    // be checked although they overlap.
    for (const Celula& c : std::vector<Celula>{{52, 19, kAsteriscos}, {52, 145, kAsteriscos}, {54, 19, kAsteriscos},
                                               {54, 145, kAsteriscos}, {58, 2, kAsteriscos}, {58, 99, "*"},
                                               {58, 107, kAsteriscos}, {58, 133, kAsteriscos}, {60, 3, kAsteriscos},
                                               {60, 96, kAsteriscos}, {60, 126, "**"}, {60, 133, kAsteriscos},
                                               {62, 5, kAsteriscos}, {67, 23, kAsteriscos}, {67, 125, kAsteriscos},
                                               {67, 149, kAsteriscos}})
        EXPECT_EQ(TextoChamado(a, c.linha, c.coluna), c.texto) << c.linha << "," << c.coluna;
    // The carried sheet has no totals.
    EXPECT_EQ(TextoChamado(a, 52, 145), kAsteriscos);
    EXPECT_EQ(a.TextoEm(84, 108), "");
    const textprint::Pagina& b = trabalhos[0].paginas[1];
    // The last sheet repeats the header under the same number, since both sheets are one note in
    // one job. Its product total covers all 26 products, not just the one listed on it.
    ConfereCelulas(b, {{2, 102, "XX"},
                       {3, 145, "001234"},
                       {12, 3, "501 - MERCADO BOM"},
                       {27, 10, kTransporte + "2.500,00"},
                       {28, 6, "426"},
                       {52, 145, "2.600,00"},
                       {84, 108, "Valor Total: 80,00"}});
    EXPECT_EQ(b.Texto(29), "");
    EXPECT_EQ(Estado(102), "I/1234/1/NF");
}

TEST_F(NevascoBorvala, ADiscountLowersTheCarriedAmountAndEverySheetHoldsItsLines) {
    // 24 products of 100,00, a discount of 50,00 as the 25th line and a body text as the 26th.
    Produtos100(24);
    // The discount is 2% of TOTAL_PRODUTOS, and 2500 makes it 50,00. The carry then is 24 x 100,00
    // less 50,00 = 2.350,00.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2500, OBSERVACOES_CORPO = 'ENTREGA PELA MANHA' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2 WHERE SEQUENCIAL_PEDIDO = 202");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& a = trabalhos[0].paginas[0];
    EXPECT_EQ(a.TextoEm(51, 14), "DESCONTO PROMOCIONAL.....:  2%");
    EXPECT_EQ(a.TextoEm(51, 145), "50,00");
    EXPECT_EQ(TextoChamado(a, 52, 10), kTransportar + "2.350,00");
    const textprint::Pagina& b = trabalhos[0].paginas[1];
    EXPECT_EQ(b.TextoEm(27, 10), kTransporte + "2.350,00");
    EXPECT_EQ(b.TextoEm(28, 11), "ENTREGA PELA MANHA");

    // Observations and the freight line are lines of the body as well, the blank line before them too.
    Reinicia();
    // 23 products fill rows 27 to 49, the blank line takes 50 and the tax observation 51. The
    // freight line is the 26th and moves to the second sheet. These texts add nothing to the
    // carry, which stays at 2.300,00.
    Produtos100(23);
    // Reinicia keeps the body text and the discount of the first half, so both are undone by hand;
    // left in place, they would take up lines of the 25.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL, FRETE = 250 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 0 WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) VALUES (14301, 102, 3, 1, 'ICMS DIFERIDO')");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& c = trabalhos[0].paginas[0];
    EXPECT_EQ(c.TextoEm(49, 6), "423");
    EXPECT_EQ(c.Texto(50), "");
    EXPECT_EQ(c.TextoEm(51, 14), "ICMS DIFERIDO");
    EXPECT_EQ(TextoChamado(c, 52, 10), kTransportar + "2.300,00");
    const textprint::Pagina& d = trabalhos[0].paginas[1];
    EXPECT_EQ(d.TextoEm(28, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 250,00");
}

TEST_F(NevascoBorvala, SixInstalmentsAndTheAmountInWordsOnAsManyLinesAsItNeeds) {
    // Eight receivables of the order's 500,00: the first six print.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 50 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
    // The values are 2 x 50, 2 x 60 and 4 x 70, which keeps the sum at 500,00. The six that print
    // come to 360,00, and the sixth is a 70,00.
    for (int k = 3; k <= 8; ++k) Titulo(600 + k, QStringLiteral("987-%1").arg(k), k <= 4 ? 60 : 70, 0, 201, 101);
    Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    for (int linha = 19; linha <= 24; ++linha) EXPECT_EQ(p.TextoEm(linha, 107), QStringLiteral("1234-%1").arg(linha - 18));
    EXPECT_EQ(p.TextoEm(24, 154), "70,00");
    EXPECT_EQ(p.Texto(25), "");

    Reinicia();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 987654321987.76 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& q = trabalhos[0].paginas[0];
    // The expected words come from the same class and clean-up function, so what is tested is how
    // the text is split and placed, not its wording.
    rtl::TExtenso extenso;
    extenso.SetValue(987654321987.76);
    const QString texto = LimpaCaracteresEspeciais(extenso.Text().toUpper());
    // These bounds guarantee a text of exactly three rows of 80 characters. Otherwise the checks
    // would not show both cuts and the empty fourth row.
    ASSERT_GT(texto.size(), 160);
    ASSERT_LE(texto.size(), 240);
    EXPECT_EQ(TextoChamado(q, 19, 17), texto.left(80));
    EXPECT_EQ(TextoChamado(q, 20, 17), texto.mid(80, 80));
    EXPECT_EQ(TextoChamado(q, 21, 17), texto.mid(160));
    EXPECT_EQ(TextoChamado(q, 22, 17), "");
}

TEST_F(NevascoBorvala, ASuframaNoteHasNoRatesAndTheSummaryPushesTheClassificationsDown) {
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', "
        "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& s = trabalhos[0].paginas[0];
    EXPECT_EQ(s.TextoEm(27, 6), "301");
    EXPECT_EQ(s.TextoEm(27, 153), "");
    EXPECT_EQ(s.TextoEm(67, 3), "CADASTRO SUFRAMA No 200400500");
    EXPECT_EQ(s.Texto(69).left(60).trimmed(), "");

    // Without SUFRAMA: a two-row ICMS summary on 69-70, the classifications from 71 to 74.
    Reinicia();
    // Only the customer's registration number goes; the order category still has VALIDA_SUFRAMA =
    // 1. That is enough to bring the 12,0 rate back to the item line.
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = NULL WHERE CODIGO_CLIENTE = 1001");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 0 WHERE CODIGO_EMPRESA = 1");
    // arg replaces every %1 at once, so the row id also appears in the text, as in RESUMO 14310.
    // The bases 100 and 200 at 12% give 12,00 and 24,00. The second row shows that column 53 holds
    // the tax, because there it differs from the rate.
    for (int k = 0; k < 2; ++k)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, 102, %2, 1, 1, %3, 12, %4, 'RESUMO %1')")
                .arg(14310 + k)
                .arg(k == 0 ? 5101 : 5102)
                .arg(100 * (k + 1))
                .arg(12 * (k + 1)));
    for (int i = 0; i < 6; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM, "
                           "CODIGO_CLASSIFICACAO) VALUES (%1, '0201%2', '0201%2', 'C%1')")
                .arg(14320 + i)
                .arg(1000 + i));
        Item(14330 + i, 102, 14340 + i, 1, 1, 1);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(14320 + i)
                .arg(14340 + i));
    }
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (14301, 'JOAO PEREIRA DA SILVA')");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 14301 WHERE SEQUENCIAL_ROMANEIO = 125");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(p.TextoEm(27, 153), "12,0");
    ConfereCelulas(p, {{69, 6, "5101"},
                       {69, 18, "100,00"},
                       {69, 26, "RESUMO 14310"},
                       {69, 53, "12,00"},
                       {69, 65, "12,00"},
                       {70, 6, "5102"},
                       {70, 53, "24,00"},
                       {75, 2, "Motorista: JOAO PEREIRA DA SILVA"}});
    QStringList classes;
    for (int linha = 71; linha <= 74; ++linha) classes << p.TextoEm(linha, 3);
    // The ids 14320 to 14325 give the codes C14320 to C14325. The shared prefix accepts any of
    // them, so the order of the classifications is not fixed here.
    for (const QString& c : classes) EXPECT_TRUE(c.startsWith("C1432")) << c.toStdString();
    EXPECT_EQ(classes.size(), 4);
    EXPECT_TRUE(p.TextoEm(75, 2).startsWith("Motorista"));
}

TEST_F(NevascoBorvala, APreviewRenumbersNoReceivableAndCompanyFourHandsTheRunToItsPlant) {
    preview = true;
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes, (std::vector<textprint::TBotaoImprimir>{textprint::Inativo}));
    EXPECT_EQ(TextoChamado(trabalhos[0].paginas[0], 19, 107), "1234-1");
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    // The previewed sheet shows 1234-1, the number a real run would give, while the stored
    // receivable keeps 987-1.
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());

    preview = false;
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'NEVASCO ULVENA')");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 500)");
    trabalhos.clear();
    setups = 0;
    F_Nota_Faturada->Close();
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(125, 1);
    Clica(102);
    Clica(101);
    // The note changes company only after the list is open and both notes are clicked. Imprime
    // does the whole run in one call, so this one is driven step by step to fit the update in
    // before the button.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    conexao->commit();
    ui::testing::UserClick(*lista.b_imprime_nota);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // Every note on the plant's form, nothing on this one.
    ASSERT_EQ(trabalhos.size(), 2u);
    // Only note 101 belongs to company 4 and note 102 stays with company 1, yet both jobs must
    // have 96 by 150 instead of this form's 88 by 165. One such note moves the whole run.
    for (const textprint::Trabalho& t : trabalhos) {
        EXPECT_EQ(t.formato.linhas, 96);
        EXPECT_EQ(t.formato.colunas, 150);
    }
    EXPECT_EQ(lista.RDprint.TamanhoQteLinhas, 72);
}

}  // namespace
