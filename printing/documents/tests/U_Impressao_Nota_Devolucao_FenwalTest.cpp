// Fenwal's and Drusko's return notes: the stored number "000000", products with the discount and SUFRAMA
// rows of the returned notes over continued sheets (Fenwal 11 rows, a continued sheet that goes on 10 so
// its carry-forward line stays above the authorisation text; Drusko 15) with filler and sheet marks, the
// exempt customer's cells, the referenced notes, Fenwal's ICMS-group observations above the sheet mark.

#include <gtest/gtest.h>

#include <functional>

#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Fenwal.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// 13 letters and blanks plus 43 dots, 56 characters in both texts, so the two lines have the same
// length in front of their amount.
const QString kATransportar = "A TRANSPORTAR" + QString(43, QLatin1Char('.'));
const QString kDeTransporte = "DE TRANSPORTE" + QString(43, QLatin1Char('.'));

// Serves both routines: they read the same tables and differ in dialog, form and rows per sheet,
// so Imprime takes the routine and whether a dialog is to be confirmed.
class Fenwal : public DevolucaoTeste {
  protected:
    void SetUp() override {
        // The base comes first: the updates below change rows that it inserted.
        DevolucaoTeste::SetUp();
        // The returned note's order and its category; the ICMS group's nature returns as 1202.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01', SEQUENCIAL_PEDIDO = 1");
        // Order 1 is the one the returned note has just been pointed at; Imprime hangs the order
        // items on it.
        Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 1, 1)");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VALIDA_SUFRAMA) "
            "VALUES (1, 'VENDA', 1)");
        // The item's nature is reached through the reverse code: the group holds 5101, the sheet
        // shows 1202.
        Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, CODIGO_NATUREZA_REVERSA) "
            "VALUES (5101, 'VENDA DE PRODUCAO', 1202)");
        Sql("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101");
        // The sheet prints the first four digits of this code, "0201".
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO) "
            "VALUES (1, '02013000')");
        // Committed so that a later rollback cannot take the prepared rows away.
        conexao->commit();
    }
    // Return 7001 with products numbered from 401, one row and 10,00 apiece, so a carried total is
    // ten times the rows printed so far: 11 rows give 110,00.
    void Retorno(int produtos) {
        Devolucao(7001);
        ItensDeDez(7001, produtos);
    }
    // Adds a discount to the returned note 500; ids must differ within a test. arg writes a double
    // with a decimal point whatever the locale, as SQL needs.
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    // Links further returned notes to 7001, which must exist by then. For i = 2 the note has key
    // 602, number 5014 and date 2024-03-03. The day is i + 1, padded to two digits, so more than
    // 30 notes would run past the end of March.
    void MaisNotas(int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES "
                               "(%1, 1, %2, 1001, 2, 'I', DATE '2024-03-%3')")
                    .arg(600 + i)
                    .arg(5012 + i)
                    .arg(i + 1, 2, 10, QLatin1Char('0')));
            // %1 stands twice, and arg fills both places: the link's own key is the note's key.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                               "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 7001, %1)")
                    .arg(600 + i));
        }
    }
    // Return 7001 printed: the order items of its products first, the print dialog confirmed when asked.
    const textprint::Trabalho& Imprime(const Rotina& r, bool dialogo) {
        // Rebuilt at each print because a test may have added products since the last one. The
        // product's key doubles as the order item's key, so old rows have to go before the insert.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
            "SELECT SEQUENCIAL_PRODUTO, 1, SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO");
        // Products are created by the tests, after SetUp, so their classification can be set no
        // earlier than here.
        Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1");
        // Answered just for the routine that asks; Drusko's test also checks that no print dialog
        // was opened.
        if (dialogo) dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(r, {7001});
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
    const textprint::Trabalho& ImprimeFenwal() { return Imprime(ImprimeNotaDevolucaoFenwal, true); }
};

// One product by weight, one by quantity, and one discount of each of two types: "SF" gets a row
// after the products, "ES" gets none.
TEST_F(Fenwal, ThePageOfOneReturn) {
    Devolucao(7001);
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    Produto(391, 124, "LINGUICA TOSCANA RESFRIADA PACOTE 5KG");
    Item(7001, 2, 391, 4, 7.5);
    Desconto(1, "SF", 2.5, 3);
    Desconto(2, "ES", 3, 9);  // never printed
    const textprint::Trabalho& t = ImprimeFenwal();
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(t.formato.linhas, 72);
    EXPECT_EQ(t.formato.colunas, 83);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S10cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // The lines are 3.5 x 10 = 35,00 and 4 x 7.5 = 30,00, and row 56 adds the quantities, 2 + 4 =
    // 6. The kilogram product's name is cut to 20 characters, so that with " - " and three digits
    // it takes 26, as many as the other product shows.
    ConfereCelulas(p, {{6, 61, "XX"},
                       {6, 70, "008001"},
                       {11, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {11, 28, "1.202"},
                       {14, 2, "77 - BOA CARNE"},
                       {14, 53, "12.345.678/0001-95"},
                       {14, 73, "02/03/2026"},
                       {16, 2, "RUA DAS FLORES 100"},
                       {16, 49, "CENTRO"},
                       {16, 62, "80010000"},
                       {16, 73, "03/03/2026"},
                       {18, 2, "CURITIBA"},
                       {18, 38, "41 3333-4444"},
                       {18, 49, "PR"},
                       {18, 53, "9012345678"},
                       // Compressed (comp12) rows: the padding blanks take 1/12 inch each on the 10-pitch form.
                       // The kilogram product: 20 characters, " - " and its quantity; its weight below.
                       {25, 3, "123"},
                       {25, 8, "COSTELA BOVINA CONGE - 002"},
                       {25, 31, "1202"},
                       {25, 36, "0201"},
                       {25, 40, "000"},
                       {25, 44, "KG"},
                       {25, 50, "3,500"},
                       {25, 58, "10,00"},
                       {25, 69, "35,00"},
                       {25, 76, "12"},
                       {26, 8, "LINGUICA TOSCANA RESFRIADA"},
                       {26, 50, "4,000"},
                       {26, 59, "7,50"},
                       {26, 69, "30,00"},
                       // The discount row, then the SUFRAMA row is absent: the customer has no code.
                       {27, 8, "DESCONTO DE 2.50% (Art. 84 do anexo I do RICMS)"},
                       {27, 70, "3,00"},
                       {28, 8, ""},
                       {47, 7, "210,00"},
                       {47, 25, "25,20"},
                       {47, 74, "210,00"},
                       {49, 9, "5,00"},
                       {49, 42, "0,00"},
                       {49, 56, "0,00"},
                       {49, 74, "215,00"},
                       {52, 2, "TRANSPORTES RAPIDO SUL"},
                       {52, 50, "1"},
                       {52, 53, "AAA1234"},
                       {52, 65, "99.888.777/0001-66"},
                       {54, 2, "AV. BRASIL 2000"},
                       {54, 44, "LONDRINA"},
                       {54, 63, "PR"},
                       {54, 66, "1122334455"},
                       {56, 6, "6"},
                       {56, 19, "CAIXA"},
                       {56, 56, ""},  // no gross weight but for customer type "E"
                       {56, 73, "1200,00"},
                       {59, 2, "ENTRADA DEVOLUCAO REFERENTE A:"},
                       {60, 2, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
                       {65, 13, ""},
                       {69, 24, "77 - BOA CARNE"},
                       {69, 61, "215,00"},
                       {69, 71, "008001"}});
    // One style character per column, indexed from 0: index 69 is column 70, where the number
    // starts.
    EXPECT_EQ(p.Estilos(6).mid(69, 1), "E");
    EXPECT_EQ(p.Estilos(11).mid(27, 1), "0");
    EXPECT_EQ(p.Estilos(25).mid(7, 1), "2");
    EXPECT_EQ(p.Estilos(69).mid(23, 1), "7");
    EXPECT_EQ(Estado(7001), "I/8001");
    EXPECT_EQ(Sequencia(), 8001);  // the stored number, never lowering the sequence
}

// Type "E" changes several cells together: a tax number of zeros, "ISENTO", a blank rate, and the
// gross weight, which stays blank for the customer of the test above. The SUFRAMA code takes a row
// after the products, without an amount.
TEST_F(Fenwal, AnExemptSuframaCustomer) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'E', SUFRAMA = '200400500', "
        "DATA_VALIDADE_SUFRAMA = DATE '2024-12-31'");
    Retorno(1);
    // p refers into trabalhos and is gone after the clear() below, so its checks come first.
    const textprint::Pagina& p = ImprimeFenwal().paginas.at(0);
    ConfereCelulas(p, {{14, 53, "00.000.000/0000-00"},
                       {18, 53, "ISENTO"},
                       {25, 8, "PRODUTO 401"},
                       {25, 76, ""},  // no ICMS rate
                       {26, 8, "Cod. Suframa: 200400500"},
                       {26, 70, ""},
                       {56, 59, "1234,50"}});
    // Past its validity on the note's date the code is not listed.
    trabalhos.clear();
    // The day before the returned note's date, 1 March 2024.
    Sql("UPDATE VELDA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = DATE '2024-02-29'");
    // The first print marked the return 'I'; undone so that the second starts from the same state.
    Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
    EXPECT_EQ(ImprimeFenwal().paginas.at(0).TextoEm(26, 8), "");
}

TEST_F(Fenwal, ElevenRowsASheetAndAContinuedSheetThatGoesOnTen) {
    struct Caso {
        int linhas;
        int folhas;
    };
    // 11 rows fill 25 to 35. 12 split as 11 + 1. 22 split as 11 + 11, the second sheet using 26 to
    // 36 under its opening line. 23 split as 11 + 10 + 2, since a second sheet that goes on must
    // give row 36 to the carry-forward line.
    for (const Caso c : {Caso{11, 1}, Caso{12, 2}, Caso{22, 2}, Caso{23, 3}}) {
        SCOPED_TRACE(c.linhas);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        // Retorno inserts return 7001 again, so the earlier one is removed first, detail rows
        // before the rows they belong to.
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE");
        Sql("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        Retorno(c.linhas);
        const textprint::Trabalho& t = ImprimeFenwal();
        // ASSERT, because the pages are indexed below and a missing one would be read out of
        // bounds.
        ASSERT_EQ(int(t.paginas.size()), c.folhas);
        const textprint::Pagina& p1 = t.paginas[0];
        EXPECT_EQ(p1.TextoEm(35, 8), "PRODUTO 411");
        if (c.folhas == 1) {
            EXPECT_EQ(p1.TextoEm(36, 8), "");
            EXPECT_EQ(p1.TextoEm(65, 13), "");
            continue;
        }
        // The mark shows the sheet count in two digits; a literal "0" in front is enough for the
        // counts here, at most 3.
        const QString n = QString::number(c.folhas);
        // A sheet that goes on has asterisks in the total and carrier cells, so that no amount
        // looks final, but still carries the customer's name and the note number.
        ConfereCelulas(p1, {{36, 8, kATransportar},
                            {36, 69, "110,00"},
                            {37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                            {47, 2, "**********"},
                            {47, 67, "**********"},
                            {52, 2, "********************"},
                            {52, 63, "**"},
                            {56, 2, "**"},
                            {56, 71, "**********"},
                            {65, 13, "Folha 01 / 0" + n + " - Continua..."},
                            {69, 24, "77 - BOA CARNE"},
                            {69, 71, "008001"}});
        const textprint::Pagina& p2 = t.paginas[1];
        // The second sheet opens with the total the first one closed on, 11 x 10 = 110,00, and
        // that line costs it row 25.
        ConfereCelulas(p2, {{6, 70, "008001"}, {25, 8, kDeTransporte}, {25, 69, "110,00"}, {26, 8, "PRODUTO 412"}});
        if (c.linhas == 12) {
            // The 210,00 on row 47 is the note's ICMS base, as on a one-item return, and not a sum
            // of the rows, which would be 120,00.
            ConfereCelulas(p2, {{27, 8, ""}, {47, 7, "210,00"}, {65, 13, "Folha 02 / 02"}});
        } else if (c.linhas == 22) {
            // Eleven rows on the last sheet: 26 to 36, no carry-forward line.
            ConfereCelulas(p2, {{36, 8, "PRODUTO 422"}, {37, 8, ""}, {65, 13, "Folha 02 / 02"}});
        } else {
            // The sheet goes on: ten rows, the carry-forward line on 36 above the authorisation text.
            ConfereCelulas(p2, {{35, 8, "PRODUTO 421"},
                                {36, 8, kATransportar},
                                {36, 69, "210,00"},
                                {37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                                {65, 13, "Folha 02 / 03 - Continua..."}});
            // Carried here are 11 + 10 rows at 10,00, so 210,00; that it equals the ICMS base is
            // chance.
            ConfereCelulas(t.paginas[2], {{25, 8, kDeTransporte},
                                          {25, 69, "210,00"},
                                          {26, 8, "PRODUTO 422"},
                                          {27, 8, "PRODUTO 423"},
                                          {65, 13, "Folha 03 / 03"}});
        }
    }
}

// Eleven products fill the first sheet, so the discount as twelfth row forces a second one. The
// carried total is still 110,00, as the discount comes after it.
TEST_F(Fenwal, DiscountsCountAsRowsAndAddToTheCarriedTotal) {
    Retorno(11);
    Desconto(1, "CO", 2.5, 4);
    const textprint::Trabalho& t = ImprimeFenwal();
    ASSERT_EQ(t.paginas.size(), 2u);
    ConfereCelulas(t.paginas[0], {{36, 69, "110,00"}});
    ConfereCelulas(t.paginas[1], {{26, 8, "DESCONTO CONCEDIDO.......:  2.50%"}, {26, 70, "4,00"}});
}

TEST_F(Fenwal, TheIcmsGroupObservationsStopAboveTheSheetMark) {
    // 180 characters, printed in pieces of 70, 70 and 40; a letter per piece shows where the text
    // is cut.
    const QString obs = QString(70, QLatin1Char('A')) + QString(70, QLatin1Char('B')) + QString(40, QLatin1Char('C'));
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '%1' WHERE SEQUENCIAL_GRUPO_ICMS = 1").arg(obs));
    Retorno(1);
    // Only when the products' total differs from the ICMS base.
    EXPECT_EQ(ImprimeFenwal().paginas.at(0).TextoEm(62, 2), "");
    // 250 against the base of 210; until here the two were equal and the observation was left out.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 250");
    Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
    trabalhos.clear();
    const textprint::Pagina& p = ImprimeFenwal().paginas.at(0);
    ConfereCelulas(p, {{61, 2, ""}, {62, 2, QString(70, QLatin1Char('A'))}, {63, 2, QString(70, QLatin1Char('B'))},
                       {64, 2, QString(40, QLatin1Char('C'))}});
    EXPECT_EQ(p.Estilos(62).mid(1, 1), "7");
    // Three notes: the observation starts on row 64 and nothing prints below it.
    MaisNotas(2);
    Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL");
    trabalhos.clear();
    const textprint::Pagina& q = ImprimeFenwal().paginas.at(0);
    ConfereCelulas(q, {{62, 2, "NOTA FISCAL Nro. 5014 EMITIDA EM: 03/03/2024"},
                       {63, 2, ""},
                       {64, 2, QString(70, QLatin1Char('A'))},
                       {65, 2, ""},
                       {66, 2, ""}});
}

// setups stays at 0, so the dialog has to come before the printer setup, and the return stays
// unmarked.
TEST_F(Fenwal, ACancelledDialogOpensNothing) {
    Retorno(1);
    dialogs.CancelPrint();
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoFenwal, {7001});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(setups, 0);
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
}

// Products 401 to 415 take rows 32 to 46, and row 47 carries 15 x 10 = 150,00. The second sheet
// opens with that amount on row 32 and lists 416 below it.
TEST_F(Fenwal, DruskoSixteenRowsOnTwoSheetsInThePreview) {
    Retorno(16);
    // Makes eight returned notes, 5012 to 5019. The list holds six, on rows 51 to 56, so it ends
    // at 5017 and row 57 must stay blank.
    MaisNotas(7);
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoDrusko, false);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Print).empty());
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(rd.OpcoesPreview.Preview);
    EXPECT_EQ(t.formato.linhas, 96);
    EXPECT_EQ(t.formato.colunas, 175);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 2u);
    const textprint::Pagina& p1 = t.paginas[0];
    ConfereCelulas(p1, {{4, 125, "XX"},
                        {4, 155, "008001"},
                        {11, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                        {11, 62, "1.202"},
                        {15, 2, "77 - BOA CARNE"},
                        {15, 110, "12.345.678/0001-95"},
                        {17, 130, "80010000"},
                        {20, 115, "9012345678"},
                        {32, 3, "401"},
                        {32, 11, "PRODUTO 401"},
                        {32, 87, "0201"},
                        {32, 93, "000"},
                        {32, 100, "UN"},
                        {32, 110, "1,000"},
                        {32, 126, "10,00"},
                        {32, 150, "10,00"},
                        {32, 160, "12"},
                        {46, 11, "PRODUTO 415"},
                        {47, 8, kATransportar},
                        {47, 69, "150,00"},
                        {60, 3, "**********"},
                        {72, 3, "**"},
                        {72, 150, "**********"},
                        {89, 153, "01 / 02"},
                        {90, 151, "008001"}});
    EXPECT_EQ(p1.Estilos(4).mid(154, 1), ".");  // no style anywhere
    const textprint::Pagina& p2 = t.paginas[1];
    ConfereCelulas(p2, {{32, 8, kDeTransporte},
                        {32, 69, "150,00"},
                        {33, 11, "PRODUTO 416"},
                        {50, 2, "ENTRADA DEVOLUCAO REFERENTE A:"},
                        {51, 2, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
                        {56, 2, "NOTA FISCAL Nro. 5017 EMITIDA EM: 06/03/2024"},
                        {57, 2, ""},
                        {60, 7, "210,00"},
                        {63, 149, "215,00"},
                        {67, 135, "99.888.777/0001-66"},
                        {72, 6, "16"},
                        {89, 153, "02 / 02"},
                        {90, 151, "008001"}});
    EXPECT_EQ(Estado(7001), "I/8001");
}

// The limit itself: the fifteenth product on row 46 leaves nothing to carry, so neither the
// carry-forward line nor the sheet mark prints.
TEST_F(Fenwal, DruskoFifteenRowsOneSheet) {
    Retorno(15);
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoDrusko, false);
    ASSERT_EQ(t.paginas.size(), 1u);
    ConfereCelulas(t.paginas[0], {{46, 11, "PRODUTO 415"}, {47, 8, ""}, {89, 153, ""}});
}

}  // namespace
