// Silvatro's stand-alone forms cell by cell: the Silvatro form (print-time numbering, 13 item lines a
// sheet, the title grid, the packaging declaration), the dispatch by company, and the company-7 and
// company-3 forms one row higher, with their own sheets, totals and withheld taxes.

#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Silvatro.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

#include "core/U_Biblioteca.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"

// Each test loads notes, items, titles and taxes into the database, runs the exported print entry,
// and then compares the captured pages by row and column with what was stored. The fixture first
// puts the clock, the configuration and the sequences into a known state, so that numbers, dates
// and times can be written as literals. The captured jobs in `trabalhos` are shared by the
// helpers, and a test that prints more than once clears them between runs. Runs that go through
// the company-7 or company-3 form normally end in `rtl::EAbort`, so those tests expect the
// exception first and read the pages afterwards. The last tests look at the SQL text itself
// through a statement listener.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_silvatro, ImprimeNotaAvulsaSilvatro)

namespace {

// The length matters as well as the words: the packaging test expects the fixed declaration plus
// this text to come to 374 characters and derives the cut positions from that.
const char kLocal[] =
    "FAZENDA BOA VISTA, RODOVIA MS-080 KM 12, CAMPO GRANDE/MS - AGENDAMENTO PELO TELEFONE (67) 3333-4444 ATE.";

// Starting point for every test: note 501 of company 8, situation N, no number, numbering at print
// time switched on.
class SilvatroAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    // The base set-up comes first because the statements below need its connection. The current
    // clock is kept before it is replaced so that TearDown can put it back.
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        relogio_ = RelogioLocal;
        // Pages expected to show 02/03/2026 and 14:05:09 take those values from this fixed
        // instant.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)); };
        qputenv("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM", kLocal);
        // With the switch at 0 the print run draws the note number itself; tests that need the
        // stored number to stand set it to 1.
        Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 0");
        // The sequence holds the last number used, so the first note printed for any of these
        // companies becomes 201.
        for (int empresa : {3, 7, 8})
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (%1, 200)")
                    .arg(empresa));
        Nota(501, 0, "N");
        // The number is cleared so that printing has to draw one, and company 8 selects the
        // Silvatro form.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL, CODIGO_EMPRESA = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 501");
        // Once committed, this data survives a rollback made during the print run.
        conexao->commit();
    }
    // The clock and the environment variable belong to the whole process; left changed, they would
    // reach tests outside this fixture.
    void TearDown() override {
        qunsetenv("CORVANA_SILVATRO_LOCALDEVOLUCAOEMBALAGEM");
        RelogioLocal = relogio_;
        NotaAvulsaImpressaoTeste::TearDown();
    }
    void Silvatro(std::initializer_list<int> notas) { Imprime("ex_impressao_nota_avulsa_silvatro", notas); }
    // Looks at the first job only. After a second run without clearing `trabalhos`, it would still
    // show the pages of the first.
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // The company decides both which form is printed and which sequence the number comes from.
    void Empresa(int nota, int empresa) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(empresa).arg(nota));
    }
    // This only updates, so the company must already have its sequence row. Setting 400 means that
    // the next number drawn is 401.
    void SequenciaEm(int empresa, int valor) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1 WHERE CODIGO_EMPRESA = %2").arg(valor).arg(empresa));
    }
    // The product behind item code `codigo`, with its registered observation and its material's batch control.
    void Produto(const QString& codigo, const QString& observacao, const char* lote = "N") {
        // One key serves both material and product, for example code 7 gives 26307. The code has
        // to be numeric, since toInt() turns other text into 0, and a code can be inserted again
        // only after its rows are deleted.
        const int chave = 26300 + codigo.toInt();
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, UTILIZA_LOTE_VALIDADE) "
                           "VALUES (%1, 'KG', 'M', '%2')")
                .arg(chave)
                .arg(QLatin1String(lote)));
        // The observation is bound rather than pasted into the statement, so quotes in it would
        // need no escaping.
        hostdb::Binds b{{QStringLiteral("O"), observacao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, "
                                        "OBSERVACAO) VALUES (%1, '%2', %1, :O)")
                             .arg(chave)
                             .arg(codigo),
                         b);
    }
    // By default only items without a type are touched. Items typed earlier keep their type, which
    // lets a test mix products and services by the order of its calls.
    void Tipo(const char* tipo, const QString& onde = QStringLiteral("TIPO IS NULL")) {
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = '%1' WHERE %2").arg(QLatin1String(tipo), onde));
    }
    // In these tests type 11 feeds the ICMS boxes and type 26 is a withheld tax listed on the
    // company-3 form.
    void Imposto(int chave, int nota, int tipo, double base, double aliquota, double valor) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (%1, %2, %3, 1, 5101, %4, %5, %6)")
                .arg(chave)
                .arg(nota)
                .arg(tipo)
                .arg(base)
                .arg(aliquota)
                .arg(valor));
    }

    // Holds the clock found at SetUp until TearDown restores it.
    std::function<QDateTime()> relogio_;
};

// Items 1 to 13 fill rows 22 to 34 and the carry line takes row 35. On the second sheet row 22
// repeats the carried amount, so item 14 lands on row 23.
TEST_F(SilvatroAvulsa, FourteenItemsNumberedAtPrintTimeGoOnASecondSheet) {
    // After 999999 the expected number is 1000001, not 1000000. The foot of the first sheet shows
    // its last six digits, 000001, while the continuation shows all seven.
    SequenciaEm(8, 999999);
    Itens(501, 14);
    // Renumbering replaces the part before the dash and keeps the instalment: 0-1 becomes
    // 1000001-1.
    Titulo(26301, 501, "0-1", 50, 1);
    Titulo(26302, 501, "0-2", 50, 2);
    Silvatro({501});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(trabalhos[0].formato.linhas, 66);
    EXPECT_EQ(trabalhos[0].formato.colunas, 166);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    ConfereNota(p1, {{2, 63, "XX"}, {7, 1, "VENDA DE PRODUCAO DO ESTA"}, {7, 33, "5101"}, {10, 2, "MERCADO BOM"},
                     {10, 63, "11.222.333/0001-81"}, {10, 86, "02/03/2026"}, {12, 2, "RUA DAS FLORES 120"},
                     {12, 48, "CENTRO"}, {14, 2, "CAMPO GRANDE"}, {14, 59, "MS"},
                     // The titles carry the number drawn before the note was composed.
                     {17, 2, "1000001-1"}, {17, 31, "          50,00"}, {18, 2, "1000001-2"}});
    // The number at the top right belongs to continuation sheets; the first sheet has it only at
    // the foot.
    EXPECT_TRUE(p1.TextoEm(2, 86).isEmpty());
    for (int i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p1.TextoEm(21 + i, 7), QStringLiteral("PRODUTO %1").arg(i));
        EXPECT_EQ(TextoColocado(p1, 21 + i, 79), "      1,00");
    }
    // Totals are known only on the last sheet, so the boxes of an earlier one are filled with
    // asterisks. Here 100,00 appears at (44,82) of the second sheet alone.
    ConfereNota(p1, {{22, 1, "    1"}, {22, 48, "000"}, {22, 94, "12"}, {35, 28, "A TRANSPORTAR....    13,00"},
                     {42, 8, "******"}, {44, 82, "******"}, {47, 4, "****************"}, {49, 75, "*********"},
                     {51, 85, "*******"}, {63, 5, "000001"}});
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{2, 86, "1000001"}, {7, 1, "5101-VENDA DE PRODUCAO DO"}, {10, 2, "MERCADO BOM"},
                     {22, 1, "DE TRANSPORTE ..... 13,00"}, {23, 7, "PRODUTO 14"}, {44, 82, "100,00"}});
    // The title grid, the registration and the number at the foot are not repeated on the
    // continuation.
    EXPECT_TRUE(p2.TextoEm(17, 2).isEmpty());
    EXPECT_TRUE(p2.TextoEm(14, 63).isEmpty());
    EXPECT_TRUE(p2.TextoEm(63, 5).isEmpty());
    EXPECT_EQ(Estado(501), "I/1000001/1");
    EXPECT_EQ(Sequencia(8), 1000001);
    EXPECT_EQ(NumeroTitulo(26302), "1000001-2");
}

TEST_F(SilvatroAvulsa, NumbersFollowTheSequenceAndTheSwitch) {
    Itens(501, 1);
    struct Caso {
        int sequencia, controla;
        const char* situacao;
        const char* estado;
        int depois;
    };
    for (const Caso& c : {Caso{999998, 0, "N", "I/999999/1", 999999}, Caso{400, 1, "N", "I//1", 400},
                          Caso{400, 0, "I", "I//1", 400}}) {
        SCOPED_TRACE(c.sequencia);
        SequenciaEm(8, c.sequencia);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(c.controla));
        // The previous case leaves the note printed and perhaps numbered, so both columns are put
        // back before each run.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL, SITUACAO = '%1'").arg(QLatin1String(c.situacao)));
        trabalhos.clear();
        Silvatro({501});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(22, 7), "PRODUTO 1");
        EXPECT_EQ(Estado(501), c.estado);
        EXPECT_EQ(Sequencia(8), c.depois);
    }
}

// The same number has two shapes: 4321 as stored at the foot of the first sheet, and 004321 padded
// to six digits at the top of the second. The sequence stays at 200 because nothing is drawn.
TEST_F(SilvatroAvulsa, WithTheSwitchOnTheStoredNumberShowsOnTheContinuation) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = 1");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4321");
    Itens(501, 14);
    Silvatro({501});
    ASSERT_EQ(Folhas(), 2u);
    EXPECT_EQ(Folha(0).TextoEm(63, 5), "4321");
    EXPECT_EQ(Folha(1).TextoEm(2, 86), "004321");
    EXPECT_EQ(Estado(501), "I/4321/1");
    EXPECT_EQ(Sequencia(8), 200);
}

// An item with an observation uses two rows: item i stands on row 20 + 2i and its observation just
// below. Six pairs take rows 22 to 33, item 7 takes row 34, and its observation moves to the next
// sheet.
TEST_F(SilvatroAvulsa, ObservationRowsCountOnTheSheetAndFiveTitlesFillTheGrid) {
    Itens(501, 7);
    for (int i = 1; i <= 7; ++i) Produto(QString::number(i), QStringLiteral("OBS %1").arg(i));
    // The grid has four cells, filled down the left column and then down the right. The fifth
    // title has no cell but must still be renumbered, which is checked in the database.
    for (int k = 1; k <= 5; ++k) Titulo(26310 + k, 501, QStringLiteral("0-%1").arg(k), 10 * k, k);
    Silvatro({501});
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p1.TextoEm(20 + 2 * i, 7), QStringLiteral("PRODUTO %1").arg(i));
        EXPECT_EQ(p1.TextoEm(21 + 2 * i, 7), QStringLiteral("OBS %1").arg(i));
        EXPECT_TRUE(p1.Estilos(21 + 2 * i).contains(QLatin1Char('7')));
    }
    ConfereNota(p1, {{34, 7, "PRODUTO 7"}, {35, 28, "A TRANSPORTAR....    7,00"},
                     {17, 2, "201-1"}, {18, 2, "201-2"}, {17, 50, "201-3"}, {18, 50, "201-4"},
                     {17, 17, "01/04/2026"}, {18, 65, "04/04/2026"}, {18, 78, "          40,00"}});
    EXPECT_EQ(NumeroTitulo(26315), "201-5");
    const textprint::Pagina& p2 = Folha(1);
    // The carried 7,00 already includes item 7, although its observation only prints below the
    // carry line.
    ConfereNota(p2, {{22, 1, "DE TRANSPORTE ..... 7,00"}, {23, 7, "OBS 7"}});
    EXPECT_TRUE(p2.TextoEm(24, 7).isEmpty());
}

TEST_F(SilvatroAvulsa, BatchControlledProductsPrintThePackagingDeclaration) {
    Itens(501, 1);
    // This text would normally start at (54,1). With a batch-controlled product the declaration
    // takes its place, so the test ends by checking that this cell is empty.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'NAO IMPRIME'");
    Produto("1", "LOTE 7 VAL 12/2027", "S");
    Silvatro({501});
    const QString declaracao =
        QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
                       "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
                       "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") +
        QLatin1String(kLocal);
    // 374 characters are six pieces of 60 and a last one of 14. If the wording or the address
    // changes, this stops the test before the cuts below are compared.
    ASSERT_EQ(declaracao.size(), 374);
    const textprint::Pagina& p = Folha(0);
    // One compressed call at (54,2): seven pieces ended by CR LF, every piece but the first after a space.
    QString esperado;
    // mid() stops at the end of the string, so asking for 40 characters from position 360 returns
    // the remaining 14.
    for (int k = 0; k < 7; ++k) esperado += (k ? QStringLiteral(" ") : QString()) + declaracao.mid(k * 60, k < 6 ? 60 : 40) + "\r\n";
    EXPECT_EQ(TextoColocado(p, 54, 2), esperado);
    // The printer gets the accents transliterated; the pieces stand on rows 54 to 60.
    QString impressa = declaracao;
    impressa.replace(QStringLiteral("á"), QStringLiteral("a")).replace(QStringLiteral("ã"), QStringLiteral("a"));
    impressa.replace(QStringLiteral("ç"), QStringLiteral("c")).replace(QStringLiteral("õ"), QStringLiteral("o"));
    EXPECT_EQ(p.TextoEm(54, 2), impressa.mid(0, 60));
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(p.Estilos(54 + k).contains(QLatin1Char('7')));
        // Both sides are trimmed because pieces after the first are preceded by a space and a cut
        // may itself fall on one. The first ten characters are enough to identify the piece.
        EXPECT_TRUE(p.Texto(54 + k).trimmed().startsWith(impressa.mid(k * 60, 10).trimmed()));
    }
    EXPECT_EQ(declaracao.mid(360).size(), 14);
    EXPECT_TRUE(p.TextoEm(54, 1).isEmpty());
    EXPECT_EQ(p.Texto(61).trimmed(), QString());
}

// At 42 characters the text fits one plain row. The 43rd character switches the style, yet the row
// still breaks after 42, so the single B goes to row 55.
TEST_F(SilvatroAvulsa, AdditionalDataPrintPlainUpTo42CharactersElseCompressed) {
    Itens(501, 1);
    for (int tamanho : {42, 43}) {
        SCOPED_TRACE(tamanho);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', OBSERVACOES_ADICIONAIS = '%1'")
                .arg(QString(42, QLatin1Char('A')) + QString(tamanho - 42, QLatin1Char('B'))));
        trabalhos.clear();
        Silvatro({501});
        const textprint::Pagina& p = Folha(0);
        EXPECT_EQ(p.TextoEm(54, 1), QString(42, QLatin1Char('A')));
        EXPECT_EQ(p.Estilos(54).contains(QLatin1Char('2')), tamanho == 43);
        EXPECT_EQ(p.TextoEm(55, 1), tamanho == 43 ? QStringLiteral("B") : QString());
    }
}

// One form serves the whole selection: companies 3 and 7 print on the company-7 form, 1 and 3 on
// the company-3 form, 3 and 8 on the Silvatro form. The cell of the first item tells the forms
// apart.
TEST_F(SilvatroAvulsa, TheHighestCompanyChoosesTheForm) {
    Itens(501, 1);
    Nota(502, 0, "N");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    Itens(502, 1);
    // The company-3 form separates products from services; as products, the items print in the
    // product area.
    Tipo("P");
    struct Caso {
        int a, b;
        // The flag below is true where the run passes through a company form and therefore ends in
        // `rtl::EAbort`.
        int linha, coluna;  // where the first note's item prints
        bool entrega;
    };
    for (const Caso& c : {Caso{3, 7, 18, 14, true}, Caso{1, 3, 21, 7, true}, Caso{3, 8, 22, 7, false}}) {
        SCOPED_TRACE(c.b);
        Empresa(501, c.a);
        Empresa(502, c.b);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N', NOTA_SAIDA = NULL");
        // Company 1 starts at 100 and the others at 200, so the number drawn reveals its sequence:
        // 101 can only come from company 1.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = DECODE(CODIGO_EMPRESA, 1, 100, 200)");
        trabalhos.clear();
        setups = 0;
        if (c.entrega)
            EXPECT_THROW(Silvatro({501, 502}), rtl::EAbort);
        else
            Silvatro({501, 502});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(setups, 1);
        EXPECT_EQ(Folha(0).TextoEm(c.linha, c.coluna), "PRODUTO 1");
        // Every company form numbers its notes, each from its own company's sequence.
        EXPECT_EQ(Estado(501), c.a == 1 ? "I/101/1" : "I/201/1");
        EXPECT_EQ(Estado(502), "I/201/1");
    }
}

// The selection's highest company is 7, so both notes use that form. The second belongs to company
// 5, whose sequence row is removed, and the run fails there after the first note is complete.
TEST_F(SilvatroAvulsa, AnErrorOfACompanyFormReachesTheCallerAndEarlierNotesKeepTheirPages) {
    Empresa(501, 7);
    Itens(501, 1);
    Nota(502, 0, "N");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL, CODIGO_EMPRESA = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 5");
    Itens(502, 1);
    try {
        Silvatro({501, 502});
        FAIL() << "no error";
    } catch (const rtl::EAbort&) {
        FAIL() << "silent abort";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não existe sequência de nota fiscal para a empresa 5."));
    }
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(18, 14), "PRODUTO 1");
    EXPECT_EQ(Estado(501), "I/201/1");
    EXPECT_EQ(Estado(502), "N//1");
}

// Items 1 to 19 stand on rows 18 to 36 and the carry line on row 37; item 20 follows the repeated
// carry line on the second sheet.
TEST_F(SilvatroAvulsa, CompanySevenPrintsOneRowHigherOnNineteenLineSheets) {
    Empresa(501, 7);
    Itens(501, 20);
    Imposto(26301, 501, 11, 150, 12, 18);
    // Only one type-11 row feeds the boxes: 150,00 and 18,00 are expected, neither these figures
    // nor the sum 1.149,00.
    Imposto(26302, 501, 11, 999, 12, 99);
    // The abort is the normal end of this form, and the pages must already be captured by then.
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    // Form rows less one.
    ConfereNota(p1, {{8, 2, "VENDA DE PRODUCAO DO ESTA"}, {8, 30, "5101"}, {11, 2, "MERCADO BOM"},
                     {11, 62, "11.222.333/0001-81"}, {11, 85, "02/03/2026"}, {15, 58, "MS"}, {15, 86, "14:05:09"},
                     {18, 14, "PRODUTO 1"}, {18, 57, "    001"}, {18, 81, "      1,00"}, {36, 14, "PRODUTO 19"},
                     {37, 28, "A TRANSPORTAR....    19,00"}, {43, 2, "**********"}, {43, 72, "*******************"},
                     {46, 2, "****************************************"}, {50, 85, "**********"}});
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{11, 2, "MERCADO BOM"}, {15, 63, p1.TextoEm(15, 63)}, {15, 86, "14:05:09"},
                     {18, 28, "DE TRANSPORTE ..... 19,00"}, {19, 14, "PRODUTO 20"},
                     {43, 6, "150,00"}, {43, 21, "18,00"}, {43, 75, "100,00"}, {46, 2, "O PROPRIO"}});
    EXPECT_FALSE(p1.TextoEm(15, 63).isEmpty());
    // The number is written but printed nowhere.
    EXPECT_EQ(Estado(501), "I/201/1");
    for (const textprint::Pagina* p : {&p1, &p2})
        EXPECT_FALSE(p->Texto(1).contains(QStringLiteral("201")) || p->Texto(62).contains(QStringLiteral("201")));

    // Without a type-11 row the ICMS boxes read zero.
    Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
    // With item 50101 alone the note fits one sheet, so the boxes on the first page hold amounts
    // instead of asterisks.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO > 50101");
    trabalhos.clear();
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    ConfereNota(Folha(0), {{43, 6, "0,00"}, {43, 21, "0,00"}});
}

// Eight products fill rows 21 to 28, and the ninth goes to the second sheet together with the
// service. The carried 8,00 counts the products already printed.
TEST_F(SilvatroAvulsa, CompanyThreeCarriesProductsOverAndKeepsServicesInTheirArea) {
    Empresa(501, 3);
    Itens(501, 9);
    // This has to run before the service is inserted, otherwise the service would also become a
    // product.
    Tipo("P");
    // The text is one character longer than a service row: 68 characters print on the first row
    // and the T on the next.
    Item(50190, 501, "90", QString(68, QLatin1Char('S')) + QStringLiteral("T"), 1, 5);
    Tipo("S", QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO = 50190"));
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 114, TOTAL_PRODUTOS = 9");
    // The description is what the withholding list prints beside the rate and the amount.
    Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (26, 'PIS')");
    Imposto(26303, 501, 26, 100, 1.5, 1.5);
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(p1.TextoEm(20 + i, 7), QStringLiteral("PRODUTO %1").arg(i)) << i;
    ConfereNota(p1, {{9, 85, "02/03/2026"}, {13, 85, "14:05:09"}, {29, 28, "A TRANSPORTAR....    8,00"},
                     {35, 82, "*****"}, {37, 82, "*****"}, {41, 8, "******"}, {62, 5, "201"}});
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{1, 86, "000201"}, {21, 1, "DE TRANSPORTE ..... 8,00"}, {22, 7, "PRODUTO 9"},
                     // The service area of a later sheet starts below its carry line (form row 36).
                     {35, 2, QString(68, QLatin1Char('S'))}, {36, 2, "T"},
                     {38, 82, "5,00"}, {41, 82, "9,00"}, {43, 82, "114,00"},
                     {53, 2, "RETENCAO CONFORME LEI 10833/2003"}, {54, 2, "PIS"}, {54, 14, "1,50%"}, {54, 22, "      1,50"}});
    EXPECT_TRUE(p2.TextoEm(37, 2).isEmpty());
    EXPECT_TRUE(p2.TextoEm(35, 82).isEmpty());
    EXPECT_TRUE(p2.TextoEm(13, 85).isEmpty());
    EXPECT_EQ(Estado(501), "I/201/1");
}

TEST_F(SilvatroAvulsa, CompanyThreeChangesSheetWhenTheServiceAreaIsFull) {
    Empresa(501, 3);
    // A text of 69 characters takes three rows (68, 1 and an empty one), two more fill the area.
    Item(50191, 501, "", QString(68, QLatin1Char('S')) + QStringLiteral("T"), 1, 1);
    // The first service uses form rows 34 to 36, SERVICO 2 and 3 use rows 37 and 38, and SERVICO 4
    // finds the area full. Three services of 1,00 make the carried 3,00.
    for (int k = 1; k < 4; ++k) Item(50191 + k, 501, "", QStringLiteral("SERVICO %1").arg(k + 1), 1, 1);
    Tipo("S");
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    ASSERT_EQ(Folhas(), 2u);
    // Service rows 34 to 38, one row higher on the page.
    const textprint::Pagina& p1 = Folha(0);
    ConfereNota(p1, {{33, 2, QString(68, QLatin1Char('S'))}, {34, 2, "T"}, {36, 2, "SERVICO 2"}, {37, 2, "SERVICO 3"}});
    EXPECT_TRUE(p1.TextoEm(35, 2).isEmpty());
    EXPECT_TRUE(p1.TextoEm(53, 2).isEmpty());
    ConfereNota(Folha(1), {{21, 1, "DE TRANSPORTE ..... 3,00"}, {35, 2, "SERVICO 4"}});
}

// Numbering must come after the printer set-up is confirmed: a refusal leaves the note in
// situation N and the sequence at 200.
TEST_F(SilvatroAvulsa, ACancelledSetUpNumbersNothingAndAnEmptySelectionPrintsAnEmptyJob) {
    Itens(501, 1);
    confirmaSetup = false;
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    // No job, a job without pages and a page without text are all accepted as having printed
    // nothing.
    EXPECT_TRUE(trabalhos.empty() || trabalhos[0].paginas.empty() || trabalhos[0].paginas[0].Trechos().empty());
    EXPECT_EQ(Estado(501), "N//1");
    EXPECT_EQ(Sequencia(8), 200);
    confirmaSetup = true;
    trabalhos.clear();
    Silvatro({});
    ASSERT_EQ(trabalhos.size(), 1u);
    for (const auto& p : trabalhos[0].paginas) EXPECT_TRUE(p.Trechos().empty());
}

// Each note is numbered in its own unit of work: a failure on the second undoes its number, titles
// and sequence step, while the first keeps page and number.
TEST_F(SilvatroAvulsa, AFailingNumberingBlockRollsBackAndEarlierNotesKeepTheirPages) {
    Itens(501, 1);
    Titulo(26321, 501, "0-1", 100);
    Nota(502, 0, "N");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = NULL, CODIGO_EMPRESA = 8 WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    Itens(502, 1);
    Titulo(26322, 502, "X-1", 100);
    // Without this commit the rollback under test could also remove note 502 and title X-1, which
    // are read afterwards.
    conexao->commit();
    // A copy is needed because the registry entry is about to be replaced, and the substitute
    // still calls the original body.
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find("VELDA.POS");
    // The registry outlives the test, so the destructor puts the routine back on every way out,
    // including the early return of a failed ASSERT.
    struct Volta {
        hostdb::Routine r;
        ~Volta() { hostdb::RoutineRegistry::instance().add(r); }
    } volta{original};
    // The title renumbering fails for the second note only.
    hostdb::Routine falha = original;
    falha.body = [original](hostdb::Connection& c, hostdb::RoutineArgs& a) -> QVariant {
        // Only the title of note 502 starts with X; calls for 0-1 go through to the original
        // routine.
        if (!a.empty() && a[0].toString().startsWith(QLatin1Char('X'))) hostdb::RaiseApplicationError(-20001, "POS");
        return original.body(c, a);
    };
    hostdb::RoutineRegistry::instance().add(falha);
    EXPECT_THROW(Silvatro({501, 502}), std::exception);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(17, 2), "201-1");
    EXPECT_EQ(Estado(501), "I/201/1");
    EXPECT_EQ(Estado(502), "N//1");
    EXPECT_EQ(NumeroTitulo(26322), "X-1");
    // The 201 is the first note's; the step to 202 was rolled back.
    EXPECT_EQ(Sequencia(8), 201);
    EXPECT_FALSE(conexao->inTransaction());
    // A second session shows whether the failed run left a lock behind: NOWAIT raises an error at
    // once instead of waiting. The rollback then releases the lock just taken.
    auto outra = conexao->openSecond();
    EXPECT_NO_THROW(outra->execute("LOCK TABLE VELDA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT"));
    outra->rollback();
}

// The property replaces the customer's address. Its postal code leads to the city, so DOURADOS
// prints instead of CAMPO GRANDE, and the district cell stays empty.
TEST_F(SilvatroAvulsa, ARuralPropertyGivesAddressRegistrationAndCity) {
    Itens(501, 1);
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (26300, 26300, 'DOURADOS', 'MS')");
    Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79800-000', 26300)");
    Sql("INSERT INTO VELDA_AGR.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_PROPRIEDADE_RURAL, NOME, ENDERECO, "
        "INSCRICAO_ESTADUAL, CEP) VALUES (26301, 26301, 'SITIO SOL', 'ESTRADA DO IPE KM 4', '283999888', '79800-000')");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 26301");
    Silvatro({501});
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{12, 2, "SITIO SOL-ESTRADA DO IPE KM 4"}, {12, 73, "79800-000"}, {14, 2, "DOURADOS"}, {14, 59, "MS"}});
    EXPECT_TRUE(p.TextoEm(12, 48).isEmpty());
    // The property's registration, as the database formats it.
    EXPECT_EQ(TextoColocado(p, 14, 63),
              Texto("SELECT velda.formata_rg_inscricao('283999888', 'J', 'MS') FROM DUAL"));
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(TextoColocado(p, 14, 63).isEmpty());

    // The company forms print the property's address alone.
    Empresa(501, 7);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    trabalhos.clear();
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    EXPECT_EQ(Folha(0).TextoEm(13, 2), "ESTRADA DO IPE KM 4");
}

TEST_F(SilvatroAvulsa, CompanySevenAdditionalDataAndBodyObservation) {
    Empresa(501, 7);
    Itens(501, 1);
    // The 91 characters break after 90, leaving the D alone on the next row.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + QString(90, QLatin1Char('C')) + "D'");
    struct Caso {
        int tamanho;
        const char* lote;
        bool comprimido, impresso;
    };
    // The plain limit is 41 here, one less than on the Silvatro form: 42 characters already
    // compress. With batch control the additional data do not print at all.
    for (const Caso& c : {Caso{41, "N", false, true}, Caso{42, "N", true, true}, Caso{42, "S", false, false}}) {
        SCOPED_TRACE(c.tamanho);
        // The product refers to the material, so it goes first. Both must go because each case
        // inserts the same key again.
        Sql("DELETE FROM VELDA_VEN.PRODUTO");
        Sql("DELETE FROM VELDA_MAT.MATERIAL");
        Produto("1", "LOTE 9", c.lote);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', OBSERVACOES_ADICIONAIS = '%1'")
                .arg(QString(c.tamanho, QLatin1Char('A'))));
        trabalhos.clear();
        EXPECT_THROW(Silvatro({501}), rtl::EAbort);
        const textprint::Pagina& p = Folha(0);
        // Form row 53, one higher on the page; the observation under the item at column 5.
        EXPECT_EQ(p.TextoEm(52, 2), c.impresso ? QString(c.tamanho, QLatin1Char('A')) : QString());
        EXPECT_EQ(p.Estilos(52).contains(QLatin1Char('2')), c.comprimido);
        ConfereNota(p, {{19, 5, "LOTE 9"}, {38, 5, QString(90, QLatin1Char('C'))}, {39, 5, "D"}});
    }
}

// The 56-character observation breaks after 55, so the first service takes three rows and LIMPEZA
// follows on the fourth.
TEST_F(SilvatroAvulsa, CompanyThreeServiceObservationsStayInTheServiceArea) {
    Empresa(501, 3);
    Item(50191, 501, "7", "MANUTENCAO", 1, 10);
    Item(50192, 501, "", "LIMPEZA", 1, 10);
    Tipo("S");
    Produto("7", QString(55, QLatin1Char('O')) + QStringLiteral("P"));
    EXPECT_THROW(Silvatro({501}), rtl::EAbort);
    const textprint::Pagina& p = Folha(0);
    // Service rows 34 to 37 (page rows 33 to 36): the text, then the observation's two lines at column 7.
    ConfereNota(p, {{33, 2, "MANUTENCAO"}, {34, 7, QString(55, QLatin1Char('O'))}, {35, 7, "P"}, {36, 2, "LIMPEZA"}});
    // The first row of the product area stays empty, so the observation was not printed there as
    // well.
    EXPECT_TRUE(p.TextoEm(21, 7).isEmpty());
    EXPECT_EQ(Folhas(), 1u);
}

}  // namespace

namespace {

// The statements the run prepared, in order.
QStringList Sentencas(hostdb::Connection& conexao, const std::function<void()>& corrida) {
    QStringList sql;
    // The listener writes to a local list by reference, so it must be removed before this function
    // returns, whether normally or by an exception.
    const int ouvinte = conexao.addStatementListener([&sql](const QString& s) { sql << s; });
    try {
        corrida();
    } catch (...) {
        conexao.removeStatementListener(ouvinte);
        throw;
    }
    conexao.removeStatementListener(ouvinte);
    return sql;
}

TEST_F(SilvatroAvulsa, StatementsCarryTheFormsTagAndTheNotesComeUnordered) {
    Itens(501, 1);
    Titulo(26303, 501, "0-1", 50, 1);
    const QStringList sql = Sentencas(*conexao, [this] { Silvatro({501}); });
    // The filter matches across a line break, so it depends on the statement's exact line layout
    // as well as its words.
    const QStringList cabecalho = sql.filter("VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n   AND NOTA_SAIDA.ORIGEM");
    ASSERT_EQ(cabecalho.size(), 1);
    EXPECT_TRUE(cabecalho[0].startsWith("SELECT /*PRG #6418*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,"));
    // One row per selected note, in no order of its own, with the customer's contacts and billing address.
    EXPECT_FALSE(cabecalho[0].contains("ORDER BY"));
    for (const char* coluna : {"CLIENTE.SEQUENCIAL_MODELO_ROTULO", "CLIENTE.E_MAIL_COBRANCA", "CLIENTE.CAIXA_POSTAL_COBRANCA",
                               "CLIENTE.LIMITE_CREDITO", "CLIENTE.PONTO_REFERENCIA"})
        EXPECT_TRUE(cabecalho[0].contains(coluna)) << coluna;
    const QStringList bloco = sql.filter("FOR REG IN");
    ASSERT_EQ(bloco.size(), 1);
    for (const char* linha : {"UPDATE /*PRG #6418*/ VELDA_MAT.NOTA_SAIDA SET", "FOR REG IN (SELECT /*PRG #6418*/ R.SEQUENCIAL_TITULO_RECEBER,",
                              "UPDATE /*PRG #6418*/ VELDA_MAT.NOTA_SAIDA_SEQUENCIA"})
        EXPECT_TRUE(bloco[0].contains(linha)) << linha;
    // value(0) gives an empty string when no statement matches, so a missing query shows up as a
    // failed comparison.
    EXPECT_EQ(sql.filter("Max(sequencia_nota) + 1 proxima_nota", Qt::CaseInsensitive).value(0).section('\n', 0, 0).trimmed(),
              "Select /*PRG #6418*/ Max(sequencia_nota) + 1 proxima_nota");
    EXPECT_EQ(Estado(501), "I/201/1");
}

TEST_F(SilvatroAvulsa, CompanySevensStatementsCarryNoTag) {
    Itens(501, 1);
    Empresa(501, 7);
    conexao->commit();
    // The abort is checked inside the lambda; if it escaped, Sentencas would rethrow it and the
    // collected statements would be lost.
    const QStringList sql = Sentencas(*conexao, [this] { EXPECT_THROW(Silvatro({501}), rtl::EAbort); });
    const QStringList cabecalho = sql.filter("VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n   AND NOTA_SAIDA.ORIGEM");
    ASSERT_EQ(cabecalho.size(), 1);
    EXPECT_TRUE(cabecalho[0].contains("CLIENTE.PONTO_REFERENCIA"));
    EXPECT_FALSE(cabecalho[0].contains("ORDER BY"));
    // Covers every statement of the run, numbering included, not only the header query.
    for (const QString& s : sql) EXPECT_FALSE(s.contains("PRG")) << s.toStdString();
}

}  // namespace
