// The Nevasco continuous and Ombrela forms, printed from the invoiced-notes list's "&Nota Fiscal" button
// through their configured names: the pages cell by cell, the carried total over the page break with the
// asterisk boxes, the freight line of an "MS" company, the amount in words, the receivables, the legend
// and the hand-over of companies 4 and 5 to their plants' forms.

#include <vector>

#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "platform/rtl/Extenso.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaNevascoContinuo.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Prints stored notes on two related forms and compares the captured pages with expected rows and
// columns. SetUp configures the continuous form, and a test that wants the other one calls
// Ombrela() before printing. Data flows from Sql updates through the invoiced-notes list into
// trabalhos, from which pages are read by row and column. The two forms place their boxes
// differently and hold 25 and 24 item lines, so tests that cover both pick the positions by form.
// Loops and second runs must clear the capture and restore the number first, or earlier jobs would
// be counted again.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_nevasco_continuo, ImprimeNotaSaidaNevascoContinuo)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_ombrela, ImprimeNotaSaidaNevascoOmbrela)

namespace {

const QString kTransportar = QStringLiteral("A TRANSPORTAR....           ");
const QString kTransporte = QStringLiteral("DE TRANSPORTE....           ");

class NevascoContinuo : public NotaSaidaTeste {
  protected:
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_nevasco_continuo"));
        // The freight line depends on the company's UF, so it is fixed to SP here; the freight
        // test sets its own value in each pass.
        Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = NULL, UF = 'SP' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }
    // Nothing switches back to the continuous form within a test, so in the loops below the
    // Ombrela cases have to come last.
    void Ombrela() { Configura(QStringLiteral("ex_impressao_nota_saida_ombrela")); }
    // Reprints note 102 from scratch: unprinted, its number and the company's sequence as stored.
    void Reinicia() {
        // Only the note's state and number and the sequence are restored. Items, order, customer
        // and company rows keep what a test wrote, so a loop has to replace those itself in each
        // pass.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7002 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        trabalhos.clear();
        setups = 0;
        dialogs.ClearCalls();
        // The loops call this at the start of a pass, before the first list has been opened, so
        // the pointer is tested before closing.
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
    }
};

TEST_F(NevascoContinuo, TheNotePrintsOnTheContinuousFormAndIsWrittenBack) {
    TF_Nota_Faturada& lista = Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 88);
    EXPECT_EQ(t.formato.colunas, 165);
    EXPECT_EQ(t.formato.lpp, textprint::Oito);
    ASSERT_EQ(t.paginas.size(), 1u);
    const textprint::Pagina& p = t.paginas[0];
    // Compared with the Borvala sheet, the header lies one row lower and the receivables two. The
    // items start on row 28 instead of 27, so expected rows cannot be copied from one form to the
    // other.
    ConfereCelulas(p, {
                          {3, 102, "XX"},
                          {4, 147, "001234"},
                          {85, 147, "001234"},
                          {10, 3, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {10, 55, "5.101"},
                          {13, 3, "502 - IMPORTADORA DEL SUR"},
                          {13, 104, "00.000.000/0000-00"},
                          {13, 150, "02/03/2026"},
                          {15, 3, "AV. COLON 1200"},
                          {15, 90, "CENTRO"},
                          {15, 150, "02/03/2026"},
                          {17, 3, "ASUNCION"},
                          {17, 103, "ISENTO"},
                          {20, 17, "QUINHENTOS REAIS"},
                          {21, 107, "1234-1"},
                          {21, 130, "01/04/2026"},
                          {21, 153, "300,00"},
                          {22, 107, "1234-2"},
                          {22, 153, "200,00"},
                          // Products from row 28.
                          {28, 6, "301"},
                          {28, 14, "TRASEIRO C/ OSSO"},
                          {28, 66, "002"},
                          {28, 79, "000"},
                          {28, 89, "KG"},
                          {28, 105, "10,00"},
                          {28, 126, "5,50"},
                          {28, 145, "55,00"},
                          {28, 153, "12,0"},
                          {29, 6, "302"},
                          {29, 144, "450,00"},
                          {57, 145, "500,00"},
                          {59, 19, "0,00"},
                          {59, 50, "0,00"},
                          {59, 145, "500,00"},
                          {63, 3, "O PROPRIO"},
                          {63, 99, "2"},
                          {70, 23, "Pedido No. - 201"},
                          {85, 40, "Cliente: 502 - IMPORTADORA DEL SUR"},
                          {85, 108, "Valor Total: 500,00"},
                      });
    // Columns count from 1 and the style string from 0, hence index 146 for column 147 and index 2
    // for column 3.
    EXPECT_EQ(p.Estilos(4).mid(146, 1), "E");
    EXPECT_EQ(p.Estilos(10).mid(2, 1), "7");
    // Row 53 lies directly below the 25 item rows and is used for the carried total, so it must
    // stay empty on a note that fits on one page.
    EXPECT_EQ(p.Texto(53), "");
    EXPECT_EQ(p.Texto(57).count('*'), 0);
    // The words were printed on row 20, but the list's own extenso field may hold no more than
    // blanks once the run is over.
    EXPECT_TRUE(lista.extenso.trimmed().isEmpty());
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Titulo(602), "1234-2");
    EXPECT_FALSE(conexao->inTransaction());
}

// Each form is tried with exactly a full page and with one line more. The count leaves out product
// 301, which stays on the note, so 24 added products make 25 lines. The page break must come with
// the first line that no longer fits, not with the last one that does.
TEST_F(NevascoContinuo, PastTheItemRowsOfAPageTheTotalIsCarriedToTheNextPage) {
    struct Caso {
        const char* caso;
        bool ombrela;
        int produtos;  // besides product 301 (80,00)
        size_t paginas;
    };
    for (const Caso& c : {Caso{"continuous, 25 lines", false, 24, 1}, Caso{"continuous, 26 lines", false, 25, 2},
                          Caso{"Ombrela, 24 lines", true, 23, 1}, Caso{"Ombrela, 25 lines", true, 24, 2}}) {
        SCOPED_TRACE(c.caso);
        if (c.ombrela) Ombrela();
        // Removes the products added in the previous pass and keeps item 13, which is product 301.
        // Without this the passes would add up and the line counts in the table would be wrong.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        Reinicia();
        Produtos(102, c.produtos);
        Imprime({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Trabalho& t = trabalhos[0];
        // A failed ASSERT ends the whole test and not just the pass. Here it also protects the
        // access to the second page further down.
        ASSERT_EQ(t.paginas.size(), c.paginas);
        // The items start on row 28 in both forms. 25 lines therefore end on row 52 and Ombrela's
        // 24 on row 51, and the carried total takes the row after.
        const int ultimaDaPagina = c.ombrela ? 51 : 52;
        const int colunaCodigo = c.ombrela ? 5 : 6;
        const int linhaTotal = c.ombrela ? 56 : 59;
        const textprint::Pagina& p1 = t.paginas[0];
        // The last product of the page on its last item row.
        EXPECT_EQ(p1.TextoEm(ultimaDaPagina, colunaCodigo), QString::number(400 + (c.paginas == 1 ? c.produtos : c.produtos - 1)));
        EXPECT_EQ(Estado(102), "I/1234/1/NF");
        if (c.paginas == 1) {
            EXPECT_EQ(p1.Texto(ultimaDaPagina + 1), "");
            // The note's stored total is not adjusted to the added products, so this box shows
            // 80,00 in every pass, on the last page as well.
            EXPECT_EQ(p1.TextoEm(linhaTotal, 145), "80,00");
            continue;
        }
        // Page 1: the carried total of every product but the one that moved, asterisks in the boxes.
        const QString carregado = QString::number(80 + c.produtos - 1) + ",00";
        EXPECT_EQ(p1.TextoEm(ultimaDaPagina + 1, 10), kTransportar + carregado);
        if (c.ombrela) {
            ConfereCelulas(p1, {{53, 18, "********"}, {53, 145, "********"}, {56, 19, "********"}, {56, 45, "********"},
                                {60, 2, "********"}, {60, 92, "*"}, {60, 98, "********"}, {62, 3, "********"},
                                {62, 119, "**"}, {62, 133, "********"}, {65, 5, "********"}, {65, 145, "********"},
                                {1, 147, "001234"}, {81, 147, "001234"}});
            EXPECT_FALSE(p1.Texto(84).contains("Cliente"));
        } else {
            ConfereCelulas(p1, {{57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"},
                                {57, 145, "********"}, {59, 19, "********"}, {59, 145, "********"}, {63, 2, "********"},
                                {63, 99, "*"}, {63, 107, "********"}, {63, 133, "********"}, {65, 2, "********"},
                                {65, 96, "********"}, {65, 126, "**"}, {65, 133, "********"}, {67, 5, "********"},
                                {67, 23, "********"}, {67, 128, "********"}, {67, 151, "********"}});
            // The stub shows only the form number on a continued page.
            EXPECT_EQ(p1.TextoEm(85, 147), "001234");
            EXPECT_FALSE(p1.Texto(85).contains("Cliente"));
            EXPECT_EQ(p1.Texto(70), "");
        }
        // Page 2: the header again, the total brought forward and the line that moved.
        const textprint::Pagina& p2 = t.paginas[1];
        EXPECT_EQ(p2.TextoEm(c.ombrela ? 1 : 4, 147), "001234");
        EXPECT_EQ(p2.TextoEm(13, 3), "501 - MERCADO BOM");
        EXPECT_EQ(p2.TextoEm(28, 10), kTransporte + carregado);
        // The amount brought forward takes row 28 of the new page, so the moved line starts one
        // row lower than the first item of page 1.
        EXPECT_EQ(p2.TextoEm(29, colunaCodigo), QString::number(400 + c.produtos));
        EXPECT_EQ(p2.Texto(30), "");
        EXPECT_EQ(p2.TextoEm(linhaTotal, 145), "80,00");
        // The asterisks mark the boxes of a page that continues; the totals row of the last page
        // must have none.
        EXPECT_FALSE(p2.Texto(linhaTotal).contains('*'));
    }
}

TEST_F(NevascoContinuo, TheCarriedTotalHoldsTheDiscountAndSealLinesAndABodyObservationBreaksOverThePage) {
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
    // With product 301 this gives 22 lines on rows 28 to 49. That leaves three rows of page 1 for
    // the discount, the seal and one line of the observation.
    Produtos(102, 21);
    Sql("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10 WHERE SEQUENCIAL_PEDIDO = 202");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-445' WHERE SEQUENCIAL_ROMANEIO = 125");
    // The carriage returns split the observation into three body lines. Each is counted on its
    // own, so the text may be divided between two pages.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRIMEIRA LINHA' || CHR(13) || 'SEGUNDA LINHA' || "
        "CHR(13) || 'TERCEIRA LINHA' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    ASSERT_EQ(t.paginas.size(), 2u);
    // 22 products, the discount (10% of 80,00), the seal and the observation's first line fill page 1.
    const textprint::Pagina& p1 = t.paginas[0];
    EXPECT_EQ(p1.TextoEm(50, 14), "DESCONTO PROMOCIONAL.....:  10%");
    EXPECT_EQ(p1.TextoEm(50, 146), "8,00");
    EXPECT_EQ(p1.TextoEm(51, 14), "NUMERO DO LACRE..........:  L-445");
    EXPECT_EQ(p1.TextoEm(52, 11), "PRIMEIRA LINHA");
    // The 109,00 is made up of 80,00, 21 products of 1,00 and the 8,00 of the discount line. The
    // seal and the observation have no amount.
    EXPECT_EQ(p1.TextoEm(53, 10), kTransportar + "109,00");
    const textprint::Pagina& p2 = t.paginas[1];
    EXPECT_EQ(p2.TextoEm(28, 10), kTransporte + "109,00");
    EXPECT_EQ(p2.TextoEm(29, 11), "SEGUNDA LINHA");
    EXPECT_EQ(p2.TextoEm(30, 11), "TERCEIRA LINHA");
    EXPECT_EQ(p2.Texto(31), "");
}

TEST_F(NevascoContinuo, ASuframaDiscountPrintsItsValueButIsNotCarried) {
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
    // 24 product lines end on row 51, so the SUFRAMA discount falls on row 52, the last item row
    // of the page, and whatever follows has to move.
    Produtos(102, 23);
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', "
        "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
        "VALUES (14001, 102, 'SF', 7, 5)");
    // A legal text after the items takes the 26th line.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) VALUES (14001, 102, 3, 1, 'ICMS DIFERIDO')");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    const textprint::Pagina& p1 = trabalhos[0].paginas[0];
    EXPECT_EQ(p1.TextoEm(52, 11), "Desconto Referente ICMS Suframa");
    EXPECT_EQ(p1.TextoEm(52, 146), "5,00");
    // 80,00 and 23 products of 1,00; the SUFRAMA discount is not carried. No ICMS rate under SUFRAMA.
    EXPECT_EQ(p1.TextoEm(53, 10), kTransportar + "103,00");
    EXPECT_EQ(p1.TextoEm(28, 153), "");
    const textprint::Pagina& p2 = trabalhos[0].paginas[1];
    EXPECT_EQ(p2.TextoEm(28, 10), kTransporte + "103,00");
    EXPECT_EQ(p2.TextoEm(29, 14), "ICMS DIFERIDO");
    // The registration is printed in the lower part of the last page, below the items that moved
    // there.
    EXPECT_EQ(p2.TextoEm(73, 3), "CADASTRO SUFRAMA No 200400500");
}

TEST_F(NevascoContinuo, TheFreightLineIsTheCifClauseOrForAnMsCompanyTheFreightsIcms) {
    // The rate gives the expected tax for the MS case: 12% of 250,00 is 30,00.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 250, ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    struct Caso {
        const char* caso;
        const char* uf;
        bool ombrela;
    };
    // Ombrela is tried with an MS company as well, so its missing freight line comes from the form
    // and not from the state.
    for (const Caso& c : {Caso{"SP", "SP", false}, Caso{"MS", "MS", false}, Caso{"Ombrela", "MS", true}}) {
        SCOPED_TRACE(c.caso);
        Sql(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET UF = '%1' WHERE CODIGO_EMPRESA = 1").arg(c.uf));
        if (c.ombrela) Ombrela();
        Reinicia();
        Imprime({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = trabalhos[0].paginas[0];
        if (c.ombrela) {
            // Rows 28 to 52 cover the item rows and the carry row. The freight must not appear
            // there, but its amount still stands in the box on row 56.
            for (int linha = 28; linha <= 52; ++linha) EXPECT_FALSE(p.Texto(linha).contains("FRETE")) << linha;
            EXPECT_EQ(p.TextoEm(56, 19), "250,00");
            continue;
        }
        if (QLatin1String(c.uf) == QLatin1String("SP")) {
            // Row 29 follows the only item line directly; this form puts no blank line before the
            // freight text.
            EXPECT_EQ(p.TextoEm(29, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 250,00");
        } else {
            // The form's printer has no accents.
            ConfereCelulas(p, {{29, 11, "Base Calculo FRETE:"},
                               {29, 33, "250,00"},
                               {29, 42, "Valor ICMS Frete:"},
                               {29, 62, "30,00"},
                               {29, 68, "Aliq:"},
                               {29, 74, "12,00"}});
            // The two freight texts exclude each other: the line with the tax figures takes the
            // place of the clause.
            EXPECT_FALSE(p.Texto(29).contains("CLAUSULA"));
        }
        EXPECT_EQ(p.TextoEm(59, 19), "250,00");
    }
}

TEST_F(NevascoContinuo, TheAmountInWordsTakesAsManyRowsAsItNeedsAndTheLegendEveryClassification) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 987654321987.76 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // Each added product gets a classification of its own, with ids 50 to 60, so the legend must
    // find room for eleven different entries.
    for (int i = 0; i < 11; ++i) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM, "
                           "CODIGO_CLASSIFICACAO) VALUES (%1, '0201%2', '0201%2', 'C%1')")
                .arg(50 + i)
                .arg(1000 + i));
        Item(700 + i, 102, 801 + i, 1, 1, 1);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = %1 WHERE SEQUENCIAL_PRODUTO = %2")
                .arg(50 + i)
                .arg(801 + i));
    }
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (88, 'JOAO PEREIRA DA SILVA')");
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 88 WHERE SEQUENCIAL_ROMANEIO = 125");
    TF_Nota_Faturada& lista = Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    rtl::TExtenso extenso;
    extenso.SetValue(987654321987.76);
    const QString texto = LimpaCaracteresEspeciais(extenso.Text().toUpper());
    // The text has to need three rows of 80 characters, no fewer and no more, for both cuts and
    // the empty row 23 to be tested.
    ASSERT_GT(texto.size(), 160);
    ASSERT_LE(texto.size(), 240);
    // Index 16 is column 17, where the words start. Both sides are trimmed because a cut after 80
    // characters can fall on a blank.
    EXPECT_EQ(p.Texto(20).mid(16, 80).trimmed(), texto.left(80).trimmed());
    EXPECT_EQ(p.Texto(21).mid(16, 80).trimmed(), texto.mid(80, 80).trimmed());
    EXPECT_EQ(p.Texto(22).mid(16, 80).trimmed(), texto.mid(160).trimmed());
    EXPECT_EQ(p.Texto(23).mid(16, 80).trimmed(), "");
    EXPECT_TRUE(lista.extenso.trimmed().isEmpty());
    // Four, four and three.
    QStringList legenda;
    // The legend is filled row by row with four entries 16 columns apart. Eleven entries leave the
    // last place on row 78 empty.
    for (int linha : {76, 77, 78})
        for (int coluna : {88, 104, 120, 136}) {
            const QString e = p.TextoEm(linha, coluna);
            if (linha == 78 && coluna == 136) {
                EXPECT_EQ(e, "");
                continue;
            }
            EXPECT_TRUE(e.startsWith('C') && e.contains("-0201")) << linha << "," << coluna;
            legenda << e;
        }
    // Dropping duplicates before counting shows that eleven different classifications were
    // printed, not one repeated.
    legenda.removeDuplicates();
    EXPECT_EQ(legenda.size(), 11);
    // The driver shares row 78 with the end of the legend: the name starts at column 2 and the
    // legend at column 88, so neither displaces the other.
    EXPECT_EQ(p.TextoEm(78, 2), "Motorista: JOAO PEREIRA DA SILVA");
}

TEST_F(NevascoContinuo, OmbrelaPrintsNineReceivablesInTwoColumnsAndNoAmountInWordsNorTaxPriceList) {
    Ombrela();
    // The receivables still add up to the note's value.
    Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
    // Three more receivables make five of 100,00, which keeps the sum at 500,00. The first four
    // fill rows 22 to 25 of the left column and the fifth opens the right column on row 22,
    // leaving row 23 there empty.
    for (int i = 3; i <= 5; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 100, 0, 201, 101);
    // The price list is switched on and given a price for product 301, a product of this note, so
    // the missing "Pauta" text is not due to missing data.
    Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 1");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'PAUTA FISCAL')");
    Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 301, 20)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1001 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    // SetUp empties SIF. With a value in it, the line on row 68 naming where the goods were
    // produced is expected.
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1");
    TF_Nota_Faturada& lista = Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    ConfereCelulas(p, {{3, 104, "XX"},
                       {1, 147, "001234"},
                       {81, 147, "001234"},
                       {9, 2, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                       {9, 48, "5.101"},
                       {16, 150, "02/03/2026"},
                       {22, 22, "1234-1"},
                       {22, 34, "01/04/2026"},
                       {22, 54, "100,00"},
                       {25, 22, "1234-4"},
                       {22, 60, "1234-5"},
                       {22, 75, "01/04/2026"},
                       {22, 89, "100,00"},
                       {28, 5, "301"},
                       {28, 10, "TRASEIRO C/ OSSO"},
                       {28, 132, "12,0"},
                       {53, 145, "500,00"},
                       {56, 145, "500,00"},
                       {67, 23, "Pedido No. - 201"},
                       {84, 2, "Cliente: 501 - MERCADO BOM"},
                       {84, 68, "Valor Total: 500,00"}});
    EXPECT_EQ(p.Estilos(9).mid(1, 1), "0");
    EXPECT_EQ(p.TextoEm(23, 60), "");
    EXPECT_TRUE(p.Texto(68).startsWith("  MERCADORIA PRODUZIDA POR "));
    // Nothing in words and no tax price list.
    for (int linha = 20; linha <= 21; ++linha) EXPECT_EQ(p.Texto(linha), "") << linha;
    EXPECT_EQ(lista.extenso, "");
    for (int linha = 69; linha <= 80; ++linha) EXPECT_FALSE(p.Texto(linha).contains("Pauta")) << linha;
    EXPECT_EQ(Titulo(605), "1234-5");
}

TEST_F(NevascoContinuo, APreviewWritesNothingAndACompanyFourNoteHandsTheRunToItsPlant) {
    preview = true;
    Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(setups, 2);
    // Each note is previewed as its own job, so the button state is recorded once per note and
    // must be inactive both times.
    EXPECT_EQ(botoes, (std::vector<textprint::TBotaoImprimir>{textprint::Inativo, textprint::Inativo}));
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Estado(102), "G/7002/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");

    preview = false;
    Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'NEVASCO ULVENA')");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 500)");
    trabalhos.clear();
    F_Nota_Faturada->Close();
    conexao->commit();
    TF_Nota_Faturada& lista = Lista(125, 1);
    Clica(102);
    Clica(101);
    // The company is changed between the selection and the click on the button. The list was
    // loaded while both notes still belonged to company 1, so the hand-over must follow from the
    // stored row at printing time.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    conexao->commit();
    ui::testing::UserClick(*lista.b_imprime_nota);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 2u);
    // Note 102 still belongs to company 1, yet its job also has the plant's 96 rows instead of 88:
    // the form is chosen for the run, not for each note.
    for (const textprint::Trabalho& t : trabalhos) EXPECT_EQ(t.formato.linhas, 96);
}

}  // namespace
