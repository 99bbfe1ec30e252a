// The Pedralva form, printed from the invoiced-notes list's "&Nota Fiscal" button through the configured
// name: the page cell by cell, the form numbers under the sequence lock, the write-back, the item limit,
// preview and reprints.

#include <QDir>
#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPedralva.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Runs the Pedralva print routine the way a user does, by printing from the list, and then reads
// the result from three sides: the captured jobs in trabalhos, the rows in the database and the
// recorded dialogs. The name exported here has to match the one that SetUp configures, because the
// run finds the routine by that name. Tests prepare their case with SQL, call Imprime and compare.
// A test that prints twice closes the list in between and puts back by SQL the rows that the first
// run changed.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaPedralva, ImprimeNotaSaidaPedralva)

namespace {

class Pedralva : public NotaSaidaTeste {
  protected:
    // The base SetUp comes first, since the configuration is changed on top of its data. The
    // commit ends the transaction of these statements, so a test does not start with one pending.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_ImpressaoNotaSaidaPedralva"));
        conexao->commit();
    }
};

// The selection is passed as 102, 101 on purpose: the jobs must follow the note number, not the
// order of selection. The printer set-up is asked once for each note, hence two set-ups for two
// jobs.
TEST_F(Pedralva, TheSelectedNotesPrintInNumberOrderOneJobEachAndAreWrittenBackWithTheirFormNumbers) {
    Imprime({102, 101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 2);
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(botoes[0], textprint::Ativo);

    // Note 101 (stored 7001) comes first and takes 1233 + 1.
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 160);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Entries are row, column and text. Amounts are right-aligned, so the start column moves with
    // the length: the weights 10,00 at 99 and 4,50 at 100 both end in column 103, the totals 55,00
    // at 132 and 450,00 at 131 both in 136. The item rows add up to 505,00, yet rows 41 and 43
    // show 500,00: those cells print the amounts stored on the note, not a sum of the rows.
    ConfereCelulas(p, {
                          {4, 96, "XX"},
                          {4, 128, "001234"},
                          {9, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {9, 52, "5.101"},
                          {12, 1, "502 - IMPORTADORA DEL SUR"},
                          {12, 96, "00.000.000/0000-00"},
                          {12, 138, "02/03/2026"},
                          {14, 1, "AV. COLON 1200"},
                          {14, 83, "CENTRO"},
                          {14, 138, "02/03/2026"},
                          {16, 1, "ASUNCION"},
                          {16, 96, "ISENTO"},
                          // The receivables as the update stores them, 10 blanks apart.
                          {18, 1, "1234-1  01/04/2026  300,00"},
                          {18, 37, "1234-2  01/04/2026  200,00"},
                          // Products from row 22: code, description, unit, weight, price, total, ICMS rate.
                          {22, 3, "301"},
                          {22, 9, "TRASEIRO C/ OSSO"},
                          {22, 84, "000"},
                          {22, 93, "KG"},
                          {22, 99, "10,00"},
                          {22, 114, "5,50"},
                          {22, 132, "55,00"},
                          {22, 145, "12,0"},
                          {23, 3, "302"},
                          {23, 100, "4,50"},
                          {23, 112, "100,00"},
                          {23, 131, "450,00"},
                          {41, 85, "0,00"},
                          {41, 115, "0,00"},
                          {41, 140, "500,00"},
                          {43, 19, "0,00"},
                          {43, 140, "500,00"},
                          {46, 2, "O PROPRIO"},
                          {46, 73, "2"},
                          {51, 23, "Pedido No. - 201"},
                      });
    // Estilos holds one character for each column and counts from 0, so index 127 is column 128,
    // where the form number starts.
    EXPECT_EQ(p.Estilos(4).mid(127, 1), "E");
    EXPECT_EQ(p.Estilos(9).left(1), "7");
    // Without volumes row 50 column 11 stays empty.
    EXPECT_EQ(p.TextoEm(50, 11), "");
    // Nothing between the items and the totals.
    for (int linha = 24; linha < 41; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;

    // Note 102 takes the next number.
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(4, 128), "001235");
    // The same cells as on note 101, where they show a zeroed document and ISENTO; here the
    // customer has both numbers.
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(12, 96), "11.222.333/0001-81");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(16, 96), "283001234");

    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Estado(102), "I/1235/1/NF");
    // The receivables are renumbered with their note: 987-1 becomes 1234-1, the part after the
    // dash staying as it was.
    EXPECT_EQ(Titulo(601), "1234-1");
    EXPECT_EQ(Titulo(602), "1234-2");
    // The sequence keeps the last number used, not the next one: 1233 plus two notes is 1235.
    EXPECT_EQ(Sequencia(), 1235);
    EXPECT_FALSE(conexao->inTransaction());
}

// Every cell with the longest value its column holds (customer and carrier texts, amounts of 15 digits,
// weights of 12 integer digits, the rate at its widest) ends inside the form's 160 columns: the page keeps
// its size and nothing lies off it.
TEST_F(Pedralva, TheLongestValuesStayInsideTheForm) {
    // Returns n copies of one character. Each text column gets its own letter or digit, so a value
    // that runs into a neighbouring cell can be recognised on the page.
    const auto X = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 9999999999, RAZAO_SOCIAL = '%1', ENDERECO = '%2', "
                       "NUMERO = '%3', BAIRRO = '%4', CEP = '%5', INSCRICAO_ESTADUAL = '%6', UF = 'MS'")
            .arg(X(100, 'R'), X(100, 'E'), X(10, '9'), X(60, 'B'), X(10, '8'), X(20, '7')));
    Sql(QStringLiteral("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '%1'").arg(X(20, '6')));
    Sql("UPDATE VELDA_FIN.CLIENTE SET CEP = '8888888888' WHERE CODIGO_CLIENTE = 1001");
    // Giving the note a carrier is what brings the carrier's document into row 46 column 105; the
    // weights are chosen so that rounding to two decimals makes them one digit longer.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 7, VALOR_TOTAL = 9999999999999.99, "
                       "TOTAL_PRODUTOS = 9999999999999.99, FRETE = 9999999999999.99, DESPESAS_ACESSORIAS = 9999999999999.99, "
                       "PESO_BRUTO = 999999999999.999, PESO_LIQUIDO = 999999999999.999, QUANTIDADE_VOLUMES = 9999999999, "
                       "ESPECIE_VOLUMES = '%1', MARCA = '%2' WHERE SEQUENCIAL_NOTA_SAIDA = 102")
            .arg(X(20, 'S'), X(20, 'M')));
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_ICMS = 999.99 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    // Counts the cells that were printed off the page; the dump shows the whole job when the check
    // fails.
    EXPECT_EQ(t.CelulasFora(), 0) << t.Dump().toStdString();
    EXPECT_EQ(t.formato.colunas, 160);
    const textprint::Pagina& p = t.paginas[0];
    // The district has 60 letters, but only 111 - 83 = 28 remain visible before the postcode. The
    // largest amount takes 20 characters from column 140 and ends in 159, one short of the edge.
    // The weight 999999999999.999 rounds up to 1000000000000,00, 16 characters ending in column
    // 153.
    ConfereCelulas(p, {{14, 83, X(28, 'B')},  // the postcode at 111 prints over the district's tail
                       {14, 111, X(10, '8')},
                       {14, 138, "02/03/2026"},
                       {41, 140, "9.999.999.999.999,99"},
                       {43, 140, "9.999.999.999.999,99"},
                       {46, 105, X(20, '6')},
                       {50, 138, "1000000000000,00"}});
    // Row 22 is the item row, whose last column holds the rate widened to 999.99.
    EXPECT_LE(p.UltimaColuna(22), 160);
}

TEST_F(Pedralva, AValidSuframaExemptionLeavesTheIcmsRateEmpty) {
    struct Caso {
        const char* caso;
        const char* validade;
        bool vazia;
    };
    // The two dates lie on either side of the limit: an exemption that ends on the issue day,
    // 02/03/2026, still counts, one that ended the day before does not. The category flag and the
    // SUFRAMA number are the same in both cases, so the date alone decides.
    for (const Caso& c : {Caso{"valid until the issue day", "02/03/2026", true}, Caso{"expired", "01/03/2026", false}}) {
        SCOPED_TRACE(c.caso);
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = "
                           "TO_DATE('%1', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001")
                .arg(QLatin1String(c.validade)));
        // The first case leaves the note as I. It goes back to G so that the second case also
        // prints a note not printed before.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        trabalhos.clear();
        // The list stays open after a run and is closed so that the next one starts afresh; the
        // check covers the first pass, when none is open yet.
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        Imprime({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(22, 145), c.vazia ? QString() : QStringLiteral("12,0"));
        // The exemption empties the rate only; the rest of the item row still prints.
        EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(22, 132), "80,00");
    }
}

TEST_F(Pedralva, ReceivablesPastColumn146GoOnTheNextRow) {
    // Five receivables that still add up to the order's value.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 270 WHERE SEQUENCIAL_TITULO_RECEBER = 601");
    // 270 + 200 + 3 x 10 keeps the sum at 500. They are stored as 987-3 to 987-5 and print under
    // the new number, as 1234-3 to 1234-5.
    for (int i = 3; i <= 5; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 10, 0, 201, 101);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // Each receivable starts 10 blanks after the end of the one before: 26 characters from column
    // 1 put the second at 37, the third at 73, and its shorter 25 characters put the fourth at
    // 108. A fifth would start at 143 and end at 167, so it opens row 19 at column 1.
    ConfereCelulas(p, {{18, 1, "1234-1  01/04/2026  270,00"},
                       {18, 37, "1234-2  01/04/2026  200,00"},
                       {18, 73, "1234-3  01/04/2026  10,00"},
                       {18, 108, "1234-4  01/04/2026  10,00"},
                       {19, 1, "1234-5  01/04/2026  10,00"}});
}

TEST_F(Pedralva, ThirteenCountedRowsPrintFourteenAreRefusedAndTheNoteBeforeStaysUpdated) {
    // Note 102: 11 more products (12), the order's promotional discount and the CIF clause.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5 WHERE SEQUENCIAL_PEDIDO = 202");
    // A freight above zero is what adds the CIF clause as a row of its own.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // Ten products join the one the note already has, filling rows 22 to 32; the discount takes
    // row 33 and the clause row 34. That makes 13 counted rows, the most the form accepts.
    Produtos(102, 10);
    Imprime({101, 102});
    // 11 products, the discount and the clause: 13 rows.
    ASSERT_EQ(trabalhos.size(), 2u);
    const textprint::Pagina& p = trabalhos[1].paginas[0];
    // The discount amount, 4,00, is 5% of 80,00.
    ConfereCelulas(p, {{33, 9, "DESCONTO PROMOCIONAL.....:  5%"},
                       {33, 141, "4,00"},
                       {34, 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 25,00"},
                       {43, 19, "25,00"}});
    EXPECT_EQ(Estado(102), "I/1235/1/NF");

    // A twelfth product: the note is refused and nothing of it printed or written; 101 keeps its update.
    trabalhos.clear();
    // Without this the texts compared below would also hold messages of the first run.
    dialogs.ClearCalls();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7001 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
    Item(999, 102, 499, 1, 1, 1);
    conexao->commit();
    F_Nota_Faturada->Close();
    Imprime({101, 102});
    ASSERT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    // Only note 101 used a number; the refused note does not move the sequence.
    EXPECT_EQ(Sequencia(), 1234);
    // The refused note's lock was released: no transaction is left open.
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Pedralva, APreviewOrAReprintWritesNothingAndReleasesTheLock) {
    // Preview: the number is shown, nothing written.
    preview = true;
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes[0], textprint::Inativo);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    // The page already shows the receivable under the number it would get, while the table checked
    // below keeps 987-1.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(18, 1), "1234-1  01/04/2026  300,00");
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());

    // A note already printed prints the number the run assigns and is not written again.
    preview = false;
    trabalhos.clear();
    // Only the situation changes. The stored number stays 7001, which makes the 1234 on the page
    // recognisable as newly assigned.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    F_Nota_Faturada->Close();
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "001234");
    EXPECT_EQ(Estado(101), "I/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    // As the sequence does not move, the next note to be printed and written back gets 1234 as
    // well.
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Pedralva, APreviewWithTypedNumbersKeepsTheNumberForTheNextRun) {
    // With this setting the number comes from the TF_Numero_Nota dialog instead of the sequence.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    // Answers the dialog as a user would, typing the number and clicking OK, so that the form's
    // own code for the button runs.
    dialogs.OnModal("TF_Numero_Nota", [](ui::Form& f) {
        auto& d = static_cast<TF_Numero_Nota&>(f);
        d.CurrencyEdit1->SetText(QStringLiteral("7003"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    preview = true;
    TF_Nota_Faturada& lista = Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    // Both notes show the typed number: it advances only after an update.
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(4, 128), "007003");
    EXPECT_EQ(trabalhos[1].paginas[0].TextoEm(4, 128), "007003");
    // The typed number stays on the list form, ready for a real run after the preview.
    EXPECT_EQ(lista.numero_nota_inicial, 7003);
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(Pedralva, ACancelledSetupOrAnUnknownNamePrintsAndWritesNothing) {
    confirmaSetup = false;
    Imprime({101});
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Sequencia(), 1233);

    confirmaSetup = true;
    // The counter restarts so that the check below speaks of the second run alone. The rows need
    // no reset, because the refused set-up wrote nothing.
    setups = 0;
    // Names are matched in full: the longer name begins with the exported one and still finds no
    // routine. The run stops there with its message, before the printer set-up is asked for.
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaPedralvaNova'");
    F_Nota_Faturada->Close();
    Imprime({101});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) nota(s)!"});
    EXPECT_EQ(setups, 0);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
}

}  // namespace
