// The Galven form, printed from the invoiced-notes list through its configured name: the notes of the
// list's clausula_in through its own note query (once each), the stored or the typed number, the
// receivables two a line, 18 item rows on the first sheet and 17 on every further one with the totals of a
// carried sheet struck out, the note marked printed, the printer set-up cancelled and a malformed list.

#include "core/U_Biblioteca.h"
#include "core/U_Exportacoes.h"
#include "platform/rtl/Exceptions.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaGalven.h"
#include "printing/notes/tests/NotaSaidaTeste.h"
#include "sales/notes/invoiced/U_Numero_Nota.h"

// Registers ImprimeNotaSaidaGalven under the same name that the fixture's SetUp configures, so a
// click on the list's print button reaches it; the malformed-list case calls it directly. Each
// test alters the seeded rows through Sql, prints through Imprime, then reads the captured jobs in
// trabalhos by line and column and the written note through Estado. Those captures and the list
// form outlive a print, so a test that prints twice calls Reinicia in between. The clock is fixed
// in SetUp and released in TearDown, because the form prints date and time.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_galven, ImprimeNotaSaidaGalven)

namespace {

// Six asterisks fill three of the struck-out cells of a carried sheet; the last sheet is checked
// for their absence.
const QString kAsteriscos = QStringLiteral("******");

// Adds a third note to the two of the base fixture, puts all three on loading list 125 and fixes
// the clock.
class Galven : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_galven"));
        // A company outside "FRIG" and "SOAP": the list hands its notes over in clausula_in.
        Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'COMB' WHERE CODIGO_EMPRESA = 1");
        // Order 203 and note 103 follow the numbering of the base rows, where an order's key is
        // its note's key plus 100. The item's 8 at 10,00 give the 80 stored as the note's total.
        Pedido(203, 125, 1, 1);
        Nota(103, 203, 125, 1, "G", 7003, 80);
        Item(14, 103, 301, 1, 8, 10);
        int chave = 14300;
        // The key is incremented before use, so the rows are 14301 to 14303; a test that adds its
        // own row needs another key, as 14310 below. The order comes from the note: 101 gives 201.
        for (int nota : {101, 102, 103})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (%1, 125, %2, %3, 'GE')")
                    .arg(++chave)
                    .arg(nota)
                    .arg(nota + 100));
        // The first test expects exactly this moment in print: 02/03/2026 in two cells and
        // 08:15:30 in a third.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(8, 15, 30)); };
        // The seed is committed here because tests later ask whether printing left a transaction
        // open.
        conexao->commit();
    }
    void TearDown() override {
        // RelogioLocal is not a member of the fixture, so the fixed time would otherwise carry on
        // into the tests that run next.
        RelogioLocal = nullptr;
        NotaSaidaTeste::TearDown();
    }
    // Note 102 with `quantos` products of 100,00 in place of its own.
    void Produtos100(int quantos) {
        // The note's own items go first, so that product 401 is the first row on the form and the
        // carried totals count just the new rows.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        // Product 401 + i is row i + 1, and each row adds 100,00. The carried amount therefore
        // tells how many rows came before it: 1.800,00 means 18 rows.
        for (int i = 0; i < quantos; ++i) Item(3000 + i, 102, 401 + i, 1, 1, 100);
    }
    void Reinicia() {
        // A printed note stands at 'I'; it goes back to 'G', the state the tests start from, so
        // the next print meets it as not yet printed.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102, 103)");
        conexao->commit();
        trabalhos.clear();
        setups = 0;
        dialogs.ClearCalls();
        // The check for null matters because the sheet test calls this before it has opened a
        // list.
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
    }
};

TEST_F(Galven, TheStoredNumberAndTheNoteCellByCellMarkedPrinted) {
    Sql("INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF, "
        "INSCRICAO_ESTADUAL, CGC) VALUES (14301, 'TRANSPORTES RAPIDO', 'RUA DA CARGA', '45', 'CAMPINAS', 'SP', '1234567', "
        "'55666777000199')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = 14301, OBSERVACAO_NOTA = 'ENTREGAR' || CHR(13) || "
        "CHR(10) || 'NA DOCA 3' WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("UPDATE VELDA_FIN.CLIENTE SET CIDADE = 'SAO PAULO', UF = 'SP', CEP = '01001-000', BAIRRO = 'SE' WHERE CODIGO_CLIENTE = 1001");
    TF_Nota_Faturada& lista = Imprime({102});
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join("|").toStdString();
    EXPECT_EQ(lista.clausula_in, "102");
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.cpi, textprint::S17cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Each entry is line, column and expected text. 114 + 21 - 5 is the start of a right-aligned
    // amount: the field begins at column 114 and is 21 wide, "80,00" takes 5, so it starts at 130
    // and ends at 134.
    ConfereCelulas(p, {{2, 90, "XX"},
                       {3, 124, "7002"},
                       {7, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM NOME"},
                       {10, 2, "MERCADO BOM LTDA"},
                       {10, 90, "11.222.333/0001-81"},
                       {10, 125, "02/03/2026"},
                       {12, 104, "01001-000"},
                       {12, 125, "02/03/2026"},
                       {14, 2, "SAO PAULO"},
                       {14, 84, "SP"},
                       {14, 90, "283001234"},
                       {14, 126, "08:15:30"},
                       {21, 6, "301"},
                       {21, 10, "TRASEIRO C/ OSSO"},
                       {21, 67, "000"},
                       {21, 74, "KG"},
                       {21, 86, "1,00"},
                       {21, 102, "10,00"},
                       {21, 128, "80,00"},
                       {21, 134, "12%"},
                       {42, 114 + 21 - 5, "80,00"},
                       {42, 72, "0,00"},
                       {44, 114 + 21 - 5, "80,00"},
                       {47, 2, "TRANSPORTES RAPIDO"},
                       {47, 81, "2"},
                       {47, 107, "55.666.777/0001-99"},
                       {49, 2, "RUA DA CARGA 45"},
                       {49, 64, "CAMPINAS"},
                       {49, 101, "SP"},
                       {49, 107, "1234567"},
                       {54, 10, "ENTREGAR NA DOCA 3"},
                       {63, 124, "7002"}});
    EXPECT_EQ(p.Texto(22), "");
    // Estado joins situation, number, series and kind. With the stored number in use, number and
    // series stay 7002 and 1, and just the situation moves from G to I.
    EXPECT_EQ(Estado(102), "I/7002/1/NF");
    EXPECT_FALSE(conexao->inTransaction());
    // The component is put back as the list keeps it.
    EXPECT_EQ(lista.RDprint2.TamanhoQteLinhas, 66);
    EXPECT_EQ(lista.RDprint2.FonteTamanhoPadrao, textprint::S12cpp);

    // A number of seven digits prints its last six.
    Reinicia();
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1234567, OBSERVACOES = 'MERCADORIA' || CHR(13) || CHR(10) || "
        "'SEGURADA' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    // The note's observation is a text row: on the line below its own, joined into one line.
    EXPECT_EQ(trabalhos[0].paginas[0].Texto(22), "");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(23, 15), "MERCADORIA SEGURADA");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(3, 124), "234567");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(63, 124), "234567");
}

TEST_F(Galven, TypedNumbersCountUpAndAreWrittenWithTheSeries) {
    // With this setting on, the run asks for the first form number in a dialog instead of printing
    // the stored one.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    // The handler is registered before printing because the dialog opens inside Imprime, which
    // does not return until the run is over.
    dialogs.OnModal("TF_Numero_Nota", [](ui::Form& f) {
        auto& d = static_cast<TF_Numero_Nota&>(f);
        d.CurrencyEdit1->SetText(QStringLiteral("500"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    dialogs.AnswerNext(ui::mrYes);  // 500 is not the number proposed
    TF_Nota_Faturada& lista = Imprime({101, 102, 103});
    // The keys are joined by bare commas, the format the form has to parse back into whole
    // numbers.
    EXPECT_EQ(lista.clausula_in, "101,102,103");
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 3u);
    // Sheet k belongs to note 101 + k and must carry 500 + k at head and foot. The series is
    // written as U here, while a print with the stored number leaves it at 1.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(trabalhos[0].paginas[size_t(k)].TextoEm(3, 124), QString::number(500 + k));
        EXPECT_EQ(trabalhos[0].paginas[size_t(k)].TextoEm(63, 124), QString::number(500 + k));
        EXPECT_EQ(Estado(101 + k), QStringLiteral("I/%1/U/NF").arg(500 + k));
    }
    // The list keeps the next free number: 500, 501 and 502 were used, so 503 is left for the
    // following run.
    EXPECT_EQ(lista.numero_nota_inicial, 503);
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(Galven, LongNotesGoOnOverSheetsOf18And17Rows) {
    struct Caso {
        int produtos;
        std::vector<int> ultimo;  // the last product on each sheet
    };
    // Products start at 401, so 18 rows end at 418 and fit one sheet exactly. 40 rows split into
    // 18, 17 and 5, ending at 418, 435 and 440.
    for (const Caso& c : {Caso{18, {418}}, Caso{40, {418, 435, 440}}}) {
        SCOPED_TRACE(c.produtos);
        // Needed on the second turn, when note 102 is already printed and the first job is still
        // in trabalhos.
        Reinicia();
        Produtos100(c.produtos);
        Imprime({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        const auto& paginas = trabalhos[0].paginas;
        ASSERT_EQ(paginas.size(), c.ultimo.size());
        for (size_t k = 0; k < paginas.size(); ++k) {
            const textprint::Pagina& p = paginas[k];
            const bool ultima = k + 1 == paginas.size();
            const int primeira = k == 0 ? 21 : 22;
            // For 40 products the third sheet has k = 2: 40 - 18 - 17 * 1 = 5 rows. A middle sheet
            // has the full 17.
            const int linhas = k == 0 ? 18 : ultima ? c.produtos - 18 - 17 * int(k - 1) : 17;
            // The first product of sheet k follows the last one of the sheet before: 419 for k =
            // 1, and 419 + 17 = 436 for k = 2.
            EXPECT_EQ(p.TextoEm(primeira, 6), QString::number(k == 0 ? 401 : 419 + 17 * int(k - 1)));
            EXPECT_EQ(p.TextoEm(primeira + linhas - 1, 6), QString::number(c.ultimo[k]));
            // On a full sheet the next line is 39 (21 + 18 or 22 + 17), which holds the carried
            // total, so the blank line is asked for on the last sheet alone.
            if (ultima) {
                EXPECT_EQ(p.Texto(primeira + linhas), "");
            }
            EXPECT_EQ(p.TextoEm(3, 124), "7002");
            if (k > 0) {
                // 18 rows of 100,00 come before the second sheet and 35 before the third.
                EXPECT_EQ(p.TextoEm(21, 10), QStringLiteral("DE TRANSPORTE .....  %1").arg(k == 1 ? "1.800,00" : "3.500,00"));
            }
            if (ultima) {
                EXPECT_NE(p.TextoEm(42, 14), kAsteriscos);
                EXPECT_EQ(p.Texto(39), "");
                continue;
            }
            // The amount carried must equal the one the next sheet brings forward, hence the same
            // two figures as above, shifted by one sheet.
            EXPECT_EQ(p.TextoEm(39, 28), QStringLiteral("A TRANSPORTAR....    %1").arg(k == 0 ? "1.800,00" : "3.500,00"));
            for (const Celula& a : std::vector<Celula>{{42, 14, kAsteriscos}, {42, 123, kAsteriscos}, {44, 93, kAsteriscos},
                                                       {47, 6, "****************"}, {47, 82, "***"}, {49, 114, "*********"},
                                                       {51, 6, "***"}, {51, 127, "*******"}})
                EXPECT_EQ(p.TextoEm(a.linha, a.coluna), a.texto) << a.linha << "," << a.coluna;
            // The number at the foot is not struck out, so every sheet of the note can be matched
            // to it.
            EXPECT_EQ(p.TextoEm(63, 124), "7002");
        }
    }
}

TEST_F(Galven, SevenInstalmentsTwoALineAndANoteWithTwoItemsOnTheListPrintsOnce) {
    // The two receivables already seeded for note 101 are renamed to join the series 7001-1 to
    // 7001-7 that the loop completes.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '7001-1' WHERE SEQUENCIAL_TITULO_RECEBER = 601");
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '7001-2' WHERE SEQUENCIAL_TITULO_RECEBER = 602");
    for (int k = 3; k <= 7; ++k) Titulo(600 + k, QStringLiteral("7001-%1").arg(k), 10 * k, 0, 201, 101);
    // Note 101 now stands twice on loading list 125. A form that followed the list's rows would
    // print it twice; one page is expected.
    Sql("INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (14310, 125, 101, 201, 'GE')");
    Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    ConfereCelulas(p, {{17, 2, "7001-1"},
                       {17, 24, "01/04/2026"},
                       {17, 59, "300,00"},
                       {17, 66, "7001-2"},
                       {17, 88, "01/04/2026"},
                       {17, 123, "200,00"},
                       {18, 2, "7001-3"},
                       {18, 66, "7001-4"},
                       {19, 2, "7001-5"},
                       {19, 66, "7001-6"},
                       {20, 2, "7001-7"},
                       {20, 60, "70,00"}});
    // An odd count leaves the right half of the last line empty.
    EXPECT_EQ(p.TextoEm(20, 66), "");
}

TEST_F(Galven, ACancelledSetUpOrAMalformedListPrintsAndWritesNothing) {
    confirmaSetup = false;
    Imprime({101});
    // The set-up must have been offered once; without this check a run that stopped earlier would
    // also pass.
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    // Nor is the session left inside a transaction: another session could write at once.
    EXPECT_FALSE(conexao->inTransaction());

    confirmaSetup = true;
    Reinicia();
    TF_Nota_Faturada& lista = Lista(125, 1);
    // Set by hand, since the list itself writes keys alone. The first key is good, which shows
    // that the whole text is refused before note 101 prints.
    lista.clausula_in = QStringLiteral("101,x");
    TF_Nota_Faturada* endereco = &lista;
    try {
        // The function takes the address of a pointer to the list, hence the local variable
        // endereco.
        ImprimeNotaSaidaGalven(&endereco);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        // The message has to quote the refused text, so that the user can tell which list was
        // wrong.
        EXPECT_TRUE(e.Message().contains("101,x")) << e.Message().toStdString();
    }
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
}

}  // namespace
