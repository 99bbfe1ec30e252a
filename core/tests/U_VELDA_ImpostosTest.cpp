// Tax arithmetic of incoming items, with the worked examples of the incoming-invoice screens.

#include <QDate>

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace {

// The values of one call; the defaults are a taxed item of 1000 without discounts or expenses.
struct Item {
    // A base of 0 is worked out from the item; any other value is kept unless recalculaBase is set
    // or the tax is included in the price.
    double aliquota = 0, reducao = 0, base = 0;
    double descontoNota = 0, valorItem = 1000, produtosNota = 1000, despesasNota = 0, frete = 0, ipiBase = 0;
    int tipoTributacao = 1, ajustaRateio = 0;
    // The results start at -1, a value no test expects from a calculation, so an untouched result
    // can be told from a computed 0.
    double descontoItem = -1, despesasItem = -1, valorIcms = -1;
    int recalculaBase = 0, calculaValor = 1;
    double nota = 1, item = 1;
    int descontoNaoDeduz = 0, regimeEspecial = 0;
    double diferido = 0;
    // Left invalid by default, meaning the item has no discount of its own.
    QVariant descontoProprio;
    int modalidade = 0;
    double pauta = 0;

    // Results come back into the same members that supplied the input, so a second call on one
    // Item starts from the base the first call left.
    Item& Calcula() {
        CalculaValoresItemEntrada(
            aliquota, reducao, base, descontoNota, valorItem, produtosNota, despesasNota, frete, ipiBase,
            tipoTributacao, ajustaRateio, descontoItem, despesasItem, valorIcms, recalculaBase, calculaValor,
            nota, item, descontoNaoDeduz, regimeEspecial, diferido, descontoProprio, modalidade, pauta);
        return *this;
    }
};

class Impostos : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Baseline for the ordinary rules, with tax on top of the price; the tax-included test
        // replaces the country.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058, MOEDA_NACIONAL = 1"));
        // Note 1 is in index 1, the same number as MOEDA_NACIONAL, so it counts as a note in
        // national currency.
        Sql(
            QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE, "
                           "VALOR_DESCONTO) VALUES (1, 1, 1)"));
    }
    // Stores an item of note 1 with its share of the discount already set and no expenses; the
    // rounding adjustment compares the current item with these rows.
    void ItemGravado(int item, double valor, double desconto) {
        conexao->execute(
            QStringLiteral(
                "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "VALOR_TOTAL, DESCONTO_NOTA, DESPESAS_ACESSORIAS) VALUES (%1, 1, %2, %3, 0)")
                .arg(item)
                .arg(valor)
                .arg(desconto));
        conexao->commit();
    }
    // The rows a calculation reads, committed as the clerk finds them.
    void Sql(const QString& sql) {
        // Hides the base class's Sql in this fixture in order to commit after each statement.
        SessaoTeste::Sql(sql);
        conexao->commit();
    }
};

// A plain TEST, without the session fixture: these cases need none of its rows.
TEST(ImpostosSemTotal, ADiscountOrExpensesOnANoteWithoutProductsIsRefused) {
    struct Caso {
        double desconto, despesas;
        bool recusa;
    } casos[] = {{10, 0, true}, {0, 5, true}, {0, 0, false}};
    for (const auto& c : casos) {
        Item i;
        // The products total is the divisor of the shares. With nothing to share, as in the third
        // case, the result is 0 instead of a division error.
        i.produtosNota = 0;
        i.descontoNota = c.desconto;
        i.despesasNota = c.despesas;
        i.tipoTributacao = 0;
        if (c.recusa) {
            EXPECT_THROW(i.Calcula(), rtl::EZeroDivide) << c.desconto << " " << c.despesas;
        } else {
            i.Calcula();
            EXPECT_EQ(i.descontoItem, 0);
            EXPECT_EQ(i.despesasItem, 0);
        }
    }
}

TEST_F(Impostos, ShareOfTheNotesDiscountAndExpenses) {
    Item i;
    i.produtosNota = 600;
    i.descontoNota = 60;
    i.despesasNota = 30;
    // The item is 200 of 600, one third of the note: 60 * 200 / 600 = 20 of discount and 30 * 200
    // / 600 = 10 of expenses.
    i.valorItem = 200;
    i.tipoTributacao = 0;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.descontoItem, 20.00);
    EXPECT_DOUBLE_EQ(i.despesasItem, 10.00);
    EXPECT_DOUBLE_EQ(i.base, 200 + 10 - 20);  // not taxed: base without reduction
    // Set to 0 rather than left at -1: an untaxed item still gets a tax result.
    EXPECT_EQ(i.valorIcms, 0);
    EXPECT_EQ(i.aliquota, 0);
}

TEST_F(Impostos, TheLargestItemTakesTheRoundingDifference) {
    // The note's discount of 1.00 is spread over 10 + 10 + 11 = 31. Each 10 gets 0.3226, rounded
    // to 0.32, and the 11 gets 0.3548, rounded to 0.35; together 0.99, one cent short.
    ItemGravado(1, 10, 0.32);
    ItemGravado(2, 10, 0.32);
    ItemGravado(3, 11, 0);
    struct Caso {
        double item, valor;
        int ajusta;
        double desconto;
    };
    // Item 1 asks for the adjustment but is not the largest, so it keeps 0.32. Item 3 takes the
    // missing cent, 0.35 + 0.01 = 0.36, and only when the flag is set.
    const Caso casos[] = {{1, 10, 1, 0.32}, {3, 11, 0, 0.35}, {3, 11, 1, 0.36}};
    for (const Caso& c : casos) {
        Item i;
        i.tipoTributacao = 0;
        i.item = c.item;
        i.valorItem = c.valor;
        i.produtosNota = 31;
        i.descontoNota = 1.00;
        i.ajustaRateio = c.ajusta;
        i.Calcula();
        EXPECT_DOUBLE_EQ(i.descontoItem, c.desconto) << c.item << " " << c.ajusta;
    }
}

TEST_F(Impostos, AdjustingTheOnlyItemChangesNothing) {
    ItemGravado(3, 11, 0);
    double desconto = 0.35, despesas = 0;
    // Item 3 is the only one stored, so the gap between 0.35 and the note's 1.00 is not treated as
    // a rounding difference.
    AjustaRateioItemEntrada(desconto, despesas, 11, 1.00, 0, 3, 1);
    EXPECT_DOUBLE_EQ(desconto, 0.35);
}

TEST_F(Impostos, TaxedItemBaseReductionAndDeferral) {
    struct Caso {
        const char* nome;
        double diferido;
        int naoDeduz;
        double descontoNota;
        double base, icms;
    };
    // Without a discount the base is 1000 less 10% = 900, and 12% of it is 108. Deferral halves
    // the tax to 54 but leaves the base at 900.
    const Caso casos[] = {
        {"reduced base", 0, 0, 0, 900.00, 108.00},
        {"half deferred", 50, 0, 0, 900.00, 54.00},
        // Discount 100 deducted before the reduction: (1000-100) - 90 = 810.
        {"discount deducted", 0, 0, 100, 810.00, 97.20},
        // Not deducted: the reduction is taken from the whole sum.
        {"discount not deducted", 0, 1, 100, 900.00, 108.00},
    };
    for (const Caso& c : casos) {
        Item i;
        i.reducao = 10;
        i.aliquota = 12;
        i.diferido = c.diferido;
        i.descontoNaoDeduz = c.naoDeduz;
        i.descontoNota = c.descontoNota;
        i.Calcula();
        EXPECT_DOUBLE_EQ(i.base, c.base) << c.nome;
        EXPECT_DOUBLE_EQ(i.valorIcms, c.icms) << c.nome;
    }
}

TEST_F(Impostos, AGivenBaseIsKeptUnlessRecalculated) {
    Item i;
    // Differs from the item value of 1000, so the result shows which of the two was used: 10%
    // gives 50 or 100.
    i.base = 500;
    i.aliquota = 10;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.base, 500);
    EXPECT_DOUBLE_EQ(i.valorIcms, 50);
    // The same Item is calculated again with its base still at 500; the flag makes the call
    // replace it with 1000.
    i.recalculaBase = 1;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.base, 1000);
    EXPECT_DOUBLE_EQ(i.valorIcms, 100);
}

TEST_F(Impostos, ListValueOwnDiscountIpiAndFreightEnterTheBase) {
    Item i;
    i.aliquota = 10;
    // With this modality the list value takes the place of the item value of 1000: 1500 + 50 of
    // IPI + 25 of freight = 1575.
    i.modalidade = 1;
    i.pauta = 1500;
    i.ipiBase = 50;
    i.frete = 25;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.base, 1575);
    Item j;
    j.aliquota = 10;
    j.descontoProprio = 100;  // added back to the item value
    j.produtosNota = 1100;
    j.Calcula();
    EXPECT_DOUBLE_EQ(j.base, 1100);
}

TEST_F(Impostos, WithoutComputingTheValue) {
    Item i;
    i.aliquota = 12;
    // Switches off only the tax amount; the base is still worked out. The deferral set below must
    // not cause a value to be written either.
    i.calculaValor = 0;
    i.diferido = 50;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.base, 1000);
    EXPECT_EQ(i.valorIcms, -1);  // untouched
}

TEST_F(Impostos, SpecialRegimeOnAnUntaxedItem) {
    Item i;
    i.tipoTributacao = 0;
    // An untaxed item normally ends with no tax; under the special regime it keeps the given base
    // and is taxed. 12% of 333.33 is 39.9996, rounded to 40.00, and the 50% deferral leaves 20.00.
    i.regimeEspecial = 1;
    i.base = 333.33;
    i.aliquota = 12;
    i.diferido = 50;
    i.Calcula();
    EXPECT_DOUBLE_EQ(i.base, 333.33);
    EXPECT_DOUBLE_EQ(i.valorIcms, 0.5 * 40.00);
}

TEST_F(Impostos, TaxIncludedInThePrice) {
    // With this country the base passed in already contains the tax, which is taken out of it
    // instead of being added.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860"));
    // Index 7 differs from MOEDA_NACIONAL, which makes note 2 a note in another currency.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (2, 7)"));
    struct Caso {
        const char* nome;
        double nota, base, aliquota;
        double baseFinal, icms;
    };
    // At 10% the tax is 10/110 of the price: 1100 splits into 1000 and 100. For 1100.4 the exact
    // parts are 1000.3636 and 100.0364, kept as 1000.36 and 100.04 in the other currency but as
    // 1000 and 100 in the national one. A zero rate leaves the price whole.
    const Caso casos[] = {
        {"national currency", 1, 1100, 10, 1000, 100},
        {"national currency rounds to units", 1, 1100.4, 10, 1000, 100},
        {"other currency keeps cents", 2, 1100.4, 10, 1000.36, 100.04},
        {"no rate", 1, 1100, 0, 1100, 0},
    };
    for (const Caso& c : casos) {
        Item i;
        i.nota = c.nota;
        i.base = c.base;
        i.aliquota = c.aliquota;
        i.Calcula();
        // Compared with a tolerance because decimal cents have no exact binary form.
        EXPECT_NEAR(i.base, c.baseFinal, 1e-9) << c.nome;
        EXPECT_NEAR(i.valorIcms, c.icms, 1e-9) << c.nome;
    }
}

// ---- Lookups --------------------------------------------------------------------------------------------

TEST_F(Impostos, CSTMonofasico) {
    // All of these rows carry the flag, so a false result for 61 or 010 comes from the code itself
    // and not from the table.
    for (const char* cst : {"061", "61", "102", "215", "053", "010"})
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, "
                           "TRIBUTACAO_MONOFASICA) VALUES ('%1', 1)")
                .arg(QString::fromLatin1(cst)));
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, "
                       "TRIBUTACAO_MONOFASICA) VALUES ('002', 0)"));
    struct Caso {
        const char* cst;
        bool monofasico;
    };
    // Both the code and the flag must agree: 102 and 002 have the same ending, but the row of 002
    // has the flag at 0. 999 has no row and gives false.
    const Caso casos[] = {{"061", true}, {"61", false},  {"102", true},  {"215", true},
                          {"053", true}, {"010", false}, {"002", false}, {"999", false}};
    for (const Caso& c : casos) EXPECT_EQ(CSTMonofasico(QString::fromLatin1(c.cst)), c.monofasico) << c.cst;
}

TEST_F(Impostos, OperacaoSTDief) {
    // One row with a different code for each case: 10 is returned when the value is not zero, 11
    // when it is zero.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, OPERACAO_ST_DIEF, "
        "OPERACAO_ST_DIEF_SEM) VALUES (5102, 'DE', '10', '11')"));
    // The first argument is a list of quoted types as written in an SQL IN clause; the row matches
    // because its type DE is in the list.
    EXPECT_EQ(OperacaoSTDief(QStringLiteral("'DE','FE'"), 12.5, 5102).toString(), QStringLiteral("10"));
    EXPECT_EQ(OperacaoSTDief(QStringLiteral("'DE','FE'"), 0, 5102).toString(), QStringLiteral("11"));
    // The operation exists but its type is not listed, so the result is an invalid QVariant rather
    // than an empty code.
    EXPECT_FALSE(OperacaoSTDief(QStringLiteral("'FE'"), 0, 5102).isValid());
    // Text that is more than a list of quoted types raises an exception instead of giving a
    // result.
    EXPECT_THROW(OperacaoSTDief(QStringLiteral("'DE') OR (1=1"), 0, 5102), rtl::Exception);
}

TEST_F(Impostos, ProductLookups) {
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, "
                       "UNIDADE_TRIBUTAVEL) VALUES (1, 'KG')"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_PRODUTO_ANP, "
        "INDICE_MISTURA, "
        "ID_CLASSIFICACAO_FISCAL, UNIDADE_MEDIDA) VALUES (10, 100, '210203001', 0.12, 1, 'L')"));
    // The fuel lookup starts from material 500, goes to product 10 for the ANP code and the
    // mixture index, and from that code to the rate valid on the date.
    Sql(
        QStringLiteral("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO) "
                       "VALUES (500, 'L', 10)"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, ADREM_ICMS, INICIO_VIGENCIA, "
        "FIM_VIGENCIA) VALUES ('210203001', 1.2571, TO_DATE('01/01/2026','DD/MM/YYYY'), "
        "TO_DATE('30/06/2026','DD/MM/YYYY'))"));
    // A validity without an end date stays open, so this rate applies from its start onwards.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, ADREM_ICMS, INICIO_VIGENCIA, "
        "FIM_VIGENCIA) VALUES ('210203001', 1.4700, TO_DATE('01/07/2026','DD/MM/YYYY'), NULL)"));
    EXPECT_EQ(UnidadeTributavelProduto(10), QStringLiteral("KG"));
    // A product that is not found gives an empty unit, not an exception.
    EXPECT_EQ(UnidadeTributavelProduto(11), QString());
    EXPECT_EQ(SomaIPIBaseICMS(999, 1, 1), 0);
    // Only shows that the query runs for an existing product; no result is laid down here.
    EXPECT_NO_THROW(SomaIPIBaseICMS(100, 1, 1));
    EXPECT_NO_THROW(TributacaoMonofasicaProduto(QStringLiteral("P"), 10));

    struct Caso {
        QDate data;
        double adRem, indice;
    };
    // The second case is the last day of the first validity, which still counts. The last case
    // lies before any validity: both values are then 0, although the product itself has an index
    // of 0.12.
    const Caso casos[] = {{QDate(2026, 3, 10), 1.2571, 0.12},
                          {QDate(2026, 6, 30), 1.2571, 0.12},
                          {rtl::HojeNaMaquina(), 1.47, 0.12},
                          {QDate(2025, 12, 31), 0, 0}};
    for (const Caso& c : casos) {
        // Started at -1 so that the zeros expected when no rate is found must have been written by
        // the call.
        double adRem = -1, indice = -1;
        // The time of 15:30 matters on the last day of a validity: compared with midnight of that
        // day, the moment would already be too late.
        DadosCombustivelANP(QDateTime(c.data, QTime(15, 30)), 500, adRem, indice);
        EXPECT_DOUBLE_EQ(adRem, c.adRem) << c.data.toString().toStdString();
        EXPECT_DOUBLE_EQ(indice, c.indice) << c.data.toString().toStdString();
    }
}

}  // namespace
