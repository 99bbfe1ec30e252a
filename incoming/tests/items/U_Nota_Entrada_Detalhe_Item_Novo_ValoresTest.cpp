// The incoming item's values: the merchandise value from quantity, price and discount, the price from the
// merchandise value, the item total, the three roundings, and the stock unit cost over the chain of
// complementary notes with its cost rule, on the register's current note and the header's item rows.

#include "incoming/tests/CodigosTributacaoEntradaTeste.h"
#include "incoming/tests/items/ItemNotaTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace ui::testing;

namespace {

// Compared as a whole text, so a change of wording on the screen has to be made here as well. The
// exit shows it as a warning and then carries on without the discount, instead of aborting.
const QString kDescontoMaior =
    QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.");

using ValoresItem = ItemNotaTeste;

TEST_F(ValoresItem, TheThreeRoundings) {
    // The database rounds ties away from zero; RedondaValores ties to even.
    const struct {
        // Both roundings work on the decimal value, not on its binary neighbour. At the tie 1.005
        // one goes up to 1.01 and the other to the even 1.00, while 2.675 and 0.135 give the same
        // result in both because the even digit is the upper one. 33.333 is no tie.
        double valor;
        int casas;
        double redonda, redondaValores;
    } casos[] = {
        {0.125, 2, 0.13, 0.12}, {-0.125, 2, -0.13, -0.12}, {2.675, 2, 2.68, 2.68},
        {0.135, 2, 0.14, 0.14}, {33.333, 2, 33.33, 33.33}, {1.005, 2, 1.01, 1.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // The number of places comes first and the value second. Swapping them would compile,
        // since both are numbers, and round the wrong one.
        EXPECT_DOUBLE_EQ(item->Redonda(c.casas, c.valor), c.redonda);
        EXPECT_DOUBLE_EQ(TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(2, c.valor), c.redondaValores);
    }
    // With no decimals 2.5 becomes 3, where rounding ties to even would give 2. The next check is
    // no tie: 1.23456 to four places is 1.2346 by either rule.
    EXPECT_DOUBLE_EQ(item->Redonda(0, 2.5), 3);
    EXPECT_DOUBLE_EQ(item->Redonda(4, 1.23456), 1.2346);
}

TEST_F(ValoresItem, MerchandiseValueFromQuantityPriceAndDiscount) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
    // The stored 77 is what the case without a gross must find again. No other case produces it,
    // so it also shows when a calculation did not run.
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 77"));
    // The gross is rounded first and the discount comes after: 10 × 3.3333 = 33.333 becomes 33.33,
    // and 10 % off gives 29.997, left as it is. An amount is simply taken away: 100 - 5 = 95. An
    // amount of 150 over a gross of 100 is set to 0 with a warning, yet a percent of 10 still
    // applies and gives 90.
    const struct {
        const char* caso;
        double quantidade, preco, percentual, desconto;
        double mercadoria, descontoFinal;
        bool aviso;
    } casos[] = {
        {"gross rounded by the database", 10, 3.3333, 0, 0, 33.33, 0, false},
        {"a percent discount is not rounded", 10, 3.3333, 10, 0, 29.997, 0, false},
        {"an amount discount", 4, 25, 0, 5, 95, 5, false},
        {"a discount above the gross is refused", 4, 25, 0, 150, 100, 0, true},
        {"the refused amount leaves the percent", 4, 25, 10, 150, 90, 0, true},
        {"no gross keeps the value", 0, 25, 0, 0, 77, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case takes the stored row into edit again, and the Cancel at its end discards what
        // was defined. Without that pair the values of one case would leak into the next.
        EditaItem(28840);
        dialogs.ClearCalls();
        // The quantity used for the merchandise value is QUANTIDADE_CONVERSAO. The unit cost tests
        // set QUANTIDADE_UND instead, so the two must not be exchanged.
        Define("QUANTIDADE_CONVERSAO", c.quantidade);
        Define("VALOR_UNITARIO_ITEM", c.preco);
        Define("PERCENTUAL_DESCONTO_ITEM", c.percentual);
        Define("VALOR_DESCONTO_ITEM", c.desconto);
        item->Valor_Total_Item(*item);
        EXPECT_DOUBLE_EQ(Campo("VALOR_MERCADORIA"), c.mercadoria);
        EXPECT_DOUBLE_EQ(Campo("VALOR_DESCONTO_ITEM"), c.descontoFinal);
        EXPECT_EQ(dialogs.Texts(), c.aviso ? QStringList{kDescontoMaior} : QStringList());
        // The check above does not stop the test when it fails, so the list is tested for being
        // empty before its first entry is read.
        if (c.aviso && !dialogs.Calls().empty()) {
            EXPECT_EQ(dialogs.Calls().front().type, ui::mtWarning);
        }
        item->MainTable->Cancel();
    }
}

TEST_F(ValoresItem, PriceFromTheMerchandiseValueOnlyWhileEmpty) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
    ItemGravado(28840, 28840, QString());
    // The price is worked back from the value. With an amount discount it is (100 + 5) / 4 =
    // 26.25; with a percent it is 100 / (1 - 0.20) = 125, and 125 / 4 = 31.25. A price already
    // typed wins over both, and a missing value or quantity leaves 0 instead of dividing.
    const struct {
        const char* caso;
        // A QVariant, so that a cleared price and a typed 0 can be told apart on the way in. Both
        // count as empty for the calculation.
        QVariant preco;
        double mercadoria, desconto, percentual, quantidade;
        double precoFinal;
    } casos[] = {
        {"cleared price: value plus the amount discount", QVariant(), 100, 5, 0, 4, 26.25},
        {"zero price: value before the percent", 0.0, 100, 0, 20, 4, 31.25},
        {"a typed price stays", 10.0, 100, 5, 0, 4, 10},
        {"no value, no price", QVariant(), 0, 5, 0, 4, 0},
        {"no quantity, no price", QVariant(), 100, 5, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EditaItem(28840);
        Define("VALOR_UNITARIO_ITEM", c.preco);
        Define("VALOR_MERCADORIA", c.mercadoria);
        Define("VALOR_DESCONTO_ITEM", c.desconto);
        Define("PERCENTUAL_DESCONTO_ITEM", c.percentual);
        Define("QUANTIDADE_CONVERSAO", c.quantidade);
        // The merchandise value's exit on a stock-moving category: total, cost, then the price.
        item->Valor_Total(*item);
        item->Valor_Unitario(*item);
        // The price goes last: the total and the unit cost have run by then, and neither may fill
        // or change the price that this call is about to test for being empty.
        item->Valor_Unitario_Item(*item);
        EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO_ITEM"), c.precoFinal);
        item->MainTable->Cancel();
    }
}

TEST_F(ValoresItem, ItemTotalAndTheRememberedTotals) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, VALOR_IPI = 5, VALOR_ICMS_ST = 3.5"));
    EditaItem(28840);
    // Stands for the total of an earlier calculation. Each call first moves the current total to
    // old_total_item and then keeps the fresh one, so 50 must turn up as the old value after the
    // first call.
    item->new_total_item = 50;
    item->Valor_Total(*item);
    // 100 of goods, 5 of IPI and 3.50 of ICMS ST make 108.50. Once the ST is null it counts as 0,
    // and the second total is 105.
    EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL"), 108.5);
    EXPECT_DOUBLE_EQ(item->old_total_item, 50);
    EXPECT_DOUBLE_EQ(item->new_total_item, 108.5);
    Define("VALOR_ICMS_ST", QVariant());
    item->Valor_Total(*item);
    EXPECT_DOUBLE_EQ(Campo("VALOR_TOTAL"), 105);
    EXPECT_DOUBLE_EQ(item->old_total_item, 108.5);
    EXPECT_DOUBLE_EQ(item->new_total_item, 105);
}

// The item's values are the decimal sums of their parts: 918 + 64,18 is 982,18 and 0,1 + 0,2 is 0,3 (not
// the binary 982.1800000000001 and 0.30000000000000004), a gross of 100,3 less 30,1 is 70,2.
TEST_F(ValoresItem, TheItemsValuesAreDecimalSums) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
    ItemGravado(28840, 28840, QString());
    // Each sum is one that binary addition gets slightly wrong, with the addends placed in
    // different fields, so both the IPI and the ST have to be added in decimals.
    const struct {
        const char* caso;
        double mercadoria, ipi, st;
        double total;
    } totais[] = {
        {"918 + 64,18", 918, 64.18, 0, 982.18},
        {"0,1 + 0,2", 0.1, 0.2, 0, 0.3},
        {"0,1 + 0 + 0,2", 0.1, 0, 0.2, 0.3},
    };
    for (const auto& c : totais) {
        SCOPED_TRACE(c.caso);
        EditaItem(28840);
        Define("VALOR_MERCADORIA", c.mercadoria);
        Define("VALOR_IPI", c.ipi);
        Define("VALOR_ICMS_ST", c.st);
        item->Valor_Total(*item);
        // Compared exactly on purpose. EXPECT_DOUBLE_EQ tolerates a few units in the last place
        // and would accept 982.1800000000001 as well, which is the very result this test rules
        // out.
        EXPECT_EQ(Campo("VALOR_TOTAL"), c.total);
        item->MainTable->Cancel();
    }
    EditaItem(28840);
    Define("QUANTIDADE_CONVERSAO", 1);
    Define("VALOR_UNITARIO_ITEM", 100.3);
    // The percent is set to 0 explicitly, so that only the amount discount of 30.10 acts on the
    // gross of 100.30. The result is again compared exactly.
    Define("PERCENTUAL_DESCONTO_ITEM", 0);
    Define("VALOR_DESCONTO_ITEM", 30.1);
    item->Valor_Total_Item(*item);
    EXPECT_EQ(Campo("VALOR_MERCADORIA"), 70.2);
    item->MainTable->Cancel();
}

// The cost rule over the item of a note without complements: products 100 unless the case says.
TEST_F(ValoresItem, UnitCostOfANoteWithoutComplements) {
    // The cost is built up and then divided. In the first case 100 - 10 + 6 + 2 + 5 = 103, over 4
    // units, gives 25.75; the note's own freight of 50 is not in it. A discount share of 0.25 ×
    // 100 / 200 = 0.125 is rounded to 0.13, hence 99.87. With a products total of 0 there is no
    // share at all: 50 / 5 = 10.
    const struct {
        const char* caso;
        NotaTeste nota;
        // A piece of an UPDATE's assignment list, not a full statement. It must not end in a
        // comma, because another assignment is joined to it with one in the loop.
        const char* valores;
        double custo;
    } casos[] = {
        {"own cost over the stock quantity: discount, expenses, own freight and IPI",
         {28840, 28840, "1", 0, "", 28840, 28840, 100, 10, 6, 50},
         "VALOR_MERCADORIA = 100, VALOR_IPI = 5, VALOR_FRETE = 2, QUANTIDADE_UND = 4", 25.75},
        {"no stock quantity divides by 1", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, QUANTIDADE_UND = 0", 100},
        {"products total 0: no discount or expense share", {28840, 28840, "1", 0, "", 28840, 28840, 0, 10, 5, 0},
         "VALOR_MERCADORIA = 50, QUANTIDADE_UND = 5", 10},
        {"the share's discount rounds its tie away from zero", {28840, 28840, "1", 0, "", 28840, 28840, 200, 0.25, 0, 0},
         "VALOR_MERCADORIA = 100, QUANTIDADE_UND = 1", 99.87},
        {"IPI (-) credits by the rate, not the amount", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_IPI = 10, IPI = 5, CREDITA_IPI = 1, QUANTIDADE_UND = 1", 105},
        {"ICMS (-) on the base reduced by half", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, ICMS = 18, REDUCAO_ICMS = 50, CREDITA_ICMS = 1, QUANTIDADE_UND = 1", 91},
        {"ICMS (-) with reduction 100 credits on the unreduced base", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, ICMS = 18, REDUCAO_ICMS = 100, CREDITA_ICMS = 1, QUANTIDADE_UND = 1", 82},
        {"ICMS (-) after the note's discount", {28840, 28840, "1", 0, "", 28840, 28840, 100, 10, 0, 0},
         "VALOR_MERCADORIA = 100, ICMS = 10, CREDITA_ICMS = 1, QUANTIDADE_UND = 1", 81},
        {"ICMS off: no credit", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, ICMS = 18, CREDITA_ICMS = 0, QUANTIDADE_UND = 1", 100},
        {"PIS (-) and COFINS (-)", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_PIS_NFE = 1.65, VALOR_COFINS_NFE = 7.6, CREDITA_PIS = 1, CREDITA_COFINS = 1, "
         "QUANTIDADE_UND = 1",
         90.75},
        {"ICMS ST (+) with ST 0 adds the retained 12.50", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_ICMS_ST = 0, VALOR_ICMS_ST_RETIDO = 12.5, CREDITA_ICMS_ST = 1, QUANTIDADE_UND = 1",
         112.5},
        {"ICMS ST (+) with ST adds only the ST", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_ICMS_ST = 7, VALOR_ICMS_ST_RETIDO = 12.5, CREDITA_ICMS_ST = 1, QUANTIDADE_UND = 1",
         107},
        {"ICMS ST off adds nothing", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_ICMS_ST = 7, VALOR_ICMS_ST_RETIDO = 12.5, CREDITA_ICMS_ST = 0, QUANTIDADE_UND = 1",
         100},
        {"a DIFAL of 30 with DIF (+) ticked", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_DIFERENCIAL_ALIQUOTA = 30, CREDITA_DIFERENCIAL_ALIQUOTA = 1, QUANTIDADE_UND = 1", 130},
        {"a DIFAL of 30 with DIF (+) not ticked", {28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0},
         "VALOR_MERCADORIA = 100, VALOR_DIFERENCIAL_ALIQUOTA = 30, CREDITA_DIFERENCIAL_ALIQUOTA = 0, QUANTIDADE_UND = 1", 130},
    };
    // The credits follow the same pattern. IPI adds 10 but credits 5 % of 100, so 105. ICMS at 18
    // % on half the base takes 9 and leaves 91; with a reduction of 100 it takes the full 18 and
    // leaves 82. After a note discount of 10 it is 10 % of 90, so 81. The retained ST of 12.50 is
    // added only when the ST itself is 0.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Notas({c.nota});
        // The 3 is the cost before the calculation. It has to appear as the remembered old cost,
        // and as no case yields 3, a cost that was not recalculated is noticed.
        ItemGravado(28840, 28840, QString::fromUtf8(c.valores) + QStringLiteral(", VALOR_UNITARIO = 3"));
        EditaItem(28840);
        // The DIFAL cases keep their stored amount, as a monophasic item does (its DIFAL is not recomputed),
        // so that the cost shows what the amount adds.
        item->V_TributacaoMonofasica = QString::fromUtf8(c.caso).startsWith(QLatin1String("a DIFAL"));
        item->Valor_Unitario(*item);
        // The same item object serves all the cases, so the flag is put back before the checks and
        // before the next case.
        item->V_TributacaoMonofasica = false;
        EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), c.custo);
        // Two costs are kept beside the field: the one found in the row before the calculation and
        // the one just written. Later tests check that a call which does nothing leaves this pair
        // alone.
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_old, 3);
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_new, c.custo);
        // The note's values went into the row.
        EXPECT_DOUBLE_EQ(Campo("TOTAL_PRODUTOS_NOTA"), c.nota.totalProdutos);
        EXPECT_DOUBLE_EQ(Campo("DESCONTOS_NOTA"), c.nota.descontos);
        EXPECT_DOUBLE_EQ(Campo("DESPESAS_ACESSORIAS_NOTA"), c.nota.despesas);
        EXPECT_DOUBLE_EQ(Campo("FRETE_NOTA"), c.nota.frete);
        // The company is filled in along with the note's totals, although no case gives a value
        // for it among the item's assignments.
        EXPECT_DOUBLE_EQ(Campo("CODIGO_EMPRESA"), 1);
        item->MainTable->Cancel();
    }
}

TEST_F(ValoresItem, TheNoteValuesAsTypedInTheHeader) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0}});
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 2"));
    EditaItem(28840);
    // A discount typed on the note and not saved yet.
    registro->Q_Nota_Entrada.Edit();
    // Set only in the register's row in memory, neither posted nor written to the database, where
    // the discount is still 0. A cost read from the database would be 100 / 2 = 50; with the typed
    // discount it is (100 - 20) / 2 = 40.
    registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(20);
    item->Valor_Unitario(*item);
    EXPECT_DOUBLE_EQ(Campo("DESCONTOS_NOTA"), 20);
    EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), 40);
    // Drops the unsaved discount, so that the register's row is not left in edit at the end of the
    // test.
    registro->Q_Nota_Entrada.Cancel();
}

TEST_F(ValoresItem, UnitCostOverTheComplementChain) {
    // Note 28840 (number 28840, series 1) of 10 units at 100; its price complement 28841 of 20 with stock
    // quantity 0.
    const NotaTeste origem{28840, 28840, "1", 0, "", 28840, 28840, 100, 0, 0, 0};
    // A complement names its original by number and series, in the fourth and fifth values, and
    // must have the same supplier, the sixth. Linked costs add up over the original's 10 units:
    // 120 / 10 = 12, or 150 / 10 = 15 with a third note. If the supplier or the series does not
    // match, the original stands alone at 100 / 10 = 10.
    const struct {
        const char* caso;
        NotaTeste complemento;
        NotaTeste terceira;  // chave 0: none
        // Which note of the chain is being edited must not matter: the walk goes back to the
        // original and forward to the newest complement, so the two ends give the same cost.
        int editada;
        double custo;
    } casos[] = {
        {"the first note edited", {28841, 28841, "1", 28840, "1", 28840, 28840, 20, 0, 0, 0}, {}, 28840, 12},
        {"the complement edited", {28841, 28841, "1", 28840, "1", 28840, 28840, 20, 0, 0, 0}, {}, 28841, 12},
        {"a complement of another supplier is no link", {28841, 28841, "1", 28840, "1", 28841, 28840, 20, 0, 0, 0}, {},
         28840, 10},
        {"a complement of another series is no link", {28841, 28841, "1", 28840, "2", 28840, 28840, 20, 0, 0, 0}, {},
         28840, 10},
        {"a complement of the complement", {28841, 28841, "1", 28840, "1", 28840, 28840, 20, 0, 0, 0},
         {28842, 28842, "1", 28841, "1", 28840, 28840, 30, 0, 0, 0}, 28840, 15},
        {"the newest complement edited", {28841, 28841, "1", 28840, "1", 28840, 28840, 20, 0, 0, 0},
         {28842, 28842, "1", 28841, "1", 28840, 28840, 30, 0, 0, 0}, 28842, 15},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A third note left at its defaults has key 0, which means there is none. It must not be
        // inserted, and its item below is skipped by the same test.
        if (c.terceira.chave)
            Notas({origem, c.complemento, c.terceira});
        else
            Notas({origem, c.complemento});
        ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 10"));
        // A price complement brings value but no goods. Its stock quantity of 0 adds nothing to
        // the divisor, so the 10 units of the original carry the whole sum.
        ItemGravado(28841, 28841, QStringLiteral("VALOR_MERCADORIA = 20, QUANTIDADE_UND = 0"));
        if (c.terceira.chave) ItemGravado(28842, 28842, QStringLiteral("VALOR_MERCADORIA = 30, QUANTIDADE_UND = 0"));
        EditaItem(c.editada);
        item->Valor_Unitario(*item);
        EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), c.custo);
        item->MainTable->Cancel();
    }
}

// The two notes have suppliers 28840 and 28841, which would break the link for an ordinary
// purchase. Here they still join, 120 / 10 = 12, because for a return it is the customer that is
// compared.
TEST_F(ValoresItem, AReturnNoteLinksByTheCustomer) {
    // Return notes of customer 7 with different suppliers: linked by the customer.
    Notas({{28840, 28840, "1", 0, "", 28840, 28841, 100, 0, 0, 0}, {28841, 28841, "1", 28840, "1", 28841, 28841, 20, 0, 0, 0}});
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 10"));
    ItemGravado(28841, 28841, QStringLiteral("VALOR_MERCADORIA = 20, QUANTIDADE_UND = 0"));
    EditaItem(28840);
    item->Valor_Unitario(*item);
    EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), 12);
    item->MainTable->Cancel();
    // Another customer on the complement: no link.
    Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_NOTA_ENTRADA = 28841"));
    // With customer 8 on the complement its 20 drop out of the sum and the cost is 100 / 10 = 10.
    // The suppliers have not changed in between, so the customer alone makes the difference.
    EditaItem(28840);
    item->Valor_Unitario(*item);
    EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), 10);
    item->MainTable->Cancel();
}

// The header's item save costs the row before it is posted.
TEST_F(ValoresItem, TheHeaderItemSaveCostsTheRow) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 10, 0, 0}});
    // Unlike the direct calls above, a real save goes through the header's own checks of the item,
    // so the codes the row refers to are registered first and the CFOP gets a record of its own
    // below.
    RegistraCodigosEntrada(*conexao, 1102);
    // The text ends in a comma because kCodigosItemEntrada continues the same list of assignments.
    // The stored cost of 3 is there to be replaced by the save.
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 4, QUANTIDADE_CONVERSAO = 4, "
                                             "VALOR_UNITARIO = 3, CODIGO_NATUREZA_OPERACAO = 1102, ") +
                                  kCodigosItemEntrada);
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES "
                       "(1102, 'COMPRA', 'E')"));
    data::Query& itens = EditaItem(28840);
    Define("VALOR_FRETE", 6);
    // A refusal arrives as a silent exception, which would say little in the test's output. It is
    // caught so that the messages the save has shown become the text of the failure.
    try {
        itens.Post();
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // 100 less the 10 discount plus the 6 freight, over 4.
    EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), 24);
    // Drops the posted row from the pending updates, so that it is not written to the database
    // after the check.
    itens.CancelUpdates();
}

TEST_F(ValoresItem, TwoNotesNamingEachOtherEndTheWalk) {
    // The two notes point at each other, so following the links has no natural end. The walk has
    // to notice a note it has already been to, or it would not finish and would count costs twice.
    Notas({{28840, 28840, "1", 28841, "1", 28840, 28840, 100, 0, 0, 0},
           {28841, 28841, "1", 28840, "1", 28840, 28840, 20, 0, 0, 0}});
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 10"));
    ItemGravado(28841, 28841, QStringLiteral("VALOR_MERCADORIA = 20, QUANTIDADE_UND = 0"));
    for (int editada : {28840, 28841}) {
        SCOPED_TRACE(editada);
        EditaItem(editada);
        item->Valor_Unitario(*item);
        // Each note's cost once, over the stock quantity of the note the walk ends on.
        EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), editada == 28840 ? 12 : 120);
        item->MainTable->Cancel();
    }
}

TEST_F(ValoresItem, ABrowsingItemChangesNothing) {
    Notas({{28840, 28840, "1", 0, "", 28840, 28840, 100, 10, 0, 0}});
    ItemGravado(28840, 28840, QStringLiteral("VALOR_MERCADORIA = 100, QUANTIDADE_UND = 4, VALOR_UNITARIO = 3"));
    data::Query& itens = EditaItem(28840);
    // Cancelling puts the query back to browsing while the cursor stays on the item, which is the
    // state under test.
    itens.Cancel();
    registro->Q_Nota_Entrada.Edit();
    // Makes a wrongly run calculation visible: with this discount the cost would become (100 - 20)
    // / 4 = 20 and the row's copy of the discount 20 instead of 10.
    registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(20);
    // No cost in this test comes to -1, so the pair shows whether the call returned before
    // remembering anything.
    item->Custo_medio_unit_old = item->Custo_medio_unit_new = -1;
    item->Valor_Unitario(*item);
    EXPECT_EQ(itens.State(), data::dsBrowse);
    EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), 3);
    EXPECT_DOUBLE_EQ(Campo("DESCONTOS_NOTA"), 10);
    EXPECT_DOUBLE_EQ(item->Custo_medio_unit_old, -1);
    EXPECT_DOUBLE_EQ(item->Custo_medio_unit_new, -1);
    registro->Q_Nota_Entrada.Cancel();
}

TEST_F(ValoresItem, TheImportRuleTakesTheValueBeforeTheItemDiscount) {
    // The gross is the merchandise value with the item's discount put back, 90 + 10 = 100 in the
    // first case. Its share of 300 is cut to 33.33 %, and that part of 30 is 9.999, rounded to
    // 10.00, which leaves 90. With a gross of 200, 66.66 % of 150 is 99.99 and leaves 100.01; a
    // rounded 66.67 % would have taken 100.01 off.
    const struct {
        const char* caso;
        NotaTeste nota;
        const char* valores;
        double custo;
    } casos[] = {
        // Gross 100 of 300: share 33.33 (cut), discount 10.00.
        {"share of the gross value", {28840, 28840, "1", 0, "", 28840, 28840, 300, 30, 0, 0},
         "VALOR_MERCADORIA = 90, VALOR_DESCONTO_ITEM = 10, QUANTIDADE_UND = 1", 90},
        // Gross 200 of 300: share 66.66, not 66.67: discount 99.99.
        {"the share is cut, not rounded", {28840, 28840, "1", 0, "", 28840, 28840, 300, 150, 0, 0},
         "VALOR_MERCADORIA = 190, VALOR_DESCONTO_ITEM = 10, QUANTIDADE_UND = 1", 100.01},
        // ICMS on the gross less the note discount: 90 at 10 %.
        {"ICMS (-) on the gross value", {28840, 28840, "1", 0, "", 28840, 28840, 300, 30, 0, 0},
         "VALOR_MERCADORIA = 90, VALOR_DESCONTO_ITEM = 10, ICMS = 10, CREDITA_ICMS = 1, QUANTIDADE_UND = 1", 81},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Notas({c.nota});
        ItemGravado(28840, 28840, QString::fromUtf8(c.valores) + QStringLiteral(", VALOR_UNITARIO = 3"));
        EditaItem(28840);
        // The import rule keeps its old and new cost in a pair of its own. Marking the screen's
        // pair with -1 shows that the call does not write there, although both rules write the
        // same VALOR_UNITARIO field.
        item->Custo_medio_unit_old = item->Custo_medio_unit_new = -1;
        item->ValorUnitarioImportacao(*item);
        EXPECT_DOUBLE_EQ(Campo("VALOR_UNITARIO"), c.custo);
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_old_importacao, 3);
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_new_importacao, c.custo);
        // The screen's own pair is left alone.
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_old, -1);
        EXPECT_DOUBLE_EQ(item->Custo_medio_unit_new, -1);
        item->MainTable->Cancel();
    }
}

// The demo's sheet purchase and its price complement: either item costs both notes over the ten sheets,
// 1000 less the 20 discount and the 12 % ICMS credit on 980, plus 10 of expenses, plus the 35 complement.
class ValoresItemDemo : public RegistroEntradaDemo {
  protected:
    // The item goes first, while the register and the header whose query it points to still exist.
    // The global pointer is cleared before the base class takes those down.
    void TearDown() override {
        item.reset();
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        RegistroEntradaDemo::TearDown();
    }
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};

TEST_F(ValoresItemDemo, ThePriceComplementOfTheSheets) {
    AbreRegistroTodasSituacoes(registro);
    item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
    F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    // The loop visits the original and its complement in turn. Both must come to the same cost, so
    // one expected figure serves for the two.
    for (int nota : {28840, 28841}) {
        SCOPED_TRACE(nota);
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        data::Query& itens = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
        itens.Close();
        itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        itens.Open();
        // With exactly one row the query stands on the right item as soon as it is open, which is
        // why no Locate on the item follows.
        ASSERT_EQ(itens.RecordCount(), 1);
        item->MainTable = &itens;
        itens.Edit();
        // The demo's stored cost is wiped in the row first, so the expected figure has to come
        // from the call and not from the installation's data.
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(0);
        item->Valor_Unitario(*item);
        // The purchase costs 1000 - 20 = 980, less 12 % ICMS of 117.60, plus 10 of expenses:
        // 872.40. With the complement's 35 that is 907.40, and over ten sheets 90.74.
        EXPECT_DOUBLE_EQ(itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 90.74);
        itens.Cancel();
        itens.Close();
    }
}

}  // namespace
