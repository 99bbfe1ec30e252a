// Pedralva's return notes: the stored number on one sheet, after the component's set-up, with the
// discounts of the returned notes and the incoming note's observation; the rural property chosen on the
// screen; the line limit checked for every return before anything prints; the write-back after the page.

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Pedralva.h"
#include "printing/documents/tests/DevolucaoTeste.h"

namespace {

// Each test writes rows through the fixture's helpers, runs the printing routine through Imprime,
// and then reads the outcome from three places. The captured jobs in trabalhos give the sheet,
// dialogs gives the messages, and Estado and Sequencia give what was written back to the database.
// Expected cells are row, column and text, both counted from 1. Tests that print several times
// clear trabalhos before each run, because they then expect exactly one job.
class Pedralva : public DevolucaoTeste {
  protected:
    // Hides the base class's Imprime, so the base call has to be qualified. The tests then pass
    // just the ids of the returns.
    void Imprime(std::initializer_list<int> devolucoes) {
        DevolucaoTeste::Imprime(ImprimeNotaDevolucaoPedralva, devolucoes);
    }
    // The row always hangs on outgoing note 500, so it counts for whichever returns refer to that
    // note, not for one return alone.
    void Desconto(int id, const char* tipo, double percentual, double valor) {
        // QString::arg writes a double with a decimal point whatever the locale, so 12.3 reaches
        // the SQL as one value. A decimal comma would split it into two.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, "
                "TIPO, PERCENTUAL, VALOR) VALUES (%1, 500, '%2', %3, %4)")
                .arg(id)
                .arg(QLatin1String(tipo))
                .arg(percentual)
                .arg(valor));
    }
};

TEST_F(Pedralva, TheStoredNumberTheItemsTheDiscountsAndTheFoot) {
    Devolucao(7001);
    // Runs after Devolucao, which creates the incoming note, and has no WHERE. The plate set here
    // differs from the AAA1234 expected in row 46, which shows that the sheet does not take its
    // plate from the incoming note.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123, OBSERVACOES = 'DEVOLUCAO POR AVARIA', "
        "PLACA_VEICULO = 'XYZ9876'");
    Produto(390, 123, "COSTELA BOVINA CONGELADA EM CAIXA", 1, "KG");
    // For the KG product the weight is the quantity: 3.5 x 10 gives 35,00, and the 2 pieces are
    // not used. Product 391 below goes by pieces: 4 x 2.5 gives 10,00, and its weight of 1 plays
    // no part.
    Item(7001, 1, 390, 2, 10, 3.5);
    Produto(391, 124, "MIUDOS", 2);
    Item(7001, 2, 391, 4, 2.5, 1);
    Desconto(1, "PR", 5, 12.3);
    Desconto(2, "ES", 3, 9);  // never printed
    Desconto(3, "CO", 2, 0);  // no value
    Imprime({7001});
    EXPECT_EQ(setups, 1);
    // ASSERT rather than EXPECT, since the lines below index the first job and must not run when
    // there is none.
    ASSERT_EQ(trabalhos.size(), 1u);
    const textprint::Trabalho& t = trabalhos[0];
    EXPECT_EQ(t.formato.linhas, 66);
    EXPECT_EQ(t.formato.colunas, 160);
    EXPECT_EQ(t.formato.lpp, textprint::Seis);
    EXPECT_EQ(t.formato.cpi, textprint::S20cpp);
    EXPECT_TRUE(rd.UsaGerenciadorImpr);
    ASSERT_EQ(t.paginas.size(), 1u);
    NadaForaDaPagina(t);
    const textprint::Pagina& p = Folha(0);
    // The stored 123 prints padded to six digits. The foot's 210,00 is not the sum of the two
    // lines (35,00 + 10,00), so it does not come from adding up the printed items. Row 26 must
    // stay empty: a third discount line there would push the observation down from row 27.
    ConfereCelulas(p, {{4, 96, "XX"},
                       {4, 128, "000123"},
                       {9, 1, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
                       {9, 52, "1202"},
                       {12, 1, "77 - BOA CARNE"},
                       {12, 96, "12.345.678/0001-95"},
                       {12, 138, "02/03/2026"},
                       {14, 1, "RUA DAS FLORES 100"},
                       {14, 83, "CENTRO"},
                       {14, 111, "80010000"},
                       {14, 138, "03/03/2026"},
                       {16, 1, "CURITIBA"},
                       {16, 68, "41 3333-4444"},
                       {16, 89, "PR"},
                       {16, 96, "9012345678"},
                       // The kilogram product: its weight in the quantity column, totalled by weight.
                       {22, 3, "123"},
                       {22, 9, "COSTELA BOVINA CONGELADA EM CAIXA"},
                       {22, 76, "02013"},
                       {22, 84, "000"},
                       {22, 93, "KG"},
                       {22, 99, "3,500"},
                       {22, 113, "10,00"},
                       {22, 132, "35,00"},
                       {22, 145, "12,0"},
                       {23, 3, "124"},
                       {23, 132, "10,00"},
                       {23, 145, "0,0"},
                       // The group's observation of a product is not printed; the discounts come last.
                       {26, 11, ""},
                       // A blank row, then the incoming note's observation.
                       {27, 11, "DEVOLUCAO POR AVARIA"},
                       {41, 19, "210,00"},
                       {41, 140, "210,00"},
                       {43, 19, "5,00"},
                       {43, 54, "0,00"},
                       {43, 140, "215,00"},
                       {46, 2, "TRANSPORTES RAPIDO SUL"},
                       {46, 73, "1"},
                       {46, 79, "AAA1234"},
                       {46, 105, "99888777000166"},
                       {48, 2, "AV. BRASIL 2000"},
                       {48, 70, "LONDRINA"},
                       {48, 97, "PR"},
                       {48, 105, "1122334455"},
                       {50, 11, "6"},
                       {50, 20, "CAIXA"},
                       {50, 105, "1.234,500"},
                       {50, 138, "1.200,000"}});
    // The two discounts, in either order (neither has a code nor an item).
    const int pr = p.TextoEm(24, 11).startsWith("DESCONTO PROMOCIONAL") ? 24 : 25;
    // If the PR discount is not on row 24 it is taken to be on row 25, and the other one gets the
    // row left over. A discount missing from both rows still fails in the cell check below.
    const int co = pr == 24 ? 25 : 24;
    // Percentages print with a point and amounts with a comma: 5 becomes 5.00% and 12.3 becomes
    // 12,30. The value of 0 leaves its amount blank, but the line itself still prints.
    ConfereCelulas(p, {{pr, 11, "DESCONTO PROMOCIONAL.....:  5.00%"},
                       {pr, 140, "12,30"},
                       {co, 11, "DESCONTO CONCEDIDO.......:  2.00%"},
                       {co, 140, ""}});
    // The style string counts from 0 and the cells from 1, so index 127 is column 128, the first
    // digit of the note number.
    EXPECT_EQ(p.Estilos(4).mid(127, 1), "E");
    EXPECT_EQ(p.Estilos(9).left(1), "7");
}

TEST_F(Pedralva, TheTaxIdByTheKindOfPersonAndTheMethod) {
    struct Caso {
        const char* tipo;
        const char* cgc;
        const char* metodo;
        QString impresso;
    };
    int id = 7001;
    // Fourteen digits are grouped 2.3.3/4-2 and eleven digits 3.3.3-2. The third case keeps the
    // customer's number of the first, so a different printed id can come only from the method.
    for (const Caso& c : {Caso{"J", "12345678000195", "METODO_A", "12.345.678/0001-95"},
                          Caso{"F", "12345678901", "METODO_A", "123.456.789-01"},
                          // The entity's tax id reduced to digits.
                          Caso{"J", "12345678000195", "METODO_C", "98.765.432/0001-10"}}) {
        SCOPED_TRACE(c.impresso.toStdString());
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = '%1', CGC = '%2'").arg(c.tipo, c.cgc));
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(c.metodo));
        trabalhos.clear();
        Devolucao(id);
        ItensDeDez(id, 1);
        Imprime({id});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(12, 96), c.impresso);
        // The rows of earlier passes stay in the database, so every pass needs a return id of its
        // own.
        ++id;
    }
}

TEST_F(Pedralva, TheRuralPropertyOfTheScreenReplacesTheCustomersAddress) {
    // The null district is deliberate test data: it prints as 0 in row 14, column 83, and does not
    // fall back to the customer's CENTRO.
    Sql("INSERT INTO VELDA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CODIGO_CLIENTE, ENDERECO, BAIRRO, "
        "CIDADE, CEP, "
        "UF, INSCRICAO_PRODUTOR) VALUES (21001, 1001, 'ESTRADA DO CAMPO KM 5', NULL, 'PALMEIRA', '84130000', "
        "'PR', "
        "'PR-778899')");
    Devolucao(7001);
    ItensDeDez(7001, 1);
    struct Caso {
        QVariant propriedade;
        std::vector<Celula> celulas;
    };
    for (const Caso& c :
         {Caso{21001,
               {{14, 1, "ESTRADA DO CAMPO KM 5"},
                {14, 83, "0"},
                {16, 1, "PALMEIRA"},
                {14, 111, "84130000"},
                {16, 96, "PR-778899"}}},
          // No property, or one that does not exist: the customer's own.
          Caso{QVariant(), {{14, 1, "RUA DAS FLORES 100"}, {14, 83, "CENTRO"}, {16, 96, "9012345678"}}},
          Caso{99999, {{14, 1, "RUA DAS FLORES 100"}, {14, 83, "CENTRO"}, {16, 1, "CURITIBA"}}}}) {
        SCOPED_TRACE(c.propriedade.toString().toStdString());
        // In Qt, setting an invalid QVariant removes a dynamic property, so the second case leaves
        // the screen without a choice instead of keeping 21001 from the pass before.
        tela.setProperty("ID_PROPRIEDADE_RURAL", c.propriedade);
        trabalhos.clear();
        Imprime({7001});
        ASSERT_EQ(trabalhos.size(), 1u);
        ConfereCelulas(Folha(0), c.celulas);
    }
}

TEST_F(Pedralva, AReturnOverThirteenLinesStopsTheWholeRunBeforeAnythingPrints) {
    Devolucao(7001);
    ItensDeDez(7001, 13);  // thirteen lines: prints
    Devolucao(7002);
    ItensDeDez(7002, 12);
    Desconto(1, "PR", 5, 12.3);
    Desconto(2, "CO", 2, 1);
    // Both discounts belong to note 500, so return 7001 is moved to a new note 501. Left on note
    // 500 it would count 13 + 2 = 15 lines and break the limit itself, and the test could not show
    // that 7002 alone stops both.
    Sql("DELETE FROM VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 7001");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (501, 1, 4322, 1001, 1, 'I')");
    // Copies the items of note 500 to note 501, adding 1000 to the keys so that they do not
    // collide with the originals.
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO) SELECT ID_ITEM_SAIDA_PRODUTO + 1000, 501, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, "
        "VALOR_UNITARIO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 500");
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (7001, 7001, 501)");
    // 7002: twelve products and two discounts.
    EXPECT_THROW(Imprime({7001, 7002}), rtl::EAbort);
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
    EXPECT_EQ(dialogs.LastMessage()->text, "A nota possui mais itens que o permitido!");
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    EXPECT_TRUE(trabalhos.empty());
    EXPECT_FALSE(rd.Aberto());
    // Return 7001 is within the limit, yet it stays unmarked too, because the run stops before its
    // first sheet. Estado reads as situation and number, with a dash for a missing one.
    EXPECT_EQ(Estado(7001), "-/-");
    EXPECT_EQ(Estado(7002), "-/-");
    EXPECT_EQ(Sequencia(), 1233);
    // The next run without it prints normally.
    dialogs.ClearCalls();
    Imprime({7001});
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 1u);
    // Row 34 holds the thirteenth product, 22 + 12, so the full thirteen lines fit on the sheet.
    EXPECT_EQ(Folha(0).TextoEm(34, 3), "413");
    EXPECT_EQ(Estado(7001), "I/8001");
}

TEST_F(Pedralva, TheWriteBackAfterThePageNeverLowersTheSequence) {
    struct Caso {
        QString situacao;
        int sequencia;
        QString estado;
        int depois;
    };
    int id = 7001;
    for (const Caso& c : {Caso{"", 500, "I/123", 500}, Caso{"", 100, "I/123", 123},
                          Caso{"I", 100, "I/-", 100}, Caso{"C", 100, "C/-", 100}}) {
        SCOPED_TRACE(c.sequencia);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = %1").arg(c.sequencia));
        trabalhos.clear();
        Devolucao(id, c.situacao);
        // The incoming note's key is the return's id plus 100, so return 7001 has note 7101.
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.NOTA_ENTRADA SET NOTA_ENTRADA = 123 WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                .arg(id + 100));
        ItensDeDez(id, 1);
        Imprime({id});
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Folha(0).TextoEm(4, 128), "000123");
        EXPECT_EQ(Estado(id), c.estado);
        EXPECT_EQ(Sequencia(), c.depois);
        EXPECT_FALSE(Data_Base().InTransaction());
        Sql(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN"));
        conexao->commit();
        ++id;
    }
}

}  // namespace
