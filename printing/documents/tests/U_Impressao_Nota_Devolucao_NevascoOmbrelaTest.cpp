// Nevasco's Ombrela and Borvala continuous forms: the look-ahead sheet breaks with the carried product
// totals, the asterisks of a sheet that goes on, the numbers on every sheet, the foot and the referenced
// notes on the last one, and the plant forms for a return of company 4 or 5.

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_NevascoOmbrela.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// Each test runs against the database the base fixture fills. This one pins what the forms read
// from outside the return: the server clock, the outgoing note it refers to and the return the
// screen shows. Company 6 matters because 4 and 5 would send the Ombrela routine to a plant form.
class NevascoOmbrela : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // The forms print the server's time of day, so 14:05:09 here is the "14:05:09" expected in
        // the cells. The dates in the cells do not come from this clock.
        conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(14, 5, 9)));
        // There is no WHERE, so every outgoing note present gets this number, date and company; a
        // note a test inserts later must bring its own.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01', CODIGO_EMPRESA = 6");
        conexao->commit();
        tela.setProperty("ID_DEVOLUCAO_CLIENTE", 7001.0);
    }
    // The incoming note of a return has the return's key plus 100, so 7001 writes to note 7101.
    // The text goes straight into the quoted SQL literal and must hold neither an apostrophe nor a
    // marker such as %2.
    void Observacao(int id, const QString& texto) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET OBSERVACOES = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(texto)
                .arg(id + 100));
    }
    // Return 7001 (stored number 123) with `produtos` products of 10,00.
    void Retorno(int produtos) {
        // The return has to exist before the UPDATE, which has no WHERE and numbers whatever
        // incoming notes are there at that moment.
        Devolucao(7001);
        Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123");
        // The products get the codes 401 onwards, so the last of 24 is 424 and the row of each can
        // be worked out from its code.
        ItensDeDez(7001, produtos);
    }
    // Runs the routine for return 7001 alone and hands back the single job. The result refers into
    // trabalhos: it ends with the next clear(), and a test that prints twice must clear first or
    // the count below fails.
    const textprint::Trabalho& Imprime(const Rotina& r) {
        DevolucaoTeste::Imprime(r, {7001});
        // EXPECT and not ASSERT, because a fatal assertion may only stand in a function that
        // returns void.
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
};

// The item area runs from row 28 to row 51, which makes 24 lines, and row 52 is kept for the carry
// line. The same return is printed twice, first exactly full and then with one product more.
TEST_F(NevascoOmbrela, TwentyFourRowsFillOneSheetTheTwentyFifthGoesOn) {
    Retorno(24);
    {
        // The inner block ends the life of this reference before trabalhos is cleared for the
        // second run.
        const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoNevascoOmbrela);
        EXPECT_EQ(t.formato.linhas, 88);
        EXPECT_EQ(t.formato.colunas, 165);
        EXPECT_EQ(t.formato.lpp, textprint::Oito);
        EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
        ASSERT_EQ(t.paginas.size(), 1u);
        const textprint::Pagina& p = t.paginas[0];
        // The totals come with the note and are not summed from the rows: 24 products of 10,00
        // would make 240,00, yet the box shows 210,00, and 215,00 with the 5,00 of row 56. Row 52
        // stays empty because nothing is carried.
        ConfereCelulas(p, {{3, 112, "XX"},
                           {1, 147, "000123"},
                           {81, 147, "000123"},
                           {9, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                           {9, 48, "1202"},
                           {13, 3, "77 - BOA CARNE"},
                           {13, 104, "12.345.678/0001-95"},
                           {13, 150, "02/03/2026"},
                           {16, 150, "03/03/2026"},
                           {16, 3, "RUA DAS FLORES 100"},
                           {16, 90, "CENTRO"},
                           {16, 119, "80010000"},
                           {19, 3, "CURITIBA"},
                           {19, 66, "41 3333-4444"},
                           {19, 95, "PR"},
                           {19, 103, "9012345678"},
                           {19, 150, "14:05:09"},
                           {28, 5, "401"},
                           {28, 10, "PRODUTO 401"},
                           {28, 58, "001"},
                           {28, 64, "02013"},
                           {28, 70, "000"},
                           {28, 75, "UN"},
                           {28, 85, ",000"},
                           {28, 93, "10,00"},
                           {28, 115, "10,00"},
                           {28, 132, "12,0"},
                           {51, 10, "PRODUTO 424"},
                           {52, 10, ""},
                           {53, 18, "210,00"},
                           {53, 45, "25,20"},
                           {53, 80, "0,00"},
                           {53, 110, "0,00"},
                           {53, 145, "210,00"},
                           {56, 19, "5,00"},
                           {56, 45, "0,00"},
                           {56, 145, "215,00"},
                           {60, 3, "TRANSPORTES RAPIDO SUL"},
                           {60, 92, "1"},
                           {60, 98, "AAA1234"},
                           {60, 133, "99888777000166"},
                           {62, 3, "AV. BRASIL 2000"},
                           {62, 80, "LONDRINA"},
                           {62, 119, "PR"},
                           {62, 133, "1122334455"},
                           {65, 11, "24"},
                           {65, 23, "CAIXA"},
                           {65, 117, "1.234,500"},
                           {65, 145, "1.200,000"},
                           {68, 3, "ENTRADA DEVOLUCAO REFERENTE A:"},
                           {69, 3, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"}});
        // Estilos gives one mark per column in a string counted from 0, so column 2 is read at 1
        // and column 147 at 146.
        EXPECT_EQ(p.Estilos(9).mid(1, 1), "0");
        EXPECT_EQ(p.Estilos(81).mid(146, 1), "E");
    }
    Produto(425, 425, "PRODUTO 425");  // a 25th row
    Item(7001, 7001024, 425);
    trabalhos.clear();
    // The first run has marked the return as printed. Taking the mark away lets the Estado check
    // at the end show that the second run set it again.
    Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoNevascoOmbrela);
    ASSERT_EQ(t.paginas.size(), 2u);
    // The carry is 24 x 10,00 = 240,00. A sheet that goes on fills its totals, carrier and volume
    // boxes with asterisks and leaves out the referenced notes, but it still bears the number at
    // the head and foot.
    ConfereCelulas(t.paginas[0], {{51, 10, "PRODUTO 424"},
                                  {52, 10, "A TRANSPORTAR....           240,00"},
                                  {53, 18, "********"},
                                  {53, 145, "********"},
                                  {56, 19, "********"},
                                  {60, 2, "********"},
                                  {60, 92, "*"},
                                  {62, 119, "**"},
                                  {65, 5, "********"},
                                  {65, 145, "********"},
                                  {68, 3, ""},
                                  {1, 147, "000123"},
                                  {81, 147, "000123"}});
    // The carry line takes the first item row, so product 425 starts on row 29. Totals and
    // referenced notes appear only here, on the last sheet.
    ConfereCelulas(t.paginas[1], {{3, 112, "XX"},
                                  {1, 147, "000123"},
                                  {81, 147, "000123"},
                                  {28, 10, "DE TRANSPORTE....           240,00"},
                                  {29, 10, "PRODUTO 425"},
                                  {53, 145, "210,00"},
                                  {68, 3, "ENTRADA DEVOLUCAO REFERENTE A:"}});
    EXPECT_EQ(Estado(7001), "I/123");
}

// The sheet breaks by lines and not by products. In both halves 24 products and one extra line
// make 25, so product 424 moves to the second sheet and 23 x 10,00 = 230,00 is carried.
TEST_F(NevascoOmbrela, TheLastRowGoesOnWithTheObservationAndDiscountsCarryNothing) {
    Retorno(24);
    Observacao(7001, "DEVOLUCAO POR AVARIA");
    {
        const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoNevascoOmbrela);
        ASSERT_EQ(t.paginas.size(), 2u);
        // Product 424 would still have fitted on row 51, but it goes over together with the
        // observation, and the carry line stands in its place.
        ConfereCelulas(t.paginas[0], {{50, 10, "PRODUTO 423"}, {51, 10, "A TRANSPORTAR....           230,00"}});
        ConfereCelulas(t.paginas[1], {{28, 10, "DE TRANSPORTE....           230,00"},
                                      {29, 10, "PRODUTO 424"},
                                      {30, 10, "DEVOLUCAO POR AVARIA"}});
    }
    // A discount row is a line of the sheet; the carried total holds the products only.
    Observacao(7001, "");
    // The discount hangs on outgoing note 500, which the return refers to, and not on the return
    // itself.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, "
        "VALOR) VALUES (1, 500, 'CO', 2.5, 40)");
    trabalhos.clear();
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoNevascoOmbrela);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p = t.paginas[0];
    // The discount comes before the products and takes row 28; products 401 to 423 then fill rows
    // 29 to 51. Its 40,00 is printed but not deducted from the 230,00 carried on row 52.
    EXPECT_EQ(p.TextoEm(28, 10), "DESCONTO CONCEDIDO.......:  2.50%");
    EXPECT_EQ(p.Texto(28).mid(134, 10), "     40,00");
    ConfereCelulas(p, {{52, 10, "A TRANSPORTAR....           230,00"}});
    ConfereCelulas(t.paginas[1], {{28, 10, "DE TRANSPORTE....           230,00"}, {29, 10, "PRODUTO 424"}});
}

// Borvala's item area starts one row higher, at 27, and also ends at 51, hence 25 products. The
// 26th forces the second sheet, with 25 x 10,00 = 250,00 carried.
TEST_F(NevascoOmbrela, BorvalaTakesTwentyFiveRowsAndPrintsTheNumberAgainOnTheLastSheet) {
    Retorno(26);
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoNevascoBorvala);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p = t.paginas[0];
    ConfereCelulas(p, {{2, 115, "XX"},
                       {3, 147, "000123"},
                       {83, 147, "000123"},
                       {9, 3, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {9, 55, "1202"},
                       {12, 3, "77 - BOA CARNE"},
                       {16, 150, "14:05:09"},
                       {27, 6, "401"},
                       {27, 14, "PRODUTO 401"},
                       {27, 66, "001"},
                       {27, 71, "02013"},
                       {27, 79, "000"},
                       {27, 89, "UN"},
                       {27, 125, "10,00"},
                       {27, 145, "10,00"},
                       {27, 153, "12,0"},
                       {51, 14, "PRODUTO 425"},
                       // The carry-forward line shares row 52 with the first totals boxes, whose asterisks
                       // follow it: the carried total stays readable.
                       {52, 19, "********"},
                       {62, 11, "*****"},
                       {62, 23, "*****"},
                       {58, 99, "*"},
                       {60, 126, "**"},
                       {69, 108, ""}});
    // The carry line starts at column 10 and the asterisks cover columns 19 to 26. They replace
    // "RTAR....", the 10th to 17th characters, and stop short of the amount.
    EXPECT_EQ(p.Texto(52).mid(9, 34), "A TRANSPO********           250,00");
    EXPECT_EQ(p.Estilos(9).mid(2, 1), "7");
    // The carry line keeps column 10 while the products stand at column 14. The third number, on
    // row 69, belongs to the last sheet only; the first sheet is checked to have that place blank.
    ConfereCelulas(t.paginas[1], {{27, 10, "DE TRANSPORTE....           250,00"},
                                  {28, 14, "PRODUTO 426"},
                                  {52, 145, "210,00"},
                                  {54, 145, "215,00"},
                                  {58, 3, "TRANSPORTES RAPIDO SUL"},
                                  {62, 125, "1.234,500"},
                                  {64, 3, "ENTRADA DEVOLUCAO REFERENTE A:"},
                                  {65, 3, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
                                  {69, 108, "000123"}});
    EXPECT_EQ(t.paginas[1].Estilos(69).mid(107, 1), ".");
}

// The place of the "XX" tells which form came out: 3/100 and 2/85 are the plant forms, 3/112 is
// Ombrela itself.
TEST_F(NevascoOmbrela, ThePlantFormsAndAMissingShownReturn) {
    Retorno(1);
    struct Caso {
        const char* nome;
        // An empty value means that the screen shows no return. The company is then not consulted:
        // the last case has company 4 and still gets the Ombrela form, after a warning.
        QVariant atual;
        int empresa;
        bool abortada, aviso;
        int linha, coluna;  // the "XX" of the form printed
    };
    for (const Caso& c : {Caso{"empresa 4", 7001.0, 4, true, false, 3, 100},
                          Caso{"empresa 5", 7001.0, 5, true, false, 2, 85},
                          Caso{"empresa 6", 7001.0, 6, false, false, 3, 112},
                          Caso{"sem devolucao", QVariant(), 4, false, true, 3, 112}}) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        dialogs.ClearCalls();
        // Every case starts from a return already marked as printed, whatever the case before did
        // to it.
        Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1").arg(c.empresa));
        tela.setProperty("ID_DEVOLUCAO_CLIENTE", c.atual);
        // The base Imprime is called directly, since after an EAbort there is no return value for
        // the fixture's own helper to check.
        if (c.abortada)
            EXPECT_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoNevascoOmbrela, {7001}), rtl::EAbort);
        else
            EXPECT_NO_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoNevascoOmbrela, {7001}));
        if (c.aviso) {
            ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).size(), 1u);
            const ui::DialogCall m = dialogs.CallsOf(ui::DialogKind::MessageBox)[0];
            EXPECT_EQ(m.text, "Nota Fiscal não encontrada para impressão.");
            EXPECT_EQ(m.caption, ".:: Advertência ::.");
            EXPECT_EQ(m.flags, unsigned(ui::MB_OK | ui::MB_ICONWARNING));
        } else {
            EXPECT_TRUE(dialogs.Texts().isEmpty());
        }
        // One job is expected in all four cases: the plant form is printed before the abort, and
        // the warning does not stop the Ombrela form.
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].paginas.at(0).TextoEm(c.linha, c.coluna), "XX");
    }
}

// With a single product, the observation starts on the second item row, with no blank row between.
// It is cut into pieces of 141 characters, so these 144 give one full line and "FIM" on the next.
TEST_F(NevascoOmbrela, TheReferencedNotesAndTheObservationOfEachForm) {
    Retorno(1);
    Observacao(7001, QString(141, QLatin1Char('A')) + "FIM");
    // Notes 5013 to 5026 join 5012, more than either form has room for. They belong to company 6
    // as well, so the choice of form is not disturbed.
    for (int i = 1; i <= 14; ++i) {  // fifteen notes
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES "
                           "(%1, 6, %2, 1001, 1, 'I', DATE '2024-03-01')")
                .arg(600 + i)
                .arg(5012 + i));
        // The marker %1 stands twice and both are replaced, so the link row and the note it points
        // to share one key, 601 to 614.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                           "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 7001, %1)")
                .arg(600 + i));
    }
    struct Caso {
        const char* nome;
        Rotina rotina;
        // In order: the first item row, the column of the observation, the row of the notes
        // heading and the last row that holds a note.
        int primeiraLinha, colunaObservacao, notas, ultimaNota;
    };
    for (const Caso& c : {Caso{"ombrela", ImprimeNotaDevolucaoNevascoOmbrela, 28, 10, 68, 77},
                          Caso{"borvala", ImprimeNotaDevolucaoNevascoBorvala, 27, 11, 64, 77}}) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        const textprint::Pagina& p = Imprime(c.rotina).paginas.at(0);
        EXPECT_EQ(p.TextoEm(c.primeiraLinha + 1, c.colunaObservacao), QString(141, QLatin1Char('A')));
        EXPECT_EQ(p.TextoEm(c.primeiraLinha + 2, c.colunaObservacao), "FIM");
        EXPECT_EQ(p.TextoEm(c.notas, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
        // Ombrela holds nine notes on rows 69 to 77, Borvala thirteen on rows 65 to 77. Only the
        // common start of the numbers is compared, so the order of the notes is left open, and row
        // 78 must stay empty.
        for (int l = c.notas + 1; l <= c.ultimaNota; ++l)
            EXPECT_TRUE(p.TextoEm(l, 3).startsWith("NOTA FISCAL Nro. 50")) << l;
        EXPECT_EQ(p.TextoEm(c.ultimaNota + 1, 3), "");
    }
}

}  // namespace
