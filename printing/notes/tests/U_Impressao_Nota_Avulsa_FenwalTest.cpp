// Fenwal's stand-alone form cell by cell: the product and service areas with their carried totals over
// further sheets, the withheld income tax, the observation area from row 59, the write-back after a
// print from the form's own preview, and a failing second note.

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Preview.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Fenwal.h"
#include "printing/notes/tests/NotaAvulsaImpressaoTeste.h"

// Prints notes through the exported Fenwal routine and compares the captured pages with the
// expected cells, then reads the database back to see what was written. SetUp stores note 801 with
// preview on; Linha and Produtos add its items, and Fenwal runs the print for a list of notes. A
// preview closes without printing unless ImprimeDoPreview was called first, and the write-back
// depends on that. Folha, Folhas and Servicos read only the first job in trabalhos, so tests that
// print again clear the list before the next run.
EXPORTA_IMPRESSAO_NOTA_AVULSA(ex_impressao_nota_avulsa_fenwal, ImprimeNotaAvulsaFenwal)

namespace {

// The style of the call that placed a text at that cell.
inline textprint::TFonte EstiloEm(const textprint::Pagina& p, int linha, int coluna) {
    // The loop does not stop at the first match, so where several calls hit the same cell the
    // style of the last one is returned. A cell that no call placed gives a default font, which
    // then fails the Contem checks.
    textprint::TFonte f;
    for (const auto& c : p.chamadas)
        if (c.linha == linha && c.coluna == coluna) f = c.fonte;
    return f;
}

class FenwalAvulsa : public NotaAvulsaImpressaoTeste {
  protected:
    void SetUp() override {
        NotaAvulsaImpressaoTeste::SetUp();
        conexao->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(14, 30, 5)));
        preview = true;
        Nota(801, 123, "N");
        conexao->commit();
    }
    // A product or a service of the note (CFOP 5101, CST "000", UN, ICMS 12%).
    void Linha(int chave, int nota, const char* tipo, const QString& descricao, double valor, double irrf = 0) {
        // Quantity is 1, so %5 serves as both unit price and total. The code goes in without
        // quotes: a product gets the last two digits of its key, 80111 giving 11, while a service
        // gets a real NULL.
        hostdb::Binds b{{QStringLiteral("D"), descricao}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                                        "SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                                        "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, "
                                        "VALOR_UNITARIO, VALOR_TOTAL, ICMS, IRRF) "
                                        "VALUES (%1, %2, '%3', %4, :D, 'UN', 5101, '000', 1, %5, %5, 12, %6)")
                             .arg(chave)
                             .arg(nota)
                             .arg(QLatin1String(tipo))
                             .arg(QLatin1String(tipo) == QLatin1String("P") ? QString::number(chave % 100) : QStringLiteral("NULL"))
                             .arg(valor)
                             .arg(irrf),
                         b);
    }
    void Produtos(int nota, int quantos) {
        // Keys are the note's key times 100 plus i, so 801 starts at 80101 and 802 at 80201. Up to
        // 99 products fit before the keys of two neighbouring notes meet, and services added by
        // hand need keys outside the range in use.
        for (int i = 1; i <= quantos; ++i) Linha(nota * 100 + i, nota, "P", QStringLiteral("PRODUTO %1").arg(i), 1);
    }
    void ImprimeDoPreview() {
        // Call it before the run that has to write. The presentation stays installed for the later
        // runs of the same test.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview& j) { j.Imprime(); });
    }
    void Fenwal(std::initializer_list<int> notas) { Imprime("ex_impressao_nota_avulsa_fenwal", notas); }
    const textprint::Pagina& Folha(size_t i) { return trabalhos.at(0).paginas.at(i); }
    size_t Folhas() { return trabalhos.at(0).paginas.size(); }
    // Every text printed at column 8 of the service rows, sheet by sheet.
    QStringList Servicos() {
        // Carry lines start in columns 2 and 28 and are not picked up, but a withheld-tax line
        // also starts in column 8 and would be listed among the services.
        QStringList r;
        for (const auto& p : trabalhos.at(0).paginas)
            for (int linha = 39; linha <= 50; ++linha)
                if (!p.TextoEm(linha, 8).isEmpty()) r << p.TextoEm(linha, 8);
        return r;
    }
};

TEST_F(FenwalAvulsa, ElevenProductsCarryTheirTotalToASecondSheet) {
    // Rows 25 to 34 take ten products, so the eleventh forces a second sheet. There the carry line
    // uses row 25 and the product moves to row 26.
    Produtos(801, 11);
    Fenwal({801});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 72);
    EXPECT_EQ(trabalhos[0].formato.colunas, 83);
    EXPECT_EQ(setups, 1);
    // The form's own preview keeps its print button.
    EXPECT_EQ(botoes[0], textprint::Ativo);
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(p1.TextoEm(24 + i, 8), QStringLiteral("PRODUTO %1").arg(i)) << i;
    // A sheet that is continued has its totals struck out with asterisks; the amounts appear only
    // on the last sheet.
    ConfereNota(p1, {{6, 52, "XX"},
                     {6, 70, "000123"},
                     {14, 2, "501 - MERCADO BOM"},
                     {14, 53, "11.222.333/0001-81"},
                     {35, 28, "A TRANSPORTAR....    10,00"},
                     {47, 2, "**********"},
                     {47, 67, "**********"},
                     {49, 20, "**********"},
                     {52, 2, "********************"},
                     {52, 63, "**"},
                     {56, 2, "**"},
                     {56, 71, "**********"},
                     {69, 71, "000123"}});
    // Row 54's run of 20 from column 44 goes under the "**" of column 63, as the form places them.
    EXPECT_EQ(TextoColocado(p1, 54, 44), QString(20, QLatin1Char('*')));
    // The run of 20 covers columns 44 to 63, so its last asterisk shares column 63 with this text.
    EXPECT_EQ(p1.TextoEm(54, 63), "**");
    EXPECT_TRUE(EstiloEm(p1, 69, 71).Contem(textprint::expandido));
    EXPECT_TRUE(EstiloEm(p1, 25, 8).Contem(textprint::comp12));
    // No services: no service boxes, and the first sheet carries no time.
    EXPECT_TRUE(p1.TextoEm(42, 70).isEmpty());
    EXPECT_TRUE(p1.TextoEm(18, 74).isEmpty());
    EXPECT_TRUE(p1.TextoEm(69, 24).isEmpty());
    const textprint::Pagina& p2 = Folha(1);
    // The 11,00 is the carried 10,00 plus the eleventh product. The 100,00 below it is not a sum
    // of the items, which come to 11,00 here.
    ConfereNota(p2, {{6, 70, "000123"},
                     {14, 2, "501 - MERCADO BOM"},
                     {18, 74, "14:30:05"},
                     {25, 8, "DE TRANSPORTE ..... 10,00"},
                     {26, 8, "PRODUTO 11"},
                     {47, 70, "     11,00"},
                     {49, 70, "    100,00"},
                     {69, 24, "501 - MERCADO BOM"},
                     {69, 57, "    100,00"},
                     {69, 71, "000123"}});
    EXPECT_TRUE(p2.TextoEm(27, 8).isEmpty());
    EXPECT_TRUE(p2.TextoEm(47, 2).isEmpty());
}

TEST_F(FenwalAvulsa, ServicesShowTheRunningWithholdingAndTheirBoxesOnTheLastSheet) {
    // The withheld tax accumulates from service to service: 1,5% of 100 is 1,50, and 1,5% of 200
    // adds 3,00 to make 4,50. The box in row 42 shows 15,00 instead, the amount stored in the tax
    // row inserted below.
    Linha(80151, 801, "S", "CONSULTORIA", 100, 1.5);
    Linha(80152, 801, "S", "TREINAMENTO", 200, 1.5);
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (26290, 801, 11, 300, 5, 15)");
    Fenwal({801});
    ASSERT_EQ(Folhas(), 1u);
    const textprint::Pagina& p = Folha(0);
    ConfereNota(p, {{39, 8, "CONSULTORIA"},
                    {40, 8, "Imposto de Renda Retido na Fonte 1,50"},
                    {41, 8, "TREINAMENTO"},
                    {42, 8, "Imposto de Renda Retido na Fonte 4,50"},
                    {42, 70, "     15,00"},
                    {44, 70, "    300,00"}});
    EXPECT_TRUE(EstiloEm(p, 42, 8).Contem(textprint::comp12));

    // With eleven products the first sheet goes on: its service boxes are filled with asterisks.
    Produtos(801, 11);
    trabalhos.clear();
    Fenwal({801});
    ASSERT_EQ(Folhas(), 2u);
    ConfereNota(Folha(0), {{39, 8, "CONSULTORIA"}, {42, 70, "******"}, {44, 70, "******"},
                           {41, 28, "A TRANSPORTAR....    100,00"}});
    // The running tax survives the change of sheet: the line under TREINAMENTO still reads 4,50
    // and not the 3,00 of that service alone.
    ConfereNota(Folha(1), {{39, 2, "DE TRANSPORTE ..... 100,00"}, {40, 8, "TREINAMENTO"},
                           {41, 8, "Imposto de Renda Retido na Fonte 4,50"}, {42, 70, "     15,00"}, {44, 70, "    300,00"}});
}

TEST_F(FenwalAvulsa, EveryProductAndServiceEndsUpPrinted) {
    // A service of 60 characters takes two passes; the two after it still print.
    const QString longo = QString(27, QLatin1Char('A')) + QString(27, QLatin1Char('B')) + QStringLiteral("CCCCCC");
    Linha(80101, 801, "S", longo, 10);
    Linha(80102, 801, "S", "SEGUNDO", 20);
    Linha(80103, 801, "S", "TERCEIRO", 30);
    Fenwal({801});
    // The 60 characters split into 27, 27 and 6. IRRF is left at 0 here, so no withheld-tax line
    // comes between the services.
    EXPECT_EQ(Servicos(), (QStringList{QString(27, QLatin1Char('A')), QString(27, QLatin1Char('B')), "CCCCCC", "SEGUNDO", "TERCEIRO"}));
    EXPECT_EQ(TextoColocado(Folha(0), 44, 70), "     60,00");

    // One product left while thirteen services wait, the product area far from full.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    Linha(80101, 801, "P", "UNICO PRODUTO", 5);
    QStringList esperados;
    for (int i = 1; i <= 13; ++i) {
        // Thirteen services need more than one sheet although the only product is done on the
        // first. Keys 80111 to 80123 stay clear of the product's 80101.
        Linha(80110 + i, 801, "S", QStringLiteral("SERVICO %1").arg(i), 1);
        esperados << QStringLiteral("SERVICO %1").arg(i);
    }
    trabalhos.clear();
    Fenwal({801});
    EXPECT_EQ(Folha(0).TextoEm(25, 8), "UNICO PRODUTO");
    EXPECT_EQ(Servicos().filter(QStringLiteral("SERVICO")), esperados);
}

TEST_F(FenwalAvulsa, TheObservationAreaRunsFromRow59AndStopsAboveTheStub) {
    Produtos(801, 1);
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'EMPENHO 55/2026' WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    Fenwal({801});
    // No situation of the items is known: nothing discounted, no amount line; the additional data from 59.
    ConfereNota(Folha(0), {{59, 2, "EMPENHO 55/2026"}});
    EXPECT_TRUE(EstiloEm(Folha(0), 59, 2).Contem(textprint::comp17));
    EXPECT_TRUE(Folha(0).TextoEm(60, 2).isEmpty());

    // Not a public body: twelve reduced-base lines, ten from row 59 and two on a further sheet.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    // The reduced-base lines need rows that agree with each other: MS belongs to region CO, and
    // the group item is for CO, category 10 and situation 000, which the note's item also has.
    // Product code 1 leads to that group, and both the group and the item carry a reduction of 30.
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 'CO')");
    Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (26201, 1, 'CARNES')");
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_SITUACAO_TRIBUTARIA, REDUCAO) VALUES (26201, 'CO', 10, '000', 30)");
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (26201, 1, 'PRODUTO 1', 26201)");
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = 30 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    // Row k has a base of 100 x k and a rate of k, so every line can be told apart: k = 10 prints
    // 1.000,00 in row 68, and k = 11 starts again at row 59 of the next sheet.
    for (int k = 1; k <= 12; ++k)
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (%1, 801, 1, %2, %3, 1)")
                .arg(26200 + k)
                .arg(100 * k)
                .arg(k));
    trabalhos.clear();
    Fenwal({801});
    ASSERT_EQ(Folhas(), 2u);
    const textprint::Pagina& p1 = Folha(0);
    ConfereNota(p1, {{59, 2, "Base Calc.Reduzida1%.R$"}, {59, 29, "    100,00"}, {68, 2, "Base Calc.Reduzida10%.R$"},
                     {68, 29, "  1.000,00"}, {69, 71, "000123"}});
    EXPECT_TRUE(EstiloEm(p1, 59, 29).Contem(textprint::comp17));
    EXPECT_TRUE(p1.TextoEm(69, 2).isEmpty());
    // One product fits on a single sheet, so it is the observation lines alone that make this
    // sheet a continued one with its totals struck out.
    EXPECT_TRUE(p1.TextoEm(47, 2) == "**********");
    const textprint::Pagina& p2 = Folha(1);
    ConfereNota(p2, {{59, 2, "Base Calc.Reduzida11%.R$"}, {60, 2, "Base Calc.Reduzida12%.R$"}, {60, 29, "  1.200,00"},
                     {49, 70, "    100,00"}});
    // The additional data are left out when there are reduced-base lines.
    for (const auto& p : trabalhos[0].paginas)
        for (int linha = 59; linha <= 69; ++linha) EXPECT_NE(p.TextoEm(linha, 2), "EMPENHO 55/2026");
}

TEST_F(FenwalAvulsa, NotesAreWrittenOnlyWhenPrintedFromThePreview) {
    Produtos(801, 1);
    Titulo(26201, 801, "X-1", 50);
    Titulo(26202, 801, "X-2", 50, 15);
    conexao->commit();
    // Closed without printing.
    Fenwal({801});
    ASSERT_EQ(Folhas(), 1u);
    ConfereNota(Folha(0), {{21, 8, "01/04/2026"}, {21, 19, "     50,00"}, {21, 34, "15/04/2026"}});
    EXPECT_EQ(Estado(801), "N/123/1");
    EXPECT_EQ(NumeroTitulo(26201), "X-1");
    EXPECT_EQ(Sequencia(), 100);
    // The caller's preview setting is back.
    EXPECT_FALSE(impressora.OpcoesPreview.Preview);

    ImprimeDoPreview();
    trabalhos.clear();
    Fenwal({801});
    // Printing moves the note from N to I, renumbers its titles as the note number plus a counter,
    // and brings the sequence from 100 up to 123.
    EXPECT_EQ(Estado(801), "I/123/1");
    EXPECT_EQ(NumeroTitulo(26201), "123-1");
    EXPECT_EQ(NumeroTitulo(26202), "123-2");
    EXPECT_EQ(Sequencia(), 123);
    EXPECT_FALSE(impressora.OpcoesPreview.Preview);

    // Already printed: nothing changes.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'Y-1' WHERE SEQUENCIAL_TITULO_RECEBER = 26201");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
    trabalhos.clear();
    Fenwal({801});
    EXPECT_EQ(NumeroTitulo(26201), "Y-1");
    EXPECT_EQ(Sequencia(), 100);
}

TEST_F(FenwalAvulsa, TheCarrierDocumentPrintsAsStoredWithoutDigits) {
    Produtos(801, 1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 801");
    struct Caso {
        const char* guardado;
        const char* impresso;
    };
    // Only the value with 14 digits gets the punctuation; the two without digits must come out
    // exactly as stored.
    for (const Caso& c : {Caso{".", "."}, Caso{"ABC", "ABC"}, Caso{"12345678000195", "12.345.678/0001-95"}}) {
        SCOPED_TRACE(c.guardado);
        Sql(QStringLiteral("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '%1' WHERE SEQUENCIAL_TRANSPORTADORA = 7")
                .arg(QLatin1String(c.guardado)));
        trabalhos.clear();
        Fenwal({801});
        ConfereNota(Folha(0), {{52, 2, "TRANSPORTES DO GRUPO"}, {52, 65, c.impresso}});
    }
}

TEST_F(FenwalAvulsa, ASecondNoteFailingEndsTheJobWithTheFirstNotesPages) {
    Produtos(801, 1);
    Nota(802, 124, "N");
    Produtos(802, 1);
    conexao->commit();
    // The second note's product code is no number: its "#####" box cannot be composed.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 'X9' WHERE SEQUENCIAL_NOTA_SAIDA = 802");
    // Committed before printing, so that a rollback during the failed run could not restore the
    // numeric code that the second run must not find.
    conexao->commit();
    // Closed without printing: the first note's sheet was shown, nothing is written.
    EXPECT_THROW(Fenwal({801, 802}), std::exception);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(Folhas(), 1u);
    EXPECT_EQ(Folha(0).TextoEm(6, 70), "000123");
    EXPECT_EQ(Estado(801), "N/123/1");
    // Printed from the preview: the first note only.
    ImprimeDoPreview();
    trabalhos.clear();
    EXPECT_THROW(Fenwal({801, 802}), std::exception);
    ASSERT_EQ(Folhas(), 1u);
    // The exception reaches the caller, yet the sheet already printed counts: note 801 is written
    // and the sequence stops at its number 123, not at 124.
    EXPECT_EQ(Estado(801), "I/123/1");
    EXPECT_EQ(Estado(802), "N/124/1");
    EXPECT_EQ(Sequencia(), 123);
}

TEST_F(FenwalAvulsa, AnEmptySelectionStillShowsTheSetupAndClosesAnEmptyJob) {
    Fenwal({});
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    // The job may hold no page or blank ones; both pass.
    for (const auto& p : trabalhos[0].paginas) EXPECT_TRUE(p.Vazia());

    // A cancelled set-up prints and writes nothing.
    Produtos(801, 1);
    confirmaSetup = false;
    trabalhos.clear();
    EXPECT_THROW(Fenwal({801}), rtl::EAbort);
    // Either no job or a job with blank pages is accepted after the abort; what matters is that no
    // text was placed and the note stays N.
    for (const auto& t : trabalhos)
        for (const auto& p : t.paginas) EXPECT_TRUE(p.Vazia());
    EXPECT_EQ(Estado(801), "N/123/1");
}

}  // namespace
