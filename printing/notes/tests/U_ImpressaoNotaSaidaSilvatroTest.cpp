// The Silvatro form, printed from the invoiced-notes list through its configured name: the sheet cell by
// cell, the items carried over from 16 line units to a second sheet with the totals struck out, the
// observations below the items, the number drawn under the lock in the note's transaction and written once
// the note is printed (a note that fails keeps nothing), the product current account stamped, a reprint,
// and the receivables converted by their index.

#include <cstdlib>

#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaSilvatro.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Prints the Silvatro form from the list and checks both what reached the page and what was
// stored: the note's number, the sequence and the stamps on the product current account. The
// fixture supplies what this form reads beyond the common data, namely two texts from environment
// variables, the shipment items that tie each note to its order, and lots that lead from order 202
// to its current-account rows. Most cases print note 102 with items made to measure; the
// receivables are tested on note 101 in preview, so that nothing is stored between the cases.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_silvatro, ImprimeNotaSaidaSilvatro)

namespace {

// Fills a totals cell on a sheet that is not the last one; wider or narrower cells get a run of
// another length.
const QString kAsteriscos = QStringLiteral("******");
const char* const kRegistro = "REG. MAPA SP-012345";
// With 89 characters it is longer than a line of the declaration, which has 60, so it must
// continue over a line break.
const char* const kLocal = "RUA DAS EMBALAGENS 100 - DISTRITO INDUSTRIAL - CAMPINAS - SP - AGENDAMENTO (19) 3000-0000";

class Silvatro : public NotaSaidaTeste {
  protected:
    // The environment variables are set before any test prints, because the form takes these texts
    // from there. The final commit keeps the fixture's rows in place even if a run rolls its own
    // work back.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        qputenv("CORVANA_SILVATRO_REGISTRO", kRegistro);
        qputenv("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", kLocal);
        Configura(QStringLiteral("ex_impressao_nota_saida_silvatro"));
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRO' WHERE CODIGO_EMPRESA = 1");
        int chave = 14400;
        // The counter is raised before use, so the keys are 14401 and 14402. An order's key is its
        // note's plus 100: 101 belongs to 201 and 102 to 202.
        for (int nota : {101, 102})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (%1, 125, %2, %3, 'GE')")
                    .arg(++chave)
                    .arg(nota)
                    .arg(nota + 100));
        // Two lots of the order of note 102, each with its product current-account row.
        for (int k = 0; k < 2; ++k) {
            // The three inserts of a pass form the path by which the stamp finds its rows: order
            // 202 has item 14410, its lot names current account 14420, and the product row carries
            // that account. The second pass does the same with 14411 and 14421.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                               "VALUES (%1, 202, 301)")
                    .arg(14410 + k));
            // One arg call replaces every occurrence of its marker, so %1 fills both the item key
            // and the lot name: 14410 and L14410.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, SEQUENCIAL_CONTA_CORRENTE) "
                               "VALUES (%1, 'L%1', %2)")
                    .arg(14410 + k)
                    .arg(14420 + k));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, SEQUENCIAL_PRODUTO, "
                               "SEQUENCIAL_CONTA_CORRENTE) VALUES (%1, 301, %1)")
                    .arg(14420 + k));
        }
        // Another order's row stays as it is.
        Sql("INSERT INTO VELDA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE_PROD, SEQUENCIAL_PRODUTO, "
            "SEQUENCIAL_CONTA_CORRENTE) VALUES (14429, 301, 14429)");
        conexao->commit();
    }
    // Environment variables belong to the process, so they are removed here; otherwise they would
    // reach the tests that run after this fixture.
    void TearDown() override {
        qunsetenv("CORVANA_SILVATRO_REGISTRO");
        qunsetenv("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM");
        NotaSaidaTeste::TearDown();
    }
    // Replaces the items of note 102 by the given count of rows worth 100,00 each, with products
    // numbered from 401. Sums and positions can then be worked out from the count alone: 16 rows
    // make 1.600,00 and end with product 416. The note's stored totals are not touched.
    void Produtos100(int quantos) {
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        for (int i = 0; i < quantos; ++i) Item(3000 + i, 102, 401 + i, 1, 1, 100);
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 5101, ALIQUOTA_ICMS = 12, "
            "CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    }
    // The documents of the product current-account rows 14420, 14421 (the order's lots) and 14429.
    QString Carimbos() {
        QStringList d;
        // A row without a document gives a dash, so "1234,1234,-" means that both lots were
        // stamped and the other order's row was left alone.
        for (int chave : {14420, 14421, 14429})
            d << ValorTexto(QStringLiteral("SELECT NVL(TO_CHAR(DOCUMENTO), '-') FROM VELDA_VEN.CONTA_CORRENTE_PRODUTO "
                                           "WHERE SEQUENCIAL_CONTA_CORRENTE_PROD = %1")
                                .arg(chave));
        return d.join(QLatin1Char(','));
    }
};

TEST_F(Silvatro, TwentyProductsGoOnToASecondSheetAndTheNoteIsNumberedAndStamped) {
    Produtos100(20);
    // The totals are set to 20 x 100 because the form prints the stored ones. The two observations
    // have different places: this one follows the items, the order's goes to row 54.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 2000, VALOR_TOTAL = 2000, OBSERVACOES = 'PRODUTO PERIGOSO' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGA NA FAZENDA' WHERE SEQUENCIAL_PEDIDO = 202");
    TF_Nota_Faturada& lista = Imprime({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(lista.clausula_in, "102");
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& a = t.paginas[0];
    // The first sheet is full after 16 rows, 21 to 36, with products 401 to 416. Row 38 carries 16
    // x 100 = 1.600,00 forward. Totals, carrier and volumes are struck out with asterisks here,
    // because their values belong on the last sheet.
    ConfereCelulas(a, {{2, 63, "XX"},
                       {10, 2, "MERCADO BOM LTDA"},
                       {10, 64, "11.222.333/0001-81"},
                       {10, 87, "02/03/2026"},
                       {14, 64, "283001234"},
                       {21, 2, "401"},
                       {21, 57, "1,00"},
                       {21, 67, "100,000000"},
                       {21, 87, "100,00"},
                       {36, 2, "416"},
                       {38, 28, "A TRANSPORTAR....    1.600,00"},
                       {39, 8, "Nr. Pedido: 202"},
                       {40, 78, kRegistro},
                       {42, 8, kAsteriscos},
                       {42, 82, kAsteriscos},
                       {44, 24, kAsteriscos},
                       {47, 4, "****************"},
                       {47, 58, "**"},
                       {49, 48, "****************"},
                       {49, 75, "*********"},
                       {51, 10, "***"},
                       {51, 85, "*******"}});
    EXPECT_EQ(a.Texto(37), "");
    // The code at 34 prints over the end of the operation's description.
    EXPECT_EQ(TextoChamado(a, 7, 2), "VENDA DE PRODUCAO DO ESTABELECIMENTO COM NOME LONGO");
    // Only the beginning is compared, since more text follows the slash after the description.
    EXPECT_TRUE(a.TextoEm(21, 8).startsWith("TRASEIRO C/ OSSO/")) << a.TextoEm(21, 8).toStdString();
    EXPECT_EQ(a.Estilos(21).mid(7, 1), "7");
    const textprint::Pagina& b = t.paginas[1];
    // The amount carried over takes row 22, so the items start at 23, one row below the carry
    // line. The remaining four products end at row 26, and the totals now show their values.
    ConfereCelulas(b, {{2, 63, "XX"},
                       {10, 2, "MERCADO BOM LTDA"},
                       {22, 1, "DE TRANSPORTE .....  1.600,00"},
                       {23, 2, "417"},
                       {26, 2, "420"},
                       {34, 2, "PRODUTO PERIGOSO"},
                       {39, 8, "Nr. Pedido: 202"},
                       {42, 82, "2.000,00"},
                       {44, 82, "2.000,00"},
                       {47, 4, "O PROPRIO -"},
                       {54, 10, "ENTREGA NA FAZENDA"}});
    EXPECT_EQ(b.Texto(27), "");
    // No carrier and no stored document: the mask's separators alone.
    EXPECT_EQ(TextoChamado(b, 47, 75), "  .   .   /    -  ");
    // TextoEm above gives the same cell without its last blank; TextoChamado keeps the text as it
    // was passed to the print call, trailing blanks included.
    EXPECT_TRUE(TextoChamado(b, 47, 4).startsWith("O PROPRIO - "));
    // This cell was struck out on the first sheet; on the last one it is left empty rather than
    // filled with asterisks.
    EXPECT_EQ(b.TextoEm(42, 8), "");
    // The declaration by position, the return place from the installation's setting.
    const QString declaracao = TextoChamado(b, 53, 2) + TextoChamado(b, 54, 2) + TextoChamado(b, 55, 2) + TextoChamado(b, 56, 2) +
                               TextoChamado(b, 57, 2) + TextoChamado(b, 58, 2) + TextoChamado(b, 59, 2);
    EXPECT_TRUE(declaracao.startsWith("Declaramos que o(s) produto(s) esta(ao) adequadamente")) << declaracao.toStdString();
    EXPECT_TRUE(declaracao.trimmed().endsWith(QString::fromLatin1(kLocal))) << declaracao.toStdString();
    // The declaration is cut by length, not at words, so joining its seven lines without a
    // separator restores the running text.
    EXPECT_EQ(TextoChamado(b, 53, 2).size(), 60);

    EXPECT_EQ(Estado(102), "I/1234/1/NF");
    EXPECT_EQ(Sequencia(), 1234);
    EXPECT_EQ(Carimbos(), "1234,1234,-");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Silvatro, AMillionIsSkippedAndAReprintKeepsItsNumberAndStillStamps) {
    // The next number would be 1000000, which is passed over: the note takes 1000001, and the
    // sequence, the note and the stamps all show it.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    Imprime({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(Estado(102), "I/1000001/1/NF");
    EXPECT_EQ(Sequencia(), 1000001);
    EXPECT_EQ(Carimbos(), "1000001,1000001,-");

    // Printed before: its stored number, no renumbering, the stamp again.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // With the sequence at 1233, a number drawn by mistake would show as 1234; the reprint leaves
    // it at 1233.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
    F_Nota_Faturada->Close();
    Imprime({102});
    EXPECT_EQ(Estado(102), "I/7002/1/NF");
    EXPECT_EQ(Sequencia(), 1233);
    // The stamp replaces the 1000001 of the first run, so a reprint overwrites rows that already
    // have a document.
    EXPECT_EQ(Carimbos(), "7002,7002,-");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Silvatro, ANoteThatFailsAfterItsNumberWasDrawnWritesNothing) {
    // Opens the list and selects the note step by step instead of calling Imprime, because the
    // query has to be changed after the form exists and before the button is clicked.
    TF_Nota_Faturada& lista = Lista(125, 1);
    // The table does not exist, but the :SEQ_NOTA parameter is kept, so the statement can still be
    // given its value and the failure comes from the database as an ORA- error.
    lista.Q_Obs_Silvatro.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM VELDA_MAT.NAO_EXISTE WHERE 1 = :SEQ_NOTA"));
    Clica(102);
    // Ends whatever the steps above left open, so the transaction check at the end speaks of the
    // print run alone.
    conexao->commit();
    ui::testing::UserClick(*lista.b_imprime_nota);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_TRUE(dialogs.Texts().at(0).contains("ORA-")) << dialogs.Texts().at(0).toStdString();
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    // The number had been drawn by then; as it shares the note's transaction, the failure takes it
    // back and 1234 stays available.
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(Carimbos(), "-,-,-");
    EXPECT_FALSE(conexao->inTransaction());
}

// The printer set-up refused: nothing printed, nothing written, no number taken, and the session is not left
// inside a transaction.
TEST_F(Silvatro, ARefusedPrinterSetUpPrintsAndWritesNothingAndLeavesNoTransactionOpen) {
    confirmaSetup = false;
    Imprime({102});
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(Carimbos(), "-,-,-");
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Silvatro, ProductObservationsTakeTheirLinesAndRowsWithoutAProductCountWithoutPrinting) {
    // An observation line holds 55 characters. The first text fills exactly one line, the second
    // has one character more and needs two.
    const QString de55 = QStringLiteral("PRODUTO CLASSE 3 - MANTER LONGE DE ALIMENTOS E ANIMAIS.");
    const QString de56 = QStringLiteral("PRODUTO CLASSE 3 - MANTER LONGE DE ALIMENTOS E ANIMAIS.X");
    // The case rests on these exact lengths, so a change to the texts stops the test here instead
    // of shifting the rows below.
    ASSERT_EQ(de55.size(), 55);
    ASSERT_EQ(de56.size(), 56);
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET OBSERVACAO = '%1' WHERE SEQUENCIAL_ITEM_PEDIDO = 14410").arg(de55));
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET OBSERVACAO = '%1' WHERE SEQUENCIAL_ITEM_PEDIDO = 14411").arg(de56));
    // The link to the order item is what brings its observation to the note. Item 13 then takes 1
    // + 1 = 2 units, and item 14, linked below to the longer text, 1 + 2 = 3.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = 14410 WHERE ID_ITEM_SAIDA_PRODUTO = 13");
    Item(14, 102, 302, 1, 8, 10);
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = 14411 WHERE ID_ITEM_SAIDA_PRODUTO = 14");
    // Eleven more products and the order's discount: 2 + 3 + 11 + 1 = 17 units, one past the first sheet.
    for (int i = 0; i < 11; ++i) Item(3100 + i, 102, 501 + i, 1, 1, 100);
    // Gives the eleven items keys from 23100 to 23110, apart from 14410 and 14411, so they carry
    // neither observation and take one unit each.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = ID_ITEM_SAIDA_PRODUTO + 20000 "
        "WHERE ID_ITEM_SAIDA_PRODUTO BETWEEN 3100 AND 3110");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 1 WHERE SEQUENCIAL_PEDIDO = 202");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& a = trabalhos[0].paginas[0];
    EXPECT_EQ(a.TextoEm(21, 2), "301");
    // The observation follows its product in the next row, which moves product 302 to 23 and the
    // eleven others to rows 26 to 36.
    EXPECT_EQ(TextoChamado(a, 22, 7), de55);
    EXPECT_EQ(a.TextoEm(23, 2), "302");
    EXPECT_EQ(TextoChamado(a, 24, 7), de56.left(55));
    EXPECT_EQ(TextoChamado(a, 25, 7), "X");
    EXPECT_EQ(a.TextoEm(26, 2), "501");
    EXPECT_EQ(a.TextoEm(36, 2), "511");
    // The discount row is the 17th unit: it opens the second sheet and prints nothing there.
    EXPECT_EQ(a.TextoEm(38, 28), "A TRANSPORTAR....    1.260,00");
    const textprint::Pagina& b = trabalhos[0].paginas[1];
    // 80 + 80 + 11 x 100 = 1.260,00. The same amount closes the first sheet and opens the second,
    // with the discount not taken off.
    EXPECT_EQ(b.TextoEm(22, 1), "DE TRANSPORTE .....  1.260,00");
    EXPECT_EQ(b.Texto(23), "");

    // 31 single-line rows: 16 and 15, no third sheet without rows.
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // Without the discount the note counts exactly 31 units. The note also goes back to G, as the
    // run above printed it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 0 WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Produtos100(31);
    trabalhos.clear();
    F_Nota_Faturada->Close();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // Under the carry line the second sheet has room for rows 23 to 37, that is 15 items, 417 to
    // 431. The 31st product fills the last of them.
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(37, 2), "431");
    // The stored total of 80,00 prints, not the 3.100,00 of the rows, since this case leaves the
    // note's totals as they were.
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(42, 82), "80,00");
}

TEST_F(Silvatro, FourReceivablesConvertedByTheirIndex) {
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (14401, 'Real')");
    Sql("INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (14402, 'DOLAR')");
    // Only the second index has a quotation, dated on the issue day.
    Sql("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (14402, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 2.5)");
    // Position 5 of 987-1 is the digit after the dash, so it becomes 7001-1 and matches the note's
    // stored number.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '7001-' || SUBSTR(NUMERO_TITULO, 5, 1) WHERE CODIGO_EMPRESA = 1");
    // Adds 30, 40 and 50 to the two receivables of the note, five in all, one more than the form
    // has places for.
    for (int k = 3; k <= 5; ++k) Titulo(600 + k, QStringLiteral("7001-%1").arg(k), 10 * k, 0, 201, 101);
    struct Caso {
        const char* caso;
        QVariant indice;
        const char* primeira;  // 300,00 as printed
    };
    // With index 14402 the amount is multiplied by the quotation: 300 x 2.5 = 750,00. The index
    // named Real and a missing index both leave 300,00.
    for (const Caso& c : {Caso{"Real", 14401, "300,00"}, Caso{"another index", 14402, "750,00"}, Caso{"no index", QVariant(), "300,00"}}) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET CODIGO_INDICE = %1")
                .arg(c.indice.isValid() ? c.indice.toString() : QStringLiteral("NULL")));
        // Every pass starts from the same situation, number and sequence, which is why the
        // expected numbers are 1234-1 to 1234-4 in all three cases.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7001 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        preview = true;  // nothing written: the receivables keep their numbers for the next case
        Imprime({101});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = trabalhos[0].paginas[0];
        // The places fill downwards first: rows 17 and 18 on the left, then the same rows from
        // column 50. The amount is right-aligned in 15 columns from 31, so six characters start at
        // 31 + 15 - 6 = 40 and end at 45.
        ConfereCelulas(p, {{17, 2, "1234-1"},
                           {17, 17, "01/04/2026"},
                           {17, 31 + 15 - int(qstrlen(c.primeira)), c.primeira},
                           {18, 2, "1234-2"},
                           {17, 50, "1234-3"},
                           {17, 65, "01/04/2026"},
                           {18, 50, "1234-4"}});
        // The fifth receivable does not open a third row.
        EXPECT_EQ(p.Texto(19), "");
        EXPECT_EQ(Estado(101), "G/7001/1/NF");
        EXPECT_FALSE(conexao->inTransaction());
    }
}

}  // namespace
