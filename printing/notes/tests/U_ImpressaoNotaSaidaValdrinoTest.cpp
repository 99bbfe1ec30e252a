// The Valdrino form, printed from the invoiced-notes list's "&Nota Fiscal" button through its configured
// name: the page at 12 characters per inch, the state registration in its state's layout, the observations
// wrapped at 61 columns below the items and the refusal of a body past line 37, the species of volumes and
// the write-back, with the screen's component as it was after the run.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaValdrino.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Exports one form and checks it through the list screen, above all where the items and the text
// below them may end. The notes of a run become pages of one job. The form asks through the
// printer dialog, so ImprimeValdrino queues the answer before it prints. Reinicia undoes a run,
// which lets a loop print the same note again after changing its items; it also sets the series to
// U, so that the 1 written back by a successful print can be told from an untouched note.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_valdrino, ImprimeNotaSaidaValdrino)

namespace {

class Valdrino : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_valdrino"));
        // Gives the note a stored kind of volumes, which the last test expects to see replaced by
        // DIVERSOS.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = 'CAIXAS' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        conexao->commit();
    }
    TF_Nota_Faturada& ImprimeValdrino(std::initializer_list<int> notas) {
        dialogs.AnswerPrint();
        return Imprime(notas);
    }
    void Reinicia() {
        // Restores 7001 and 7002 along with the state; a refused note must still show these
        // values.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = 'U', NOTA_SAIDA = 7000 + SEQUENCIAL_NOTA_SAIDA - 100 "
            "WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        dialogs.ClearCalls();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
    }
    // The index counts pages within the first job, one for each note printed.
    const textprint::Pagina& Pagina(size_t k) { return trabalhos.at(0).paginas.at(k); }
};

TEST_F(Valdrino, TheNotePrintsAtTwelveCharactersPerInchAndTheComponentIsPutBack) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SERIE = 'U' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    TF_Nota_Faturada& lista = ImprimeValdrino({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 166);
    EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    // On row 7 the operation's description is cut to 28 characters, columns 2 to 29, to stay clear
    // of the code in column 31.
    ConfereCelulas(Pagina(0), {
                                  {2, 61, "XX"},
                                  {2, 88, "001234"},
                                  {7, 2, "VENDA DE PRODUCAO DO ESTABEL"},
                                  {7, 31, "5101"},
                                  {10, 2, "MERCADO BOM"},
                                  {10, 62, "11.222.333/0001-81"},
                                  {10, 86, "02/03/2026"},
                                  {12, 86, "02/03/2026"},
                                  {14, 57, "MS"},
                                  {14, 62, "28.300.123-4"},
                                  {23, 3, "301"},
                                  {23, 7, "TRASEIRO C/ OSSO"},
                                  {23, 51, "000"},
                                  {23, 55, "KG"},
                                  {23, 61, "001"},
                                  {23, 67, "8,00"},
                                  {23, 75, "10,00"},
                                  {23, 88, "80,00"},
                                  {23, 94, "12"},
                                  {40, 82, "80,00"},
                                  {42, 14, "0,00"},
                                  {42, 82, "80,00"},
                                  {45, 2, "O PROPRIO"},
                                  {49, 20, "CAIXAS"},
                                  {51, 20, "Pedido No. - 202"},
                                  {52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq"},
                                  {53, 2, "Base de Calculo do Frete:"},
                                  {61, 86, "001234"},
                                  {63, 20, "501 - MERCADO BOM"},
                                  {63, 75, "R$ 80,00"},
                              });
    EXPECT_EQ(Estado(102), "I/1234/1/NF");
    // The screen's component keeps its own page for the next print.
    EXPECT_EQ(lista.RDprint.TamanhoQteLinhas, 72);
    // The job ran with 66 rows, 166 columns and 12 characters per inch; the component must be back
    // at 72, 170 and 20.
    EXPECT_EQ(lista.RDprint.TamanhoQteColunas, 170);
    EXPECT_EQ(lista.RDprint.FonteTamanhoPadrao, textprint::S20cpp);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Valdrino, ObservationsAreWrappedAt61ColumnsBelowTheItemsAndABodyPastLine37IsRefused) {
    // Thirteen words of nine letters, the last of ten: six words a line.
    QStringList palavras;
    for (int k = 0; k < 13; ++k) palavras << QStringLiteral("PALAVRA%1").arg(k, 2, 10, QLatin1Char('0'));
    // The longer last word makes the total 130: twelve words of 9, one of 10 and 12 blanks. Six
    // words take 59 of the 61 columns and a seventh would need 69, so the text wraps into two full
    // lines and a third with the last word.
    palavras.last() += QLatin1Char('X');
    const QString texto = palavras.join(' ');
    ASSERT_EQ(texto.size(), 130);
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 102").arg(texto));
    struct Caso {
        int itens;
        int inicio;  // 0: refused
    };
    // Items start on row 23. With 1 or 9 of them the text starts on row 34; from ten on it follows
    // the last item directly. Ten items end on row 32 and the text starts on 33; twelve end on 34
    // and the three lines take 35 to 37, the last row allowed.
    for (const Caso& c : {Caso{1, 34}, Caso{9, 34}, Caso{10, 33}, Caso{12, 35}, Caso{14, 37}, Caso{13, 36}}) {
        SCOPED_TRACE(c.itens);
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        Produtos(102, c.itens - 1);
        Reinicia();
        ImprimeValdrino({102});
        // Three wrapped lines do not fit below fourteen items.
        if (c.itens >= 13) {
            // Thirteen items end on row 35, so three lines would need the rows 36 to 38.
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            // A refusal may leave a job that was begun, but that job must have no content.
            EXPECT_TRUE(trabalhos.empty() || trabalhos[0].Vazio());
            EXPECT_EQ(Estado(102), "G/7002/U/NF");
            EXPECT_EQ(Sequencia(), 1233);
            continue;
        }
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = Pagina(0);
        // The first item is product 301 and the added ones run from 401, so the last of twelve is
        // 411 on row 34.
        EXPECT_EQ(p.TextoEm(22 + c.itens, 3), QString::number(c.itens == 1 ? 301 : 400 + c.itens - 1));
        EXPECT_EQ(p.TextoEm(c.inicio, 11), palavras.mid(0, 6).join(' '));
        EXPECT_EQ(p.TextoEm(c.inicio + 1, 11), palavras.mid(6, 6).join(' '));
        EXPECT_EQ(p.TextoEm(c.inicio + 2, 11), palavras.last());
        EXPECT_EQ(Estado(102), "I/1234/1/NF");
    }

    // With a one-line text fourteen items take the observation to line 37, and fifteen are refused.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER RESFRIADO' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    for (const Caso& c : {Caso{14, 37}, Caso{15, 0}}) {
        SCOPED_TRACE(c.itens);
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        Produtos(102, c.itens - 1);
        Reinicia();
        // Note 101 goes first to show that a refusal does not take back earlier work: its page
        // stays in the job and its new number in the database.
        ImprimeValdrino({101, 102});
        ASSERT_EQ(trabalhos.size(), 1u);
        if (c.inicio == 0) {
            // Fifteen items already reach row 37, so even one line of text would fall on 38.
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
            EXPECT_EQ(Estado(101), "I/1234/1/NF");
            EXPECT_EQ(Estado(102), "G/7002/U/NF");
            continue;
        }
        ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
        // The fourteenth item is the thirteenth added product, 413.
        EXPECT_EQ(Pagina(1).TextoEm(36, 3), "413");
        EXPECT_EQ(Pagina(1).TextoEm(37, 11), "MANTER RESFRIADO");
    }
}

// Raising the quantity of the note's single item from 1 to 2 is enough to replace the stored
// CAIXAS; the item row shows the same quantity as 002.
TEST_F(Valdrino, ALastItemOfMoreThanOneUnitMakesTheVolumesDiversos) {
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 2 WHERE ID_ITEM_SAIDA_PRODUTO = 13");
    ImprimeValdrino({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(Pagina(0).TextoEm(49, 20), "DIVERSOS");
    EXPECT_EQ(Pagina(0).TextoEm(23, 61), "002");
}

}  // namespace
