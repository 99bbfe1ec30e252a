// The Tolmar family's stand-alone forms (Tolmar, TolmarNorte, Dramor) cell by cell: the print dialog, the
// number drawn under the lock, item rows with their description rows, the sheets planned from every row
// ("A TRANSPORTAR" / "DE TRANSPORTE", the struck boxes, the stub), body text and additional data.

#include <iostream>

#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Dramor.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_TolmarNorte.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// Prints prepared notes through three exported forms and compares the recorded print job with the
// expected cells, row by row and column by column. The fixture stores one unprinted note; a test
// adds items, prints with a queued dialog answer, then reads the first job's sheets and the note's
// state and sequence in the database. The three forms share the carry-over logic but differ in
// rows, columns and capacity, so expected positions cannot be copied from one form's test to
// another's. Tests that print twice clear the recorded jobs first, because the sheet helpers look
// at the first job alone.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_tolmar, ImprimeNotaAvulsaTolmar)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_tolmarnorte, ImprimeNotaAvulsaTolmarNorte)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_dramor, ImprimeNotaAvulsaDramor)

namespace {

// Items are left to the tests, since their count and description length decide how many sheets a
// note takes.
class TolmarAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    // The base set-up must come first, as the note is inserted through the connection and the
    // master data it prepares.
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        // Number 0 with status 'N' stands for a note not yet printed, so printing has to draw a
        // number. Freight, volumes, weights and carrier are filled so that the lower boxes show
        // real values on the last sheet and differ from the asterisks on the sheets before it.
        Nota(501, 0, "N", "02/03/2026",
             "PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, TIPO_FRETE = 'F', FRETE = 15, QUANTIDADE_VOLUMES = 3, "
             "ESPECIE_VOLUMES = 'CX', SEQUENCIAL_TRANSPORTADORA = 7");
        conexao->commit();
    }
    // The host's call; the stand-alone screen is not open, so the form asks through its own dialog.
    void ImprimeConfirmado(const char* exportacao, std::initializer_list<int> notas) {
        // The answer has to be queued before the call, because the form asks for it while Imprime
        // is running.
        dialogs.AnswerPrint();
        Imprime(exportacao, notas);
    }
    void TearDown() override {
        // On a failure the dialog texts go to stderr, since a message raised by the form often
        // explains a missing sheet. This is done before the base class tears down.
        if (HasFailure()) std::cerr << dialogs.Texts().join(QStringLiteral(" | ")).toStdString() << std::endl;
        NotaAvulsaImpressaoTeste::TearDown();
    }
    // Both at() calls check their range, so a run that printed nothing ends in an exception and a
    // failed test instead of a read past the end.
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // The lines of a sheet where a row of the items (column 7) stands.
    std::vector<int> LinhasDeItens(const textprint::Pagina& p) {
        // Continuation rows of a description and the body text also stand in column 7, so they are
        // returned too. Lines come in the order of the print calls, and a line printed twice
        // appears twice.
        std::vector<int> l;
        for (const auto& c : p.chamadas)
            if (c.coluna == 7) l.push_back(c.linha);
        return l;
    }
    int Contagem(const textprint::Pagina& p, const QString& inicio) {
        // Matches the start of the text and not the whole of it, so carry lines are counted
        // whatever amount follows them.
        int n = 0;
        for (const auto& c : p.chamadas) n += c.texto.startsWith(inicio) ? 1 : 0;
        return n;
    }
    const textprint::Pagina::Chamada* Chamada(const textprint::Pagina& p, int linha, int coluna) {
        // The last call on a cell wins when several were made there, and nullptr means that none
        // was. The pointer refers into the page's own list, so it must not be used after trabalhos
        // is cleared.
        const textprint::Pagina::Chamada* r = nullptr;
        for (const auto& c : p.chamadas)
            if (c.linha == linha && c.coluna == coluna) r = &c;
        return r;
    }
};

std::vector<CelulaNota> Asteriscos(std::initializer_list<std::tuple<int, int, int>> casas) {
    std::vector<CelulaNota> r;
    for (const auto& [l, c, n] : casas) r.push_back({l, c, QString(n, QLatin1Char('*'))});
    return r;
}

// Fourteen items of 1,00 fill rows 19 to 32, row 33 carries 14,00, and item 15 follows on row 20
// of the second sheet, below the amount brought forward.
TEST_F(TolmarAvulsa, FifteenItemsGoOnASecondSheetUnderANumberDrawnPastAMillion) {
    // Starting the sequence at 1000000 gives a drawn number of seven digits. The database keeps
    // 1000001 whole while the boxes at the top and on the stub show its last six digits, 000001.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000000 WHERE CODIGO_EMPRESA = 1");
    // Both texts are set so that the test can show them missing from the full first sheet and
    // present on the last one.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA NO PATIO', OBSERVACOES_ADICIONAIS = 'PEDIDO 77' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Itens(501, 15);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 96);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S12cpp);
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(Folhas(), 2u);
    // 1000000 + 1 would end in 000000: the form takes the next one.
    EXPECT_EQ(Estado(501), "I/1000001/1");
    EXPECT_EQ(Sequencia(), 1000001);

    // One list serves both sheets, because the header and the number must be repeated in full on
    // each of them.
    const std::vector<CelulaNota> cabecalho = {
        {3, 60, "XX"},
        {3, 86, "000001"},
        {8, 2, "5101-VENDA DE PRODUCAO DO"},
        {8, 30, "5101"},
        {11, 2, "MERCADO BOM"},
        {11, 62, "11.222.333/0001-81"},
        {11, 85, "02/03/2026"},
        {13, 2, "RUA DAS FLORES 120"},
        {13, 53, "CENTRO"},
        {13, 73, "79000-000"},
        {13, 85, "02/03/2026"},
        {14, 86, "10:00"},
        {15, 2, "CAMPO GRANDE"},
        {15, 38, "6733334444"},
        {15, 57, "MS"},
        {15, 62, "28.300.123-4"},
    };
    ConfereNota(Folha(0), cabecalho);
    ConfereNota(Folha(1), cabecalho);
    ConfereNota(Folha(0), {{19, 1, "    1"},
                           {19, 7, "PRODUTO 1"},
                           {19, 51, "000"},
                           {19, 55, "KG"},
                           {19, 57, "    001"},
                           {19, 65, "  1,00"},
                           {19, 72, "    1,00"},
                           {19, 83, "      1,00"},
                           {19, 94, "12"},
                           {32, 7, "PRODUTO 14"},
                           {33, 28, "A TRANSPORTAR....    14,00"},
                           {61, 86, "000001"}});
    ConfereNota(Folha(0), Asteriscos({{41, 8, 6}, {41, 24, 6}, {41, 50, 6}, {41, 70, 6}, {41, 82, 6},
                                      {43, 8, 6}, {43, 24, 6}, {43, 50, 6}, {43, 70, 6}, {43, 82, 6},
                                      {46, 2, 16}, {46, 56, 2}, {46, 59, 8}, {46, 75, 8},
                                      {48, 2, 16}, {48, 48, 16}, {48, 71, 3}, {48, 75, 9},
                                      {50, 10, 3}, {50, 20, 5}, {50, 67, 7}, {50, 84, 7}}));
    // The full sheet has no body text, totals or additional data.
    EXPECT_EQ(Folha(0).Texto(34), "");
    EXPECT_EQ(Folha(0).Texto(53), "");
    // The 100,00 comes from the note's own total and is not the sum of the printed items, which is
    // 15,00.
    ConfereNota(Folha(1), {{19, 10, "DE TRANSPORTE .....  14,00"},
                           {20, 7, "PRODUTO 15"},
                           {34, 7, "ENTREGA NO PATIO"},
                           {41, 50, "0,00"},
                           {41, 70, "0,00"},
                           {41, 82, "100,00"},
                           {43, 8, "15,00"},
                           {43, 24, "0,00"},
                           {43, 82, "100,00"},
                           {46, 2, "TRANSPORTES DO GRUPO"},
                           {46, 56, "2"},
                           {46, 75, "99888777000166"},
                           {50, 10, "3"},
                           {50, 20, "CX"},
                           {50, 67, "2,500"},
                           {50, 84, "2,000"},
                           {53, 1, "PEDIDO 77"},
                           {61, 86, "000001"}});
    // Row 20 is the single remaining item and row 34 is the body text, which shares the items'
    // column.
    EXPECT_EQ(LinhasDeItens(Folha(1)), (std::vector<int>{20, 34}));
    // Styles: the header, totals and carrier in ImpF normal, the items and additional data compressed,
    // the time, the carry lines and the struck boxes plain.
    for (auto [linha, coluna] : {std::pair{11, 2}, {15, 62}, {41, 82}, {46, 2}}) {
        const auto* c = Chamada(Folha(1), linha, coluna);
        // Stops the test with the position named before the pointer is dereferenced on the next
        // line.
        ASSERT_NE(c, nullptr) << linha << "," << coluna;
        EXPECT_TRUE(c->formatada && c->fonte.Contem(textprint::normal)) << linha << "," << coluna;
    }
    for (auto [linha, coluna] : {std::pair{20, 7}, {20, 83}, {53, 1}})
        EXPECT_TRUE(Chamada(Folha(1), linha, coluna)->fonte.Contem(textprint::comp12)) << linha << "," << coluna;
    // The number's last six digits are printed plain.
    for (auto [linha, coluna] : {std::pair{3, 86}, {61, 86}, {14, 86}, {19, 10}, {34, 7}}) EXPECT_FALSE(Chamada(Folha(1), linha, coluna)->formatada);
    EXPECT_FALSE(Chamada(Folha(0), 41, 8)->formatada);
}

// Checks both edges of the sheet's capacity: 14 rows need no carry line, and 27 rows fit two
// sheets exactly.
TEST_F(TolmarAvulsa, FourteenItemsStayOnOneSheetAndTwentySevenTakeTwo) {
    Itens(501, 14);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(32, 7), "PRODUTO 14");
    EXPECT_EQ(Contagem(Folha(0), "A TRANSPORTAR"), 0);
    EXPECT_EQ(Estado(501), "I/101/1");
    // A number of six digits is ImpF normal.
    ConfereNota(Folha(0), {{3, 86, "000101"}, {61, 86, "000101"}});
    // The counterpart of the seven-digit case: a number that fits its six places goes through the
    // formatted call.
    EXPECT_TRUE(Chamada(Folha(0), 3, 86)->formatada && Chamada(Folha(0), 3, 86)->fonte.Contem(textprint::normal));

    trabalhos.clear();
    // Putting the status back to 'N' makes the form treat the note as unprinted, so the second run
    // prints it again with the added items.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    // Adds items 15 to 27. The second sheet loses row 19 to the amount brought forward, which
    // leaves rows 20 to 32 for exactly these 13.
    Itens(501, 13, 15);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    // 14 + 13 rows: no sheet for the brought-forward line alone.
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(Folha(1).TextoEm(32, 7), "PRODUTO 27");
    EXPECT_EQ(Contagem(Folha(1), "A TRANSPORTAR"), 0);
    EXPECT_EQ(Folha(1).TextoEm(41, 82), "100,00");
}

// The plan must count printed rows and not items: 14 items would fit one sheet, but at five rows
// each they need six (14 + 4 x 13 + 4 = 70).
TEST_F(TolmarAvulsa, LongDescriptionsCountTheirRowsInTheSheetPlan) {
    // 14 items of 200 characters: 70 rows, 14 on the first sheet, 13 on each later one, 4 on the last.
    QString descricao;
    // Twenty blocks of ten characters whose last digit runs from 0 to 9, twice. Each 40-character
    // piece therefore has its own digits, 0123 in the first and 4567 in the second, and a piece
    // printed in the wrong row or cut at the wrong place is noticed.
    for (int i = 0; i < 20; ++i) descricao += QStringLiteral("ABCDEFGHI%1").arg(i % 10);
    for (int i = 1; i <= 14; ++i) Item(50100 + i, 501, QString::number(i), descricao, 1, 2);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    ASSERT_EQ(Folhas(), 6u);
    for (size_t f = 0; f < 6; ++f) {
        const auto& p = Folha(f);
        const std::vector<int> linhas = LinhasDeItens(p);
        ASSERT_FALSE(linhas.empty());
        for (int l : linhas) {
            // Row 32 is the last item row and 33 belongs to the carry line. Row 34 is exempt
            // because the body text uses column 7 as well.
            if (l != 34) { EXPECT_LE(l, 32) << "sheet " << f + 1; }
        }
        // The first five sheets must carry forward and the last five must bring forward, so a
        // sheet in the middle shows both lines.
        EXPECT_EQ(Contagem(p, "A TRANSPORTAR"), f < 5 ? 1 : 0) << "sheet " << f + 1;
        EXPECT_EQ(Contagem(p, "DE TRANSPORTE"), f > 0 ? 1 : 0) << "sheet " << f + 1;
    }
    EXPECT_EQ(LinhasDeItens(Folha(0)).front(), 19);
    EXPECT_EQ(LinhasDeItens(Folha(0)).back(), 32);
    EXPECT_EQ(LinhasDeItens(Folha(1)).front(), 20);
    // The description's rows in 40-character pieces: item 1's on 19-23.
    ConfereNota(Folha(0), {{19, 7, descricao.left(40)},
                           {20, 7, descricao.mid(40, 40)},
                           {23, 7, descricao.mid(160, 40)},
                           {24, 1, "    2"},
                           // Item 3 starts on 29 and its total is carried with it.
                           {33, 28, "A TRANSPORTAR....    6,00"}});
    // Sheet 6 holds the last 4 rows: item 14's last four pieces.
    EXPECT_EQ(LinhasDeItens(Folha(5)), (std::vector<int>{20, 21, 22, 23}));
    // An item's total counts on the sheet where its first row stands. Item 14 takes rows 66 to 70
    // of the plan and row 66 closes sheet 5, so all 14 x 2,00 = 28,00 is already carried although
    // four of its rows print here.
    EXPECT_EQ(Folha(5).TextoEm(19, 10), "DE TRANSPORTE .....  28,00");
}

// With a carried amount of zero the first sheet still prints its "A TRANSPORTAR" line, but the
// next has no "DE TRANSPORTE" line. Its items then start on row 19, one row higher, and the plan
// has to allow for that row.
TEST_F(TolmarAvulsa, ZeroTotalsBringNothingForwardAndTheSheetHoldsFourteen) {
    for (int i = 1; i <= 20; ++i) Item(50100 + i, 501, QString::number(i), QStringLiteral("BRINDE %1").arg(i), 1, 0);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(Folha(0).TextoEm(33, 28), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(Contagem(Folha(1), "DE TRANSPORTE"), 0);
    EXPECT_EQ(LinhasDeItens(Folha(1)).front(), 19);
    EXPECT_EQ(Folha(1).TextoEm(19, 7), "BRINDE 15");
}

// Status 'I' means the stored number is reused: 1234567 prints as 234567 and the sequence stays at
// 100.
TEST_F(TolmarAvulsa, APrintedNoteKeepsItsNumberAndACancelledDialogPrintsNothing) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 1234567 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Itens(501, 1);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    ConfereNota(Folha(0), {{3, 86, "234567"}, {61, 86, "234567"}});
    EXPECT_FALSE(Chamada(Folha(0), 3, 86)->formatada);
    EXPECT_EQ(Estado(501), "I/1234567/1");
    EXPECT_EQ(Sequencia(), 100);

    // From the stand-alone screen its print dialog is asked; cancelled, nothing happens.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', NOTA_SAIDA = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Tela();
    trabalhos.clear();
    // Without this the dialog of the first run would be counted together with the one expected
    // below.
    dialogs.ClearCalls();
    dialogs.CancelPrint();
    // Called directly, since ImprimeConfirmado would queue an accepting answer. A cancelled dialog
    // must return without an exception and leave number, status and sequence as they were.
    Imprime("ex_impressao_nota_avulsa_tolmar", {501});
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(501), "N/0/1");
    EXPECT_EQ(Sequencia(), 100);
}

// Different prices tell the two notes apart: the second one's first sheet must carry 14 x 3,00 =
// 42,00, and any amount left over from the first note would raise it. Sheets 0 and 1 belong to
// note 501, sheets 2 and 3 to note 502.
TEST_F(TolmarAvulsa, TwoNotesStartTheirCountsAndCarriedAmountAfresh) {
    Nota(502, 0, "N");
    Itens(501, 15);
    for (int i = 1; i <= 15; ++i) Item(50200 + i, 502, QString::number(i), QStringLiteral("ITEM %1").arg(i), 1, 3);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmar", {501, 502});
    ASSERT_EQ(Folhas(), 4u);
    EXPECT_EQ(Folha(2).TextoEm(33, 28), "A TRANSPORTAR....    42,00");
    EXPECT_EQ(Folha(2).TextoEm(3, 86), "000102");
    EXPECT_EQ(Folha(3).TextoEm(20, 7), "ITEM 15");
    EXPECT_EQ(Estado(501), "I/101/1");
    EXPECT_EQ(Estado(502), "I/102/1");
}

TEST_F(TolmarAvulsa, TolmarNorteHoldsElevenRowsAndPrintsSevenDigitNumbers) {
    // The next number is the first with seven digits, which this form prints unshortened in both
    // number boxes.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    // A customer without a document number leaves just the separators "../-" in its box.
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC = NULL WHERE CODIGO_CLIENTE = 1001");
    // Items take rows 22 to 32 here, so the twelfth is the first that needs another sheet.
    Itens(501, 12);
    ImprimeConfirmado("ex_impressao_nota_avulsa_tolmarnorte", {501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.colunas, 166);
    ASSERT_EQ(Folhas(), 2u);
    // No form rule on the number: 999999 + 1 is printed and stored whole.
    EXPECT_EQ(Estado(501), "I/1000000/1");
    ConfereNota(Folha(0), {{2, 61, "XX"},
                           {2, 88, "1000000"},
                           {7, 2, "VENDA DE PRODUCAO DO ESTABEL"},
                           {7, 31, "5101"},
                           {10, 2, "MERCADO BOM"},
                           {10, 62, "../-"},
                           {10, 86, "02/03/2026"},
                           {12, 53, "CENTRO"},
                           {14, 37, "6733334444"},
                           {14, 57, "MS"},
                           {14, 62, "28.300.123-4"},
                           {14, 86, "10:00"},
                           {22, 1, "    1"},
                           {22, 7, "PRODUTO 1"},
                           {32, 7, "PRODUTO 11"},
                           {33, 28, "A TRANSPORTAR....    11,00"},
                           {61, 86, "1000000"}});
    ConfereNota(Folha(0), Asteriscos({{40, 14, 6}, {40, 30, 6}, {40, 55, 6}, {40, 70, 6}, {40, 82, 6},
                                      {42, 14, 6}, {42, 82, 6}, {45, 4, 16}, {45, 57, 2}, {45, 59, 8},
                                      {47, 4, 16}, {47, 48, 16}, {47, 70, 3}, {47, 75, 9},
                                      {49, 10, 3}, {49, 20, 5}, {49, 67, 7}, {49, 84, 7}}));
    ConfereNota(Folha(1), {{22, 10, "DE TRANSPORTE .....  11,00"},
                           {23, 7, "PRODUTO 12"},
                           {40, 82, "100,00"},
                           {42, 14, "15,00"},
                           {45, 4, "TRANSPORTES DO GRUPO"},
                           {49, 67, "2,500"}});
    // Nothing on this form's last sheet goes through the formatted call, unlike on Tolmar's, where
    // the header, items and totals do.
    for (const auto& c : Folha(1).chamadas) EXPECT_FALSE(c.formatada) << c.linha << "," << c.coluna;
}

TEST_F(TolmarAvulsa, DramorPrintsTheBodyTextBelowAFourteenthRowAndThePropertysAddress) {
    // The property's description and district take the place of the customer's street and district
    // in the same cells of row 14.
    Sql("INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, NOME, DESCRICAO, "
        "BAIRRO, INSCRICAO_PRODUTOR) VALUES (1, 31, 'FAZENDA', 'FAZENDA SANTA LUZIA ESTRADA MS-040 KM 12', 'ZONA RURAL', "
        "'283001234')");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 31, OBSERVACOES_CORPO = 'GADO PARA ABATE', "
        "OBSERVACOES_ADICIONAIS = 'GTA 5566' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Itens(501, 13);
    // The quantity prints with one decimal, 12,3, but the total is worked out from the full value:
    // 12.345 x 2 = 24,69. With the 13 items of 1,00 that gives the 37,69 carried further down.
    Item(50114, 501, "14", "NOVILHA", 12.345, 2);
    ImprimeConfirmado("ex_impressao_nota_avulsa_dramor", {501});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{4, 60, "XX"},
                           {4, 86, "000101"},
                           {9, 2, "VENDA DE PRODUCAO DO ESTABEL"},
                           {9, 30, "5101"},
                           {12, 2, "MERCADO BOM"},
                           {14, 2, "FAZENDA SANTA LUZIA ESTRADA MS-040 KM 12"},
                           {14, 52, "ZONA RURAL"},
                           {20, 1, "    1"},
                           {20, 7, "PRODUTO 1"},
                           {33, 7, "NOVILHA"},
                           {33, 50, "000"},
                           {33, 54, "KG"},
                           {33, 64, "  12,3"},
                           {34, 7, "GADO PARA ABATE"},
                           {42, 82, "100,00"},
                           {44, 8, "15,00"},
                           {47, 4, "TRANSPORTES DO GRUPO"},
                           {47, 55, "2"},
                           {51, 67, "2,500"},
                           {54, 1, "GTA 5566"},
                           {63, 86, "000101"}});
    // Makes sure the customer's street was replaced and not printed on the same row beside the
    // property's address.
    EXPECT_EQ(Folha(0).Texto(14).indexOf("RUA DAS FLORES"), -1);
    // The other two forms print the time in their header; these rows of Dramor's must not show it.
    for (int linha : {3, 5, 14}) EXPECT_EQ(Folha(0).Texto(linha).indexOf("10:00"), -1) << linha;

    // Without the property the party's street and district; 15 rows go on to a second sheet.
    trabalhos.clear();
    // The status alone decides that a new number is drawn: 101 is still stored, yet this run
    // prints 000102.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', ID_PROPRIEDADE_RURAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Itens(501, 1, 15);
    ImprimeConfirmado("ex_impressao_nota_avulsa_dramor", {501});
    ASSERT_EQ(Folhas(), 2u);
    ConfereNota(Folha(0), {{14, 2, "RUA DAS FLORES 120"},
                           {14, 52, "CENTRO"},
                           {34, 28, "A TRANSPORTAR....    37,69"},
                           {42, 8, "******"},
                           {51, 84, "*******"},
                           {63, 86, "000102"}});
    // The body text stands on row 33 here because the sheet holds one item. On the full single
    // sheet above, the fourteenth item occupied row 33 and the text moved down to 34.
    ConfereNota(Folha(1), {{20, 10, "DE TRANSPORTE .....  37,69"}, {21, 7, "PRODUTO 15"}, {33, 7, "GADO PARA ABATE"}});
}

}  // namespace
