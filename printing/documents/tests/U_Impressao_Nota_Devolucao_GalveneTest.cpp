// Galvene's return-note form: no dialog; the incoming note's number (its last six digits) whatever the
// form-control switch; the items with their fiscal classification and observation over sheets of 18
// lines, the foot never sharing the return observation's rows with item lines; the printing time on the
// first sheet; the volumes and referenced notes at the foot; the return marked printed, and committed,
// unless its incoming note is cancelled, with no number stored and the sequence untouched.

#include <gtest/gtest.h>

#include "core/U_Biblioteca.h"
#include "platform/data/Database.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Galvene.h"
#include "printing/documents/tests/DevolucaoTeste.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Prints Galvene return notes from rows inserted through the shared fixture, then compares the
// captured pages cell by cell and reads the return's state back from the database. A test creates
// the return before its items, adjusts stored rows by SQL where the case needs it, and prints
// last. The printing wrapper drops earlier jobs, so a case sees only its own, and checks that
// exactly one job came out with nothing outside the page. The local clock is replaced for the
// whole test because the first sheet prints the current time.
class Galvene : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        // The fixed time appears as 09:15:30 on the first sheet. It differs from the 14:30:45 that
        // the sheet test stores in the incoming note, so the two sources cannot be confused.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 15, 30)); };
        // These values come back at the foot: 5012 and 01/03/2024 in the referenced-note line, 7
        // as the number of volumes.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5012, DATA_EMISSAO = DATE '2024-03-01', "
            "QUANTIDADE_VOLUMES = 7");
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO) "
            "VALUES (23400, '0201')");
        conexao->commit();
    }
    void TearDown() override {
        // Reset so that the frozen time does not reach the tests that run afterwards.
        RelogioLocal = nullptr;
        DevolucaoTeste::TearDown();
    }
    const textprint::Trabalho& Imprime(std::initializer_list<int> devolucoes = {7001}) {
        // The returned reference points into this list, so a result kept from an earlier call is
        // dead once the next call clears it.
        trabalhos.clear();
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoGalvene, devolucoes);
        // A wrong count is only recorded here; with no job at all, at(0) throws instead of reading
        // past the end.
        EXPECT_EQ(trabalhos.size(), 1u);
        NadaForaDaPagina(trabalhos.at(0));
        return trabalhos.at(0);
    }
    // Empties the return and incoming-note tables so that a loop can insert return 7001 again for
    // each case. Products and the outgoing notes stay.
    void Limpa() {
        for (const char* t : {"VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM", "VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA",
                              "VELDA_VEN.DEVOLUCAO_CLIENTE", "VELDA_MAT.NOTA_ENTRADA", "VELDA_MAT.TRIBUTACAO_ENTRADA",
                              "VELDA_MAT.ITEM_ENTRADA"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

TEST_F(Galvene, ThePageOfOneReturn) {
    Devolucao(7001, QString(), "G", "MERCADORIA AVARIADA");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA");
    // Only this product gets a classification, so row 21 shows 0201 in column 62 while row 22
    // expects that cell empty.
    Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 23400 WHERE SEQUENCIAL_PRODUTO = 390");
    Item(7001, 1, 390, 2, 10);
    Produto(451, 124, "MIUDOS", 2);  // group 2: the item observation on the next row
    Item(7001, 2, 451, 1, 5);
    const textprint::Trabalho& t = Imprime();
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Print).empty());
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S12cpp);
    ASSERT_EQ(t.paginas.size(), 1u);
    // Each entry is row, column and expected text. The item values are quantity times price, 2 x
    // 10 = 20,00 and 1 x 5 = 5,00, but the foot's 210,00 is not their sum: it belongs to the note,
    // not to the printed items. The empty cell in row 63 matters because a sheet that carries its
    // total forward has the number there, while the last sheet has it in row 62.
    ConfereCelulas(t.paginas[0],
                   {{2, 109, "X"},
                    {3, 124, "8001"},
                    {7, 2, "DEVOLUCAO DE VENDA DE PRO"},
                    {7, 47, "1202"},
                    {10, 2, "FRIGORIFICO BOA CARNE LTDA"},
                    {10, 90, "12.345.678/0001-95"},
                    {10, 125, "02/03/2026"},
                    {12, 2, "RUA DAS FLORES 100"},
                    {12, 65, "CENTRO"},
                    {12, 104, "80010000"},
                    {12, 125, "03/03/2026"},
                    {14, 2, "CURITIBA"},
                    {14, 84, "PR"},
                    {14, 90, "9012345678"},
                    {14, 126, "09:15:30"},
                    // Code right in 8, quantity and values right-aligned, the rate right in 5.
                    {21, 6, "123"},
                    {21, 10, "COSTELA BOVINA CONGELADA EM CAIXA"},
                    {21, 62, "0201"},
                    {21, 67, "000"},
                    {21, 74, "UN"},
                    {21, 89, "2,000"},
                    {21, 100, "10,00"},
                    {21, 121, "20,00"},
                    {21, 134, "12%"},
                    {22, 6, "124"},
                    {22, 62, ""},
                    {22, 67, "051"},
                    {22, 122, "5,00"},
                    {23, 15, "ICMS DIFERIDO CONFORME ART. 107 DO RICMS"},
                    {36, 30, "MERCADORIA AVARIADA"},
                    {42, 19, "210,00"},
                    {42, 45, "25,20"},
                    {42, 72, "0,00"},
                    {42, 99, "0,00"},
                    {42, 129, "210,00"},
                    {44, 21, "5,00"},
                    {44, 72, "0,00"},
                    {44, 102, "0,00"},
                    {44, 129, "215,00"},
                    {47, 2, "TRANSPORTES RAPIDO SUL"},
                    {47, 81, "1"},
                    {47, 85, "AAA1234"},
                    {47, 107, "99888777000166"},
                    {49, 2, "AV. BRASIL 2000"},
                    {49, 64, "LONDRINA"},
                    {49, 101, "PR"},
                    {49, 107, "1122334455"},
                    {51, 4, "7"},
                    {51, 21, "CAIXA"},
                    {51, 103, "1.234,500"},
                    {51, 126, "1.200,000"},
                    {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
                    {54, 23, "NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"},
                    {62, 124, "8001"},
                    {63, 124, ""}});
    // Marked printed and committed at once; no number stored, the sequence untouched.
    EXPECT_FALSE(Data_Base().InTransaction());
    // The text joins the printed mark and the stored number with a slash, a dash standing for a
    // missing one.
    EXPECT_EQ(Estado(7001), "I/-");
    // 1233 is the value from before the printing; a form that draws numbers would have moved it to
    // 1234.
    EXPECT_EQ(Sequencia(), 1233);
}

TEST_F(Galvene, TheNumberAndTheStatusWhateverTheSwitch) {
    struct Caso {
        const char* controla;  // CONFIG_VELDA.CONTROLA_FORMULARIO
        const char* situacaoNota;
        double numero;
        QString impresso, estado;
    };
    int id = 7001;
    // Only the cancelled note (C) leaves its return unmarked. 1234567 shows the cut to six digits,
    // and the four-digit numbers show that no zeros are put in front.
    for (const Caso& c : {Caso{"0", "G", 1234567, "234567", "I/-"}, Caso{"0", "I", 8003, "8003", "I/-"},
                          Caso{"0", "C", 8005, "8005", "-/-"}, Caso{"1", "G", 8007, "8007", "I/-"},
                          Caso{"NULL", "G", 8009, "8009", "I/-"}}) {
        SCOPED_TRACE(id);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1").arg(QLatin1String(c.controla)));
        Sql("DELETE FROM VELDA.CLAUSULA_IN");
        Devolucao(id, QString(), QLatin1String(c.situacaoNota));
        // The incoming note's key is the return's id plus 100, so return 7001 owns note row 7101.
        // The 'f' format with no decimals keeps a large double out of exponent notation in the SQL
        // text.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                .arg(c.numero, 0, 'f', 0)
                .arg(id + 100));
        ItensDeDez(id, 1);
        const textprint::Trabalho& t = Imprime({id});
        EXPECT_EQ(t.paginas.at(0).TextoEm(3, 124), c.impresso);
        EXPECT_EQ(t.paginas.at(0).TextoEm(62, 124), c.impresso);
        EXPECT_EQ(Estado(id), c.estado);
        EXPECT_EQ(Sequencia(), 1233);
        // Earlier returns stay in the tables, as this loop does not call Limpa, so each case needs
        // an unused id.
        id += 2;
    }
}

// 18 lines a sheet, 17 after the brought-forward line; the break follows the line that fills it, even the
// last (the foot then stands alone, without brought-forward line); the foot never shares the
// observation's rows with item lines.
TEST_F(Galvene, SheetsAndTheCarriedTotal) {
    struct Caso {
        int itens;
        QString observacao;
        std::vector<int> linhasPorFolha;
    };
    // Items start at row 21 and the observation stands in row 36. Fifteen items end on row 35 and
    // leave it free; a sixteenth takes row 36, so the foot moves to a sheet without items.
    // Eighteen items fill the first sheet and still share it with the foot, but 35 fill the second
    // one with 17 and push the foot to a third.
    for (const Caso& c : {Caso{18, QString(), {18}}, Caso{19, QString(), {18, 1}}, Caso{15, "AVARIA", {15}},
                          Caso{16, "AVARIA", {16, 0}}, Caso{36, QString(), {18, 17, 1}},
                          Caso{35, QString(), {18, 17, 0}}}) {
        SCOPED_TRACE(c.itens);
        Limpa();
        Devolucao(7001, QString(), "G", c.observacao);
        // Gives the note a time of day of its own, because the sheets after the first print this
        // one and not the clock's.
        Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TIMESTAMP '2026-03-03 14:30:45'");
        ItensDeDez(7001, c.itens);
        const textprint::Trabalho& t = Imprime();
        const int folhas = int(c.linhasPorFolha.size());
        ASSERT_EQ(int(t.paginas.size()), folhas);
        double total = 0;
        for (int f = 0; f < folhas; ++f) {
            const textprint::Pagina& p = t.paginas[size_t(f)];
            int linha = 21;
            if (f > 0) {
                // A sheet with only the foot has no items to continue, so the line is missing
                // there. With 36 items, sheet 2 brings forward 180,00 and sheet 3 brings forward
                // 350,00.
                EXPECT_EQ(p.TextoEm(21, 10), c.linhasPorFolha[size_t(f)] == 0
                                                 ? QString()
                                                 : "DE TRANSPORTE .....  " + rtl::FormatFloat("###,###,##0.00", total));
                EXPECT_EQ(p.TextoEm(12, 104), "80010-000");
                EXPECT_EQ(p.TextoEm(14, 127), "14:30:4");
                linha = 22;
            } else {
                EXPECT_EQ(p.TextoEm(12, 104), "80010000");
                EXPECT_EQ(p.TextoEm(14, 126), "09:15:30");
            }
            for (int i = 0; i < c.linhasPorFolha[size_t(f)]; ++i, ++linha) {
                EXPECT_EQ(p.TextoEm(linha, 121), "10,00") << "sheet " << f + 1 << " row " << linha;
                total += 10;
            }
            if (f < folhas - 1) {
                // The row counter now stands just below the last item: row 39 after a full first
                // sheet, row 37 after 16 items.
                EXPECT_EQ(p.TextoEm(linha, 28), "A TRANSPORTAR....    " + rtl::FormatFloat("##,###,##0.00", total));
                EXPECT_EQ(p.TextoEm(42, 14), "******");
                EXPECT_EQ(p.TextoEm(63, 124), "8001");
                EXPECT_EQ(p.TextoEm(36, 30), "");
            } else {
                // An empty value cell in the first free row proves that no item beyond the
                // expected count was printed.
                EXPECT_EQ(p.TextoEm(linha, 121), "");
                EXPECT_EQ(p.TextoEm(36, 30), c.observacao);
                EXPECT_EQ(p.TextoEm(62, 124), "8001");
            }
        }
    }
}

// The rural property chosen on the screen replaces the customer's address, a missing field reading "0".
TEST_F(Galvene, TheRuralProperty) {
    // The district is left null to produce the "0"; the producer registration takes the cell where
    // the customer's 9012345678 otherwise stands.
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, BAIRRO, "
        "CIDADE, CEP, UF, INSCRICAO_PRODUTOR) VALUES (23401, 1001, 'ESTRADA DO CAMPO KM 5', NULL, 'PALMEIRA', "
        "'84130000', 'PR', 'PR-778899')");
    Devolucao(7001);
    ItensDeDez(7001, 1);
    // The printing reads the choice from this screen property, so it must be set before Imprime
    // runs.
    tela.setProperty("ID_PROPRIEDADE_RURAL", 23401.0);
    ConfereCelulas(Imprime().paginas.at(0), {{12, 2, "ESTRADA DO CAMPO KM 5"},
                                             {12, 65, "0"},
                                             {12, 104, "84130000"},
                                             {14, 2, "PALMEIRA"},
                                             {14, 84, "PR"},
                                             {14, 90, "PR-778899"}});
}

}  // namespace
