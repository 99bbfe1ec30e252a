// Demanta's return note: the screen's print dialog first, one 72 x 170 sheet in the preview, 13 items at
// most (refused whole past that), the observation on rows 41 and 42 (the page widened to hold a long
// second piece), the substitution amounts, the
// incoming note's ICMS lines, and while the system numbers the forms the sequence's next number, held
// under the lock from the draw until the write-back after the page stores it.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Demanta.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

// Helpers for the Demanta tests. Imprime confirms the print dialog and expects one job, so the
// tests of a refusal and of a cancelled dialog call DevolucaoTeste::Imprime themselves.
class Demanta : public DevolucaoTeste {
  protected:
    // The text is spliced into the SQL literal as it stands: it must hold no apostrophe, and no
    // "%2", which the second arg would replace with the id.
    void Observacao(int id, const QString& texto) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = '%1' WHERE ID_DEVOLUCAO_CLIENTE = %2")
                .arg(texto)
                .arg(id));
    }
    // Returns a reference into trabalhos, which ends with the next clear(). A test that prints
    // twice must clear trabalhos in between, or the count of one job fails.
    const textprint::Trabalho& Imprime(int id) {
        // The answer is queued first because the dialog opens inside the routine.
        dialogs.AnswerPrint();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoDemanta, {id});
        // EXPECT and not ASSERT: ASSERT leaves with a bare return, which does not compile in a
        // function that returns a reference.
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
};

// Besides the cells, this test follows the order of the work: the lock must come before the number
// is read, and the commit after the block that marks the return.
TEST_F(Demanta, TheSheetOfADrawnNumber) {
    Devolucao(7001);
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    // What the session prepared and when its transaction ended, from the lock on.
    QStringList eventos;
    // Recording starts at the first "lock", so earlier commits are ignored, and an event equal to
    // the last one is dropped: several tax queries for the page count as one "pagina". An event
    // that comes back after a different one is recorded again and breaks the expected list.
    const auto anota = [&eventos](const QString& e) {
        if ((!eventos.isEmpty() || e == "lock") && (eventos.isEmpty() || eventos.last() != e)) eventos << e;
    };
    // Statements are recognised by case-sensitive fragments of their SQL, so rewording one in the
    // routine changes the event list even when the order stays right.
    const int sql = conexao->addStatementListener([&anota](const QString& s) {
        if (s.contains("lock table velda_mat.nota_saida_sequencia in exclusive mode"))
            anota("lock");
        else if (s.contains("Max(sequencia_nota)"))
            anota("numero");
        else if (s.contains("TRIBUTACAO_ENTRADA"))
            anota("pagina");
        else if (s.contains("SET SITUACAO = 'I'"))
            anota("bloco");
    });
    const int fim = conexao->addTransactionListener([&anota](bool commit) { anota(commit ? "commit" : "rollback"); });
    const textprint::Trabalho& t = Imprime(7001);
    // Both listeners hold references to locals of this test, so they come off the connection
    // before those locals go out of scope.
    conexao->removeStatementListener(sql);
    conexao->removeTransactionListener(fim);
    // One transaction from the draw, over the page, to the block's commit.
    EXPECT_EQ(eventos.join(' '), "lock numero pagina bloco commit");
    EXPECT_TRUE(rd.OpcoesPreview.Preview);
    EXPECT_EQ(setups, 0);
    EXPECT_EQ(t.formato.linhas, 72);
    EXPECT_EQ(t.formato.colunas, 170);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Row, column and text, both counted from 1. The item is sold by the kilogram, so its value is
    // 3.5 x 10 = 35,00 and the quantity 2 just prints as "002". Rows 45 and 47 do not follow the
    // item: they hold the incoming note's amounts, 12% of 210,00 = 25,20 and 210,00 + 5,00 =
    // 215,00.
    ConfereCelulas(p, {{7, 144, "1234"},
                       {8, 119, "XX"},
                       {14, 8, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {14, 52, "1202"},
                       {17, 9, "77 - BOA CARNE"},
                       {17, 115, "12.345.678/0001-95"},
                       {17, 150, "02/03/2026"},
                       {19, 9, "RUA DAS FLORES 100"},
                       {19, 89, "CENTRO"},
                       {19, 128, "80010000"},
                       {19, 150, "03/03/2026"},
                       {21, 9, "CURITIBA"},
                       {21, 70, "41 3333-4444"},
                       {21, 98, "PR"},
                       {21, 120, "9012345678"},
                       // No product code; weight in 12, quantity "00#.###" in 7, values in 10, rate "##0.00".
                       {28, 18, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {28, 77, "3,500"},
                       {28, 91, "000"},
                       {28, 97, "KG"},
                       {28, 104, "002"},
                       {28, 113, "10,00"},
                       {28, 140, "35,00"},
                       {28, 156, "12,00"},
                       {45, 26, "210,00"},
                       {45, 60, "25,20"},
                       {45, 90, "0,00"},
                       {45, 120, "0,00"},
                       {45, 148, "210,00"},
                       {47, 26, "5,00"},
                       {47, 60, "0,00"},
                       {47, 90, "0,00"},
                       {47, 120, "0,00"},
                       {47, 148, "215,00"},
                       {50, 9, "TRANSPORTES RAPIDO SUL"},
                       {50, 92, "1"},
                       {50, 103, "AAA1234"},
                       {50, 138, "99888777000166"},
                       {52, 9, "AV. BRASIL 2000"},
                       {52, 79, "LONDRINA"},
                       {52, 122, "PR"},
                       {52, 138, "1122334455"},
                       {54, 20, "0"},
                       {54, 34, "CAIXA"},
                       {54, 130, "1234,500"},
                       {54, 152, "1200,000"},
                       {57, 10, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
                       {58, 13, "1202"},
                       {58, 25, "210,00"},
                       {58, 32, "ICMS PROPRIO DA DEVO"},
                       {58, 64, "25,20"},
                       {58, 74, "12,00"},
                       {68, 107, "1234"}});
    // mid counts from 0 and the cells from 1: index 143 is column 144, where the number starts.
    EXPECT_EQ(p.Estilos(7).mid(143, 1), "E");
    EXPECT_EQ(p.Estilos(68).mid(106, 1), "E");
    EXPECT_EQ(p.Estilos(50).mid(102, 1), "2");
    // The sequence stood at 1233, so the drawn number is 1234. It must reach both the return and
    // the sequence, or the next draw would give 1234 again.
    EXPECT_EQ(Estado(7001), "I/1234");
    EXPECT_EQ(Sequencia(), 1234);
}

// With the switch at 0 an "I" note prints its stored number and the return stays unmarked, while a
// "C" note draws from the sequence. With the switch at 1 the "G" note keeps its stored number, yet
// the return is marked with it.
TEST_F(Demanta, TheNumberByTheSwitchAndTheIncomingNote) {
    struct Caso {
        int controla;
        const char* nota;
        const char* numero;  // printed
        // Whether the return ends up marked 'I' with the printed number.
        bool grava;
    };
    int id = 7001;
    for (const Caso& c : {Caso{0, "I", "8001", false}, Caso{0, "C", "1234", true}, Caso{1, "G", "8003", true}}) {
        SCOPED_TRACE(std::to_string(c.controla) + c.nota);
        trabalhos.clear();
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        // Put back for each case, so that the second one draws 1233 + 1 = 1234 whatever the first
        // did.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233");
        Devolucao(id, QString(), QLatin1String(c.nota));
        ItensDeDez(id, 1);
        const textprint::Trabalho& t = Imprime(id);
        EXPECT_EQ(t.paginas.at(0).TextoEm(7, 144), QLatin1String(c.numero));
        EXPECT_EQ(Estado(id), c.grava ? QStringLiteral("I/%1").arg(QLatin1String(c.numero)) : QStringLiteral("-/-"));
        // A fresh return per case keeps an earlier mark out of the next check. The stored number
        // follows the id: 7001 has 8001 and 7003 has 8003.
        ++id;
    }
}

// Items take rows 28 to 40, 28 + 13 - 1 = 40. A fourteenth would land on row 41, where the
// observation starts.
TEST_F(Demanta, ThirteenItemsFitFourteenAreRefused) {
    Devolucao(7001);
    ItensDeDez(7001, 13);
    const textprint::Trabalho& t = Imprime(7001);
    EXPECT_EQ(t.paginas.at(0).TextoEm(28, 18), "PRODUTO 401");
    EXPECT_EQ(t.paginas.at(0).TextoEm(40, 18), "PRODUTO 413");

    trabalhos.clear();
    Sql("DELETE FROM VELDA.CLAUSULA_IN");
    Devolucao(7002);
    ItensDeDez(7002, 14);
    dialogs.AnswerPrint();
    // The base routine is called because no job may come out. The message is shown and the
    // exception then leaves the routine.
    EXPECT_THROW(DevolucaoTeste::Imprime(ImprimeNotaDevolucaoDemanta, {7002}), rtl::EAbort);
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
    EXPECT_EQ(dialogs.LastMessage()->text, "A nota possui mais itens que o permitido!");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    // A table lock lasts until its transaction ends, so one left open after the refusal could keep
    // other sessions from numbering.
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_EQ(Estado(7002), "-/-");
    EXPECT_EQ(Sequencia(), 1234);  // only the first return's number
}

// Every character of the observation lies on the sheet: row 42 holds 162 of the form's 170 columns, so
// its 300 characters from column 9 widen the page to column 308, at the same pitch.
TEST_F(Demanta, TheObservationOnRows41And42) {
    struct Caso {
        int tamanho;
        int primeira, segunda;  // characters on rows 41 and 42
        int colunas;            // of the page
    };
    int id = 7001;
    // Row 41 takes 150 characters and row 42 the rest. 312 leaves 162, which end exactly on column
    // 170; 313 leaves 163 and is the first length to widen the page, to 171.
    for (const Caso& c : {Caso{140, 140, 0, 170}, Caso{200, 150, 50, 170}, Caso{120, 120, 0, 170},
                          Caso{312, 150, 162, 170}, Caso{313, 150, 163, 171}, Caso{460, 150, 300, 308}}) {
        SCOPED_TRACE(c.tamanho);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id);
        ItensDeDez(id, 1);
        QString obs;
        // The running alphabet makes a lost or shifted character visible: row 42 has to start with
        // 'U', since 150 % 26 = 20.
        for (int i = 0; i < c.tamanho; ++i) obs += QChar(u'A' + i % 26);
        Observacao(id, obs);
        const textprint::Trabalho& t = Imprime(id);
        const textprint::Pagina& p = t.paginas.at(0);
        EXPECT_EQ(p.TextoEm(41, 9), obs.left(c.primeira));
        // Up to 150 characters mid yields an empty text, so this also checks that row 42 stays
        // blank.
        EXPECT_EQ(p.TextoEm(42, 9), obs.mid(150, c.segunda));
        EXPECT_EQ(t.formato.colunas, c.colunas);
        EXPECT_EQ(p.Colunas(), c.colunas);
        EXPECT_EQ(t.formato.linhas, 72);
        ++id;
    }
}

TEST_F(Demanta, ACancelledDialogOpensNothing) {
    Devolucao(7001);
    ItensDeDez(7001, 1);
    dialogs.CancelPrint();
    DevolucaoTeste::Imprime(ImprimeNotaDevolucaoDemanta, {7001});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(Estado(7001), "-/-");
    // Still the starting value: the dialog comes before the draw, so cancelling uses up no number.
    EXPECT_EQ(Sequencia(), 1233);
}

}  // namespace
