// The Lorvane forms, printed from the invoiced-notes list: numbered and written back before printing,
// sheets planned from the rows with the carried and brought-forward totals and the void foot, the form
// number's digits, reprints, preview, the list of keys and the newer form's columns.

#include "core/U_Exportacoes.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaLorvane.h"
#include "printing/notes/tests/NotaSaidaTeste.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"
#include "platform/ui/Editors.h"

// Registers the two Lorvane forms; SetUp configures the older one and the last test switches to
// the newer. A print takes the next number from the company's sequence, writes it to the note and
// its receivables, and then lays out the sheets from the stored rows. The tests therefore read
// both sides: the sheets through Folha, and the database through Estado, Titulo and Sequencia. The
// sequence starts at 1233, so the first note numbered becomes 1234 unless a test sets another
// value or types a number.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_lorvane, ImprimeNotaSaidaLorvane)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaLorvaneNovo, ImprimeNotaSaidaLorvaneNovo)

namespace {

// Works on note 101 for the sheet-breaking tests, since its items can be replaced by any count of
// equal rows.
class Lorvane : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_lorvane"));
        // Gives each item row an order item key of its own, so no two rows share one. Rows
        // inserted later need the same step, which is why ProdutosDeDez repeats it.
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = ID_ITEM_SAIDA_PRODUTO");
        conexao->commit();
    }
    // Note 101 with `quantos` products of 10,00 (1 kg of 10,00) in place of its own.
    void ProdutosDeDez(int quantos) {
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        for (int i = 0; i < quantos; ++i) Item(3000 + i, 101, 401 + i, 1, 1, 10);
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = ID_ITEM_SAIDA_PRODUTO");
        // The note's stored total follows the new items, because the last sheet prints it: 25
        // products give 250,00.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = %1 "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = 101")
                .arg(quantos * 10));
    }
    // Reads the first job. at() throws when a sheet is lacking instead of reading past the end,
    // and the reference it returns dies with trabalhos.clear().
    const textprint::Pagina& Folha(int i) { return trabalhos.at(0).paginas.at(size_t(i)); }
};

TEST_F(Lorvane, TheNotesAreWrittenBackBeforePrintingAndPrintInNumberOrder) {
    // The notes are chosen as 102, 101, yet 101 receives 1234 and prints first.
    Imprime({102, 101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 68);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p = t.paginas[0];
    ConfereCelulas(p, {{3, 104, "X"},
                       {3, 130, "1234"},
                       {8, 24, "VENDA DE PRODUCAO DO ESTA"},
                       {8, 50, "5101"},
                       {11, 24, "1002- IMPORTADORA DEL SUR SA"},
                       {11, 126, "02/03/2026"},
                       {13, 24, "AV. COLON 1200"},
                       {15, 24, "ASUNCION"},
                       // The receivable as the update stored it before printing.
                       {16, 45, "Titulo : 1234-1  VENC : 01/04/2026 Valor : 300"},
                       {19, 28, "301"},
                       {19, 33, "TRASEIRO C/ OSSO"},
                       {19, 62, "2"},
                       {19, 65, "PC"},
                       {19, 99, "10,000"},
                       {19, 113, "5,50"},
                       {19, 128, "55,00"},
                       {19, 135, "12%"},
                       {41, 120, "500,00"},
                       {43, 52, "0,00"},
                       {50, 64, "DIVERSAS"},
                       {50, 83, "201"},
                       {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                       {64, 124, "1234"}});
    EXPECT_EQ(t.paginas[1].TextoEm(3, 130), "1235");
    // left(8) keeps situation, number and series, "I/1234/1", and drops the kind.
    EXPECT_EQ(Estado(101).left(8), "I/1234/1");
    EXPECT_EQ(Estado(102).left(8), "I/1235/1");
    EXPECT_EQ(Titulo(601), "1234-1");
    // Two notes were numbered from 1233, so the sequence rests on the last number given, not on
    // the next one.
    EXPECT_EQ(Sequencia(), 1235);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Lorvane, TwentyFiveProductsGoOnASecondSheetWithTheCarriedTotal) {
    ProdutosDeDez(25);
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& f1 = Folha(0);
    EXPECT_EQ(f1.TextoEm(38, 33), "TRASEIRO C/ OSSO");  // the 20th row
    EXPECT_EQ(f1.TextoEm(39, 32), "A TRANSPORTAR....    200,00");
    // The totals are struck out on a carried sheet, but the form number, the volume text and the
    // receivable still print there.
    ConfereCelulas(f1, {{41, 24, "******"}, {41, 52, "******"}, {43, 115, "******"}, {46, 24, "****************"},
                        {50, 64, "DIVERSAS"}, {64, 124, "1234"}, {16, 45, "Titulo : 1234-1  VENC : 01/04/2026 Valor : 300"}});
    EXPECT_EQ(f1.TextoEm(41, 105), "");
    const textprint::Pagina& f2 = Folha(1);
    EXPECT_EQ(f2.TextoEm(3, 130), "1234");
    // The receivable belongs to the first sheet and is not repeated.
    EXPECT_EQ(f2.TextoEm(16, 45), "");
    EXPECT_EQ(f2.TextoEm(19, 32), "DE TRANSPORTE .....  200,00");
    EXPECT_EQ(f2.TextoEm(20, 33), "TRASEIRO C/ OSSO");  // the 21st row
    EXPECT_EQ(f2.TextoEm(24, 33), "TRASEIRO C/ OSSO");  // the 25th
    EXPECT_EQ(f2.TextoEm(25, 33), "");
    // The last sheet shows the total of the whole note, 25 products, not that of its own five
    // rows.
    EXPECT_EQ(f2.TextoEm(41, 120), "250,00");
    EXPECT_EQ(f2.TextoEm(41, 35), "0,00");
}

TEST_F(Lorvane, TaxGroupObservationsCountTwoRowsAndBreakTheSheetBeforeTheFoot) {
    // 16 products and the observations of 4 tax groups: 20 rows of the query, 24 of the sheet.
    ProdutosDeDez(16);
    // 'EX' is the destination that the tax group rows below are entered for.
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('EX', 'EXTERIOR', 'EX')");
    // Group g gets code 40 + g and is given to product 400 + g, so the first four of the sixteen
    // products each bring one observation, (41) to (44).
    for (int g = 1; g <= 4; ++g) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) "
                           "VALUES (%1, %2, 'GRUPO %1')")
                .arg(g)
                .arg(40 + g));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO) VALUES (%1, 'EX', 1, 'EXPORTACAO ISENTA %1')")
                .arg(g));
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(g)
                .arg(400 + g));
    }
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& f1 = Folha(0);
    EXPECT_EQ(f1.TextoEm(19, 20), "(41)");
    EXPECT_EQ(f1.TextoEm(35, 24), "(41) EXPORTACAO ISENTA 1");
    EXPECT_EQ(f1.TextoEm(37, 24), "(42) EXPORTACAO ISENTA 2");
    // Observations have no amount: the sixteen products are all on this sheet, so the full 160,00
    // is carried.
    EXPECT_EQ(f1.TextoEm(39, 32), "A TRANSPORTAR....    160,00");
    EXPECT_EQ(f1.Texto(40).trimmed(), "");
    EXPECT_EQ(f1.TextoEm(41, 24), "******");
    const textprint::Pagina& f2 = Folha(1);
    EXPECT_EQ(f2.TextoEm(19, 32), "DE TRANSPORTE .....  160,00");
    // The second observation starts two lines below the first, so here too each one takes two
    // rows.
    EXPECT_EQ(f2.TextoEm(20, 24), "(43) EXPORTACAO ISENTA 3");
    EXPECT_EQ(f2.TextoEm(22, 24), "(44) EXPORTACAO ISENTA 4");
    EXPECT_EQ(f2.TextoEm(41, 120), "160,00");
}

TEST_F(Lorvane, TheNumberPrintsItsLastSixDigitsAndAReprintShowsTheStoredNumberWritingNothing) {
    // The run takes the number after this one, 1234567, which has one digit more than the form's
    // number cell shows.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234566 WHERE CODIGO_EMPRESA = 1");
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(3, 130), "234567");
    EXPECT_EQ(Folha(0).TextoEm(64, 124), "234567");
    // Shortening applies to the number cells at head and foot; the receivable keeps the full
    // number, on paper as in the database.
    EXPECT_EQ(Folha(0).TextoEm(16, 45), "Titulo : 1234567-1  VENC : 01/04/2026 Valor : 300");
    EXPECT_EQ(Estado(101).left(11), "I/1234567/1");

    trabalhos.clear();
    // The list is closed so that the second Imprime opens it again and finds the note as printed.
    F_Nota_Faturada->Close();
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(3, 130), "234567");
    EXPECT_EQ(Estado(101).left(11), "I/1234567/1");
    // A reprint reuses the stored number; had it been numbered again, the sequence would now be
    // 1234568.
    EXPECT_EQ(Sequencia(), 1234567);
}

TEST_F(Lorvane, APreviewTakesTheNumberUnderTheLockAndWritesNothing) {
    // This test opens the list itself instead of going through Imprime, so it commits its rows
    // first.
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(125, 1);
    // The preview switch sits on the list's own print component, so it has to be set between
    // opening the list and the click.
    lista.RDprint1.OpcoesPreview.Preview = true;
    Clica(101);
    ui::testing::UserClick(*lista.b_imprime_nota);
    lista.RDprint1.OpcoesPreview.Preview = false;
    ASSERT_EQ(trabalhos.size(), 1u);
    // The sheet shows 1233 + 1, the number a real print would take next.
    EXPECT_EQ(Folha(0).TextoEm(3, 130), "1234");
    // Note, receivable and sequence all keep their old values, so the same 1234 is still free for
    // the real print.
    EXPECT_EQ(Estado(101).left(6), "G/7001");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Lorvane, ATypedNumberServesTheFirstNoteAndGrowsByOnePerWrittenNote) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    // The typed 7003 replaces the number the sequence would have given; the handler must be in
    // place before Imprime opens the dialog.
    dialogs.OnModal("TF_Numero_Nota", [](ui::Form& f) {
        auto& d = static_cast<TF_Numero_Nota&>(f);
        d.CurrencyEdit1->SetText(QStringLiteral("7003"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    TF_Nota_Faturada& lista = Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(3, 130), "7003");
    EXPECT_EQ(Folha(1).TextoEm(3, 130), "7004");
    EXPECT_EQ(Estado(101).left(8), "I/7003/1");
    EXPECT_EQ(Estado(102).left(8), "I/7004/1");
    // Two counters end one apart: the list holds the next number to propose, 7005, while the
    // sequence holds the last one used, 7004.
    EXPECT_EQ(lista.numero_nota_inicial, 7005);
    EXPECT_EQ(Sequencia(), 7004);
}

TEST_F(Lorvane, TheListOfKeysIsReadAsWholeNumbersAndAnyOtherTextIsRefused) {
    // Opens the list so that F_Nota_Faturada points to a form; the print function is then called
    // directly, with no row selected.
    Lista(125, 1);
    F_Nota_Faturada->clausula_in = QStringLiteral("102,101");
    ImprimeNotaSaidaLorvane(&F_Nota_Faturada);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // Note 101, of customer 1002, comes first although its key stands second in the text.
    EXPECT_EQ(Folha(0).TextoEm(11, 24), "1002- IMPORTADORA DEL SUR SA");
    EXPECT_EQ(Estado(102).left(6), "I/1235");

    trabalhos.clear();
    // Both notes return to 'G' so that a print let through by mistake would show in the checks
    // that follow.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
    conexao->commit();
    F_Nota_Faturada->clausula_in = QStringLiteral("101,x");
    try {
        ImprimeNotaSaidaLorvane(&F_Nota_Faturada);
        ADD_FAILURE() << "a list with a text was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Lista de notas inválida: \"101,x\"");
    }
    EXPECT_TRUE(trabalhos.empty());
    // Still the value left by the good run above: the refused list used up no number, not even for
    // the valid key 101.
    EXPECT_EQ(Sequencia(), 1235);
    EXPECT_EQ(Estado(101).left(1), "G");
}

TEST_F(Lorvane, TheNewerFormPrintsTheIpiColumnsAndTheRuralPropertysTaxId) {
    // Replaces the form name set by SetUp, so the print goes to the second registered function.
    Configura(QStringLiteral("ex_ImpressaoNotaSaidaLorvaneNovo"));
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, NOME, ENDERECO, CIDADE, CNPJ) "
        "VALUES (1, 1001, 'FAZENDA BOA VISTA', 'RODOVIA MS-080 KM 12', 'ROCHEDO', '22333444000155')");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // The IPI figures agree with the item: 5% of 80,00 is 4,00.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI_NFE = 5, VALOR_IPI_NFE = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 1001");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Quantity, price and amount read 8,000 at 10,00 for 80,00, followed by the 12% rate and then
    // the two IPI columns, rate before value.
    ConfereCelulas(Folha(0), {{11, 101, "22.333.444/0001-55"},
                              {13, 24, "RODOVIA MS-080 KM 12"},
                              {15, 24, "ROCHEDO"},
                              {19, 80, "000"},
                              {19, 88, "KG"},
                              {19, 94, "8,000"},
                              {19, 101, "10,00"},
                              {19, 117, "80,00"},
                              {19, 123, "12%"},
                              {19, 128, "5%"},
                              {19, 134, "4,00"}});
}

}  // namespace
