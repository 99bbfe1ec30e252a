// Lorvane's return notes from the customer-return screen: numbered under the sequence lock before the
// pages (six-zero rule), reprints and notes that are not written back, carry-forward sheets with the
// boxes filled, the foot alone on its own sheet when the items reach it, and the item cells.

#include <gtest/gtest.h>

#include "core/U_Exportacoes.h"
#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Lorvane.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

// Prints Lorvane return notes from rows inserted through the shared fixture and checks both the
// captured sheets and what the run leaves in the database. Numbers are drawn and stored for the
// whole selection before a page is made, so a test can find a return numbered although nothing was
// printed. Items take rows 19 to 38, a carry-forward line using one of them, and the return
// observation takes rows 36 to 38, which decides where sheets break. Captured jobs pile up in one
// list, so a test that prints in a loop clears it before each run.
class Lorvane : public DevolucaoTeste {
  protected:
    void Imprime(std::initializer_list<int> devolucoes) {
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoLorvane, devolucoes);
    }
    // The item code of every item row of a sheet (rows 19-40), "" where none.
    QStringList Codigos(const textprint::Pagina& p) {
        QStringList c;
        for (int l = 19; l <= 40; ++l) c << p.Texto(l).mid(23, 7).trimmed();
        return c;
    }
};

// Each case sets the last number used, prints one return and compares three things: the six digits
// on paper, the full number stored with the return, and the new sequence value.
TEST_F(Lorvane, TheNumberIsDrawnUnderTheLockAndStoredBeforeThePages) {
    struct Caso {
        int sequencia;
        QString impresso;
        int guardado;
    };
    // After 999999 comes 1000000, whose last six digits are all zero, so it is skipped and 1000001
    // is stored and printed as 000001. From 1234566 the next number is 1234567, printed as 234567.
    // From 1233 it is 1234, printed without leading zeros.
    for (const Caso& c :
         {Caso{999999, "000001", 1000001}, Caso{1234566, "234567", 1234567}, Caso{1233, "1234", 1234}}) {
        SCOPED_TRACE(c.sequencia);
        // The cases share return 7001, so its rows and those of its incoming note are removed
        // before it is inserted again.
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE");
        Sql("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1").arg(c.sequencia));
        trabalhos.clear();
        Devolucao(7001);
        ItensDeDez(7001, 2);
        Imprime({7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        ConfereCelulas(Folha(0), {{3, 130, c.impresso}, {64, 124, c.impresso}, {3, 112, "X"}});
        // The return keeps the whole number although the paper shows at most six digits of it.
        EXPECT_EQ(Estado(7001), QStringLiteral("I/%1").arg(c.guardado));
        EXPECT_EQ(Sequencia(), c.guardado);
        // The sequence lock lives in a transaction, so an open one here would keep other users
        // from numbering their notes.
        EXPECT_FALSE(Data_Base().InTransaction());
        EXPECT_FALSE(rd.Aberto());
    }
}

// Three reasons for not writing back are mixed in one call: a return already marked printed, a
// cancelled incoming note (C) and one with status I. They still print, each with its incoming
// note's number, which is the return's id plus 1000.
TEST_F(Lorvane, ReturnsNotWrittenBackPrintTheirStoredNumberAndDrawNothing) {
    Devolucao(7001, "I");      // printed before
    Devolucao(7002, "", "C");  // its incoming note cancelled
    Devolucao(7003, "", "I");
    for (int d : {7001, 7002, 7003}) ItensDeDez(d, 1);
    Imprime({7001, 7002, 7003});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
    ConfereCelulas(Folha(0), {{3, 130, "8001"}, {64, 124, "8001"}});
    ConfereCelulas(Folha(1), {{3, 130, "8002"}, {64, 124, "8002"}});
    ConfereCelulas(Folha(2), {{3, 130, "8003"}, {64, 124, "8003"}});
    EXPECT_EQ(Sequencia(), 1233);
    EXPECT_EQ(Estado(7001), "I/-");
    EXPECT_EQ(Estado(7002), "-/-");
    EXPECT_EQ(Estado(7003), "-/-");
}

TEST_F(Lorvane, ACompanyWithoutSequenceStopsTheRunWithNothingPrintedOrWritten) {
    Devolucao(7001);
    // The last argument puts this return in company 7, which has no row in the sequence table.
    Devolucao(7002, "", "G", "", 7);
    ItensDeDez(7001, 1);
    ItensDeDez(7002, 1);
    try {
        Imprime({7001, 7002});
        // Reached only if the call returns normally; without it the test would pass when no
        // exception is thrown.
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não há sequência de nota cadastrada para a empresa 7!"));
    }
    // Return 7001 could have been printed, but the error comes while numbers are still being
    // drawn, before the first page. Its number is therefore used up without a sheet.
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_FALSE(Data_Base().InTransaction());
    // The return before it was numbered and keeps its number; the refused one wrote nothing.
    EXPECT_EQ(Estado(7001), "I/1234");
    EXPECT_EQ(Estado(7002), "-/-");
    // One number was drawn, for 7001; the refused return did not move the sequence.
    EXPECT_EQ(Sequencia(), 1234);
}

TEST_F(Lorvane, TheHeaderTheItemAndTheFootOfAOneSheetNote) {
    Devolucao(7001, "", "G", "MERCADORIA DEVOLVIDA POR AVARIA NO TRANSPORTE");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA");
    Item(7001, 1, 390, 2.5, 10);
    // Group 2 gives this item an observation row of its own, so two items take three rows, 19 to
    // 21.
    Produto(391, 124, "MIUDOS", 2);
    Item(7001, 2, 391, 1, 10);
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 68);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    NadaForaDaPagina(t);
    // The first item's value is 2.5 x 10 = 25,00. The foot shows 210,00 although the two items add
    // up to 35,00, so these cells must not be expected to follow the items. The number drawn for
    // the return stands both at the top and in row 64.
    ConfereCelulas(Folha(0), {
                                 {3, 130, "1234"},
                                 {3, 112, "X"},
                                 {8, 24, "DEVOLUCAO DE VENDA DE PRO"},
                                 {8, 50, "1202"},
                                 {11, 24, "1001- FRIGORIFICO BOA CARNE LTDA"},
                                 {11, 101, "12345678000195"},
                                 {11, 126, "02/03/2026"},
                                 {13, 24, "RUA DAS FLORES 100"},
                                 {13, 81, "CENTRO"},
                                 {13, 109, "80010000"},
                                 {13, 126, "03/03/2026"},
                                 {15, 24, "CURITIBA"},
                                 {15, 75, "41 3333-4444"},
                                 {15, 92, "PR"},
                                 {15, 102, "9012345678"},
                                 // Items: the code right-aligned in 7 from column 24, the rate in 5 from 133.
                                 {19, 28, "123"},
                                 {19, 33, "COSTELA BOVINA CONGELADA"},
                                 {19, 89, "000"},
                                 {19, 100, "2,500"},
                                 {19, 112, "10,00"},
                                 {19, 128, "25,00"},
                                 {19, 135, "12%"},
                                 // A null rate goes through "###%".
                                 {20, 28, "124"},
                                 {20, 89, "051"},
                                 {20, 137, "%"},
                                 {21, 33, "ICMS DIFERIDO CONFORME ART. 107 DO RICMS"},
                                 {36, 33, "MERCADORIA DEVOLVIDA POR AVARIA NO TRANSPORTE"},
                                 {41, 33, "210,00"},
                                 {41, 51, "25,20"},
                                 {41, 72, "0,00"},
                                 {41, 94, "0,00"},
                                 {41, 120, "210,00"},
                                 {43, 35, "5,00"},
                                 {43, 52, "0,00"},
                                 {43, 120, "215,00"},
                                 {46, 24, "TRANSPORTES RAPIDO SUL"},
                                 {46, 91, "1"},
                                 {46, 109, "PR"},
                                 {46, 114, "99888777000166"},
                                 {48, 24, "AV. BRASIL 2000"},
                                 {48, 81, "LONDRINA"},
                                 {50, 30, "0"},
                                 {50, 46, "CAIXA"},
                                 {50, 102, "1.234,500"},
                                 {50, 119, "1.200,000"},
                                 {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                                 {64, 124, "1234"},
                             });
    // No carry-forward line on a one-sheet note.
    EXPECT_EQ(Folha(0).TextoEm(22, 32), QString());
}

TEST_F(Lorvane, ACustomerAbroadAndANoteWithoutCarrier) {
    // The state EX marks a customer abroad and leaves the postal code, state and registration
    // cells blank.
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'EX'");
    Devolucao(7001);
    // The update has to come after Devolucao, which inserts the incoming note; without a carrier
    // the name cell reads O PROPRIO and the carrier's state stays empty.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = NULL");
    ItensDeDez(7001, 1);
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    ConfereCelulas(Folha(0),
                   {{13, 109, ""}, {15, 92, ""}, {15, 102, ""}, {46, 24, "O PROPRIO"}, {46, 109, ""}});
}

TEST_F(Lorvane, AReturnObservationPrintsItsFirst240CharactersOnThreeRows) {
    // The rows take 80 characters each. The first two are all A and all B; the third starts with
    // the blank left by the line break, so only 79 of the 80 C fit and start in column 34. The
    // last C and the 58 D are past character 240 and are dropped.
    const QString obs = QString(80, 'A') + QString(80, 'B') + QStringLiteral("\r\n") + QString(80, 'C') + QString(58, 'D');
    Devolucao(7001, "", "G", obs);
    ItensDeDez(7001, 1);
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Joined into one line (the line break becomes a blank): 300 characters.
    ConfereCelulas(Folha(0), {{36, 33, QString(80, 'A')},
                              {37, 33, QString(80, 'B')},
                              {38, 34, QString(79, 'C')},
                              {39, 33, ""}});
}

// One item more than a single sheet holds. Since the carry-forward line needs a row, the first
// sheet keeps 19 items and not 20, and the other two follow on the second.
TEST_F(Lorvane, TwentyOneItemsGoOnOnASecondSheet) {
    Devolucao(7001);
    ItensDeDez(7001, 21);
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    NadaForaDaPagina(trabalhos[0]);
    const textprint::Pagina& p1 = Folha(0);
    // Codes run upwards from 401, so row 19 holds 401 and row 37 holds 419.
    for (int l = 19; l <= 37; ++l) EXPECT_EQ(p1.TextoEm(l, 28), QString::number(401 + l - 19)) << l;
    // Nineteen items of 10,00 give the 190,00 carried. The foot's boxes are filled with asterisks
    // so that the totals stand on the last sheet only, while the number and the fixed texts print
    // here too.
    ConfereCelulas(p1, {{38, 32, "A TRANSPORTAR....    190,00"},
                        {41, 24, "******"},
                        {41, 52, "******"},
                        {41, 72, "******"},
                        {41, 94, "******"},
                        {41, 114, "******"},
                        {43, 24, "******"},
                        {43, 52, "******"},
                        {43, 94, "******"},
                        {43, 114, "******"},
                        {46, 24, "****************"},
                        {48, 24, "****************"},
                        {46, 109, "***"},
                        {50, 30, "***"},
                        {46, 114, "********"},
                        {48, 81, "*******"},
                        {50, 102, "*******"},
                        {50, 119, "*******"},
                        {48, 114, "*********"},
                        {50, 46, "*****"},
                        {50, 64, "DIVERSAS"},
                        {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                        {64, 124, "1234"}});
    const textprint::Pagina& p2 = Folha(1);
    // The brought-forward line takes row 19, so items 420 and 421 start one row lower. The postal
    // code has a hyphen here, which the first sheet's does not.
    ConfereCelulas(p2, {{3, 130, "1234"},
                        {13, 109, "80010-000"},
                        {19, 32, "DE TRANSPORTE .....  190,00"},
                        {20, 28, "420"},
                        {21, 28, "421"},
                        {41, 120, "210,00"},
                        {64, 124, "1234"}});
}

TEST_F(Lorvane, SheetBreaks) {
    struct Caso {
        const char* nome;
        int itens;
        int grupo;
        QString observacao;
        std::vector<int> porFolha;  // item rows (items and their observations) on each sheet
        int linhaTransporte;        // the carry-forward line of sheet 1 (0: none)
    };
    // Thirty-seven items fill 19 rows on sheet 1 and, below the brought-forward line, 18 on sheet
    // 2. With an observation, 17 items end on row 35 and keep the foot with them; an eighteenth
    // reaches row 36 and the foot moves on, leaving the carry-forward line in row 37.
    const std::vector<Caso> casos = {
        // Twenty lines stay on one sheet.
        {"ten items with observation", 10, 2, "", {20}, 0},
        // A full last sheet breaks: the foot alone on the third.
        {"37 items", 37, 1, "", {19, 18, 0}, 38},
        // The items would reach the return observation (rows 36-38): the foot goes to a sheet of its own.
        {"18 items and an observation", 18, 1, "DEVOLUCAO PARCIAL", {18, 0}, 37},
        {"18 items without observation", 18, 1, "", {18}, 0},
        {"17 items and an observation", 17, 1, "DEVOLUCAO PARCIAL", {17}, 0},
    };
    int id = 7001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        trabalhos.clear();
        Devolucao(id, "", "G", c.observacao);
        ItensDeDez(id, c.itens, c.grupo);
        Imprime({id});
        ASSERT_EQ(trabalhos.size(), 1u);
        ASSERT_EQ(trabalhos[0].paginas.size(), c.porFolha.size());
        NadaForaDaPagina(trabalhos[0]);
        for (size_t f = 0; f < c.porFolha.size(); ++f) {
            const textprint::Pagina& p = Folha(f);
            int linhas = 0;
            // A row counts when it has an item code or starts with the item observation's text.
            // Carry-forward lines and the return observation have neither, so they do not distort
            // the count.
            for (int l = 19; l <= 40; ++l)
                if (!p.TextoEm(l, 28).isEmpty() || p.TextoEm(l, 33).startsWith("ICMS DIFERIDO")) ++linhas;
            EXPECT_EQ(linhas, c.porFolha[f]) << "sheet " << f + 1;
            // Each case draws one number and uses the next id, so the two rise together: 7001
            // prints 1234, 7002 prints 1235.
            EXPECT_EQ(p.TextoEm(64, 124), QString::number(1234 + (id - 7001))) << "sheet " << f + 1;
        }
        if (c.linhaTransporte) {
            EXPECT_TRUE(Folha(0).TextoEm(c.linhaTransporte, 32).startsWith("A TRANSPORTAR....    "));
        }
        // The foot is on the last sheet only, the return observation with it.
        const textprint::Pagina& ultima = Folha(c.porFolha.size() - 1);
        // The total is 210,00 for 10 items as for 37, because it belongs to the note and not to
        // the printed rows.
        EXPECT_EQ(ultima.TextoEm(41, 120), "210,00");
        if (!c.observacao.isEmpty()) { EXPECT_EQ(ultima.TextoEm(36, 33), c.observacao); }
        ++id;
    }
}

TEST_F(Lorvane, FourHundredItemsNeverPrintUnderACarryForwardLine) {
    Devolucao(7001);
    ItensDeDez(7001, 400);
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Sheet 1 holds 19 items and the next 21 sheets hold 18 each, 397 in all, which leaves 3 for
    // sheet 23.
    ASSERT_EQ(trabalhos[0].paginas.size(), 23u);
    NadaForaDaPagina(trabalhos[0]);
    int itens = 0;
    for (size_t f = 0; f < 23; ++f) {
        const textprint::Pagina& p = Folha(f);
        int transporte = 0;
        for (int l = 19; l <= 40; ++l) {
            // Remembers the carry-forward row, so that an item found further down the same sheet
            // fails the check below.
            if (p.TextoEm(l, 32).startsWith("A TRANSPORTAR"))
                transporte = l;
            else if (!p.TextoEm(l, 33).isEmpty()) {
                EXPECT_EQ(transporte, 0) << "sheet " << f + 1 << " row " << l;
                ++itens;
            }
        }
        // Each sheet but the last must have a carry-forward line, and the last must have none.
        EXPECT_EQ(transporte != 0, f < 22) << "sheet " << f + 1;
    }
    // An exact count also shows that no item was lost or repeated at one of the 22 breaks.
    EXPECT_EQ(itens, 400);
    // The 397 items before this sheet, at 10,00 each.
    EXPECT_EQ(Folha(22).TextoEm(19, 32), "DE TRANSPORTE .....  3.970,00");
}

TEST_F(Lorvane, EachReturnOfTheCallIsANoteOfItsOwn) {
    Devolucao(7001);
    Devolucao(7002);
    ItensDeDez(7001, 21);
    ItensDeDez(7002, 2);
    // The ids are passed in reverse to show that neither the pages nor the numbers follow the
    // order of the call.
    Imprime({7002, 7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    // In the incoming notes' order: 8001 first.
    ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
    ConfereCelulas(Folha(0), {{3, 130, "1234"}, {38, 32, "A TRANSPORTAR....    190,00"}});
    ConfereCelulas(Folha(1), {{3, 130, "1234"}, {19, 32, "DE TRANSPORTE .....  190,00"}});
    // The second note starts afresh on its own sheet: its first item stands in row 19, with
    // nothing brought forward from the note before it.
    ConfereCelulas(Folha(2), {{3, 130, "1235"},
                              {19, 28, "401"},
                              {19, 33, "PRODUTO 401"},
                              {20, 28, "402"},
                              {21, 32, ""},
                              {64, 124, "1235"}});
    EXPECT_EQ(Estado(7001), "I/1234");
    EXPECT_EQ(Estado(7002), "I/1235");
}

TEST_F(Lorvane, AnEmptySelectionOpensAndClosesAnEmptyJob) {
    // With no returns there is nothing to number, so the run ends without a message, leaves the
    // report closed and does not touch the sequence.
    Imprime({});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Sequencia(), 1233);
}

}  // namespace
