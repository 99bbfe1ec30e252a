// Stand-ins the fiscal-notes register calls when an item is saved or changed: the note's tax summary and
// the item's ICMS calculation.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Checks the tax summary of outgoing notes and, in a separate test, the ICMS calculation of an
// item. The summary tests insert a note's items, run the package and read the resulting lines back
// as one text. The items may sit in any of three tables, for invoiced, typed and returned goods,
// and the package has to find them from the note's number alone. A refusal is arranged through the
// connection's package state before the call.
class TributacaoResumida : public ::testing::Test {
  protected:
    void SetUp() override { c = Connection::openMemory(false); }
    // Each line reads nature:tax/taxation:base/value, with a space between lines. Sorting by
    // nature alone gives a fixed order as long as a note has one line per nature, as in these
    // tests.
    QString Linhas(int nota) {
        auto q = c->prepare(QStringLiteral(
            "SELECT CODIGO_NATUREZA_OPERACAO || ':' || CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || ':' || "
            "BASE_CALCULO || '/' || IMPOSTO_DEBITADO FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1 "
            "ORDER BY CODIGO_NATUREZA_OPERACAO")
                                .arg(nota));
        q->execute();
        QStringList v;
        while (q->next()) v << q->value(0).toString();
        return v.join(QLatin1Char(' '));
    }
    std::shared_ptr<Connection> c;
};

TEST_F(TributacaoResumida, OneTaxedIcmsLinePerNatureReplacesTheNotesLines) {
    // Invoiced note 1: two items of 5101 and one of 6101; typed note 2: two items of 5102.
    for (const char* i : {"1, 1, 5101, 1000, 120", "2, 1, 5101, 500.5, 60.06", "3, 1, 6101, 200, 24"})
        c->execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                                  "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE) VALUES (%1)")
                       .arg(QLatin1String(i)));
    // The second item has a NULL base, which must neither fail nor blank the sum: the base stays
    // 100 while the value becomes 18 + 2 = 20.
    for (const char* i : {"1, 2, 5102, 100, 18", "2, 2, 5102, NULL, 2"})
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                                  "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE) VALUES (%1)")
                       .arg(QLatin1String(i)));
    // Lines of note 1 typed before, and a line of another note that stays.
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
               "VALUES (900, 1, 5101, 2, 3, 9, 9)");
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
               "VALUES (901, 3, 5101, 1, 1, 7, 7)");
    // Drawn before the package runs, so every key it takes from the sequence later is greater. The
    // count at the end expects three such lines, two of note 1 and one of note 2.
    const double antes = c->selectValue("SELECT VELDA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL FROM DUAL").toDouble();
    c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(1); END;");
    c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(2); END;");
    // The session writes numbers with a decimal comma.
    EXPECT_EQ(Linhas(1), QStringLiteral("5101:1/1:1500,5/180,06 6101:1/1:200/24"));
    EXPECT_EQ(Linhas(2), QStringLiteral("5102:1/1:100/20"));
    // Note 3 was not asked for, so its line must survive the replacement done for the other two.
    EXPECT_EQ(Linhas(3), QStringLiteral("5101:1/1:7/7"));
    // Keys from the sequence.
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2) "
                             "AND SEQUENCIAL_TRIBUTACAO_SAIDA > " + QString::number(antes))
                  .toInt(),
              3);
}

TEST_F(TributacaoResumida, AMarkedNoteIsRefusedAndKeepsItsLines) {
    c->execute("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) "
               "VALUES (900, 1, 5101, 1, 1, 9, 9)");
    // The state holds the list of note numbers the routine refuses, and it must be set before the
    // call.
    c->packageState(routines::kTributacaoResumidaRecusadas) = QVariantList{1};
    try {
        c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(1); END;");
        // Reached only when the call does not throw. Without it a routine that accepted the note
        // would slip past the catch block.
        ADD_FAILURE() << "not refused";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("ORA-20001"))) << e.what();
    }
    EXPECT_EQ(Linhas(1), QStringLiteral("5101:1/1:9/9"));
}

}  // namespace

namespace {

// The items hold no outgoing note themselves. They lead to it through entry 81 and return 71,
// which names note 7, and the sums are 300 + 100 = 400 and 36 + 12 = 48.
TEST_F(TributacaoResumida, AReturnsItemsCountForTheNoteOfTheReturn) {
    c->execute("INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (71, 7)");
    c->execute("INSERT INTO VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
               "SEQUENCIAL_NOTA_ENTRADA) VALUES (81, 71, 1)");
    for (const char* i : {"91, 81, 1202, 300, 36", "92, 81, 1202, 100, 12"})
        c->execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, "
                                  "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE) VALUES (%1)")
                       .arg(QLatin1String(i)));
    c->execute("BEGIN VELDA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_RESUMIDA(7); END;");
    EXPECT_EQ(Linhas(7), QStringLiteral("1202:1/1:400/48"));
}

// The ICMS of an item: the base from the merchandise (600) less the discount (5) plus the item's expenses,
// reduced by 10 %; the value the base at the rate, in cents; each only when asked, the other in/out
// values as given.
TEST(CalculoIcms, BaseAndValueOnlyWhenAsked) {
    // A plain TEST has no fixture, so it opens its own connection, which the four cases share.
    auto c = Connection::openMemory(false);
    struct Caso {
        int base, valor;
        const char* esperado;
    };
    // With both flags the base is (600 - 5 + 0) less 10 % = 535.5, and 12 % of it is 64.26. With
    // the value alone, the given base of 100 is used, giving 12. With the base alone, the value
    // stays at the 7 passed in, and with neither flag both stay as given.
    for (const Caso& k : {Caso{1, 1, "535,5/64,26/12/10/5/0"}, Caso{0, 1, "100/12/12/10/5/0"}, Caso{1, 0, "535,5/7/12/10/5/0"},
                          Caso{0, 0, "100/7/12/10/5/0"}}) {
        // The block hands its in/out variables back through a row of this table. Emptying it first
        // leaves one row for the SELECT, so a case cannot read the previous one's result.
        c->execute(QStringLiteral("DELETE FROM VELDA.CLAUSULA_IN"));
        c->execute(QStringLiteral(
                       "DECLARE a NUMBER := 12; r NUMBER := 10; b NUMBER := 100; d NUMBER := 5; e NUMBER := 0; v NUMBER := 7;\n"
                       "BEGIN VELDA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS(p_descontos => 0, p_valor_mercadoria => 600,\n"
                       "  p_total_produtos => 600, p_despesas_acessorias_nota => 0, p_valor_frete => 0, p_valor_ipi => 0,\n"
                       "  p_tipo_tributacao_icms => 1, p_atualiza_base => %1, p_atualiza_valor_imposto => %2,\n"
                       "  p_transferencia_icms => 0, p_aliquota_icms => a, p_reducao_icms => r, p_base_calculo_icms => b,\n"
                       "  p_valor_desconto => d, p_despesas_acessorias_item => e, p_valor_icms_nfe => v);\n"
                       "  INSERT INTO VELDA.CLAUSULA_IN (CHAVE, CARACTER)\n"
                       "  VALUES (1, b || '/' || v || '/' || a || '/' || r || '/' || d || '/' || e); END;")
                       .arg(k.base)
                       .arg(k.valor));
        EXPECT_EQ(c->selectValue("SELECT CARACTER FROM VELDA.CLAUSULA_IN").toString(), QLatin1String(k.esperado)) << k.base << k.valor;
    }
}

}  // namespace
