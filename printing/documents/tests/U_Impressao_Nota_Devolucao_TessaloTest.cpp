// Tessalo's and Pelvor's return notes: one sheet per return with the stored number, the discount lines of
// the returned notes, the observation after a blank row (also without items), the referenced outgoing
// notes, twenty lines at most and the write-back after the page.

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Tessalo.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

using Rotina = std::function<void(ui::Component*, textprint::TRDprint*)>;

// Seeds an outgoing note with a known number and date, then lets a test hang discounts, further
// referenced notes and an observation on a return made by the base fixture. A test builds the
// return, prints it through a form's routine and checks the captured job, the dialogs and the
// state stored for the return. Tests that loop over Formas() run the same data through both
// routines, so a difference between the forms is one of positions and not of data.
class Tessalo : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // There is no WHERE, so each outgoing note present at this point gets number 5012 and the
        // date 1 March 2024. The expected row "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024" rests
        // on it, and MaisNotas() counts on from the same number.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01'");
        conexao->commit();
    }
    // The discount hangs on outgoing note 500 and not on a return, so it shows up on any return
    // that references that note until it is deleted. Qt writes the two doubles with a decimal
    // point whatever the locale, so 2.5 stays a valid SQL number.
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
    // Adds `quantas` outgoing notes and links each to return `id`. For id 7001 and i = 1 the key
    // is 700101, the number 5013 and the date 2 March 2024. As i + 1 is the day in March,
    // `quantas` may be 30 at most; the factor 100 keeps the keys of different returns apart.
    void MaisNotas(int id, int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            // The day is padded to two digits, so i = 1 gives '2024-03-02' and i = 12 gives
            // '2024-03-13'.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, DATA_EMISSAO) VALUES "
                               "(%1, 1, %2, 1001, 1, 'I', DATE '2024-03-%3')")
                    .arg(id * 100 + i)
                    .arg(5012 + i)
                    .arg(i + 1, 2, 10, QLatin1Char('0')));
            // One arg() call fills both places marked %1, so the link row's own key equals the key
            // of the note it points to.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                               "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2, %1)")
                    .arg(id * 100 + i)
                    .arg(id));
        }
    }
    // The incoming note of a return has the return's id plus 100 as its key: return 7001 has note
    // 7101.
    void Observacao(int id, const QString& texto) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET OBSERVACOES = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(texto)
                .arg(id + 100));
    }
};

// What one form is expected to print for the shared data. Keeping the positions here lets a test
// body serve both forms without a branch.
struct Forma {
    const char* nome;
    Rotina rotina;
    // The return's number must stay the first cell, because the page test checks the style at
    // celulas[0].
    std::vector<Celula> celulas;
    int primeiraLinha;  // the first item row
    int colunaDesconto;
    // Row of the heading over the referenced notes and the last row that can hold a note. The
    // notes start right below the heading: 73 to 78 is six rows for Tessalo, 75 to 85 is eleven
    // for Pelvor.
    int notas, ultimaNota;
};

// Cells of the one return of the page test, each form at its positions.
const std::vector<Forma>& Formas() {
    // Each cell is row, column and text, with columns counted from 1. The item's 3,500 times 10,00
    // gives its 35,00, while the totals 210,00 + 5,00 = 215,00 and the tax of 12% (25,20) are
    // figures of the note and not sums of the printed items. The empty cell between the discount
    // and the observation pins the blank row, and the nature's description is cut at 40
    // characters.
    static const std::vector<Forma> formas = {
        {"tessalo",
         ImprimeNotaDevolucaoTessalo,
         {{6, 113, "000123"},
          {14, 12, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
          {14, 56, "1202"},
          {18, 12, "77 - BOA CARNE"},
          {18, 101, "12.345.678/0001-95"},
          {18, 140, "02/03/2026"},
          {20, 12, "RUA DAS FLORES 100"},
          {20, 83, "CENTRO"},
          {20, 112, "80010000"},
          {20, 140, "03/03/2026"},
          {23, 12, "CURITIBA"},
          {23, 65, "41 3333-4444"},
          {23, 91, "PR"},
          {23, 98, "9012345678"},
          {29, 16, "123"},
          {29, 22, "COSTELA BOVINA CONGELADA EM CAIXA"},
          {29, 77, "002"},
          {29, 85, "000"},
          {29, 91, "KG"},
          {29, 98, "3,500"},
          {29, 114, "10,00"},
          {29, 138, "35,00"},
          {29, 147, "12,0"},
          {30, 22, "DESCONTO CONCEDIDO.......:  2.50%"},
          {31, 22, ""},
          {32, 22, "DEVOLUCAO POR AVARIA"},
          {57, 23, "210,00"},
          {57, 52, "25,20"},
          {57, 83, "0,00"},
          {57, 111, "0,00"},
          {57, 141, "210,00"},
          {59, 23, "5,00"},
          {59, 52, "0,00"},
          {59, 83, "0,00"},
          {59, 111, "0,00"},
          {59, 141, "215,00"},
          {63, 12, "TRANSPORTES RAPIDO SUL"},
          {63, 93, "1"},
          {63, 100, "AAA1234"},
          {63, 126, "99888777000166"},
          {65, 12, "AV. BRASIL 2000"},
          {65, 85, "LONDRINA"},
          {65, 118, "PR"},
          {65, 124, "1122334455"},
          {68, 15, "2"},
          {68, 38, "CAIXA"},
          {68, 120, "1.234,500"},
          {68, 141, "1.200,000"},
          {72, 12, "ENTRADA DEVOLUCAO REFERENTE A:"},
          {73, 12, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"}},
         29,
         22,
         72,
         78},
        {"pelvor",
         ImprimeNotaDevolucaoPelvor,
         {{1, 127, "000123"},
          {11, 12, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
          {11, 59, "1202"},
          {15, 12, "77 - BOA CARNE"},
          {15, 114, "12.345.678/0001-95"},
          {15, 149, "02/03/2026"},
          {17, 12, "RUA DAS FLORES 100"},
          {17, 89, "CENTRO"},
          {17, 121, "80010000"},
          {17, 149, "03/03/2026"},
          {20, 12, "CURITIBA"},
          {20, 66, "41 3333-4444"},
          {20, 98, "PR"},
          {20, 106, "9012345678"},
          {26, 15, "123"},
          {26, 21, "COSTELA BOVINA CONGELADA EM CAIXA"},
          {26, 83, "002"},
          {26, 91, "000"},
          {26, 99, "KG"},
          {26, 111, "3,500"},
          {26, 129, "10,00"},
          {26, 150, "35,00"},
          {26, 157, "12,0"},
          {27, 20, "DESCONTO CONCEDIDO.......:  2.50%"},
          {28, 22, ""},
          {29, 22, "DEVOLUCAO POR AVARIA"},
          {58, 23, "210,00"},
          {58, 52, "25,20"},
          {58, 83, "0,00"},
          {58, 111, "0,00"},
          {58, 141, "210,00"},
          {61, 23, "5,00"},
          {61, 52, "0,00"},
          {61, 83, "0,00"},
          {61, 111, "0,00"},
          {61, 141, "215,00"},
          {65, 12, "TRANSPORTES RAPIDO SUL"},
          {65, 102, "1"},
          {65, 107, "AAA1234"},
          {65, 133, "99888777000166"},
          {67, 12, "AV. BRASIL 2000"},
          {67, 87, "LONDRINA"},
          {67, 128, "PR"},
          {67, 133, "1122334455"},
          {70, 15, "2"},
          {70, 28, "CAIXA"},
          {70, 120, "1.234,500"},
          {70, 141, "1.200,000"},
          {74, 12, "ENTRADA DEVOLUCAO REFERENTE A:"},
          {75, 12, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"}},
         26,
         20,
         74,
         85},
    };
    return formas;
}

TEST_F(Tessalo, ThePageOfEachForm) {
    Devolucao(7001);
    // The stored number 123 has to come out as "000123" on paper but as plain 123 in the
    // write-back.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123, OBSERVACOES = 'DEVOLUCAO POR AVARIA'");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    Item(7001, 1, 390, 2, 10, 3.5);
    Desconto(1, "CO", 2.5, 40);
    Desconto(2, "ES", 3, 9);  // never printed
    for (const Forma& f : Formas()) {
        SCOPED_TRACE(f.nome);
        trabalhos.clear();
        setups = 0;
        // The first form's run marks the return as printed and stores its number. Without this
        // reset "I/123" would still be there from that run, and the check at the end of the second
        // round would prove nothing.
        Sql("UPDATE VELDA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = NULL, NUMERO_NOTA_ENTRADA = NULL");
        Imprime(f.rotina, {7001});
        EXPECT_EQ(setups, 1);
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Trabalho& t = trabalhos[0];
        EXPECT_EQ(t.formato.linhas, 86);
        EXPECT_EQ(t.formato.colunas, 160);
        EXPECT_EQ(t.formato.lpp, textprint::Oito);
        EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
        ASSERT_EQ(t.paginas.size(), 1u);
        NadaForaDaPagina(t);
        const textprint::Pagina& p = Folha(0);
        ConfereCelulas(p, f.celulas);
        // mid() counts from 0, so this reads columns 133 to 142: the discount's value,
        // right-aligned to end in column 142 on the row below the item.
        EXPECT_EQ(p.Texto(f.primeiraLinha + 1).mid(132, 10), "     40,00");
        // The cell's column counts from 1 and mid() from 0, hence the minus one. The style is
        // checked at the first digit of the number.
        EXPECT_EQ(p.Estilos(f.celulas[0].linha).mid(f.celulas[0].coluna - 1, 1), "E");
        EXPECT_EQ(Estado(7001), "I/123");
    }
}

// With no items the blank row takes the first item row and the observation follows at once: rows
// 29, 30 and 31 in Tessalo's form, 26, 27 and 28 in Pelvor's. The second form prints the same
// return again without a reset, which works because a return already printed can still be printed.
TEST_F(Tessalo, AnEmptyItemListStillPrintsABlankRowAndTheObservationInPiecesOf133) {
    Devolucao(7001);
    // 136 characters split into 133 and 3, so a piece one character longer or shorter would move
    // part of "FIM" or of the A's to the other row.
    Observacao(7001, QString(133, QLatin1Char('A')) + "FIM");
    for (const Forma& f : Formas()) {
        SCOPED_TRACE(f.nome);
        trabalhos.clear();
        Imprime(f.rotina, {7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(p.Texto(f.primeiraLinha).trimmed(), "");
        EXPECT_EQ(p.TextoEm(f.primeiraLinha + 1, 22), QString(133, QLatin1Char('A')));
        EXPECT_EQ(p.TextoEm(f.primeiraLinha + 2, 22), "FIM");
        NadaForaDaPagina(trabalhos[0]);
    }
}

TEST_F(Tessalo, TheReferencedNotesBlockHoldsSixAndElevenNotes) {
    Devolucao(7001);
    ItensDeDez(7001, 1);
    MaisNotas(7001, 12);  // thirteen notes
    for (const Forma& f : Formas()) {
        SCOPED_TRACE(f.nome);
        trabalhos.clear();
        Imprime(f.rotina, {7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(p.TextoEm(f.notas, 12), "ENTRADA DEVOLUCAO REFERENTE A:");
        // Only the start of each row is compared, because the numbers 5012 to 5024 share the
        // digits 50. The test therefore fixes how many notes are shown and not their order.
        for (int l = f.notas + 1; l <= f.ultimaNota; ++l)
            EXPECT_TRUE(p.TextoEm(l, 12).startsWith("NOTA FISCAL Nro. 50")) << l;
        // Of thirteen notes seven are left over in Tessalo's form and two in Pelvor's; they must
        // not run into the row below the block.
        EXPECT_EQ(p.Texto(f.ultimaNota + 1).trimmed(), "");
    }
    // No referenced note: no heading.
    Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA");
    trabalhos.clear();
    Imprime(ImprimeNotaDevolucaoTessalo, {7001});
    // Row 72, column 12 is where Tessalo's heading stood in the loop above.
    EXPECT_EQ(Folha(0).TextoEm(72, 12), "");
}

TEST_F(Tessalo, TwentyLinesPrintAndTwentyOneStopTheRun) {
    // Each of the four cases gets a return of its own, 7001 to 7004, so a status written by one
    // case cannot help the next. The stored number is the id plus 1000, hence "I/8001" for the
    // first.
    int id = 7001;
    for (const Forma& f : Formas()) {
        for (const bool cabe : {true, false}) {
            SCOPED_TRACE(std::string(f.nome) + (cabe ? " 20" : " 21"));
            trabalhos.clear();
            dialogs.ClearCalls();
            Sql("DELETE FROM VELDA.CLAUSULA_IN");
            Devolucao(id);
            ItensDeDez(id, 18);
            Desconto(id, "PR", 5, 1);  // a discount row is a line
            // 18 items, 1 discount and 1 observation piece of 133 characters make 20 lines. One
            // more character opens a second piece and makes 21. The blank row before the
            // observation is not part of this count.
            Observacao(id, cabe ? QString(133, QLatin1Char('A')) : QString(134, QLatin1Char('A')));
            if (cabe) {
                Imprime(f.rotina, {id});
                EXPECT_TRUE(dialogs.Texts().isEmpty());
                ASSERT_EQ(trabalhos.size(), 1u);
                EXPECT_EQ(Estado(id), QStringLiteral("I/%1").arg(id + 1000));
                NadaForaDaPagina(trabalhos[0]);
            } else {
                // The refusal shows its message and then raises EAbort, which ends the run before
                // a job exists. The checks below also require the printer object closed and the
                // return without status or number, so the user can correct the return and print it
                // again.
                EXPECT_THROW(Imprime(f.rotina, {id}), rtl::EAbort);
                ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
                EXPECT_EQ(dialogs.LastMessage()->text, "A nota possui mais itens que o permitido!");
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
                EXPECT_TRUE(trabalhos.empty());
                EXPECT_FALSE(rd.Aberto());
                EXPECT_EQ(Estado(id), "-/-");
            }
            // The discount belongs to note 500, which the next return references too. Left in
            // place it would add a line there, and the case meant to fit would count 18 + 2 + 1 =
            // 21.
            Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = %1").arg(id));
            conexao->commit();
            ++id;
        }
    }
}

TEST_F(Tessalo, ReturnsPrintedOrCancelledWriteNothingBack) {
    int id = 7001;
    for (const char* s : {"I", "C"}) {
        SCOPED_TRACE(s);
        trabalhos.clear();
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id, QLatin1String(s));
        ItensDeDez(id, 1);
        Imprime(ImprimeNotaDevolucaoPelvor, {id});
        ASSERT_EQ(trabalhos.size(), 1u);
        // The stored number of four digits is filled to six: return 7001 prints "008001".
        EXPECT_EQ(Folha(0).TextoEm(1, 127), QStringLiteral("00%1").arg(id + 1000));
        // The status is the one the return started with, and the dash shows that no number was
        // stored, although one was printed.
        EXPECT_EQ(Estado(id), QStringLiteral("%1/-").arg(QLatin1String(s)));
        EXPECT_EQ(Sequencia(), 1233);
        ++id;
    }
}

}  // namespace
