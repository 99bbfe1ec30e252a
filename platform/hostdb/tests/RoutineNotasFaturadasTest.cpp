// Stand-ins of the routines the invoiced-notes list calls: the nature of a note, the electronic-note
// number, cancelling a note, undoing an invoicing, text position, index factor and the tax totals.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Checks PL/SQL functions and procedures over outgoing notes by running them on an in-memory
// connection and reading the result or the changed tables back. The fixture seeds order 78 of list
// 123, its notes 22 ('I') and 25 ('G'), two items on note 22 and a title link; its tests add rows
// to these and go through Valor. Note 25 is left without items or tax lines and so serves as the
// empty case. The tests after the fixture open their own connection and seed their own rows: one
// covers the export balance, the other the status change that follows an electronic record.
class RotinasNotasFaturadas : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->execute("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
                   "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO')");
        c->execute("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5910, 'BONIFICACAO')");
        c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (78, 1, 'F', 123)");
        Nota(22, 78, "I");
        Nota(25, 78, "G");
        // Item 2 is inserted before item 1 on purpose of order: the nature test expects 5101, the
        // CFOP of the lowest item key, not of the first row written.
        c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                   "CODIGO_NATUREZA_OPERACAO) VALUES (2, 22, 5910)");
        c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                   "CODIGO_NATUREZA_OPERACAO) VALUES (1, 22, 5101)");
        c->execute("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                   "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 22, 78)");
    }
    // The key also serves as the note number, since %1 appears twice, so a copy of a note can be
    // told by its number. List 123, company 1 and the total of 100 are fixed, and later tests
    // count on them.
    void Nota(int chave, int pedido, const char* situacao) {
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                  "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, VALOR_TOTAL) "
                                  "VALUES (%1, 1, %1, %2, 123, '%3', 100)")
                       .arg(chave)
                       .arg(pedido)
                       .arg(QLatin1String(situacao)));
    }
    // Returns the first value of the query. Tests use isValid to tell "no value" apart from an
    // empty text or zero.
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

// The description must belong to the same item as the code. Note 25 has no items and gives no
// value, not a zero.
TEST_F(RotinasNotasFaturadas, TheNatureIsTheFirstItemsCfop) {
    EXPECT_EQ(Valor("SELECT VELDA_VEN.CODIGO_NATUREZA(22) FROM DUAL").toString(), "5101");
    EXPECT_EQ(Valor("SELECT VELDA_VEN.DESCRICAO_NATUREZA(22) FROM DUAL").toString(),
              "VENDA DE PRODUCAO DO ESTABELECIMENTO");
    EXPECT_FALSE(Valor("SELECT VELDA_VEN.CODIGO_NATUREZA(25) FROM DUAL").isValid());
}

TEST_F(RotinasNotasFaturadas, ElectronicNumbersCountPerCompanyAndKind) {
    // The row holds the last number used, so 5012 makes the next one 5013.
    c->execute("INSERT INTO VELDA_MAT.NUMERO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (1, 'NS', 5012)");
    EXPECT_EQ(Valor("SELECT VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL").toInt(), 5013);
    // The same SELECT gives 5014 the second time: calling the function advances the stored
    // counter, even from a query.
    EXPECT_EQ(Valor("SELECT VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL").toInt(), 5014);
    // A company and kind without a counter row start at 1. 'NFS' is counted apart from 'NS', and
    // company 2 apart from company 1.
    EXPECT_EQ(Valor("SELECT VELDA_MAT.GERAR_NUMERO_NFE(1, 'NFS') FROM DUAL").toInt(), 1);
    EXPECT_EQ(Valor("SELECT VELDA_MAT.GERAR_NUMERO_NFE(2, 'NS') FROM DUAL").toInt(), 1);
    // A null company is refused with an exception instead of opening a counter of its own.
    EXPECT_THROW(Valor("SELECT VELDA_MAT.GERAR_NUMERO_NFE(NULL, 'NS') FROM DUAL"), rtl::Exception);
}

TEST_F(RotinasNotasFaturadas, CancellingAPrintedNoteAndItsReprintCopy) {
    // The arguments are order, note and a flag; with 1 the cancelled note is also copied for
    // reprinting. The copy takes a new key, keeps number 22 and the total of 100, and goes back to
    // 'G'. The condition on keys above 25 keeps the fixture's own 'G' note out of the count.
    c->execute("BEGIN VELDA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(78, 22, 1); END;");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22").toString(), "C");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 78 AND SITUACAO = 'G' "
                    "AND SEQUENCIAL_NOTA_SAIDA > 25 AND NOTA_SAIDA = 22 AND VALOR_TOTAL = 100")
                  .toInt(),
              1);
    // A note that is not printed is refused.
    try {
        c->execute("BEGIN VELDA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(78, 25, 0); END;");
        // FAIL leaves the test at once, so the status check after the block runs when the refusal
        // came as expected.
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("ORA-20001")) << e.Message().toStdString();
    }
    // The refusal must also change nothing: note 25 is still 'G', not cancelled.
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 25").toString(), "G");
}

// The order is named together with its list. The fixture holds no other notes, items or links, so
// the counts can go over whole tables and must reach zero. The order itself survives and goes from
// 'F' to 'A'.
TEST_F(RotinasNotasFaturadas, UndoingDeletesTheOrdersNotesItemsAndLinksOfTheList) {
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(123, 78); END;");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER").toInt(), 0);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 78").toString(), "A");
}

TEST_F(RotinasNotasFaturadas, UndoingAWholeListTakesEveryNoteAndTitleAndReopensItsInvoicedOrders) {
    // Orders 79 and 80 share list 123 with order 78, one invoiced and one cancelled. Order 81 and
    // its note 40 belong to list 124 and are there to show that undoing list 123 does not reach
    // them.
    c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (79, 1, 'F', 123)");
    c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (80, 1, 'C', 123)");
    c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (81, 1, 'F', 124)");
    Nota(30, 79, "G");
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO) "
               "VALUES (40, 1, 81, 124)");
    c->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) "
               "VALUES (1, 1, 22)");
    // The list's counts, as the manual note screen reads them: notes and orders not cancelled.
    EXPECT_EQ(Valor("SELECT VELDA_VEN.QUANTIDADE_NOTAS_ROMANEIO(123) || '/' || VELDA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(123) "
                    "FROM DUAL").toString(),
              "3/2");
    // Without the second argument the call takes the whole list. Before it the counts are 3 notes
    // (22, 25, 30) and 2 orders (78 and 79), as order 80 is cancelled.
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(123); END;");
    // The highest key is joined to the count to show which note is left: the one of list 124.
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MAX(SEQUENCIAL_NOTA_SAIDA) FROM VELDA_MAT.NOTA_SAIDA").toString(), "1/40");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 0);
    // Each entry is a two-digit order key followed by its expected status. Orders 78 and 79
    // reopen, the cancelled 80 stays 'C' and 81, of the other list, stays 'F'. The left(2) and
    // mid(2) cuts need keys of exactly two digits.
    for (const char* pedido : {"78A", "79A", "80C", "81F"})
        EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                            .arg(QString::fromLatin1(pedido).left(2)))
                      .toString(),
                  QString::fromLatin1(pedido).mid(2));
    EXPECT_EQ(Valor("SELECT VELDA_VEN.QUANTIDADE_NOTAS_ROMANEIO(123) FROM DUAL").toInt(), 0);
}

TEST_F(RotinasNotasFaturadas, PositionIndexFactorAndTaxTotals) {
    struct Caso {
        const char* sql;
        QVariant esperado;
    };
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
               "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (1, 22, 1, 1, 1000, 120)");
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
               "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (2, 22, 1, 1, 500, 60)");
    // Treatment 5 is reported by the substitution functions alone, as 300 and 21. Added to the
    // plain ICMS it would turn 1500 into 1800 and 180 into 201.
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
               "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (3, 22, 1, 5, 300, 21)");
    // An exempt ICMS line counts in neither total.
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
               "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (5, 22, 1, 2, 70, 0)");
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
               "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (4, 22, 2, 1, 1000, 50)");
    // The note's rate is that of its ICMS line of largest base.
    c->execute("UPDATE VELDA_FIS.TRIBUTACAO_SAIDA SET ALIQUOTA = DECODE(SEQUENCIAL_TRIBUTACAO_SAIDA, 1, 12, 2, 18, 4, 10, 7)");
    // Index 1 is the national currency.
    c->execute("UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1");
    // Keys with nothing behind them are part of the contract: the rate of note 99 and the ICMS of
    // note 25 are 0. POS counts from 1, so '-' in '77-2' is at 3, and 0 means not found. A null
    // index is worth 1, like the national currency.
    const Caso casos[] = {
        {"SELECT VELDA_FIS.ALIQUOTA_ICMS(22) FROM DUAL", 12},
        {"SELECT VELDA_FIS.ALIQUOTA_ICMS(99) FROM DUAL", 0},
        {"SELECT VELDA.POS('77-2', '-') FROM DUAL", 3},
        {"SELECT VELDA.POS('772', '-') FROM DUAL", 0},
        {"SELECT VELDA_FIN.VALOR_INDICE(1, SYSDATE) FROM DUAL", 1},
        {"SELECT VELDA_FIN.VALOR_INDICE(NULL, SYSDATE) FROM DUAL", 1},
        {"SELECT VELDA_FIS.BASE_ICMS(22) FROM DUAL", 1500},
        {"SELECT VELDA_FIS.VALOR_ICMS(22) FROM DUAL", 180},
        {"SELECT VELDA_FIS.VALOR_IPI(22) FROM DUAL", 50},
        {"SELECT VELDA_FIS.BASE_ICMS_SUBSTITUICAO(22) FROM DUAL", 300},
        {"SELECT VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(22) FROM DUAL", 21},
        {"SELECT VELDA_FIS.VALOR_ICMS(25) FROM DUAL", 0},
    };
    // Both sides are compared as doubles, so the integers in the table match whatever numeric type
    // the query returns. The SQL text names the case that failed.
    for (const Caso& k : casos) EXPECT_EQ(Valor(k.sql).toDouble(), k.esperado.toDouble()) << k.sql;
}

TEST_F(RotinasNotasFaturadas, TaxLinesAreRebuiltPerOperationAndRateWithAnIpiLine) {
    // Note 25: two items at 12% under 5101 (10 units at 10,00; 5 kg at 20,00 less 10%), one at 7% under
    // 5910 (weight 2 at 50,00), and IPI on one of them; an old line goes.
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (99, 25, 1, 1, 1, 1)");
    // For unit type 'U' the quantity counts: 10 x 10 = 100. The weight of 99 is there to spoil the
    // result if it were used instead.
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, ALIQUOTA_ICMS, "
               "BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE, VALOR_IPI_NFE) VALUES (11, 25, 5101, 'U', 10, 99, 10, 0, 12, 100, 5, 5)");
    // For unit type 'P' the weight counts: 5 x 20 = 100, less the 10 per cent discount, gives 90.
    // With item 11 this makes the base of 190 for nature 5101, and 12 per cent of it is 22,8.
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, ALIQUOTA_ICMS) "
               "VALUES (12, 25, 5101, 'P', 1, 5, 20, 10, 12)");
    // DESCONTO is left unset here, and the missing value must act as no discount: 2 x 50 = 100,
    // and 7 per cent is 7. The other nature and rate keep it in a line of its own.
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, ALIQUOTA_ICMS) "
               "VALUES (13, 25, 5910, 'P', 1, 2, 50, 7)");
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(25); END;");
    // The numbers become text inside the SQL, so the expected tax is written with a decimal comma.
    // Sorting by tax type and then nature puts the two ICMS lines before the IPI one.
    auto q = c->prepare("SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || CODIGO_NATUREZA_OPERACAO || "
                        "'/' || BASE_CALCULO || '/' || ALIQUOTA || '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 25 ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO");
    q->execute();
    QStringList linhas;
    while (q->next()) linhas << q->value(0).toString();
    EXPECT_EQ(linhas, (QStringList{"1/1/5101/190/12/22,8", "1/1/5910/100/7/7", "2/1/5101/100/5/5"}));
}

TEST_F(RotinasNotasFaturadas, TitlesFollowTheConditionsInstalmentsOrAreRefusedWithoutThem) {
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 1, 30)");
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 2, 60)");
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 3, 90)");
    // The due dates are counted in days, not months: 02/03/2026 plus 30, 60 and 90 gives 01/04,
    // 01/05 and 31/05.
    c->execute("UPDATE VELDA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TO_DATE('02/03/2026', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_NOTA_SAIDA = 22");
    // 100,00 in three: 33,33, 33,33 and the last 33,34.
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(22, 5, 1, 3); END;");
    // The arguments 5 and 1 of GERA_TITULO come back as the representative and the charge species,
    // and 3 chose the condition. A title is numbered by the note number, a dash and the
    // instalment. The join on the link table shows that each title was also tied to note 22 and
    // order 78.
    auto q = c->prepare("SELECT T.NUMERO_TITULO || '/' || T.VALOR || '/' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') || '/' || "
                        "T.CODIGO_REPRESENTANTE || '/' || T.ID_ESPECIE_COBRANCA || '/' || R.SEQUENCIAL_PEDIDO "
                        "FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                        "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 22 "
                        "AND T.NUMERO_TITULO LIKE '22-%' ORDER BY T.NUMERO_TITULO");
    q->execute();
    QStringList titulos;
    while (q->next()) titulos << q->value(0).toString();
    EXPECT_EQ(titulos, (QStringList{"22-1/33,33/01/04/2026/5/1/78", "22-2/33,33/01/05/2026/5/1/78",
                                    "22-3/33,34/31/05/2026/5/1/78"}));
    // Without title species or commitment on the charge species the titles carry none.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '22-%' "
                    "AND SEQUENCIAL_ESPECIE_TITULO IS NULL AND CODIGO_EMPENHO IS NULL AND ORIGEM = 'F'").toInt(),
              3);
    try {
        // Condition 4 has no PARCELA_CONDICAO rows. The routine must refuse it, because a silent
        // return would leave the note with nothing to collect.
        c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(22, 5, 1, 4); END;");
        ADD_FAILURE() << "a condition without instalments was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("ORA-20001")) << e.Message().toStdString();
    }
}

// The caller passes just the charge species, 1. The title species key 4 and the commitment 11 come
// from that species' row, and the code 'DM' is reached one step further, through ESPECIE_TITULO.
TEST_F(RotinasNotasFaturadas, TitlesTakeTheTitleSpeciesAndCommitmentOfTheirChargeSpecies) {
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (3, 1, 30)");
    c->execute("INSERT INTO VELDA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
               "VALUES (4, 'DM', 'DUPLICATA')");
    c->execute("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, SEQUENCIAL_ESPECIE_TITULO, "
               "CODIGO_EMPENHO) VALUES (1, 'BOLETO', 4, 11)");
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(22, 5, 1, 3); END;");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_ESPECIE_TITULO || '/' || CODIGO_ESPECIE || '/' || CODIGO_EMPENHO || '/' || ORIGEM "
                    "FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '22-1'")
                  .toString(),
              "4/DM/11/F");
}

TEST_F(RotinasNotasFaturadas, TheWeightBlockWeighsTheNoteByItsWeighingsAndGrossWeights) {
    // Item 1: weighed twice (10,5 + 9,5) and its product has no gross weight; item 2: 3 units of a
    // product of 26 kg gross and its own weight of 70.
    c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, PESO_BRUTO) VALUES (7, '7', 26)");
    // The item's own weight of 99 must lose to its weighings, 10,5 + 9,5 = 20. Item 2 has no
    // weighings and keeps its 70, so the net weight is 20 + 70 = 90.
    c->execute("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 99, QUANTIDADE = 2 WHERE ID_ITEM_SAIDA_PRODUTO = 1");
    c->execute("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 70, QUANTIDADE = 3, SEQUENCIAL_PRODUTO = 7 "
               "WHERE ID_ITEM_SAIDA_PRODUTO = 2");
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) "
               "VALUES (1, 1, 10.5)");
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, PESO) "
               "VALUES (2, 1, 9.5)");
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(22); END;");
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO_LIQUIDO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22").toDouble(), 90);
    // Gross weight is taken per item: item 2 gives 3 x 26 = 78 from its product, while item 1,
    // without a product gross weight, falls back on its net 20. Together they make 98.
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22").toDouble(), 98);
    // A note without items weighs nothing; the other note is untouched.
    c->execute("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(25); END;");
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO_LIQUIDO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 25").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT PESO_LIQUIDO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22").toDouble(), 90);
}

TEST_F(RotinasNotasFaturadas, ATitleIsNamedByItsSpeciesNumberAndClientAndSettledOnItsPayOffDate) {
    c->execute("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1001, 'MERCADO BOM LTDA')");
    c->execute("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (5, 'REPRESENTACOES SUL')");
    c->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_ESPECIE, NUMERO_TITULO, "
               "CODIGO_CLIENTE, DATA_BAIXA) VALUES (9, 'DM', '22-1', 1001, TO_DATE('05/03/2026', 'DD/MM/YYYY'))");
    // Title 10 has no DATA_BAIXA, so it stands for an open title in the settlement check at the
    // end.
    c->execute("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO) VALUES (10, '22-2')");
    EXPECT_EQ(Valor("SELECT VELDA_FIN.DESCRICAO_TITULO_RECEBER(9) FROM DUAL").toString(), "DM 22-1 - MERCADO BOM LTDA");
    EXPECT_EQ(Valor("SELECT VELDA_FIN.DESCRICAO_REPRESENTANTE(5) FROM DUAL").toString(), "REPRESENTACOES SUL");
    // An unknown representative gives no value, not an empty name.
    EXPECT_FALSE(Valor("SELECT VELDA_FIN.DESCRICAO_REPRESENTANTE(0) FROM DUAL").isValid());
    EXPECT_EQ(Valor("SELECT TO_CHAR(VELDA_FIN.DATA_LIQUIDACAO(9), 'DD/MM/YYYY') FROM DUAL").toString(), "05/03/2026");
    const QVariant aberto = Valor("SELECT VELDA_FIN.DATA_LIQUIDACAO(10) FROM DUAL");
    // The open title may come back as no value or as a typed null date; both mean that it is not
    // settled.
    EXPECT_TRUE(!aberto.isValid() || aberto.isNull());
}

}  // namespace

namespace {

// The balance is what the note's items hold of a material less what export ties already took. The
// third argument is the key of a tie to leave out, so a tie being edited does not count against
// itself.
TEST(RotinasNotaSaidaExportacao, TheBatchBalanceIsTheRemittancesQuantityLessItsOtherTies) {
    auto c = Connection::openMemory(false);
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA) VALUES (22, 1)");
    // Material 600 is split over two items, 6 and 4, so its quantity must be summed to 10 before
    // the ties are taken off.
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, "
               "QUANTIDADE) VALUES (1, 22, 600, 6)");
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, "
               "QUANTIDADE) VALUES (2, 22, 600, 4)");
    c->execute("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, "
               "QUANTIDADE) VALUES (3, 22, 700, 9)");
    // Each string is a VALUES list: tie key, note, material and exported quantity. Material 600
    // has ties of 3 and 2, material 700 one of 5.
    for (const char* vinculo : {"1, 22, 600, 3", "2, 22, 600, 2", "3, 22, 700, 5"})
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_NOTA_SAIDA, "
                                  "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) VALUES (%1)")
                       .arg(QLatin1String(vinculo)));
    struct Caso {
        const char* argumentos;
        double saldo;
    };
    // For material 600 the balance is 10 - 3 - 2 = 5, and leaving out tie 1 gives 10 - 2 = 8. Zero
    // and null leave nothing out. Material 700 gives 9 - 5 = 4. A material the note lacks, or a
    // note that does not exist, gives 0 and no error.
    for (const Caso& caso : {Caso{"22, 600, 0", 5}, Caso{"22, 600, 1", 8}, Caso{"22, 600, NULL", 5}, Caso{"22, 700, 0", 4},
                             Caso{"22, 800, 0", 0}, Caso{"99, 600, 0", 0}})
        EXPECT_DOUBLE_EQ(c->selectValue(QStringLiteral("SELECT VELDA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(%1) FROM DUAL")
                                            .arg(QLatin1String(caso.argumentos)))
                             .toDouble(),
                         caso.saldo)
            << caso.argumentos;
}

}  // namespace

// The NF-e record authorised (the e-Doc manager writes 'A'): its generated outgoing note is issued; a
// record sent back for typing, denied or cancelled leaves it; a note not generated stays as it is.
TEST(GatilhoNotaFiscal, AnAuthorisedRecordIssuesItsGeneratedOutgoingNote) {
    auto c = Connection::openMemory(false);
    // A note moves to 'I' when it was 'G' and its record becomes 'A'; both conditions are needed.
    // Notes 32 to 34 vary the record's status, while 35 and 36 authorise the record of a note that
    // was not 'G'. The keys differ because all the cases share one database.
    const struct {
        int nota;
        const char* situacaoNota;
        const char* situacaoNFe;  // written by an UPDATE after the record was made as 'D'
        const char* depois;
    } casos[] = {
        {31, "G", "A", "I"}, {32, "G", "D", "G"}, {33, "G", "R", "G"}, {34, "G", "C", "G"},
        {35, "C", "A", "C"}, {36, "N", "A", "N"},
    };
    for (const auto& k : casos) {
        // The record is made as 'D', before its note exists, so that the later UPDATE is the step
        // that can issue the note.
        c->execute(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) "
                                  "VALUES (%1, 1, 'D')")
                       .arg(k.nota));
        // One key serves as note key, note number and ID_NOTA_FISCAL; the last is the tie through
        // which the record finds its note.
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                  "ID_NOTA_FISCAL, SITUACAO) VALUES (%1, 1, %1, %1, '%2')")
                       .arg(k.nota)
                       .arg(QLatin1String(k.situacaoNota)));
        // Nothing here touches NOTA_SAIDA: a change in the note's status has to follow from the
        // update of the record. The markers are filled by number, so the key goes to %1 although
        // '%2' stands first in the text.
        c->execute(QStringLiteral("BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = '%2', NUMERO_PROTOCOLO = '135' "
                                  "WHERE ID_NOTA_FISCAL = %1; COMMIT; END;")
                       .arg(k.nota)
                       .arg(QLatin1String(k.situacaoNFe)));
        // The value is turned into a std::string so that the comparison with the C string is by
        // content and not by address.
        EXPECT_EQ(c->selectValue(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                                     .arg(k.nota))
                      .toString()
                      .toStdString(),
                  k.depois)
            << k.nota;
    }
    // A record made authorised at once (an imported or contingency note) issues the note already there.
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SITUACAO) "
               "VALUES (40, 1, 40, 40, 'G')");
    // Here the note comes first and the record is inserted already as 'A', with no UPDATE after
    // it, so the reaction must cover inserts too.
    c->execute("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (40, 1, 'A')");
    EXPECT_EQ(c->selectValue("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 40").toString(), "I");
}
