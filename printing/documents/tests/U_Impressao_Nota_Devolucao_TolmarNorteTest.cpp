// TolmarNorte's return notes: the calling screen's print dialog first, the number drawn only while the
// system controls the forms (the lock held until the write-back), one sheet of up to fourteen items with
// the observation in two pieces and the ICMS breakdown, the page grown to hold a long observation or
// breakdown whole.

#include <gtest/gtest.h>

#include <QSet>

#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_TolmarNorte.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

// Fixes the routine under test, so that the tests name just the returns to print. The routine asks
// for a printer before it does anything else, so each test queues the dialog's answer first and
// then calls Imprime(). What follows is read from the captured job, the state of the return, the
// number sequence and the transaction.
class TolmarNorte : public DevolucaoTeste {
  protected:
    // This declaration hides the base version with two parameters, which is why the call below
    // names the base class.
    void Imprime(std::initializer_list<int> devolucoes) {
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoTolmarNorte, devolucoes);
    }
};

// A cancelled dialog is a normal return and not an exception. The sequence still at 1233 shows
// that no number was drawn before the user confirmed.
TEST_F(TolmarNorte, ACancelledPrintDialogOpensNoJobAndWritesNothing) {
    Devolucao(7001);
    ItensDeDez(7001, 1);
    dialogs.CancelPrint();
    Imprime({7001});
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(TolmarNorte, ThePageOfAConfirmedPrint) {
    // The letter changes exactly where the text is split: 150 characters go to row 36 and the
    // other 50 to row 37.
    const QString obs = QString(150, QLatin1Char('A')) + QString(50, QLatin1Char('B'));
    Devolucao(7001, "", "G", obs);
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    // Adds a second item below the first. Its code 401 appears in row 23, as the items from this
    // helper have codes counted from 401.
    ItensDeDez(7001, 1);
    // A second tax line for the incoming note 7101, that is return 7001 plus 100. It prints in row
    // 54 with 7% of 1.500,00 = 105,00, below the fixture's own line with 12% of 210,00 = 25,20.
    Sql("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, OBSERVACOES) VALUES (9001, 7101, 1, 1500, 7, 105, '2202', 3, "
        "'INTERESTADUAL')");
    dialogs.AnswerPrint();
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 166);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    // Unlike the Tessalo and Pelvor routines, which count one setup, this one goes through the
    // print dialog and leaves the counter at zero.
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(t.paginas.size(), 1u);
    NadaForaDaPagina(t);
    const textprint::Pagina& p = Folha(0);
    // Drawn while the forms are controlled, without the six-zero rule.
    ConfereCelulas(p, {{2, 101, "XX"},
                       {2, 145, "1234"},
                       {7, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {7, 51, "1202"},
                       {10, 2, "77 - BOA CARNE"},
                       {10, 110, "12.345.678/0001-95"},
                       {10, 145, "02/03/2026"},
                       {12, 2, "RUA DAS FLORES 100"},
                       {12, 90, "CENTRO"},
                       {12, 123, "80010000"},
                       {12, 145, "03/03/2026"},
                       {14, 2, "CURITIBA"},
                       {14, 64, "41 3333-4444"},
                       {14, 94, "PR"},
                       {14, 110, "9012345678"},
                       {22, 6, "123"},
                       {22, 11, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {22, 86, "000"},
                       {22, 91, "KG"},
                       {22, 101, "002"},
                       {22, 112, "3,500"},
                       {22, 122, "10,00"},
                       {22, 143, "35,00"},
                       {22, 157, "12,0"},
                       {23, 6, "401"},
                       {23, 101, "001"},
                       {36, 11, QString(150, QLatin1Char('A'))},
                       {37, 11, QString(50, QLatin1Char('B'))},
                       {40, 12, "210,00"},
                       {40, 44, "25,20"},
                       {40, 138, "210,00"},
                       {42, 12, "5,00"},
                       {42, 138, "215,00"},
                       {45, 4, "TRANSPORTES RAPIDO SUL"},
                       {45, 103, "AAA1234"},
                       {47, 128, "1122334455"},
                       {49, 15, "0"},
                       {49, 116, "1234,500"},
                       {52, 4, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
                       {53, 7, "1202"},
                       {53, 19, "210,00"},
                       {53, 26, "ICMS PROPRIO DA DEVO"},
                       {53, 58, "25,20"},
                       {53, 68, "12,00"},
                       {54, 7, "2202"},
                       {54, 17, "1.500,00"},
                       {54, 26, "INTERESTADUAL"},
                       {54, 57, "105,00"},
                       {54, 68, "7,00"},
                       {61, 142, "1234"}});
    // Offset 144 is column 145, the first digit of the number at the head of the page.
    EXPECT_EQ(p.Estilos(2).mid(144, 1), "E");
    // The sequence stood at 1233, so the number drawn is 1234. The same number must be on the
    // page, in the return and in the sequence.
    EXPECT_EQ(Estado(7001), "I/1234");
    EXPECT_EQ(Sequencia(), 1234);
    // Drawing the number holds a lock until the write-back. A transaction still open here would
    // keep that lock after the print.
    EXPECT_FALSE(Data_Base().InTransaction());
}

// The observation's second piece (characters 151-450) from column 11 and the tax breakdown from row 53
// lie whole on the sheet: the page widens at its pitch to column 310 and lengthens to the breakdown's
// last row.
TEST_F(TolmarNorte, ALongObservationAndTaxBreakdownLieWholeOnTheSheet) {
    struct Caso {
        int tamanho;      // of the observation
        int impostos;     // breakdown lines (the fixture's one and more)
        // Expected size of the sheet, which grows to fit the text but does not go below 166
        // columns and 66 rows.
        int colunas, linhas;
    };
    int id = 7001;
    // The second piece starts in column 11, so it ends in column 10 + (length - 150): 306
    // characters end in 166 and still fit, 307 need 167, and 460 are capped at 300 characters and
    // need 310. The breakdown ends in row 52 + lines: 14 lines end in 66, 15 in 67 and 20 in 72.
    // The first case stays far below both limits and keeps the basic size.
    for (const Caso& c : {Caso{200, 1, 166, 66}, Caso{306, 14, 166, 66}, Caso{307, 15, 167, 67}, Caso{460, 20, 310, 72}}) {
        SCOPED_TRACE(std::to_string(c.tamanho) + "/" + std::to_string(c.impostos));
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        QString obs;
        // The cycling letters make a lost or shifted character visible. As 150 is no multiple of
        // 26, the second piece starts with U and cannot pass for the first.
        for (int i = 0; i < c.tamanho; ++i) obs += QChar(u'A' + i % 26);
        Devolucao(id, "", "G", obs);
        ItensDeDez(id, 1);
        // Further ICMS lines of the incoming note, each its own nature: 5101, 5102, ...
        QSet<QString> naturezas{QStringLiteral("1202")};
        // The loop starts at 1 because the fixture already supplies one line, the one with nature
        // 1202. For 20 lines it adds 5101 to 5119.
        for (int k = 1; k < c.impostos; ++k) {
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
                               "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, OBSERVACOES) "
                               "VALUES (%1, %2, 1, 100, 12, 12, '%3', 3, 'LINHA')")
                    .arg(id * 100 + k)
                    .arg(id + 100)
                    .arg(5100 + k));
            naturezas << QString::number(5100 + k);
        }
        dialogs.AnswerPrint();
        Imprime({id});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Trabalho& t = trabalhos[0];
        NadaForaDaPagina(t);
        EXPECT_EQ(t.formato.colunas, c.colunas);
        EXPECT_EQ(t.formato.linhas, c.linhas);
        const textprint::Pagina& p = t.paginas.at(0);
        EXPECT_EQ(p.TextoEm(36, 11), obs.left(150));
        // The second piece holds 300 characters at most, so of 460 characters the last ten are not
        // printed.
        EXPECT_EQ(p.TextoEm(37, 11), obs.mid(150, 300));
        // One breakdown line a row from 53, the nature right-aligned in 7 from column 4.
        QSet<QString> impressas;
        for (int linha = 53; linha < 53 + c.impostos; ++linha) impressas << p.TextoEm(linha, 7);
        // Comparing sets leaves the order of the lines open, yet a missing or repeated nature
        // still fails, because each line has its own.
        EXPECT_EQ(impressas, naturezas);
        EXPECT_TRUE(p.TextoEm(53 + c.impostos, 7).isEmpty());
        // The foot number stays where the form has it: the sequence's next number for each return.
        EXPECT_EQ(p.TextoEm(61, 142), QString::number(1234 + id - 7001));
        ++id;
    }
}

// Checks which number is printed and what is written back, depending on the forms switch and the
// status of the incoming note. The printed number must appear both at the head and at the foot of
// the page.
TEST_F(TolmarNorte, TheNumberByTheSwitchAndTheIncomingNote) {
    struct Caso {
        // Put into the SQL as it stands, without quotes, so that the text NULL sets a real null.
        const char* controla;
        const char* situacaoNota;
        int sequenciaAntes;
        QString impresso;
        QString estado;
        int sequenciaDepois;
    };
    int id = 7001;
    for (const Caso& c :
         {Caso{"0", "G", 999999, "1000000", "I/1000000", 1000000},  // no six-zero rule
          Caso{"1", "G", 1233, "8002", "I/8002", 8002},             // stored number, still written back
          Caso{"1", "G", 9000, "8003", "I/8003", 9000},             // and never lowers the sequence
          Caso{"NULL", "G", 1233, "8004", "I/8004", 8004}, Caso{"0", "I", 1233, "8005", "-/-", 1233},
          Caso{"0", "C", 1233, "8006", "-/-", 1233}}) {
        SCOPED_TRACE(id);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1")
                .arg(QLatin1String(c.controla)));
        // Set anew in each round, because the case before may have raised the sequence.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1")
                .arg(c.sequenciaAntes));
        trabalhos.clear();
        Devolucao(id, "", c.situacaoNota);
        ItensDeDez(id, 1);
        dialogs.AnswerPrint();
        Imprime({id});
        ASSERT_EQ(trabalhos.size(), 1u);
        ConfereCelulas(Folha(0), {{2, 145, c.impresso}, {61, 142, c.impresso}});
        EXPECT_EQ(Estado(id), c.estado);
        EXPECT_EQ(Sequencia(), c.sequenciaDepois);
        // Holds for the cases that draw no number as well: no path may leave a transaction open.
        EXPECT_FALSE(Data_Base().InTransaction());
        ++id;
    }
}

TEST_F(TolmarNorte, TheScreensRuralPropertyAndAScreenWithoutPrintDialog) {
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, BAIRRO, CIDADE, CEP, "
        "UF, INSCRICAO_PRODUTOR) VALUES (21001, 1001, 'ESTRADA DO CAMPO KM 5', 'RURAL', 'PALMEIRA', NULL, 'PR', "
        "'PR-778899')");
    Devolucao(7001);
    ItensDeDez(7001, 1);
    // The routine finds the property through this named value on the calling screen, here a
    // floating-point number as the screen holds it.
    tela.setProperty("ID_PROPRIEDADE_RURAL", 21001.0);
    // Without a print dialog of the screen the routine asks one of its own.
    delete dialogo;
    dialogs.AnswerPrint();
    Imprime({7001});
    // One dialog was shown although the screen's own had been deleted, so the routine supplied it.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Print).size(), 1u);
    ASSERT_EQ(trabalhos.size(), 1u);
    // Address, district, city, state and producer registration come from the rural property and
    // not from the customer. Its null postal code prints as "0".
    ConfereCelulas(Folha(0), {{12, 2, "ESTRADA DO CAMPO KM 5"},
                              {12, 90, "RURAL"},
                              {12, 123, "0"},
                              {14, 2, "PALMEIRA"},
                              {14, 94, "PR"},
                              {14, 110, "PR-778899"},
                              // The customer's own phone.
                              {14, 64, "41 3333-4444"}});
}

TEST_F(TolmarNorte, FifteenItemsAreRefused) {
    Devolucao(7001);
    ItensDeDez(7001, 14);
    // The first return fits with fourteen items and the second does not. The count covers the
    // whole selection before anything is printed, so the refusal of 7002 also keeps 7001 from
    // being printed or numbered.
    Devolucao(7002);
    ItensDeDez(7002, 15);
    dialogs.AnswerPrint();
    EXPECT_THROW(Imprime({7001, 7002}), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
    EXPECT_EQ(Sequencia(), 1233);
    dialogs.ClearCalls();
    // The refused run used up the first answer, so the next one needs its own.
    dialogs.AnswerPrint();
    // The return that fitted prints normally once it is selected alone, so the refused run left
    // nothing behind that blocks it.
    Imprime({7001});
    ASSERT_EQ(trabalhos.size(), 1u);
    // The items start in row 22, so the fourteenth stands in row 22 + 13 = 35, with code 414.
    EXPECT_EQ(Folha(0).TextoEm(35, 6), "414");
}

}  // namespace
