// Marvesk's return-note forms: the screen's print dialog first; the stored number ("000000", expanded)
// at the head and foot of every sheet; products, discounts and body observations of the returned notes
// over sheets of 14 rows (13 after the brought-forward line) with the sheet marks; the referenced notes
// (four at most); the company-6 form the Marvesk routine hands over to; MarveskCP's series-6 number
// read under the sequence lock and held until it is written back.

#include <gtest/gtest.h>

#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Marvesk.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// A cell's text and the style code of its first character ('.' plain, 'E' expanded, '7' comp17, '2' comp12).
struct CelulaEstilo {
    // The column counts from 1: Confere subtracts one to index the style string.
    int linha, coluna;
    QString texto;
    char estilo = '.';
};

// An empty texto demands that nothing is printed at that position, and the style is then not
// looked at. The checks do not stop at the first difference, so one run reports all wrong cells
// with their row and column.
void Confere(const textprint::Pagina& p, const std::vector<CelulaEstilo>& celulas) {
    for (const CelulaEstilo& c : celulas) {
        EXPECT_EQ(p.TextoEm(c.linha, c.coluna), c.texto) << "(" << c.linha << "," << c.coluna << ")";
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(p.Estilos(c.linha).mid(c.coluna - 1, 1), QString(QLatin1Char(c.estilo)))
                << "style (" << c.linha << "," << c.coluna << ")";
        }
    }
}

// Tests build a return with Retorno and the helpers below, then print it through Imprime. Tests
// that cancel the dialog, print several returns or expect an exception call the base class's
// Imprime directly, because the one here answers the dialog and expects exactly one job.
class Marvesk : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // Without a WHERE, every outgoing note present gets this number and date, which the
        // reference line later prints as "5012 EMITIDA EM: 01/03/2024".
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01'");
        // Committed, so that a later rollback on the session cannot take the number and date away.
        conexao->commit();
        tela.setProperty("ID_DEVOLUCAO_CLIENTE", 7001.0);
    }
    // Return 7001 (stored number 123).
    void Retorno() {
        Devolucao(7001);
        // This renumbers every incoming note in the table, so a further return must be created
        // after Retorno if it is to keep its own number. TwoReturnsEachOnItsOwnCleanSheets relies
        // on that: 7002 is added later and stays 8002.
        Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123");
    }
    // The discount hangs on outgoing note 500. Of the two types used here, 'CO' yields a printed
    // row and 'ES' does not.
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    void ObservacaoCorpo(const QString& texto) {
        // The text goes between quotes as it is, so it must not contain a single quote. All
        // outgoing notes receive it.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1'").arg(texto));
    }
    // Adds further outgoing notes and links them to the return. For id 7001 and i = 1 the key is
    // 700101, the number 5013 and the date 2024-03-02; the key serves for the link row as well.
    // The day is i + 1, so quantas can go up to 30 before March runs out.
    void MaisNotas(int id, int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES "
                               "(%1, 1, %2, 1001, 1, 'I', DATE '2024-03-%3')")
                    .arg(id * 100 + i)
                    .arg(5012 + i)
                    .arg(i + 1, 2, 10, QLatin1Char('0')));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                               "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2, %1)")
                    .arg(id * 100 + i)
                    .arg(id));
        }
    }
    // A confirmed print of return 7001: one job, nothing outside the form.
    const textprint::Trabalho& Imprime(const Rotina& r) {
        dialogs.AnswerPrint();
        // Qualified because this method hides the base class's Imprime of the same name.
        DevolucaoTeste::Imprime(r, {7001});
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        // The reference points into trabalhos, so it must not be used after the list is cleared
        // for another pass.
        return trabalhos.at(0);
    }
};

TEST_F(Marvesk, ThePageOfOneReturn) {
    Retorno();
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    // Two units at 10 with a weight of 3.5: the row shows 35,00, which is 3.5 x 10 and not 2 x 10,
    // since the product is sold by the kilogram.
    Item(7001, 1, 390, 2, 10, 3.5);
    Desconto(1, "CO", 2.5, 40);
    Desconto(2, "ES", 3, 9);  // never printed
    ObservacaoCorpo("MERCADORIA AVARIADA");
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarvesk);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    // Besides the filled cells, the blank ones matter: row 36 is where a continued sheet carries
    // the authorisation text and row 56 where it carries its mark, and a single sheet has neither.
    Confere(t.paginas[0],
            {{4, 123, "XX"},
             {4, 144, "000123", 'E'},
             // 40 characters at 17 per inch reach past column 49: the code covers the last one.
             {9, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTAB", '7'},
             {9, 49, "1202"},
             {12, 2, "77 - BOA CARNE"},
             {12, 104, "12.345.678/0001-95"},
             {12, 148, "02/03/2026"},
             {14, 4, "RUA DAS FLORES 100"},
             {14, 90, "CENTRO"},
             {14, 124, "80010000"},
             {14, 148, "03/03/2026"},
             {16, 4, "CURITIBA"},
             {16, 66, "41 3333-4444"},
             {16, 95, "PR"},
             {16, 106, "9012345678"},
             // The product: code "#######" in 7, weight in 12, quantity "00#.###" in 7, values in 10, a
             // kilogram product valued by its weight, the rate "#0.0".
             {20, 6, "123"},
             {20, 12, "COSTELA BOVINA CONGELADA EM CAIXA"},
             {20, 62, "3,500"},
             {20, 75, "000"},
             {20, 81, "KG"},
             {20, 91, "002"},
             {20, 105, "10,00"},
             {20, 125, "35,00"},
             {20, 136, "12,0"},
             // The discount row, then the observation row.
             {21, 12, "DESCONTO CONCEDIDO.......:  2.50%"},
             {21, 125, "40,00"},
             {22, 2, "MERCADORIA AVARIADA"},
             {39, 12, "210,00"},
             {39, 44, "25,20"},
             {39, 80, "0,00"},
             {39, 110, "0,00"},
             {39, 138, "210,00"},
             {41, 12, "5,00"},
             {41, 44, "0,00"},
             {41, 80, "0,00"},
             {41, 110, "0,00"},
             {41, 138, "215,00"},
             {44, 2, "TRANSPORTES RAPIDO SUL"},
             {44, 98, "1"},
             {44, 102, "AAA1234", '2'},
             {44, 128, "99888777000166"},
             {46, 2, "AV. BRASIL 2000"},
             {46, 82, "LONDRINA"},
             {46, 120, "PR"},
             {46, 128, "1122334455"},
             {48, 12, "2"},
             {48, 20, "CAIXA"},
             {48, 50, "MARVESK"},
             {48, 96, "1.234,500"},
             {48, 118, "1.200,000"},
             {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
             {54, 23, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
             {56, 2, ""},  // one sheet: no sheet mark
             {36, 12, ""},
             {62, 144, "000123", 'E'}});
    // Written back after the page; the stored number never lowers the sequence.
    EXPECT_EQ(Estado(7001), "I/123");
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(Marvesk, ThirteenRowsOneSheetFourteenCarryToASecondSheet) {
    // A sheet holds 14 rows, from row 20 to row 33. Thirteen rows end on row 32 and need one
    // sheet; fourteen fill the sheet and already open a second one that has only the foot; the
    // fifteenth is the first row to be printed there.
    for (const int linhas : {13, 14, 15}) {
        SCOPED_TRACE(linhas);
        // Imprime expects a single job, so the previous pass's job has to go first.
        trabalhos.clear();
        // Return 7001 is created again under the same keys in each pass, so its rows are removed,
        // details before the rows they belong to.
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE");
        Sql("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        Retorno();
        ItensDeDez(7001, linhas);
        const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarvesk);
        if (linhas == 13) {
            ASSERT_EQ(t.paginas.size(), 1u);
            // Product 413 is the thirteenth, on row 20 + 12 = 32.
            EXPECT_EQ(t.paginas[0].TextoEm(32, 12), "PRODUTO 413");
            EXPECT_EQ(t.paginas[0].TextoEm(34, 28), "");
            EXPECT_EQ(t.paginas[0].TextoEm(56, 2), "");
            continue;
        }
        // Stops the test here when the count is off, because the next lines index both sheets.
        ASSERT_EQ(t.paginas.size(), 2u);
        const textprint::Pagina& p1 = t.paginas[0];
        const textprint::Pagina& p2 = t.paginas[1];
        // The carried amount is 14 x 10 = 140,00. A continued sheet masks the totals, carrier and
        // volume fields with asterisks and leaves the brand and the referenced notes blank; their
        // real values wait for the last sheet.
        Confere(p1, {{20, 12, "PRODUTO 401"},
                     {33, 12, "PRODUTO 414"},
                     {34, 28, "A TRANSPORTAR....    140,00"},
                     {36, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                     {39, 12, "******"},
                     {39, 44, "******"},
                     {39, 80, "******"},
                     {39, 110, "******"},
                     {39, 138, "******"},
                     {41, 138, "******"},
                     {44, 2, "****************"},
                     {44, 98, "**"},
                     {44, 102, "********"},
                     {44, 128, "********"},
                     {46, 2, "****************"},
                     {46, 82, "****************"},
                     {46, 120, "***"},
                     {46, 128, "*********"},
                     {48, 12, "***"},
                     {48, 20, "*****"},
                     {48, 116, "*******"},
                     {48, 142, "*******"},
                     {48, 50, ""},
                     {53, 23, ""},
                     {56, 2, "Folha 01 / 02 - Continua..."},
                     {62, 144, "000123", 'E'}});
        // The second sheet: the header again, the brought-forward line and the 15th row, or only the foot.
        Confere(p2, {{4, 144, "000123", 'E'},
                     {12, 2, "77 - BOA CARNE"},
                     {21, 10, linhas == 15 ? "DE TRANSPORTE .....  140,00" : ""},
                     {22, 12, linhas == 15 ? "PRODUTO 415" : ""},
                     {36, 12, ""},
                     {39, 12, "210,00"},
                     {48, 50, "MARVESK"},
                     {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
                     {56, 2, "Folha 02 / 02"},
                     {62, 144, "000123", 'E'}});
    }
}

// The observation counts as one line when the sheets are divided, though it fills three rows on
// paper. Twelve products plus one make 13, which still fits one sheet; counted by its rows it
// would make 15 and call for a second.
TEST_F(Marvesk, AnObservationWithTwoLineBreaksTakesThreeRowsAndOneLine) {
    Retorno();
    ItensDeDez(7001, 12);
    ObservacaoCorpo("PRIMEIRA LINHA\r\nSEGUNDA LINHA\r\nTERCEIRA LINHA");
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarvesk);
    ASSERT_EQ(t.paginas.size(), 1u);  // 13 lines: one sheet
    Confere(t.paginas[0], {{31, 12, "PRODUTO 412"},
                           {32, 2, "PRIMEIRA LINHA"},
                           {33, 2, "SEGUNDA LINHA"},
                           {34, 2, "TERCEIRA LINHA"},
                           {56, 2, ""}});
}

TEST_F(Marvesk, ABodyObservationIsCutIntoPiecesOf130) {
    Retorno();
    ItensDeDez(7001, 1);
    // 300 characters give pieces of 130, 130 and 40, on rows 21 to 23 below the only product on
    // row 20.
    ObservacaoCorpo(QString(130, QLatin1Char('A')) + QString(130, QLatin1Char('B')) + QString(40, QLatin1Char('C')));
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarvesk);
    Confere(t.paginas[0], {{21, 2, QString(130, QLatin1Char('A'))},
                           {22, 2, QString(130, QLatin1Char('B'))},
                           {23, 2, QString(40, QLatin1Char('C'))}});
}

TEST_F(Marvesk, AtABreakWithTotalZeroNoBroughtForwardLineAndTheSheetTakesFourteen) {
    Retorno();
    // With every price zero the carried total is zero as well. The 29 rows split into 14, 14 and
    // 1, so the second sheet runs from product 415 to 428 and the third holds 429 alone.
    for (int i = 0; i < 29; ++i) {
        Produto(401 + i, 401 + i, QStringLiteral("PRODUTO %1").arg(401 + i));
        Item(7001, 7001000 + i, 401 + i, 1, 0);
    }
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarvesk);
    ASSERT_EQ(t.paginas.size(), 3u);
    // With no brought-forward line the first product stands on row 21 instead of 22. Fourteen rows
    // then reach row 34, which pushes the carry line down to row 35; that line is printed even for
    // 0,00.
    Confere(t.paginas[1], {{21, 12, "PRODUTO 415"}, {34, 12, "PRODUTO 428"}, {35, 28, "A TRANSPORTAR....    0,00"},
                           {56, 2, "Folha 02 / 03 - Continua..."}});
    Confere(t.paginas[2], {{21, 12, "PRODUTO 429"}, {56, 2, "Folha 03 / 03"}});
}

TEST_F(Marvesk, AtMostFourReferencedNotes) {
    Retorno();
    ItensDeDez(7001, 1);
    // Five more notes make six with the one the return already refers to, two above the limit.
    MaisNotas(7001, 5);
    const textprint::Pagina& p = Imprime(ImprimeNotaDevolucaoMarvesk).paginas.at(0);
    // The prefix fits any of the numbers 5012 to 5017, so the test fixes how many notes are
    // printed and not which ones.
    for (int l = 54; l <= 57; ++l) EXPECT_TRUE(p.TextoEm(l, 23).startsWith("NOTA FISCAL Nro. 50")) << l;
    EXPECT_EQ(p.Texto(58).trimmed(), "");
}

TEST_F(Marvesk, ACancelledDialogPrintsAndStoresNothing) {
    Retorno();
    ItensDeDez(7001, 1);
    dialogs.CancelPrint();
    // The base class's Imprime is used because no job is expected.
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarvesk, {7001});
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    // Neither a status nor a number was written: Estado shows a dash for each.
    EXPECT_EQ(Estado(7001), "-/-");
}

TEST_F(Marvesk, ReturnsOfPrintedOrCancelledIncomingNotesWriteNothing) {
    // A new id in each pass gives each incoming-note status a return of its own.
    int id = 7001;
    for (const char* s : {"I", "C"}) {
        SCOPED_TRACE(s);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        // The third argument is the incoming note's status; the return itself starts with none.
        Devolucao(id, QString(), QLatin1String(s));
        ItensDeDez(id, 1);
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarvesk, {id});
        ASSERT_EQ(trabalhos.size(), 1u);
        // Devolucao stores id + 1000 as the number, so 7001 prints "008001". The page comes out as
        // usual, and only the write-back is left out.
        EXPECT_EQ(Folha(0).TextoEm(4, 144), QStringLiteral("00%1").arg(id + 1000));
        EXPECT_EQ(Estado(id), "-/-");
        ++id;
    }
}

// The Marvesk routine prints the other form itself and then leaves by EAbort, the exception that
// ends an operation without a message. The single dialog call shows that the handover does not ask
// a second time, and the return is still written back as printed.
TEST_F(Marvesk, CompanySixPrintsTheCompanySixFormAndEndsSilently) {
    Retorno();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    // Both updates only reach rows that exist, so they have to follow Produto. The rate 5 and the
    // value 1.5 are what the last two columns of row 20 show.
    Sql("UPDATE VELDA_VEN.PRODUTO SET ALIQUOTA_IPI = 5 WHERE SEQUENCIAL_PRODUTO = 390");
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IPI = 1.5 WHERE SEQUENCIAL_PRODUTO = 390");
    Item(7001, 1, 390, 2, 10, 3.5);
    dialogs.AnswerPrint();
    // Since the routine throws, the fixture's Imprime would never get to its own checks; the job
    // count and the page bounds are checked by hand below.
    EXPECT_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarvesk, {7001}), rtl::EAbort);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 0u);
    ASSERT_EQ(trabalhos.size(), 1u);
    NadaForaDaPagina(trabalhos[0]);
    // Most fields sit a column or more away from their place on the Marvesk form. The weight is
    // not printed, yet the value is still 3.5 x 10 = 35,00.
    Confere(Folha(0), {{4, 108, "XX"},
                       {4, 123, ""},
                       {4, 144, "000123", 'E'},
                       {9, 5, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTA", '7'},
                       {9, 50, "1202"},
                       {12, 5, "77 - BOA CARNE"},
                       {12, 105, "12.345.678/0001-95"},
                       {14, 5, "RUA DAS FLORES 100"},
                       {16, 5, "CURITIBA"},
                       {16, 96, "PR"},
                       // No weight column; the rates "#0" and the IPI value after the ICMS rate.
                       {20, 10, "123"},
                       {20, 22, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {20, 62, ""},
                       {20, 67, "000"},
                       {20, 75, "KG"},
                       {20, 86, "002"},
                       {20, 102, "10,00"},
                       {20, 117, "35,00"},
                       {20, 135, "12"},
                       {20, 142, "5"},
                       {20, 150, "1,50"},
                       {44, 4, "TRANSPORTES RAPIDO SUL"},
                       {44, 100, "1"},
                       {44, 104, "AAA1234", '2'},
                       {46, 84, "LONDRINA"},
                       {46, 122, "PR"},
                       {48, 21, "CAIXA"},
                       {48, 52, "MARVESK"},
                       {48, 96, ""},
                       {62, 142, "000123", 'E'}});
    EXPECT_EQ(Estado(7001), "I/123");
}

TEST_F(Marvesk, CompanySixContinuedSheet) {
    Retorno();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6");
    ItensDeDez(7001, 15);
    dialogs.AnswerPrint();
    EXPECT_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarvesk, {7001}), rtl::EAbort);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // The authorisation text is one row lower than on the Marvesk form, on row 37, while the carry
    // line stays on row 34.
    Confere(Folha(0), {{34, 28, "A TRANSPORTAR....    140,00"},
                       {37, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                       {44, 4, "****************"},
                       {44, 100, "**"},
                       {48, 22, "*****"},
                       {48, 118, "*******"},
                       {48, 144, "*******"},
                       {56, 3, "Folha 01 / 02 - Continua..."}});
    // The brought-forward line takes row 20, one row higher than on the Marvesk form, so the
    // fifteenth product lands on row 21.
    Confere(Folha(1), {{20, 10, "DE TRANSPORTE .....  140,00"}, {21, 22, "PRODUTO 415"}, {56, 3, "Folha 02 / 02"}});
}

TEST_F(Marvesk, ACustomerAbroadPrintsTheSeparatorsOnly) {
    struct Caso {
        const char* tipo;
        const char* documento;
    };
    // The expected text is the document's mask without digits: 12.345.678/0001-95 leaves "../-"
    // for type 'J', and the shorter mask of type 'F' leaves "..-".
    for (const Caso& c : {Caso{"J", "../-"}, Caso{"F", "..-"}}) {
        SCOPED_TRACE(c.tipo);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE");
        Sql("DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.ITEM_ENTRADA");
        Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
        // The state is set to 'EX' for the customer here and for the entity in the next statement.
        // The postcode, state and state registration cells must then be blank.
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET UF = 'EX', TIPO_PESSOA = '%1'").arg(QLatin1String(c.tipo)));
        Sql("UPDATE VELDA_VEN.ENTIDADE SET UF = 'EX'");
        Retorno();
        const textprint::Pagina& p = Imprime(ImprimeNotaDevolucaoMarvesk).paginas.at(0);
        Confere(p, {{12, 104, QLatin1String(c.documento)}, {14, 124, ""}, {16, 95, ""}, {16, 106, ""}});
    }
}

TEST_F(Marvesk, TwoReturnsEachOnItsOwnCleanSheets) {
    Retorno();
    ItensDeDez(7001, 14);
    // Created after Retorno, whose update would otherwise give this return the number 123 too.
    Devolucao(7002);
    // Product 401 already exists from the first return's items, so only the item is added.
    Item(7002, 7002001, 401, 1, 7);
    dialogs.AnswerPrint();
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarvesk, {7001, 7002});
    ASSERT_EQ(trabalhos.size(), 1u);
    // Fourteen rows take two sheets, the second with only the foot, and the other return adds one.
    ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
    // The second return: its own number, its first row on row 20, no sheet mark, nothing carried.
    Confere(Folha(2), {{4, 144, "008002", 'E'}, {20, 12, "PRODUTO 401"}, {20, 126, "7,00"}, {21, 10, ""},
                       {56, 2, ""}});
    EXPECT_EQ(Estado(7001), "I/123");
    EXPECT_EQ(Estado(7002), "I/8002");
}

class MarveskCP : public Marvesk {
  protected:
    // Places the given numbers as series-6 notes of company 1, one among the incoming and one
    // among the outgoing notes; zero leaves that note out. The two notes added in any case carry
    // higher numbers, 900 and 800, so a search that ignored series or company would give 901 or
    // 801.
    void Serie6(int entrada, int saida) {
        if (entrada)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                               "NOTA_ENTRADA, SERIE, ESPECIE, CODIGO_CLIENTE) VALUES (9001, 1, %1, '6', 'NF', 1001)")
                    .arg(entrada));
        if (saida)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "SERIE, ESPECIE, CODIGO_CLIENTE) VALUES (9002, 1, %1, '6', 'NF', 1001)")
                    .arg(saida));
        // Another series and another company do not count.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
            "CODIGO_CLIENTE) VALUES (9003, 1, 900, '1', 'NF', 1001)");
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
            "CODIGO_CLIENTE) VALUES (9004, 2, 800, '6', 'NF', 1001)");
    }
};

TEST_F(MarveskCP, TheNextSeriesSixNumberUnderOneTransactionHoldingTheLock) {
    Retorno();
    ItensDeDez(7001, 1);
    // The higher of the two numbers counts, whichever table holds it: 77 + 1 = 78.
    Serie6(77, 60);
    // What the session prepared and when its transaction ended, in order, from the lock on.
    QStringList eventos;
    const auto anota = [&eventos](const QString& e) {
        // Nothing is recorded before the first "lock", and an event equal to the last one is
        // dropped, so several similar statements in a row appear once.
        if ((!eventos.isEmpty() || e == "lock") && (eventos.isEmpty() || eventos.last() != e)) eventos << e;
    };
    const int sql = conexao->addStatementListener([&anota](const QString& s) {
        if (s.contains("lock table velda_mat.nota_saida_sequencia in exclusive mode"))
            anota("lock");
        else if (s.contains("numero_nota"))
            anota("serie6");
        else if (s.contains("SET SITUACAO = 'I'"))
            anota("bloco");
    });
    // Transaction ends go into the same list as the statements, which is what makes their order
    // comparable.
    const int fim = conexao->addTransactionListener([&anota](bool commit) { anota(commit ? "commit" : "rollback"); });
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarveskCP);
    // Both listeners refer to local variables of this test, so they come off as soon as the print
    // is done.
    conexao->removeStatementListener(sql);
    conexao->removeTransactionListener(fim);
    // The only transaction end comes after the block. A commit or rollback between reading the
    // number and writing it would release the lock early and show up as an extra word here.
    EXPECT_EQ(eventos.join(' '), "lock serie6 bloco commit");
    EXPECT_EQ(t.formato.colunas, 166);
    Confere(t.paginas.at(0), {{4, 144, "000078", 'E'}, {63, 144, "000078", 'E'}, {8, 102, "XX"}});
    EXPECT_EQ(Estado(7001), "I/78");
    // The series-6 number 78 leaves this sequence where it was.
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(MarveskCP, NoSeriesSixNoteStartsAtOneAndTheSwitchKeepsTheStoredNumber) {
    struct Caso {
        // With 0 the form numbers the note itself, and with 1 it keeps the number stored on the
        // incoming note.
        int controla;
        const char* numero;
        const char* estado;
    };
    int id = 7001;
    // No series-6 note exists, so the first case begins at 1. The second prints return 7002, whose
    // stored number is 7002 + 1000 = 8002.
    for (const Caso& c : {Caso{0, "000001", "I/1"}, Caso{1, "008002", "I/8002"}}) {
        SCOPED_TRACE(c.controla);
        trabalhos.clear();
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id);
        ItensDeDez(id, 1);
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoMarveskCP, {id});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(4, 144), QLatin1String(c.numero));
        EXPECT_EQ(Estado(id), QLatin1String(c.estado));
        ++id;
    }
}

TEST_F(MarveskCP, AReprintKeepsItsNumberAndTakesNoLock) {
    // The return starts out as already printed, which makes this print a repeat.
    Devolucao(7001, "I");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 55");
    ItensDeDez(7001, 1);
    // With this note present a freshly drawn number would be 78, so "000055" proves that the
    // stored one was kept.
    Serie6(77, 0);
    QStringList travas;
    const int sql = conexao->addStatementListener([&travas](const QString& s) {
        if (s.contains("lock table")) travas << s;
    });
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarveskCP);
    conexao->removeStatementListener(sql);
    EXPECT_TRUE(travas.isEmpty());
    EXPECT_EQ(t.paginas.at(0).TextoEm(4, 144), "000055");
}

TEST_F(MarveskCP, FourteenRowsThirteenOnTheFirstSheetAboveTheAuthorisationText) {
    Retorno();
    // The switch keeps the stored 123, so the number cells do not depend on series 6.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    ItensDeDez(7001, 14);
    const textprint::Trabalho& t = Imprime(ImprimeNotaDevolucaoMarveskCP);
    ASSERT_EQ(t.paginas.size(), 2u);
    // Thirteen products fill rows 25 to 37 and the carry line follows on row 38 with 13 x 10 =
    // 130,00. The authorisation text comes directly below it on row 39, and the blank cell there
    // makes sure the carry line did not slip down onto that row.
    Confere(t.paginas[0], {{14, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTAB", '7'},
                           {17, 2, "77 - BOA CARNE"},
                           {19, 79, "CENTRO"},
                           {25, 12, "PRODUTO 401"},
                           {25, 150, "10,00"},
                           {25, 156, "12,0"},
                           {37, 12, "PRODUTO 413"},
                           {38, 28, "A TRANSPORTAR....    130,00"},
                           {39, 12, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
                           {39, 28, ""},
                           {42, 12, "******"},
                           {47, 2, "****************"},
                           {51, 142, "*******"},
                           {52, 2, "Folha 01 / 02 - Continua..."},
                           {63, 144, "000123", 'E'}});
    // The second sheet starts higher than the first: the brought-forward line is on row 22 and the
    // fourteenth product on row 23, against row 25 for the first product.
    Confere(t.paginas[1], {{22, 10, "DE TRANSPORTE .....  130,00"},
                           {23, 12, "PRODUTO 414"},
                           {42, 12, "210,00"},
                           {47, 2, "TRANSPORTES RAPIDO SUL"},
                           {51, 50, "MARVESK"},
                           {51, 96, ""},
                           {52, 2, "Folha 02 / 02"},
                           {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
                           {63, 144, "000123", 'E'}});
}

}  // namespace
