// The Nevasco plant forms of Ulvena and Resqua, printed from the invoiced-notes list's "&Nota Fiscal"
// button through their configured names: the page cell by cell at each plant's positions, the
// receivables with their form numbers, the item limit, the SUFRAMA registration, the tax price-list
// block, the producer and driver lines, the delivery section and the write-back.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoPlanta.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// These tests drive two plant forms through the list screen as a user would. The two macros tie
// the configured names to the print functions, so the names passed to Configura must match them.
// Each test changes the fixture's rows by SQL, prints through Imprime or Reimprime, then reads the
// captured job in trabalhos, the messages in dialogs and, in some tests, the rows written back.
// The Ulvena form is set up by default and a Resqua test switches before it prints. Rows and
// columns count from 1 on the printed page.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_ulvena, ImprimeNotaSaidaNevascoUlvena)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_resqua, ImprimeNotaSaidaNevascoResqua)

namespace {

class NevascoPlanta : public NotaSaidaTeste {
  protected:
    // The base SetUp runs first because the steps after it work on the database and connection
    // that come with the base fixture. Ulvena is the default form; a later Configura call replaces
    // it as long as it comes before the printing. Clearing the SIF keeps the producer line off the
    // page, so rows 55 and 56 stay free unless a test sets a SIF itself.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_nevasco_ulvena"));
        Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // Four more receivables of note 101: six in all.
    void SeisTitulos() {
        // The amounts are chosen to keep the sum of the receivables at the note's 500,00: two at
        // 100,00 and four at 75,00 make 200 + 300. Change one amount and another has to move with
        // it.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
        for (int i = 3; i <= 6; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 75, 0, 201, 101);
    }
    // Thirteen products 401... at 1,00 under a tax price of 2,00 on the configured list; product 301 is
    // sold above its tax price.
    void Pauta() {
        // The block needs three things together: the configuration pointing at price list 1, the
        // list itself, and an ITEM_PRECO row for each product. Thirteen products are one more than
        // the twelve the forms print, so the cut can be seen at product 413.
        Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 1");
        Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'PAUTA FISCAL')");
        Produtos(102, 13);
        for (int i = 0; i < 13; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                               "VALUES (1, %1, 2)")
                    .arg(401 + i));
        // Product 301 is sold above its tax price.
        Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 301, 5)");
    }
    // Needed when one test prints several times. Emptying trabalhos and dialogs makes the later
    // checks see the new run alone, and closing the open list makes the next Imprime start from a
    // fresh screen with the rows as they are now. On the first pass no list exists yet, hence the
    // null check.
    void Reimprime(std::initializer_list<int> notas) {
        trabalhos.clear();
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        Imprime(notas);
    }
};

TEST_F(NevascoPlanta, UlvenaPrintsTheNoteWithFiveOfSixReceivablesAndTheDeliverySectionAndWritesItBack) {
    SeisTitulos();
    Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    // ASSERT stops the test here when there is no job, because the next line takes a reference to
    // element 0 of the vector. The page count below is guarded for the same reason.
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 96);
    EXPECT_EQ(t.formato.colunas, 150);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Each entry is row, starting column and text. Amounts are aligned on their right edge, so a
    // shorter one starts further right: 100,00 at column 127 and 75,00 at column 128 both end at
    // column 132. When the width of an amount changes, its expected column changes too.
    ConfereCelulas(p, {
                          {3, 87, "XX"},
                          {3, 120, "001234"},
                          {8, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {8, 48, "5.101"},
                          {11, 5, "502 - IMPORTADORA DEL SUR"},
                          {11, 92, "00.000.000/0000-00"},
                          {11, 123, "02/03/2026"},
                          {13, 5, "AV. COLON 1200"},
                          {13, 81, "CENTRO"},
                          {13, 123, "02/03/2026"},
                          {15, 5, "ASUNCION"},
                          {15, 92, "ISENTO"},
                          // The receivables with the numbers the update gives them; the fifth on the right of
                          // row 19, the sixth left out.
                          {17, 12, "1234-1"},
                          {17, 38, "01/04/2026"},
                          {17, 61, "100,00"},
                          {17, 79, "1234-2"},
                          {17, 104, "01/04/2026"},
                          {17, 127, "100,00"},
                          {18, 12, "1234-3"},
                          {18, 79, "1234-4"},
                          {19, 79, "1234-5"},
                          {19, 104, "01/04/2026"},
                          {19, 128, "75,00"},
                          // Products from row 22.
                          {22, 10, "301"},
                          {22, 16, "TRASEIRO C/ OSSO"},
                          {22, 72, "002"},
                          {22, 78, "000"},
                          {22, 82, "KG"},
                          {22, 93, "10,00"},
                          {22, 110, "5,50"},
                          {22, 127, "55,00"},
                          {22, 134, "12,0"},
                          {23, 10, "302"},
                          {23, 94, "4,50"},
                          {23, 126, "450,00"},
                          {43, 75, "0,00"},
                          {43, 101, "0,00"},
                          {43, 126, "500,00"},
                          {45, 21, "0,00"},
                          {45, 126, "500,00"},
                          {48, 5, "O PROPRIO"},
                          {48, 89, "2"},
                          {54, 30, "Pedido No. - 201"},
                          {66, 20, "02/03/2026"},
                          {66, 36, "Cliente: 502 - IMPORTADORA DEL SUR"},
                          {66, 90, "Valor Total: 500,00"},
                          {66, 118, "001234"},
                          // The delivery section repeats the customer and the products.
                          {70, 11, "502 - IMPORTADORA DEL SUR"},
                          {70, 75, "125/001234"},
                          {70, 114, "02/03/2026"},
                          {72, 13, "301"},
                          {72, 17, "TRASEIRO C/ OSSO"},
                          {72, 103, "10,00"},
                          {72, 114, "5,50"},
                          {72, 127, "55,00"},
                          {73, 13, "302"},
                      });
    // Estilos gives one character per column and mid counts from 0, so index 119 is column 120,
    // where the note number starts in row 3.
    EXPECT_EQ(p.Estilos(3).mid(119, 1), "E");
    // Receivables fill left then right: 1 and 2 on row 17, 3 and 4 on row 18. The fifth breaks
    // that pattern by standing on the right of row 19, so the left side must be empty.
    EXPECT_EQ(p.TextoEm(19, 12), "");
    for (int linha = 1; linha <= 96; ++linha) EXPECT_FALSE(p.Texto(linha).contains("-6")) << linha;
    // No SIF, no driver, a customer abroad: no producer line, no summary, no price-list block.
    for (int linha = 55; linha <= 63; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;

    // The write-back covers more than the page shows: the sixth receivable is not printed but
    // still gets 1234-6. The sequence ends on the number just used, and the run must not leave a
    // transaction open.
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Titulo(601), "1234-1");
    EXPECT_EQ(Titulo(606), "1234-6");
    EXPECT_EQ(Sequencia(), 1234);
    EXPECT_FALSE(conexao->inTransaction());
}

// The freight of 25,00 adds a clause row that counts towards the limit of twenty. With product 301
// and 18 more there are 19 products plus the clause, 20 rows, which print; one more product makes
// 21 and the note is refused. The blank row before the clause is extra and appears in the short
// case.
TEST_F(NevascoPlanta, TwentyCountedRowsPrintTwentyOneAreRefusedAndFewerThanNineteenLeaveABlankBeforeTheClause) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    struct Caso {
        const char* caso;
        int produtos;  // besides product 301
        int linhaClausula;  // 0: refused
    };
    // The clause rows follow from the first product row, 22. One product takes row 22, row 23 is
    // blank and the clause lands on 24. Nineteen products take rows 22 to 40 and the clause
    // follows directly on 41.
    for (const Caso& c : {Caso{"one row and the clause", 0, 24}, Caso{"nineteen rows and the clause", 18, 41},
                          Caso{"twenty rows and the clause", 19, 0}}) {
        SCOPED_TRACE(c.caso);
        // Item 13 is the line of product 301 and stays; the products added by the pass before are
        // removed, otherwise the counts would pile up.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        // A pass that prints leaves the note at I/1234, so the situation, the old number 7002 and
        // the sequence are put back. With the sequence at 1233 the next printed note gets 1234
        // again, whatever ran before.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        Produtos(102, c.produtos);
        conexao->commit();
        Reimprime({102});
        // A refusal must have no effect: one message, no job, the note still G/7002 and the
        // sequence still 1233, so no number is used up.
        if (c.linhaClausula == 0) {
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            EXPECT_TRUE(trabalhos.empty());
            EXPECT_EQ(Estado(102), "G/7002/1/NF");
            EXPECT_EQ(Sequencia(), 1233);
            EXPECT_FALSE(conexao->inTransaction());
            continue;
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = trabalhos[0].paginas[0];
        EXPECT_EQ(p.TextoEm(c.linhaClausula, 16),
                  "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 25,00");
        // One comparison covers both cases: the row above the clause is empty exactly when product
        // 301 is alone, and holds the last product otherwise.
        EXPECT_EQ(p.Texto(c.linhaClausula - 1).isEmpty(), c.produtos == 0);
        EXPECT_EQ(Estado(102), "I/1234/1/NF");
    }
}

// Three settings have to agree: the order category asks for the check, and the customer has both a
// registration number and a validity date. The date is 02/03/2026, the same day that note 101
// prints as its date in the other tests.
TEST_F(NevascoPlanta, AValidSuframaRegistrationHidesTheRateAndReplacesTheSummaryAndThePriceList) {
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', "
        "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    EXPECT_EQ(p.TextoEm(22, 127), "80,00");
    // The amount in column 127 stays while the rate in column 134, 12,0 on an ordinary note, is
    // left empty.
    EXPECT_EQ(p.TextoEm(22, 134), "");
    // The form's printer has no "º": the page shows it as "o".
    EXPECT_EQ(p.TextoEm(55, 5), "CADASTRO SUFRAMA No 200400500");
    for (int linha = 56; linha <= 61; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
}

TEST_F(NevascoPlanta, ProductsBelowTheirTaxPriceListPriceListTwelveFourPerGroup) {
    Pauta();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // The groups stand 27 columns apart, with headings at 5, 32 and 59, and fill downwards over
    // rows 58 to 61: 401 to 404, then 405 to 408, then 409 to 412. Within a group the price starts
    // 13 columns after the product, as 9 and 22 show.
    ConfereCelulas(p, {{56, 5, "Pauta Fiscal:"},
                       {57, 5, "Produto   Valor Pauta"},
                       {57, 32, "Produto   Valor Pauta"},
                       {57, 59, "Produto   Valor Pauta"},
                       {58, 9, "401"},
                       {58, 22, "2,00"},
                       {61, 9, "404"},
                       {58, 36, "405"},
                       {58, 49, "2,00"},
                       {61, 36, "408"},
                       {58, 63, "409"},
                       {61, 63, "412"},
                       {61, 76, "2,00"}});
    for (int linha = 56; linha <= 61; ++linha) {
        // Product 413 is below its tax price but comes thirteenth, so it is cut. Product 301 is
        // absent because it is sold above its tax price. The index 85 is column 86, so the last
        // check proves that no fourth group follows.
        EXPECT_FALSE(p.Texto(linha).contains("413")) << linha;
        EXPECT_FALSE(p.Texto(linha).contains(" 301 ")) << linha;
        EXPECT_EQ(p.Texto(linha).mid(85).trimmed(), "") << linha;
    }
}

// The limit is again twelve, but split 1 + 4 + 4 + 3. The headings sit lower here, on rows 59 and
// 60, which leaves row 61 for 401; the following groups start back on row 58 beside them.
TEST_F(NevascoPlanta, ResquasTaxPriceListStartsWithOneEntryAndGoesOnInFourGroupsWithoutHeadings) {
    Configura(QStringLiteral("ex_impressao_nota_saida_nevasco_resqua"));
    Pauta();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    ConfereCelulas(p, {{59, 5, "Pauta Fiscal:"},
                       {60, 5, "Produto   Valor Pauta"},
                       {61, 9, "401"},
                       {58, 36, "402"},
                       {61, 36, "405"},
                       {58, 63, "406"},
                       {61, 63, "409"},
                       {58, 90, "410"},
                       {60, 90, "412"},
                       {60, 103, "2,00"}});
    EXPECT_EQ(p.TextoEm(57, 32), "");
    // This is where 413 would go, as the fourth entry of the last group. Row 57 above is checked
    // at column 32 because Ulvena has its second heading there.
    EXPECT_EQ(p.TextoEm(61, 90), "");
    for (int linha = 56; linha <= 61; ++linha) EXPECT_FALSE(p.Texto(linha).contains("413")) << linha;
}


TEST_F(NevascoPlanta, TheProducerLineCarriesTheSifAndTheDriverHisName) {
    // The long company name is deliberate: the producer text comes to 89 characters and does not
    // fit in one row of 48.
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '1234', RAZAO_SOCIAL = 'FRIGORIFICO NEVASCO INDUSTRIA E COMERCIO DE CARNES LTDA' "
        "WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (88, 'JOAO PEREIRA DA SILVA')");
    // The name reaches the page through the delivery: ROMANEIO 125 points to employee 88, and
    // FUNCIONARIO gives the name. Both rows are needed for row 63.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 88 WHERE SEQUENCIAL_ROMANEIO = 125");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    const QString linha =
        QStringLiteral("MERCADORIA PRODUZIDA POR FRIGORIFICO NEVASCO INDUSTRIA E COMERCIO DE CARNES LTDA SIF 1234");
    // The text is cut at 48 characters without regard to words. Row 55 ends in "IND" and row 56
    // goes on with "USTRIA", so a wrap at word boundaries would fail here.
    ConfereCelulas(p, {{55, 5, linha.left(48)}, {56, 5, linha.mid(48)}, {63, 5, "Motorista: JOAO PEREIRA DA SILVA"}});
}

TEST_F(NevascoPlanta, ResquaPrintsAtItsOwnPositionsWithFourReceivablesAndNoDeliverySection) {
    // Replaces the form chosen in SetUp, so it has to come before Imprime.
    Configura(QStringLiteral("ex_impressao_nota_saida_nevasco_resqua"));
    SeisTitulos();
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    ConfereCelulas(p, {
                          {2, 85, "XX"},
                          {2, 120, "001234"},
                          {7, 5, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {7, 47, "5.101"},
                          {10, 5, "502 - IMPORTADORA DEL SUR"},
                          {11, 88, "00.000.000/0000-00"},
                          {11, 123, "02/03/2026"},
                          {12, 5, "AV. COLON 1200"},
                          {14, 5, "ASUNCION"},
                          {17, 12, "1234-1"},
                          {17, 79, "1234-2"},
                          {18, 12, "1234-3"},
                          {18, 79, "1234-4"},
                          // First item on row 21 with the plant's columns.
                          {21, 10, "301"},
                          {21, 16, "TRASEIRO C/ OSSO"},
                          {21, 76, "002"},
                          {21, 83, "000"},
                          {21, 87, "KG"},
                          {21, 93, "10,00"},
                          {21, 106, "5,50"},
                          {21, 123, "55,00"},
                          {21, 133, "12,0"},
                          {39, 126, "500,00"},
                          {41, 126, "500,00"},
                          {45, 5, "O PROPRIO"},
                          {45, 89, "2"},
                          {50, 30, "Pedido No. - 201"},
                          {64, 36, "Cliente: 502 - IMPORTADORA DEL SUR"},
                          {64, 118, "001234"},
                      });
    // Row 19 holds the fifth receivable on the Ulvena form; here the list ends after two rows of
    // two. The loop below then proves that the page is empty after the summary on row 64, down to
    // row 96.
    EXPECT_EQ(p.Texto(19), "");
    for (int linha = 65; linha <= 96; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
}

}  // namespace
