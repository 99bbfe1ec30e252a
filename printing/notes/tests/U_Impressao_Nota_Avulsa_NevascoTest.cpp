// Nevasco's stand-alone forms: the single-page form cell by cell with its body limit and its lower blocks,
// the three continuous forms (carry lines, asterisk fill, titles, lower blocks), the hand-over of
// companies 4 and 5 to the plant forms, and the after-print block.

#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Borvala.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Continuo.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ombrela.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// Prints notes through four exported routines, one single-page form and three continuous ones, and
// compares rows, columns, formats and the database afterwards with fixed expectations. The fixture
// replaces the print observer, so each finished job leaves its pages, the state of its print
// button and the address of its printer for the test to read. Tests build notes, items, titles and
// tax lines with short helpers and call Imprime with the exported name. A completed print sets
// SITUACAO to 'I' and may renumber titles and raise the sequence, so repeated runs restore those
// values first. Refused notes, cancelled set-ups and hand-overs to a plant form end in
// rtl::EAbort.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco, ImprimeNotaAvulsaNevasco)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_continuo, ImprimeNotaAvulsaNevascoContinuo)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_ombrela, ImprimeNotaAvulsaNevascoOmbrela)
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_nevasco_borvala, ImprimeNotaAvulsaNevascoBorvala)

namespace {

// Extends the base fixture with three more companies, an observer that records more than the
// pages, and helpers for tax lines and classifications.
class NevascoFormaAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        for (int empresa : {6, 9, 15})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
                               "VALUES (%1, 'NEVASCO %1', 'FRIG')")
                    .arg(empresa));
        // The observer gets the printer as well as the job, so tests can check which printer
        // object was used and whether its preview allowed printing. It captures this fixture and
        // must not be called once the fixture is gone.
        textprint::DefineObservador([this](const textprint::TRDprint& rd, const textprint::Trabalho& t) {
            trabalhos.push_back(t);
            botoes.push_back(rd.OpcoesPreview.BotaoImprimir);
            impressoras.push_back(&rd);
        });
        conexao->commit();
    }
    void TearDown() override {
        // Environment variables belong to the whole process, so a producer name set by one test
        // would show up on the forms of the next. Cleared here and not in the tests, because
        // TearDown also runs after a failed ASSERT.
        for (const char* v : {"CORVANA_NEVASCO_PRODUTOR2", "CORVANA_NEVASCO_PRODUTOR9"}) qunsetenv(v);
        NotaAvulsaImpressaoTeste::TearDown();
    }
    const textprint::Pagina& Pagina(size_t i = 0) { return trabalhos.at(0).paginas.at(i); }
    // The tax is derived from the base at the fixed rate of 12: base 100 gives 12,00. The text in
    // `obs` goes into the statement between quotes, so it must not contain an apostrophe.
    void TaxLine(int chave, int nota, int natureza, double base, const QString& obs) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (%1, %2, %3, 1, 1, %4, 12, %5, '%6')")
                .arg(chave)
                .arg(nota)
                .arg(natureza)
                .arg(base)
                .arg(base * 0.12)
                .arg(obs));
    }
    // Products 1..n with classification n (code "0n01", NCM "0201.30.00") on each of the note's items.
    void Classificacoes(int nota, int quantas) {
        // For i = 1 this gives code "01" and NCM "0201.30.01", printed as "01-0201.30.01". The NCM
        // keeps its shape for i from 1 to 9, since the number is put after a fixed zero.
        for (int i = 1; i <= quantas; ++i) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, "
                               "CODIGO_NCM) VALUES (%1, '%2', '0201.30.0%1')")
                    .arg(i)
                    .arg(i, 2, 10, QLatin1Char('0')));
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                               "ID_CLASSIFICACAO_FISCAL) VALUES (%1, %1, 'PRODUTO %1', %1)")
                    .arg(i));
        }
        // Creates the items 1 to n as well, because their codes must match the products above. A
        // test that wants more items starts them at n + 1.
        Itens(nota, quantas);
    }
    // Addresses kept for comparison with the fixture's own printer; they own nothing and should
    // not be dereferenced after the print.
    std::vector<const textprint::TRDprint*> impressoras;
};

// A note with every header field, company 2 with SIF, seven titles, 1.234,56 in words, six tax lines
// and two classifications: the page as the form's table places it.
TEST_F(NevascoFormaAvulsa, SinglePagePlacesEveryFieldTitlesWordsProducerTaxLinesAndNcm) {
    // The producer name comes from the environment, under a variable ending in the company's
    // number; the SIF comes from the company's row. Row 71 joins the two.
    qputenv("CORVANA_NEVASCO_PRODUTOR2", "FRIGORIFICO DO NORTE LTDA");
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '123' WHERE CODIGO_EMPRESA = 2");
    // TIPO_FRETE 'F' puts the freight of 15,00 in its cell on row 59.
    Nota(701, 123, "N", "02/03/2026",
         "CODIGO_EMPRESA = 2, VALOR_TOTAL = 1234.56, TOTAL_PRODUTOS = 1234.56, TIPO_FRETE = 'F', FRETE = 15, "
         "SEQUENCIAL_TRANSPORTADORA = 7, PLACA_VEICULO = 'HRT1234', QUANTIDADE_VOLUMES = 3, ESPECIE_VOLUMES = 'CAIXAS', "
         "PESO_BRUTO = 2.5, PESO_LIQUIDO = 2, OBSERVACOES_ADICIONAIS = 'PEDIDO 88'");
    Classificacoes(701, 2);
    // Two titles more than the form holds: five print on rows 25 to 29, and row 30 must stay empty
    // in that column.
    for (int i = 1; i <= 7; ++i) Titulo(700 + i, 701, QStringLiteral("900-%1").arg(i), 10 * i, i);
    // Six tax lines take rows 72 to 77, which pushes the additional data and the NCM entries
    // together to row 78.
    for (int i = 1; i <= 6; ++i) TaxLine(700 + i, 701, 5100 + i, 100 * i, QStringLiteral("LINHA %1").arg(i));
    Imprime("ex_impressao_nota_avulsa_nevasco", {701});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 86);
    EXPECT_EQ(trabalhos[0].formato.colunas, 160);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    EXPECT_EQ(trabalhos[0].formato.cpi, textprint::S20cpp);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& p = Pagina();
    // Title cells show 900-1 and so on although the note is number 123: the sheet carries the
    // numbers as they were stored before the print, and renumbering comes afterwards.
    ConfereNota(p, {
                       {4, 98, "000123"},
                       {6, 98, "XX"},
                       {12, 1, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                       {16, 1, "501 - MERCADO BOM"},
                       {16, 96, "11.222.333/0001-81"},
                       {16, 140, "02/03/2026"},
                       {19, 1, "RUA DAS FLORES 120"},
                       {19, 83, "CENTRO"},
                       {19, 112, "79000-000"},
                       {19, 140, "02/03/2026"},
                       {21, 1, "CAMPO GRANDE"},
                       {21, 61, "6733334444"},
                       {21, 89, "MS"},
                       {21, 96, "283001234"},
                       {21, 140, "10:00:00"},
                       {25, 14, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
                       {25, 101, "900-1"},
                       {25, 123, "01/04/2026"},
                       {25, 145, "     10,00"},
                       {29, 101, "900-5"},
                       {29, 145, "     50,00"},
                       {30, 101, ""},
                       {33, 1, "      1"},
                       {33, 11, "PRODUTO 1"},
                       {33, 60, "    001"},
                       {33, 70, "01"},
                       {33, 76, "000"},
                       {33, 84, "KG"},
                       {33, 97, "  1,00"},
                       {33, 113, "    1,0000"},
                       {33, 135, "      1,00"},
                       {33, 149, "12,0"},
                       {33, 155, "0,0"},
                       {34, 11, "PRODUTO 2"},
                       {56, 145, "1.234,56"},
                       {59, 19, "15,00"},
                       {59, 50, "0,00"},
                       {59, 145, "1.234,56"},
                       {63, 2, "TRANSPORTES DO GRUPO"},
                       {63, 95, "2"},
                       {63, 100, "HRT1234"},
                       {63, 126, "99888777000166"},
                       {68, 11, "3"},
                       {68, 20, "CAIXAS"},
                       {68, 120, "2,50"},
                       {68, 146, "2,00"},
                       {71, 2, "MERCADORIA PRODUZIDA POR FRIGORIFICO DO NORTE LTDA SIF 123"},
                       {72, 81, "   5101"},
                       {72, 90, "      100,00"},
                       {72, 103, "LINHA 1               "},
                       {72, 128, "       12,00"},
                       {72, 145, "12,00"},
                       {77, 81, "   5106"},
                       {78, 2, "PEDIDO 88"},
                       {78, 84, "01-0201.30.01"},
                       {78, 100, "02-0201.30.02"},
                       {86, 36, "Cliente: 501 - MERCADO BOM"},
                       {86, 104, "Valor Total: 1.234,56"},
                   });
    // Style positions count from 0 and columns from 1, so index 97 is column 98, where the six
    // digits of the note number start. Index 99 on row 63 is likewise column 100, the vehicle
    // plate.
    EXPECT_EQ(p.Estilos(4).mid(97, 6), "222222");
    EXPECT_EQ(p.Estilos(63).mid(99, 1), "2");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 701"), "I");
}

TEST_F(NevascoFormaAvulsa, CompanyFifteenAndACompanyWithoutSifPrintNoProducerLine) {
    // Company 15 has a SIF and still gets no producer line, while company 6 has none recorded. The
    // two notes cover separate reasons for an empty row 71.
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '55' WHERE CODIGO_EMPRESA = 15");
    Nota(711, 201, "N", "02/03/2026", "CODIGO_EMPRESA = 15");
    Nota(712, 202, "N", "02/03/2026", "CODIGO_EMPRESA = 6");
    Itens(711, 1);
    Itens(712, 1);
    Imprime("ex_impressao_nota_avulsa_nevasco", {711, 712});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(Pagina(0).Texto(71), "");
    EXPECT_EQ(Pagina(1).Texto(71), "");
}

// 18 body lines with CIF freight: a blank row and the clause (19 lines). 20 lines and the clause make 21:
// the note is refused before anything of it is placed, the note before it stays printed and recorded.
TEST_F(NevascoFormaAvulsa, TheBodyLimitCountsTheCifClauseAndARefusedNoteLeavesNoCell) {
    // Freight without TIPO_FRETE 'F' prints as a clause under the items, and the freight cell on
    // row 59 then shows 0,00.
    Nota(721, 301, "N", "02/03/2026", "FRETE = 50");
    Itens(721, 18);
    Nota(722, 302, "N", "02/03/2026", "FRETE = 50");
    Itens(722, 20);
    Titulo(731, 722, "302-1", 5);
    Imprime("ex_impressao_nota_avulsa_nevasco", {721});
    ASSERT_EQ(trabalhos.size(), 1u);
    ConfereNota(Pagina(), {{50, 11, "PRODUTO 18"},
                           {51, 11, ""},
                           {52, 11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00"},
                           {59, 19, "0,00"}});
    EXPECT_EQ(Pagina().Texto(51), "");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 721");
    trabalhos.clear();
    // Note 721 is complete before 722 is found too long, so the abort still leaves a job with one
    // page, and 721 is marked as printed while 722 keeps 'N'.
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nevasco", {721, 722}), rtl::EAbort);
    // One call in total over both runs: this form opens no print dialog here, and the refusal
    // message is the only thing shown.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "A nota possui mais itens que o permitido!");
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtInformation);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    EXPECT_EQ(Pagina().TextoEm(4, 98), "000301");
    EXPECT_EQ(Estado(721), "I/301/1");
    EXPECT_EQ(Estado(722), "N/302/1");
    EXPECT_EQ(NumeroTitulo(731), "302-1");
}

// Lower blocks that would pass row 85 refuse the note as an over-long body does.
TEST_F(NevascoFormaAvulsa, TaxLinesThatPushTheBlocksBelowTheStubRefuseTheNote) {
    Nota(741, 401, "N", "02/03/2026", "OBSERVACOES_ADICIONAIS = 'ENTREGA NA DOCA'");
    Itens(741, 1);
    // Fourteen lines from row 72 end on row 85, which leaves the additional data no row at or
    // above 85.
    for (int i = 1; i <= 14; ++i) TaxLine(740 + i, 741, 5100 + i, 10 * i, QStringLiteral("L%1").arg(i));
    EXPECT_THROW(Imprime("ex_impressao_nota_avulsa_nevasco", {741}), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(741), "N/401/1");

    // Thirteen tax lines end on 84, the additional data on 85: it fits.
    Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = 754");
    dialogs.ClearCalls();
    Imprime("ex_impressao_nota_avulsa_nevasco", {741});
    ASSERT_EQ(trabalhos.size(), 1u);
    // The dash in column 84 is what the NCM block prints for an item without a classification; it
    // shares row 85 with the additional data.
    ConfereNota(Pagina(), {{84, 81, "   5113"}, {85, 2, "ENTREGA NA DOCA"}, {85, 84, "-"}});
}

// The plant forms take the whole selection when its highest company is 4 or 5, with the caller's own
// printer; the caller opens no job. Any other selection prints on the form called.
TEST_F(NevascoFormaAvulsa, CompaniesFourAndFiveGoWholeToThePlantForms) {
    Nota(801, 501, "N", "02/03/2026", "CODIGO_EMPRESA = 1");
    Nota(802, 502, "N", "02/03/2026", "CODIGO_EMPRESA = 4");
    Nota(803, 503, "N", "02/03/2026", "CODIGO_EMPRESA = 5");
    Nota(804, 504, "N", "02/03/2026", "CODIGO_EMPRESA = 6");
    // Company 4, but with an origin that keeps it off the paper. It serves to show that the choice
    // of form looks at the selection and not at the notes that are printed.
    Nota(805, 505, "N", "02/03/2026", "CODIGO_EMPRESA = 4, ORIGEM = 'F'");
    for (int n : {801, 802, 803, 804, 805}) Itens(n, 1);
    struct Caso {
        const char* exportacao;
        int linhas;  // this form's page
    };
    const Caso formas[] = {{"ex_impressao_nota_avulsa_nevasco", 86},
                           {"ex_impressao_nota_avulsa_nevasco_continuo", 88},
                           {"ex_impressao_nota_avulsa_nevasco_ombrela", 88},
                           {"ex_impressao_nota_avulsa_nevasco_borvala", 88}};
    // The number lists are initializer_list members, which do not own their numbers. They stay
    // valid because the array is initialised in place and lives to the end of the test.
    struct Selecao {
        std::initializer_list<int> notas;
        int linhas;          // 0: this form
        const char* planta;  // the plant's "XX" cell
        int linhaXX, colunaXX;
        size_t paginas;
    };
    // The highest company decides: 1 and 4 go to the first plant, 4 and 5 to the second, 4 and 6
    // stay on the form called. With 801 and 805 the plant form is chosen through 805, yet one page
    // comes out, for 801.
    const Selecao selecoes[] = {{{801, 802}, 96, "Ulvena", 3, 87, 2},
                                {{802, 803}, 96, "Resqua", 2, 85, 2},
                                {{802, 804}, 0, "", 0, 0, 2},
                                // A note of another origin is not printed, but its company still counts.
                                {{801, 805}, 96, "Ulvena", 3, 87, 1},
                                {{}, 0, "", 0, 0, 0}};
    for (const Caso& f : formas)
        for (const Selecao& s : selecoes) {
            SCOPED_TRACE(std::string(f.exportacao) + " " + std::to_string(s.notas.size()) + " " + s.planta);
            trabalhos.clear();
            impressoras.clear();
            // Every run marks the notes it prints, and the same notes serve all four forms and
            // five selections, so all are set back before each round.
            Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
            if (s.linhas > 0) {
                EXPECT_THROW(Imprime(f.exportacao, s.notas), rtl::EAbort);
                ASSERT_EQ(trabalhos.size(), 1u);
                EXPECT_EQ(trabalhos[0].formato.linhas, s.linhas);
                EXPECT_EQ(trabalhos[0].paginas.at(0).TextoEm(s.linhaXX, s.colunaXX), "XX");
            } else {
                Imprime(f.exportacao, s.notas);
                ASSERT_EQ(trabalhos.size(), 1u);
                EXPECT_EQ(trabalhos[0].formato.linhas, f.linhas);
            }
            // An empty selection still produces a job in the called form's own size. Any page it
            // contains must then have no text placed on it.
            if (s.paginas > 0)
                EXPECT_EQ(trabalhos[0].paginas.size(), s.paginas);
            else
                for (const textprint::Pagina& p : trabalhos[0].paginas) EXPECT_TRUE(p.chamadas.empty());
            // Also for the plant forms the job must come from the fixture's printer, which was
            // handed on, and the set-up is asked once per run and not a second time by the plant
            // form.
            EXPECT_EQ(impressoras.at(0), &impressora);
            EXPECT_EQ(setups, 1);
            setups = 0;
        }
}

// The after-print block: titles renumbered after the note's number, the sequence only moved up, a note
// already printed left as it is, a cancelled set-up: nothing.
TEST_F(NevascoFormaAvulsa, TheBlockRenumbersTitlesAndNeverMovesTheSequenceBack) {
    Nota(811, 1234, "N");
    Itens(811, 1);
    // The part before the hyphen is replaced by the note's number and the suffix stays: 900-1
    // becomes 1234-1. A title without a suffix, like 900, becomes plain 1234.
    Titulo(821, 811, "900-1", 5, 1);
    Titulo(822, 811, "900-2", 5, 2);
    Titulo(823, 811, "900", 5, 3);
    // Already printed and with a number above 1234. If the block touched it, title 77-1 would
    // change and the sequence would end at 1250 instead of 1234.
    Nota(812, 1250, "I");
    Itens(812, 1);
    Titulo(824, 812, "77-1", 5, 1);
    for (const char* e : {"ex_impressao_nota_avulsa_nevasco", "ex_impressao_nota_avulsa_nevasco_continuo"}) {
        SCOPED_TRACE(e);
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 811");
        // The first form's run leaves the titles renumbered, so the old numbers are put back;
        // otherwise the second form would pass without doing anything.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '900-1' WHERE SEQUENCIAL_TITULO_RECEBER = 821");
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '900-2' WHERE SEQUENCIAL_TITULO_RECEBER = 822");
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '900' WHERE SEQUENCIAL_TITULO_RECEBER = 823");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        Imprime(e, {811, 812});
        EXPECT_EQ(Estado(811), "I/1234/1");
        EXPECT_EQ(NumeroTitulo(821), "1234-1");
        EXPECT_EQ(NumeroTitulo(822), "1234-2");
        EXPECT_EQ(NumeroTitulo(823), "1234");
        EXPECT_EQ(Sequencia(), 1234);
        EXPECT_EQ(NumeroTitulo(824), "77-1");

        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 811");
        // A sequence already beyond the note's number, 1300 against 1234, must stay where it is,
        // as a reprint of an old note may not lower it.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1300 WHERE CODIGO_EMPRESA = 1");
        Imprime(e, {811});
        EXPECT_EQ(Sequencia(), 1300);

        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 811");
        confirmaSetup = false;
        trabalhos.clear();
        EXPECT_THROW(Imprime(e, {811}), rtl::EAbort);
        // Restored inside the loop, because the next form's first print needs a confirmed set-up.
        confirmaSetup = true;
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_EQ(Estado(811), "N/1234/1");
    }
}

// --- The continuous forms.

// 25 body lines fill NevascoContinuo's first sheet; the 26th closes it with the carried total on 53,
// the asterisk fill, and a second sheet that brings the total on 28 and takes the line on 29.
TEST_F(NevascoFormaAvulsa, ContinuoCarriesTheTwentySixthLineToASecondSheet) {
    Nota(901, 123, "N", "02/03/2026", "TIPO_FRETE = 'F'");
    // Twenty-five lines on rows 28 to 52 fill the sheet exactly, so no carry line may appear on
    // row 53 and the totals print on this same sheet.
    Itens(901, 25);
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {901});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 88);
    EXPECT_EQ(trabalhos[0].formato.colunas, 165);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    ConfereNota(Pagina(), {{3, 103, "XX"},
                           {4, 149, "000123"},
                           {85, 149, "000123"},
                           {28, 2, "       1"},
                           {28, 14, "PRODUTO 1"},
                           {52, 14, "PRODUTO 25"},
                           {57, 145, "100,00"},
                           {85, 40, "Cliente: 501 - MERCADO BOM"}});
    EXPECT_EQ(Pagina().Texto(53), "");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    // The third argument is the first item number, so this adds item 26 beside the existing 25.
    Itens(901, 1, 26);
    trabalhos.clear();
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {901});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    // With a further sheet to come, the total, freight, carrier and volume cells are filled with
    // asterisks and the customer stub stays empty, while the note number still prints at the foot.
    ConfereNota(Pagina(0), {{52, 14, "PRODUTO 25"},
                            {53, 10, "A TRANSPORTAR....           25,00"},
                            {57, 19, "********"},
                            {57, 145, "********"},
                            {59, 19, "********"},
                            {63, 3, "********"},
                            {63, 99, "*"},
                            {65, 126, "**"},
                            {67, 5, "********"},
                            {67, 151, "********"},
                            {85, 149, "000123"},
                            {85, 40, ""}});
    ConfereNota(Pagina(1), {{3, 103, "XX"},
                            {4, 149, "000123"},
                            {13, 3, "501 - MERCADO BOM"},
                            {28, 10, "DE TRANSPORTE....           25,00"},
                            {29, 14, "PRODUTO 26"},
                            {57, 145, "100,00"},
                            {59, 19, "0,00"},
                            {85, 108, "Valor Total: 100,00"}});
    // Row 20 is where the amount in words begins; on the continuation sheet it stays blank.
    EXPECT_EQ(Pagina(1).Texto(20), "");
}

TEST_F(NevascoFormaAvulsa, ContinuoBreaksInsideADescriptionWithThatItemsValueCarried) {
    Nota(902, 124, "N");
    Itens(902, 24);
    // Twenty-four lines come first, so this item starts on row 52, the last body row. Its 65
    // characters are cut at 45, leaving 20 for the next sheet.
    Item(902 * 100 + 25, 902, "25", QString(45, QLatin1Char('A')) + QString(20, QLatin1Char('B')), 1, 10);
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {902});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    // The value prints with the first piece of the description, so the item counts in full in this
    // sheet's carry: 24,00 plus 10,00 gives 34,00. The second piece must not add it again.
    ConfereNota(Pagina(0), {{52, 14, QString(45, QLatin1Char('A'))},
                            {52, 140, "     10,00"},
                            {53, 10, "A TRANSPORTAR....           34,00"}});
    ConfereNota(Pagina(1), {{28, 10, "DE TRANSPORTE....           34,00"}, {29, 14, QString(20, QLatin1Char('B'))}});
}

TEST_F(NevascoFormaAvulsa, ContinuoWordsOnThreeRowsAndFourOfSixTitles) {
    Nota(903, 125, "N", "02/03/2026", "VALOR_TOTAL = 777777777777.77");
    Itens(903, 1);
    for (int i = 1; i <= 6; ++i) Titulo(910 + i, 903, QStringLiteral("125-%1").arg(i), i, i);
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {903});
    // The words are 163 characters long and are cut every 80 without regard to word ends, so the
    // third row holds just the last three letters, "VOS".
    const QString palavras =
        "SETECENTOS E SETENTA E SETE BILHOES SETECENTOS E SETENTA E SETE MILHOES SETECENTOS E SETENTA E SETE MIL "
        "SETECENTOS E SETENTA E SETE REAIS E SETENTA E SETE CENTAVOS";
    // Titles start on row 21, beside the second row of words, and end on 24; the fifth and sixth
    // are left out.
    ConfereNota(Pagina(), {{20, 17, palavras.mid(0, 80)},
                           {21, 17, palavras.mid(80, 80)},
                           {22, 17, palavras.mid(160)},
                           {21, 107, "125-1"},
                           {21, 130, "01/04/2026"},
                           {21, 149, "      1,00"},
                           {24, 107, "125-4"},
                           {25, 107, ""}});
}

// Ombrela: 24 lines a sheet with the carry line on 52; four titles on 22-25; additional data, tax
// lines and NCM entries flow one below the other from 70.
TEST_F(NevascoFormaAvulsa, OmbrelaSheetTitlesAndFlowingLowerBlocks) {
    Nota(921, 126, "N", "02/03/2026",
         QStringLiteral("OBSERVACOES_ADICIONAIS = '%1', FRETE = 30").arg(QString(70, QLatin1Char('X')) + QString(70, QLatin1Char('Y'))));
    Classificacoes(921, 2);
    // Items 1 and 2 came with the classifications, so these run from 3 to 25. That is one more
    // than the 24 lines of a sheet.
    Itens(921, 23, 3);
    for (int i = 1; i <= 5; ++i) Titulo(930 + i, 921, QStringLiteral("126-%1").arg(i), i, i);
    for (int i = 1; i <= 3; ++i) TaxLine(930 + i, 921, 5100 + i, 10 * i, QStringLiteral("T%1").arg(i));
    Imprime("ex_impressao_nota_avulsa_nevasco_ombrela", {921});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    ConfereNota(Pagina(0), {{3, 104, "XX"},
                            {1, 147, "000126"},
                            {81, 147, "000126"},
                            {22, 22, "126-1"},
                            {22, 34, "01/04/2026"},
                            {22, 63, "      1,00"},
                            {25, 22, "126-4"},
                            {26, 22, ""},
                            {28, 1, "       1"},
                            {28, 10, "PRODUTO 1"},
                            {51, 10, "PRODUTO 24"},
                            {52, 10, "A TRANSPORTAR....           24,00"},
                            {53, 18, "********"},
                            {56, 19, "********"},
                            {60, 92, "*"},
                            {62, 119, "**"},
                            {65, 145, "********"}});
    EXPECT_EQ(Pagina(0).Estilos(9).mid(1, 1), "0");
    ConfereNota(Pagina(1), {{28, 10, "DE TRANSPORTE....           24,00"},
                            {29, 10, "PRODUTO 25"},
                            {53, 145, "100,00"},
                            {70, 3, QString(70, QLatin1Char('X'))},
                            {71, 3, QString(70, QLatin1Char('Y'))},
                            {72, 3, "   5101"},
                            {74, 3, "   5103"},
                            {74, 10, "       30,00"},
                            {75, 3, "01-0201.30.01"},
                            {76, 3, "02-0201.30.02"},
                            {84, 2, "Cliente: 501 - MERCADO BOM"},
                            {84, 68, "Valor Total: 100,00"}});
    // No CIF clause on this form.
    EXPECT_EQ(Pagina(1).Texto(30), "");
}

// Borvala: 24 body lines on 27-50 and the carry line on 51, clear of the asterisks of 52; six titles;
// the number once more on the last sheet; company 9's producer name.
TEST_F(NevascoFormaAvulsa, BorvalaSheetSixTitlesLastSheetNumberAndProducerNine) {
    qputenv("CORVANA_NEVASCO_PRODUTOR9", "BORVALA ALIMENTOS SA");
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '999' WHERE CODIGO_EMPRESA = 9");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, 100)");
    // Company 9 takes its producer name from its own variable, set above, and its SIF from the
    // company row; both appear on row 64.
    Nota(941, 127, "N", "02/03/2026", "CODIGO_EMPRESA = 9");
    Itens(941, 24);
    for (int i = 1; i <= 7; ++i) Titulo(940 + i, 941, QStringLiteral("127-%1").arg(i), i, i);
    for (int i = 1; i <= 2; ++i) TaxLine(940 + i, 941, 5100 + i, 10 * i, QStringLiteral("T%1").arg(i));
    Imprime("ex_impressao_nota_avulsa_nevasco_borvala", {941});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 1u);
    // Twenty-four items fill rows 27 to 50 without a carry line on 51. Six of the seven titles
    // print, on 19 to 24. The items have no classification, so the NCM block under the two tax
    // lines is a single dash.
    ConfereNota(Pagina(), {{2, 102, "XX"},
                           {3, 147, "000127"},
                           {83, 147, "000127"},
                           {19, 107, "127-1"},
                           {24, 107, "127-6"},
                           {25, 107, ""},
                           {27, 14, "PRODUTO 1"},
                           {50, 14, "PRODUTO 24"},
                           {50, 157, ""},
                           {54, 115, "0,00"},
                           {64, 3, "MERCADORIA PRODUZIDA POR BORVALA ALIMENTOS SA SIF 999"},
                           {69, 3, "   5101"},
                           {70, 3, "   5102"},
                           {71, 3, "-"},
                           {69, 108, "000127"},
                           {84, 40, "Cliente: 501 - MERCADO BOM"}});
    EXPECT_EQ(Pagina().Texto(51), "");

    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'N'");
    Itens(941, 1, 25);
    trabalhos.clear();
    Imprime("ex_impressao_nota_avulsa_nevasco_borvala", {941});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    // One item more brings the carry line on 51 and the asterisks on 52. The extra note number of
    // row 69 moves to the last sheet along with the customer stub.
    ConfereNota(Pagina(0), {{51, 10, "A TRANSPORTAR....           24,00"},
                            {52, 19, "********"},
                            {62, 11, "********"},
                            {69, 108, ""},
                            {84, 40, ""}});
    ConfereNota(Pagina(1), {{27, 10, "DE TRANSPORTE....           24,00"}, {28, 14, "PRODUTO 25"}, {69, 108, "000127"}});
}

// A foreign customer on every sheet's header; a long description on the single-page form takes four rows
// and loses what passes 200 characters.
TEST_F(NevascoFormaAvulsa, AForeignCustomerOnEverySheetAndALongDescription) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 1001");
    Nota(951, 128, "N");
    // Thirty lines are more than the 25 of a sheet, so there is a second header on which the
    // foreign customer's data can be checked.
    Itens(951, 30);
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {951});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    // For a person of type 'E' the form prints a tax number of zeros and ISENTO, in place of the
    // customer's own numbers.
    for (size_t i = 0; i < 2; ++i) ConfereNota(Pagina(i), {{13, 104, "00.000.000/0000-00"}, {17, 103, "ISENTO"}});

    Nota(952, 129, "N");
    // 230 characters in runs of 50, one letter per expected row. The 30 letters E lie beyond the
    // 200 that four rows can hold, so row 37 stays empty.
    const QString d = QString(50, QLatin1Char('A')) + QString(50, QLatin1Char('B')) + QString(50, QLatin1Char('C')) +
                      QString(50, QLatin1Char('D')) + QString(30, QLatin1Char('E'));
    Item(952 * 100 + 1, 952, "1", d, 1, 1);
    trabalhos.clear();
    Imprime("ex_impressao_nota_avulsa_nevasco", {952});
    ConfereNota(Pagina(), {{16, 96, "00.000.000/0000-00"},
                           {21, 96, "ISENTO"},
                           {33, 11, QString(50, QLatin1Char('A'))},
                           {34, 11, QString(50, QLatin1Char('B'))},
                           {35, 11, QString(50, QLatin1Char('C'))},
                           {36, 11, QString(50, QLatin1Char('D'))}});
    EXPECT_EQ(Pagina().Texto(37), "");
}

// Lower blocks that pass the line above the stub go on a further sheet from the block's own line, with the
// header again; the stub is on the last sheet.
TEST_F(NevascoFormaAvulsa, ContinuousLowerBlocksThatDoNotFitGoOnAFurtherSheet) {
    Nota(961, 130, "N");
    Classificacoes(961, 2);
    // Fifteen lines from row 72 would reach row 86, past the stub on row 85; thirteen fit, up to
    // row 84.
    for (int i = 1; i <= 15; ++i) TaxLine(960 + i, 961, 5100 + i, 10 * i, QStringLiteral("T%1").arg(i));
    Imprime("ex_impressao_nota_avulsa_nevasco_continuo", {961});
    ASSERT_EQ(trabalhos.at(0).paginas.size(), 2u);
    // Tax lines 72-84 on the first sheet; the last two and the NCM row (from 76) on the second.
    ConfereNota(Pagina(0), {{72, 87, "   5101"}, {84, 87, "   5113"}, {57, 145, "100,00"}, {85, 40, ""}, {85, 149, "000130"}});
    // The remaining two tax lines start again on row 72 and the NCM entries keep their own row 76.
    // The body had already ended on the first sheet, so its totals are real values there and this
    // sheet has no carry line on row 28.
    ConfereNota(Pagina(1), {{4, 149, "000130"},
                            {13, 3, "501 - MERCADO BOM"},
                            {72, 87, "   5114"},
                            {73, 87, "   5115"},
                            {76, 88, "01-0201.30.01"},
                            {76, 104, "02-0201.30.02"},
                            {85, 40, "Cliente: 501 - MERCADO BOM"}});
    EXPECT_EQ(Pagina(1).Texto(28), "");
}

// A preview chosen in the set-up shows the note with an inactive print button and writes nothing.
TEST_F(NevascoFormaAvulsa, APreviewWritesNothing) {
    Nota(971, 131, "N");
    Itens(971, 1);
    Titulo(972, 971, "900-1", 5);
    // Stays on for both forms. Neither run may mark the note, so no reset is needed between them,
    // and the second form's checks also confirm that the first wrote nothing.
    preview = true;
    for (const char* e : {"ex_impressao_nota_avulsa_nevasco", "ex_impressao_nota_avulsa_nevasco_ombrela"}) {
        SCOPED_TRACE(e);
        botoes.clear();
        Imprime(e, {971});
        ASSERT_EQ(botoes.size(), 1u);
        EXPECT_EQ(botoes[0], textprint::Inativo);
        EXPECT_EQ(Estado(971), "N/131/1");
        EXPECT_EQ(NumeroTitulo(972), "900-1");
        EXPECT_EQ(Sequencia(), 100);
    }
}

// Nine classifications: eight NCM entries, four a row on 77 and 78.
TEST_F(NevascoFormaAvulsa, SinglePagePrintsEightOfNineNcmEntries) {
    Nota(981, 132, "N");
    Classificacoes(981, 9);
    Imprime("ex_impressao_nota_avulsa_nevasco", {981});
    // The entries are 16 columns apart: 84, 100, 116 and 132, then the next row. Without tax lines
    // the block stands on row 77; in the test with six tax lines it starts on 78.
    ConfereNota(Pagina(), {{77, 84, "01-0201.30.01"},
                           {77, 132, "04-0201.30.04"},
                           {78, 84, "05-0201.30.05"},
                           {78, 132, "08-0201.30.08"},
                           {72, 2, ""}});
    // The ninth classification is dropped without a message and must not open a third row.
    EXPECT_EQ(Pagina().Texto(79), "");
}

}  // namespace
