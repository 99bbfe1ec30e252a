// The Tessalo, Pelvor and Orlisa forms, printed from the invoiced-notes list's "&Nota Fiscal" button
// through their configured names: the pages cell by cell, the receivables with the numbers the write-back
// gives them, the 20-line limit counted before anything is placed, the tax price list, the driver and the
// substitution totals of Orlisa, a preview and an unknown configured name.

#include <vector>

#include "core/U_Exportacoes.h"
#include "platform/textprint/RDprint.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaOrlisa.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaPelvor.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaidaTessalo.h"
#include "printing/notes/tests/NotaSaidaTeste.h"

// Registers three note forms under names the configuration table can hold, then drives them
// through the list screen and reads back the captured jobs, the dialogs and the database. The
// fixture configures the first form and enlarges note 101; a test then alters rows and calls
// Imprime with the notes to print. The counter of company 1 stands at 1233, so the first note
// printed becomes 1234. The counter, the notes' state and the list window outlive a run, so a test
// that prints more than once clears the jobs, returns the notes to G and closes the window in
// between.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_tessalo, ImprimeNotaSaidaTessalo)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_ImpressaoNotaSaidaPelvor, ImprimeNotaSaidaPelvor)
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_nota_saida_orlisa, ImprimeNotaSaidaOrlisa)

namespace {

// Builds on the notes 101 and 102 of the base fixture. The form shows four receivables, so note
// 101 is given five to make one overflow.
class Tessalo : public NotaSaidaTeste {
  protected:
    // The base set-up goes first, because the update below changes the receivables 601 and 602,
    // which must already be there.
    void SetUp() override {
        NotaSaidaTeste::SetUp();
        Configura(QStringLiteral("ex_impressao_nota_saida_tessalo"));
        // Five receivables of 100,00 for note 101 (500,00).
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 100 WHERE SEQUENCIAL_TITULO_RECEBER IN (601, 602)");
        // Adds 603 to 605 as 987-3 to 987-5, each linked to order 201 and note 101.
        for (int i = 3; i <= 5; ++i) Titulo(600 + i, QStringLiteral("987-%1").arg(i), 100, 0, 201, 101);
        // Ends the transaction of the statements above, so that the first test's inTransaction
        // check speaks of the printing run alone.
        conexao->commit();
    }
    // The index counts printed notes, not pages: these forms give a note its own job, and its
    // first page is the one read. at() throws when fewer jobs were captured.
    const textprint::Pagina& Pagina(size_t job) { return trabalhos.at(job).paginas.at(0); }
};

// The number is padded to six digits on paper. Right-aligned cells are listed by the column of
// their first character: a field of 20 from column 59 ends at 78, so the six characters of 1234-1
// start at 73 and the ten of the date at 69.
TEST_F(Tessalo, TheNotePrintsWithFourReceivablesShownAsTheWriteNumbersThem) {
    Imprime({101});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 100);
    EXPECT_EQ(trabalhos[0].formato.colunas, 165);
    EXPECT_EQ(trabalhos[0].formato.lpp, textprint::Oito);
    const textprint::Pagina& p = Pagina(0);
    ConfereCelulas(p, {
                          {6, 108, "XX"},
                          {4, 106, "001234"},
                          {14, 12, "VENDA DE PRODUCAO DO ESTABELECIMENTO COM"},
                          {14, 58, "5.101"},
                          {18, 12, "502 - IMPORTADORA DEL SUR"},
                          {18, 110, "00.000.000/0000-00"},
                          {18, 149, "02/03/2026"},
                          {20, 149, "02/03/2026"},
                          {21, 12, "AV. COLON 1200"},
                          {21, 86, "CENTRO"},
                          {23, 12, "ASUNCION"},
                          {23, 104, "ISENTO"},
                          // Receivables right-aligned in 20 from the columns 59, 85, 113 and 139.
                          {26, 73, "1234-1"},
                          {26, 99, "1234-2"},
                          {26, 127, "1234-3"},
                          {26, 153, "1234-4"},
                          {28, 69, "01/04/2026"},
                          {29, 73, "100,00"},
                          // Items from line 35.
                          {35, 15, "301"},
                          {35, 20, "TRASEIRO C/ OSSO"},
                          {35, 83, "002"},
                          {35, 91, "000"},
                          {35, 99, "KG"},
                          {35, 111, "10,00"},
                          {35, 130, "5,50"},
                          {35, 150, "55,00"},
                          {35, 157, "12,0"},
                          {36, 15, "302"},
                          {61, 83, "0,00"},
                          {61, 141, "500,00"},
                          {64, 141, "500,00"},
                          {68, 12, "O PROPRIO"},
                          {68, 99, "2"},
                          {75, 23, "Pedido No. - 201"},
                      });
    // mid counts from 0, so 105 is column 106, the first digit of the number.
    EXPECT_EQ(p.Estilos(4).mid(105, 1), "E");
    // The fifth receivable has no place on the row, yet the write-back renumbers it too, as the
    // check on 605 below shows.
    EXPECT_FALSE(p.Texto(26).contains("1234-5"));
    EXPECT_EQ(Estado(101), "I/1234/1/NF");
    EXPECT_EQ(Titulo(605), "1234-5");
    EXPECT_EQ(Sequencia(), 1234);
    EXPECT_FALSE(conexao->inTransaction());
}

// Products and body-text lines count together: 301, 17 more products and two text lines make 20
// and print, while one product more makes 21 and is refused. Note 103 stands behind the refused
// note to show that the run stops there; 101, printed before it, keeps its new number.
TEST_F(Tessalo, TwentyLinesPrintAndTwentyOneRefuseTheNoteBeforeAnythingOfItIsPlaced) {
    Titulo(610, "555-1", 80, 0, 202, 102);
    Pedido(203, 125, 1, 1);
    Nota(103, 203, 125, 1, "G", 7003, 80);
    // One item of 8 at 10, which agrees with the note's value of 80.
    Item(14, 103, 301, 1, 8, 10);
    struct Caso {
        int produtos;  // besides 301, with a body text of two lines
        bool recusa;
    };
    for (const Caso& c : {Caso{17, false}, Caso{18, true}}) {
        SCOPED_TRACE(c.produtos);
        // Item 13 is note 102's product 301 and stays. The products added by the previous case
        // must go, or the count would grow from case to case.
        Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 102 AND ID_ITEM_SAIDA_PRODUTO <> 13");
        // The carriage return splits the text into two rows of the form, and both use up the
        // limit.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER RESFRIADO' || CHR(13) || 'ENTRE 0 E 4 GRAUS' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        // Undoes the write-back of the previous case; the formula gives the notes 7001, 7002 and
        // 7003 again.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 7000 + SEQUENCIAL_NOTA_SAIDA - 100 "
            "WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102, 103)");
        // Gives the receivables 601 to 605 their old numbers 987-1 to 987-5.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '987-' || (SEQUENCIAL_TITULO_RECEBER - 600) "
            "WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 601 AND 605");
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 610");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1233 WHERE CODIGO_EMPRESA = 1");
        // The added products carry codes from 401 up, so 17 of them end at 417.
        Produtos(102, c.produtos);
        trabalhos.clear();
        dialogs.ClearCalls();
        // The list of the previous case is closed so that the next print does not work on rows
        // read before the reset. The pointer is tested because the first case may have no list.
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        Imprime({101, 102, 103});
        EXPECT_EQ(Estado(101), "I/1234/1/NF");
        if (c.recusa) {
            EXPECT_EQ(dialogs.Texts(), QStringList{"A nota possui mais itens que o permitido!"});
            ASSERT_EQ(trabalhos.size(), 1u);
            // The refused note keeps its state, number and receivable, and 103 is not reached. The
            // counter at 1234 shows that 101 alone took a number.
            EXPECT_EQ(Estado(102), "G/7002/1/NF");
            EXPECT_EQ(Titulo(610), "555-1");
            EXPECT_EQ(Estado(103), "G/7003/1/NF");
            EXPECT_EQ(Sequencia(), 1234);
            EXPECT_FALSE(conexao->inTransaction());
            continue;
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 3u);
        // 18 products and the body text's two lines: the last one on line 55.
        const textprint::Pagina& p = Pagina(1);
        // Items start on row 35, so 18 products fill the rows 35 to 52 and the text takes 53 and
        // 54.
        EXPECT_EQ(p.TextoEm(52, 15), "417");
        EXPECT_EQ(p.TextoEm(53, 20), "MANTER RESFRIADO");
        EXPECT_EQ(p.TextoEm(54, 20), "ENTRE 0 E 4 GRAUS");
        EXPECT_EQ(Estado(102), "I/1235/1/NF");
        EXPECT_EQ(Titulo(610), "1235-1");
        EXPECT_EQ(Estado(103), "I/1236/1/NF");
    }
}

// A column of the list holds six products, on rows 80 to 85; the next column starts 24 positions
// to the right. So 401 to 406 stand in the first and 407 opens the second. Product 301, also on
// the note, has no price in the table and does not appear.
TEST_F(Tessalo, SevenProductsUnderTheirTaxPriceFillTheFirstColumnAndStartTheSecond) {
    // Makes price list 1, inserted next, the tax price list.
    Sql("UPDATE VELDA.CONFIG_VELDA SET TABELA_PAUTA = 1");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'PAUTA FISCAL')");
    Produtos(102, 7);
    for (int i = 0; i < 7; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                           "VALUES (1, %1, 2)")
                .arg(401 + i));
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PERCENTUAL_BASE = 10 WHERE CODIGO_EMPRESA = 1");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = Pagina(0);
    ConfereCelulas(p, {{78, 12, "Pauta Fiscal:"}, {79, 12, "Produto   Valor Pauta"}, {79, 36, "Produto   Valor Pauta"}});
    // Code right-aligned in 7 and price in 12 from the field columns.
    EXPECT_EQ(p.Texto(80).mid(11, 7), "    401");
    // Counted from 1, the price field is columns 21 to 32. The leading blanks belong to the
    // expected text, since they are what shows the alignment.
    EXPECT_EQ(p.Texto(80).mid(20, 12), "        2,00");
    EXPECT_EQ(p.Texto(85).mid(11, 7), "    406");
    EXPECT_EQ(p.Texto(80).mid(35, 7), "    407");
    EXPECT_EQ(p.Texto(80).mid(44, 12), "        2,00");
    // There is no eighth product, so the second column is empty on its next row.
    EXPECT_EQ(p.Texto(81).mid(35, 7).trimmed(), "");
}

// The tax summary takes one row per line from row 79, and the NCM list stands on row 85 when it
// can. Two lines end on row 80 and leave it there; seven end on row 85 and push it to 86.
TEST_F(Tessalo, TheIcmsSummaryAndTheNcmListAndALongSummaryPushesTheList) {
    Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CODIGO_NCM, CODIGO_CLASSIFICACAO) "
        "VALUES (14001, '02013000', '02013000', 'A')");
    Sql("UPDATE VELDA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 14001 WHERE SEQUENCIAL_PRODUTO = 301");
    struct Caso {
        int linhasResumo;
        int linhaNcm;
    };
    for (const Caso& c : {Caso{2, 85}, Caso{7, 86}}) {
        SCOPED_TRACE(c.linhasResumo);
        // Also frees the keys from 14001 up, which the next case inserts again.
        Sql("DELETE FROM VELDA_FIS.TRIBUTACAO_SAIDA");
        // Each line has a base of 10 at 12 per cent, hence the 1,20 expected below. The codes run
        // up from 5101, which tells the rows apart.
        for (int k = 0; k < c.linhasResumo; ++k)
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                               "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                               "IMPOSTO_DEBITADO) VALUES (%1, 102, %2, 1, 1, 10, 12, 1.2)")
                    .arg(14001 + k)
                    .arg(5101 + k));
        // Printing left the note as I. The counter is not put back, since this test does not look
        // at the number.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
        trabalhos.clear();
        if (F_Nota_Faturada) F_Nota_Faturada->Close();
        Imprime({102});
        ASSERT_EQ(trabalhos.size(), 1u);
        const textprint::Pagina& p = Pagina(0);
        EXPECT_EQ(p.TextoEm(78, 97), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        EXPECT_EQ(p.TextoEm(79, 101), "5101");
        EXPECT_EQ(p.TextoEm(79, 111), "10,00");
        EXPECT_EQ(p.TextoEm(79, 143), "1,20");
        EXPECT_EQ(p.TextoEm(79, 152), "12,00");
        // The last summary row: with seven lines it is row 85 with code 5107.
        EXPECT_EQ(p.TextoEm(78 + c.linhasResumo, 101), QString::number(5100 + c.linhasResumo));
        EXPECT_EQ(p.TextoEm(c.linhaNcm, 97), "A-02013000");
    }
}

// Prints note 102 on Pelvor and then on Orlisa by switching the configured name. The second print
// draws another number, so Orlisa shows 1235 where Pelvor showed 1234.
TEST_F(Tessalo, PelvorAndOrlisaPrintAtTheirOwnPositions) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_ImpressaoNotaSaidaPelvor'");
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    {
        const textprint::Pagina& p = Pagina(0);
        EXPECT_EQ(p.TextoEm(1, 127), "001234");
        EXPECT_EQ(p.Estilos(1).mid(126, 1), "E");
        // Tessalo prints its XX on row 6; Pelvor must have none there.
        EXPECT_FALSE(p.Texto(6).contains("XX"));
        ConfereCelulas(p, {{11, 58, "5.101"}, {15, 12, "501 - MERCADO BOM"}, {15, 110, "11.222.333/0001-81"},
                           {32, 15, "301"}, {58, 141, "80,00"}, {65, 102, "2"}, {71, 43, "Pedido No. - 202"}});
    }

    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_orlisa'");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_ENTIDADE, ATIVA) "
        "VALUES (14001, 14001, 'JOAO PEREIRA DA SILVA', '12345678901', 'F', 1)");
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (88, 'JOAO PEREIRA DA SILVA', 14001)");
    // The driver is reached through the shipment: code 88 leads to the employee, and the
    // employee's entity 14001 holds the eleven digits printed as 123.456.789-01.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 88 WHERE SEQUENCIAL_ROMANEIO = 125");
    // Item 13 is the note's single item, so its 96 and 5.76 are also the totals on row 60.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO_ICMS_ST = 96, VALOR_ICMS_ST = 5.76 WHERE ID_ITEM_SAIDA_PRODUTO = 13");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // The registration expires on 02/03/2026, the date these notes print, so its last day still
    // counts as valid.
    Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = '200400500', DATA_VALIDADE_SUFRAMA = TO_DATE('02/03/2026', "
        "'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 1001");
    trabalhos.clear();
    // No null test is needed: the Pelvor print above left a list open.
    F_Nota_Faturada->Close();
    Imprime({102});
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Pagina& p = Pagina(0);
    ConfereCelulas(p, {{7, 106, "001235"},
                       {13, 58, "5.101"},
                       {34, 14, "301"},
                       {34, 148, "80,00"},
                       {60, 83, "96,00"},
                       {60, 111, "5,76"},
                       {67, 12, "JOAO PEREIRA DA SILVA"},
                       {67, 99, "2"},
                       {67, 133, "123.456.789-01"},
                       {76, 10, "Pedido No. - 202"},
                       // The form's printer has no "º".
                       {77, 12, "CADASTRO SUFRAMA No 200400500"}});
    // SUFRAMA: no rate on the item.
    EXPECT_EQ(p.TextoEm(34, 156), "");
}

// Both notes go in one run with the same freight of 25 and type F. Parameters read once for the
// whole run would print the same amount twice; instead the second page shows 0,00, and its number
// 000100 comes from the counter of company 2.
TEST_F(Tessalo, EachNoteReadsTheParametersOfItsOwnCompany) {
    // Company 2 does not print the freight of FOB notes; company 1 does.
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 2");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 2");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET FRETE = 25, TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA IN (101, 102)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // The order moves to company 2 together with its note, so the two agree.
    Sql("UPDATE VELDA_VEN.PEDIDO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_PEDIDO = 202");
    Imprime({101, 102});
    ASSERT_EQ(trabalhos.size(), 2u);
    EXPECT_EQ(Pagina(0).TextoEm(64, 23), "25,00");
    EXPECT_EQ(Pagina(1).TextoEm(64, 23), "0,00");
    EXPECT_EQ(Pagina(1).TextoEm(4, 106), "000100");
}

TEST_F(Tessalo, APreviewWritesNothingAndAnUnknownNamePrintsNothing) {
    preview = true;
    TF_Nota_Faturada& lista = Imprime({101});
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(botoes, std::vector<textprint::TBotaoImprimir>{textprint::Inativo});
    // The page was produced, but the note, its receivable and the counter stay as they were before
    // the run.
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
    EXPECT_EQ(Titulo(601), "987-1");
    EXPECT_EQ(Sequencia(), 1233);
    // The form's page has 100 rows; the list's own component must read 72 again afterwards.
    EXPECT_EQ(lista.RDprint.TamanhoQteLinhas, 72);
    EXPECT_FALSE(conexao->inTransaction());

    preview = false;
    trabalhos.clear();
    // No form is exported under this name, so the list finds nothing to run and says so.
    Sql("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_inexistente'");
    // The preview wrote nothing, so note 101 is still G and needs no reset for this second run.
    F_Nota_Faturada->Close();
    Imprime({101});
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não foi possível executar a impressão da(s) nota(s)!"});
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_EQ(Estado(101), "G/7001/1/NF");
}

}  // namespace
