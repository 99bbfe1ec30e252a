// Stand-ins of the routines the typed notes' detail calls: the discount and freight apportionments,
// the validation that lists a note's divergences, the note's titles and its generated tax lines.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Calls PL/SQL blocks on an in-memory connection and compares the rows they leave with expected
// text. SetUp gives each test the same start: nature 5102 and note 1, with 100,00 in products,
// 10,00 of freight and issue date 02/03/2026. A test adds items, discounts or instalments, runs a
// routine by its note key, then reads the tables back through Texto or Lista. Refusals are
// expected to arrive as rtl::Exception. Steps inside a test build on the rows left by the earlier
// ones, so their order matters.
class RotinasNotasAvulsas : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->execute("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA, OPERACAO) "
                   "VALUES (5102, 'VENDA', 'Venda', 'DE', 'S')");
        c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM, TOTAL_PRODUTOS, "
                   "VALOR_TOTAL, FRETE, DATA_EMISSAO) VALUES (1, 1, 101, 'M', 100, 100, 10, TO_DATE('02/03/2026', 'DD/MM/YYYY'))");
    }
    // Inserts an item of note 1 with its keys and unit, then sets whatever the caller writes in
    // colunas, a ready SET list such as "VALOR_TOTAL = 10". The list is put in before the key, so
    // it must not itself contain a marker like %1, which the second arg would fill.
    void Item(int chave, const QString& colunas) {
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                                  "CODIGO_UNIDADE_MEDIDA) VALUES (%1, 1, 'UN')")
                       .arg(chave));
        c->execute(QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET %1 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %2").arg(colunas).arg(chave));
    }
    QString Texto(const QString& sql) { return c->selectValue(sql).toString(); }
    // The first column of every row, joined by "/".
    QString Lista(const QString& sql) {
        // No rows give an empty string, which is how the validation test expects "no divergences".
        // A number fetched as a number is written with a point (3.33); one joined to text inside
        // the SQL comes already formatted by the database.
        QStringList valores;
        auto q = c->prepare(sql);
        q->execute();
        while (q->next()) valores << q->value(0).toString();
        return valores.join(QLatin1Char('/'));
    }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasNotasAvulsas, TheFreightAndTheDiscountLinesAreSpreadByValueTheLastItemTakingTheRest) {
    Item(1, "VALOR_TOTAL = 10");
    Item(2, "VALOR_TOTAL = 10");
    Item(3, "VALOR_TOTAL = 10");
    c->execute("BEGIN VELDA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE(1); END;");
    // 10,00 in thirds: 3,33, 3,33 and what is left.
    EXPECT_EQ(Lista("SELECT VALOR_FRETE_RATEIO FROM VELDA_MAT.ITEM_NOTA_SERVICO ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"),
              "3.33/3.33/3.34");
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) VALUES (1, 1, 4)");
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) VALUES (2, 1, 2)");
    // With item 3 at zero, the two discount lines (4 + 2 = 6) are shared over 10 + 10: 3 each, and
    // the last item's rest is 0.
    c->execute("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 3");
    c->execute("BEGIN VELDA_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO(1); END;");
    EXPECT_EQ(Lista("SELECT VALOR_DESCONTO_RATEIO FROM VELDA_MAT.ITEM_NOTA_SERVICO ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"),
              "3/3/0");
}

// The cases share one database and are not reset, so each starts from the rows the previous one
// left. That is what shows the replacement: a divergence found by one case must be gone after the
// next call.
TEST_F(RotinasNotasAvulsas, TheValidationReplacesTheNotesDivergences) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* divergencias;  // DESCRICAO=VALOR_A/VALOR_B, in order
    };
    // Without items the product total (100 against nothing) is not listed as well. The item then
    // added gives 4 x 25 = 100 and clears the list. Lowering the note to 90 yields 90/100, the
    // note's figure first. The last case puts 100 back before adding a title of 60, so the titles
    // are the sole difference.
    const Caso casos[] = {
        {"sem itens", "", "Nota fiscal sem itens.=0/0"},
        {"valida", "INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, "
                   "VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) VALUES (1, 1, 4, 25, 'UN')",
         ""},
        {"produtos", "UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 90", "Valor dos produtos difere da soma dos itens.=90/100"},
        {"titulos", "UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 100; "
                    "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (7, 60); "
                    "INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                    "VALUES (7, 1)",
         "Valor dos títulos difere do valor total da nota.=100/60"},
    };
    for (const Caso& c_ : casos) {
        // Statements are run one at a time, cut at "; ", so that sequence must not occur inside a
        // literal of preparo. An empty preparo runs nothing.
        for (const QString& sql : QString::fromUtf8(c_.preparo).split(QStringLiteral("; "), Qt::SkipEmptyParts)) c->execute(sql);
        c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(1); END;");
        EXPECT_EQ(Lista("SELECT DESCRICAO || '=' || VALOR_A || '/' || VALOR_B FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 1 ORDER BY DESCRICAO"),
                  QString::fromUtf8(c_.divergencias))
            << c_.nome;
    }
}

TEST_F(RotinasNotasAvulsas, TheNotesTitlesFollowItsConditionAndSpecies) {
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (7, 1, 30)");
    c->execute("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (7, 2, 60)");
    // The due dates count from the issue date: 02/03/2026 plus 30 days is 01/04/2026, plus 60 is
    // 01/05/2026. The total of 100 is halved into 50 and 50. In the expected text the slash both
    // separates the rows and belongs to the dates.
    c->execute("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 7, ID_ESPECIE_COBRANCA = 3");
    c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(1); END;");
    EXPECT_EQ(Lista("SELECT T.VALOR || ' ' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') FROM VELDA_FIN.TITULO_RECEBER T "
                    "JOIN VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                    "WHERE R.SEQUENCIAL_NOTA_SAIDA = 1 ORDER BY T.PARCELA"),
              "50 01/04/2026/50 01/05/2026");
    // There is no note 2, and the routine must raise an error for it instead of quietly making no
    // titles.
    EXPECT_THROW(c->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(2); END;"), rtl::Exception);
}

TEST_F(RotinasNotasAvulsas, TheTaxGenerationRefusesAnItemOfAnUnknownNature) {
    Item(1, "CODIGO_NATUREZA_OPERACAO = 5102, BASE_CALCULO_ICMS = 100, ICMS = 12, VALOR_ICMS_NFE = 12");
    c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(1); END;");
    EXPECT_EQ(Texto("SELECT ORIGEM || '/' || CODIGO_NATUREZA_OPERACAO || '/' || BASE_CALCULO || '/' || ALIQUOTA || '/' || "
                    "IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA"),
              "A/5102/100/12/12");
    // Nature 5999 has no row in NATUREZA_OPERACAO. Item 1 is still valid, so the second call meets
    // one good item and one that must stop the whole run.
    Item(2, "CODIGO_NATUREZA_OPERACAO = 5999");
    try {
        c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(1); END;");
        // ADD_FAILURE does not leave the test, so the count of tax lines below is checked even
        // when no exception came.
        ADD_FAILURE() << "no refusal";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().contains("ORA-20001: Natureza de operação 5999 do item não cadastrada.")) << e.Message().toStdString();
    }
    // The refused block undid its own work: the line generated before stays.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA"), "1");
}

}  // namespace
