// The Nevasco form, printed from the invoiced-notes list's "&Nota Fiscal" button through its configured
// name: the page cell by cell, the amount in words above the receivables, the legend and driver, and the
// hand-over of companies 4 and 5 to their plants' forms.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevasco.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// The tests print notes from the list screen and compare the captured pages, the screen's own
// state and the rows written back. The macro registers the print function under the name that
// SetUp configures, and the button reaches it through that name. A form can end up on a different
// page size depending on the company of the note under the cursor, so one test reads the job's
// line count to tell which form ran. Tests that print more than once must first reset the note,
// the captured jobs and the list.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco, ImprimeNotaSaidaNevasco)

namespace {

class Nevasco : public NotaSaidaTeste {
  protected:
    // The SIF is cleared so that row 71, the place of the producer line, stays empty unless a test
    // gives the company a SIF. The base SetUp comes first, since the rest changes the data it
    // prepares.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_nevasco"));
        Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
};

TEST_F(Nevasco, TheNotePrintsWithItsAmountInWordsFiveOfSevenReceivablesAndIsWrittenBack) {
    // Two receivables at 50,00 and five at 80,00 add up to the note's 500,00. Seven are two more
    // than the form has room for.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 50 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
    for (int i = 3; i <= 7; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 80, 0, 201, 101);
    TF_Nota_Faturada& lista = Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 86);
    EXPECT_EQ(t.formato.colunas, 160);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Each entry is row, starting column and text. The amount in words and the first receivable
    // share row 25, on the left and on the right, and the receivables go down one per row to
    // 1234-5 on row 29.
    ConfereCelulas(p, {
                          {6, 98, "XX"},
                          {4, 98, "001234"},
                          {12, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {12, 51, "5.101"},
                          {16, 1, "502 - IMPORTADORA DEL SUR"},
                          {16, 96, "00.000.000/0000-00"},
                          {16, 140, "02/03/2026"},
                          {19, 1, "AV. COLON 1200"},
                          {19, 83, "CENTRO"},
                          {19, 140, "02/03/2026"},
                          {21, 1, "ASUNCION"},
                          {21, 96, "ISENTO"},
                          // 500,00 in words, and the receivables from its row on.
                          {25, 14, "QUINHENTOS REAIS"},
                          {25, 101, "1234-1"},
                          {25, 123, "01/04/2026"},
                          {25, 150, "50,00"},
                          {26, 101, "1234-2"},
                          {29, 101, "1234-5"},
                          {29, 150, "80,00"},
                          // Products from row 33.
                          {33, 5, "301"},
                          {33, 11, "TRASEIRO C/ OSSO"},
                          {33, 64, "002"},
                          {33, 76, "000"},
                          {33, 84, "KG"},
                          {33, 99, "10,00"},
                          {33, 119, "5,50"},
                          {33, 140, "55,00"},
                          {33, 149, "12,0"},
                          {34, 5, "302"},
                          {34, 139, "450,00"},
                          {56, 145, "500,00"},
                          {59, 19, "0,00"},
                          {59, 50, "0,00"},
                          {59, 145, "500,00"},
                          {63, 2, "O PROPRIO"},
                          {63, 95, "2"},
                          {70, 23, "Pedido No. - 201"},
                          {86, 36, "Cliente: 502 - IMPORTADORA DEL SUR"},
                          {86, 104, "Valor Total: 500,00"},
                      });
    // The style strings are indexed from 0, so index 97 is column 98, the start of the note
    // number, and left(1) is column 1 of the operation's name.
    EXPECT_EQ(p.Estilos(4).mid(97, 1), "E");
    EXPECT_EQ(p.Estilos(12).left(1), "7");
    // Row 30 would hold the sixth receivable. It stays empty, although the check on title 607
    // below shows that the receivables left off the page are numbered as well.
    EXPECT_EQ(p.Texto(30), "");
    // No SIF, a customer abroad, no driver: nothing from row 71 to 78.
    for (int linha = 71; linha <= 78; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
    // The list screen keeps the text that was printed, so the words can be compared without
    // reading the page.
    EXPECT_EQ(lista.extenso, "QUINHENTOS REAIS");
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Titulo(607), "1234-7");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Nevasco, ALongAmountInWordsGoesOnTheNextRowAndTheReceivablesStartThere) {
    // The receivables still add up to the order's value.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1987654.32 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    // Title 601 takes the whole rise: 1.987.454,32 plus the 200,00 left for title 602 gives the
    // new total of 1.987.654,32.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 1987454.32 WHERE SEQUENCIAL_TITULO_RECEBER = 601");
    TF_Nota_Faturada& lista = Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    const QString extenso = lista.extenso;
    // More than 80 and at most 160 characters means exactly two pieces, which the row numbers
    // below depend on. ASSERT is used because with any other length those checks would tell
    // nothing.
    ASSERT_GT(extenso.size(), 80);
    ASSERT_LE(extenso.size(), 160);
    EXPECT_EQ(extenso, extenso.toUpper());
    EXPECT_TRUE(extenso.startsWith("UM MILH"));
    // Printed in pieces of 80 without accents.
    EXPECT_EQ(extenso.left(10), QStringLiteral("UM MILHÃO "));
    // Index 13 is column 14, where the words start. The text up to REAIS has 79 characters and the
    // space after it is the eightieth, so the cut happens to fall between two words; trimmed drops
    // that space. The screen's text keeps its accent while the page has MILHAO.
    EXPECT_EQ(p.Texto(25).mid(13, 80).trimmed(),
              "UM MILHAO NOVECENTOS E OITENTA E SETE MIL SEISCENTOS E CINQUENTA E QUATRO REAIS");
    EXPECT_EQ(p.Texto(26).mid(13, 80).trimmed(), "E TRINTA E DOIS CENTAVOS");
    // The receivables start on the row of the last piece of the words. With two pieces, row 25 has
    // none and the first moves to row 26.
    EXPECT_EQ(p.TextoEm(25, 101), "");
    EXPECT_EQ(p.TextoEm(26, 101), "1234-1");
    EXPECT_EQ(p.TextoEm(27, 101), "1234-2");
}

// Ten products get a classification each, so there are two more than the legend's eight places,
// laid out as two rows of four. The driver's name shares row 78 with the second legend row, at
// column 2.
TEST_F(Nevasco, TheLegendShowsEightOfTenClassificationsAndTheDriverHisName) {
    for (int i = 0; i < 10; ++i) {
        // The first arg fills both the id and the code, the second the last four digits of the
        // NCM: for i = 0 that is id 50, code C50 and NCM 02011000.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM, "
                           "CODIGO_CLASSIFICACAO) VALUES (%1, '0201%2', '0201%2', 'C%1')")
                .arg(50 + i)
                .arg(1000 + i));
        Item(700 + i, 102, 801 + i, 1, 1, 1);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(50 + i)
                .arg(801 + i));
    }
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (88, 'JOAO PEREIRA DA SILVA')");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 88 WHERE SEQUENCIAL_ROMANEIO = 125");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    QStringList legenda;
    // The places are read without expecting a given order. Each one must hold an entry with a code
    // and an NCM, and after removing duplicates eight must remain, which proves that no
    // classification is printed twice.
    for (int linha : {77, 78})
        for (int coluna : {84, 100, 116, 132}) {
            const QString e = p.TextoEm(linha, coluna);
            EXPECT_TRUE(e.startsWith('C') && e.contains("-0201")) << linha << "," << coluna;
            legenda << e;
        }
    legenda.removeDuplicates();
    EXPECT_EQ(legenda.size(), 8);
    EXPECT_FALSE(p.Texto(79).contains("-0201"));
    EXPECT_EQ(p.TextoEm(78, 2), "Motorista: JOAO PEREIRA DA SILVA");
}

// Two notes are printed in one run, and the form is chosen once, not note by note. With the cursor
// on note 101, of company 4, both jobs have the plant form's 96 lines; with it on note 102, of
// company 1, both have this form's 86, even the job for note 101.
TEST_F(Nevasco, TheCompanyOfTheNoteUnderTheCursorChoosesTheFormOfTheWholeRun) {
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'NEVASCO ULVENA')");
    // Company 4 is new in this test, so it gets a numbering row of its own next to its company
    // row.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 500)");
    struct Caso {
        const char* caso;
        int cursor;  // the note clicked last
        int linhas;  // of every job's page
    };
    for (const Caso& c : {Caso{"cursor on the company-4 note", 101, 96}, Caso{"cursor on a company-1 note", 102, 86}}) {
        SCOPED_TRACE(c.caso);
        // The pass before left note 101 in company 4 and both notes printed. They go back to
        // company 1 and situation G so that the list opens with both of them again.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        trabalhos.clear();
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(125, 1);
        // Both notes are clicked and the order matters: the last click leaves the cursor on the
        // note the case is about.
        Clica(c.cursor == 101 ? 102 : 101);
        Clica(c.cursor);
        // Note 101 belongs to company 4 by the time the form is printed.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        conexao->commit();
        // The button is clicked directly instead of calling Imprime, because the company has to
        // change between the selection and the printing.
        ui::testing::UserClick(*lista.b_imprime_nota);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 2u);
        // One job per note, and all of them must have the same page length; a mixed run would fail
        // here.
        for (const textprint::Trabalho& t : trabalhos) EXPECT_EQ(t.formato.linhas, c.linhas);
        // The screen's component keeps its own page once the run is over.
        EXPECT_EQ(lista.RDprint.TamanhoQteLinhas, 72);
    }
}

// The clause counts as a row: 19 products and the clause make 20 and print, 20 products and the
// clause make 21 and are refused.
TEST_F(Nevasco, TwentyCountedRowsPrintAndTwentyOneAreRefusedWithTheNoteUnchanged) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    struct Caso {
        const char* caso;
        int produtos;       // besides product 301
        int linhaClausula;  // 0: refused
    };
    // Products start on row 33. One product leaves row 34 blank and puts the clause on 35;
    // nineteen take rows 33 to 51 and the clause follows on 52.
    for (const Caso& c : {Caso{"one row and the clause after a blank", 0, 35},
                          Caso{"nineteen rows and the clause right after", 18, 52}, Caso{"twenty-one rows", 19, 0}}) {
        SCOPED_TRACE(c.caso);
        // Undoes the pass before: the added products go, item 13 stays, and the note and the
        // sequence return to 7002 and 1233. Without this the second case would start from a note
        // already printed as 1234.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        Produtos(102, c.produtos);
        trabalhos.clear();
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        Imprime({102});
        if (c.linhaClausula == 0) {
            // The message comes before anything is numbered or sent: no job exists and both the
            // note and the sequence keep their values.
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            EXPECT_TRUE(trabalhos.empty());
            EXPECT_EQ(Estado(102), "G/7002/1/NF");
            EXPECT_EQ(Sequencia(), 1233);
            continue;
        }
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(c.linhaClausula, 11),
                  "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 25,00");
        EXPECT_EQ(Estado(102), "I/1234/1/NF");
    }
}

// Two runs over the same note. The first has no SUFRAMA registration and shows the price list; the
// second adds one and leaves the tax prices in place, so an empty block there is due to the
// registration.
TEST_F(Nevasco, ASuframaRegistrationOrElseTheTaxPriceListBelowTheProducerLine) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 1");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'PAUTA FISCAL')");
    Produtos(102, 13);
    for (int i = 0; i < 13; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                           "VALUES (1, %1, 2)")
                .arg(401 + i));
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
    // The name is read from the database so that the expected producer line follows the fixture's
    // company. Here the line stands whole on row 71, not split as on the plant forms.
    const QString empresa = ValorTexto(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    {
        const textprint::Pagina& p = trabalhos[0].paginas[0];
        // The groups are 24 columns apart and run down rows 74 to 77: 401 to 404, 405 to 408, 409
        // to 412. Product 413 is the thirteenth and is left out.
        ConfereCelulas(p, {{71, 2, QStringLiteral("MERCADORIA PRODUZIDA POR ") + empresa + QStringLiteral(" SIF 1234")},
                           {72, 2, "Pauta Fiscal:"},
                           {73, 2, "Produto   Valor Pauta"},
                           {73, 26, "Produto   Valor Pauta"},
                           {73, 50, "Produto   Valor Pauta"},
                           {74, 6, "401"},
                           {74, 19, "2,00"},
                           {77, 6, "404"},
                           {74, 30, "405"},
                           {77, 54, "412"}});
        for (int linha = 72; linha <= 77; ++linha) EXPECT_FALSE(p.Texto(linha).contains("413")) << linha;
        EXPECT_EQ(p.TextoEm(33, 149), "12,0");
    }

    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', "
        "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001");
    // The first run changed the note's situation, so it is set back to G before the second.
    // Emptying trabalhos invalidates references to the old page, which is why the first page's
    // reference lives in a block that has already ended.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    trabalhos.clear();
    F_Nota_Faturada->Close();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // The form's printer has no "º": the page shows it as "o".
    EXPECT_EQ(p.TextoEm(73, 2), "CADASTRO SUFRAMA No 200400500");
    // Rows 72 and 74 held the price list's title and first products in the first run. Now the
    // registration stands alone on row 73, and the rate beside the product is gone as well.
    EXPECT_EQ(p.Texto(72), "");
    EXPECT_EQ(p.Texto(74), "");
    EXPECT_EQ(p.TextoEm(33, 149), "");
}

}  // namespace
