// PIS/COFINS of an incoming item on the demo note of a supplier with the court injunction: the bases without
// the shown ICMS and the poverty fund by the company's or the situation's deductions, the injunction read
// from the supplier, and the credit rate of the purchase operation with the presumed credit.

#include "core/U_DataModule_Library.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/Field.h"

using namespace ui::testing;

namespace {

// Checks the PIS/COFINS routines of the item screen by calling them directly on the fixture's
// screen, with no typing or clicks. Each test prepares the company, supplier or rate rows through
// the shared connection. It then places the header's item query on a demo item, or passes a
// supplier code, and compares what the routine returns or writes into the row being edited. Those
// row edits end in Cancel, so they are never posted, while the SQL changes stay in force for the
// later steps of the same test.
class PisCofinsItemEntrada : public ItemNotaDemo {};

// The expected base is goods plus freight plus expenses minus discount, less 18 of ICMS and 2 of
// poverty fund where the flags deduct them. In the third case 100 + 10 + 3 - 5 gives 108 for PIS,
// which deducts nothing, and 108 - 18 - 2 = 88 for COFINS.
TEST_F(PisCofinsItemEntrada, TheInjunctionTakesTheShownIcmsAndThePovertyFundOutOfTheBases) {
    const struct {
        const char* caso;
        // company: ICMS for PIS, ICMS for COFINS, FCP for PIS, FCP for COFINS; item: own flags or not
        int empresa[4];
        // With 1 the item's flags replace the company's altogether: the fourth case has every
        // company flag on, yet PIS stays at 100 and COFINS loses only the 2 of the fund.
        int excecao;
        // Same order as the company's four flags; the field names listed in the loop must keep it
        // too.
        int itemFlags[4];
        double frete, desconto, despesas, mercadoria;
        double pis, cofins;
    } casos[] = {
        {"both deductions for PIS only", {1, 0, 1, 0}, 0, {0, 0, 0, 0}, 0, 0, 0, 100, 80, 100},
        {"ICMS out of both", {1, 1, 0, 0}, 0, {0, 0, 0, 0}, 0, 0, 0, 100, 82, 82},
        {"the freight and expenses in, the discount out", {0, 1, 0, 1}, 0, {0, 0, 0, 0}, 10, 5, 3, 100, 108, 88},
        {"the situation's own flags over the company's", {1, 1, 1, 1}, 1, {0, 0, 0, 1}, 0, 0, 0, 100, 100, 98},
        {"a base below zero is none", {1, 1, 1, 1}, 0, {0, 0, 0, 0}, 0, 0, 0, 15, 0, 0},
    };
    // Every case rewrites all four company flags, so none inherits the settings of the one before.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = %1, DEDUZ_ICMS_COFINS = %2, "
                                        "DEDUZ_FECP_BASE_PIS = %3, DEDUZ_FECP_BASE_COFINS = %4 WHERE CODIGO_EMPRESA = 1")
                             .arg(c.empresa[0])
                             .arg(c.empresa[1])
                             .arg(c.empresa[2])
                             .arg(c.empresa[3]));
        conexao->commit();
        NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // A failed assertion here leaves only the lambda; the loop still goes on to the next
            // case.
            ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28941));
            d.Q_Item_Entrada.Edit();
            Item(d, "VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(18);
            Item(d, "DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(2);
            Item(d, "POSSUI_EXCECAO_BASE_PIS_COFINS")->SetAsInteger(c.excecao);
            const char* flags[] = {"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
                                   "DEDUZ_FECP_BASE_COFINS"};
            for (int k = 0; k < 4; ++k) Item(d, flags[k])->SetAsInteger(c.itemFlags[k]);
            item->DeduzIcmsFecpBasePisCofins(c.frete, c.desconto, c.despesas, c.mercadoria);
            EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_PIS")->AsFloat(), c.pis);
            EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_COFINS")->AsFloat(), c.cofins);
            // Drops the amounts, flags and bases set above, so the next case starts from the
            // stored row.
            d.Q_Item_Entrada.Cancel();
        });
    }
}

TEST_F(PisCofinsItemEntrada, WithoutTheInjunctionTheBasesStayAsTheyAre) {
    // The ICMS deductions are switched on so that only the supplier's missing injunction can
    // explain unchanged bases.
    conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 "
                                    "WHERE CODIGO_EMPRESA = 1"));
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = NULL "
                                    "WHERE CODIGO_FORNECEDOR = 28940"));
    conexao->commit();
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28940));
        d.Q_Item_Entrada.Edit();
        Item(d, "VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(18);
        item->DeduzIcmsFecpBasePisCofins(0, 0, 0, 100);
        // 285 is the base the item already had. A recalculation from the 100 passed in would show
        // 100, or 82 with the ICMS taken out.
        EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_PIS")->AsFloat(), 285);
        EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_COFINS")->AsFloat(), 285);
        d.Q_Item_Entrada.Cancel();
    });
}

TEST_F(PisCofinsItemEntrada, TheInjunctionIsTheSuppliers) {
    const struct {
        double fornecedor;
        int liminar;
    } casos[] = {{28940, 1}, {18000, 0}, {28959, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fornecedor);
        EXPECT_EQ(item->PossuiLiminarExclusaoIcms(c.fornecedor), c.liminar);
    }
}

TEST_F(PisCofinsItemEntrada, TheCreditRateOfThePurchaseOperation) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& i = d.Q_Item_Entrada;
        // The cases build on each other and their order matters: the 50 % set by the third is
        // still in force in the fifth, which therefore expects 0.5 * 1.65 / 100 = 0.00825 and not
        // 0.0165.
        const struct {
            const char* caso;
            const char* preparo;
            double item;
            // 3 asks for the PIS rate, 4 for the COFINS rate.
            int imposto;
            double aliquota;
        } casos[] = {
            {"PIS of the operation, no presumed credit", nullptr, 28941, 3, 0.0165},
            {"COFINS of the operation", nullptr, 28941, 4, 0.076},
            {"the product's class gives a presumed credit of 50 %",
             "UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 50 "
             "WHERE ID_CLASSIFICACAO_FISCAL = 28940",
             28941, 3, 0.5 * 1.65 / 100},
            {"without a product the material's own class counts",
             "UPDATE VELDA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 28940 WHERE CODIGO_MATERIAL = 28940", 28940, 4,
             0.5 * 7.6 / 100},
            {"a rate of the note's company beats none",
             "UPDATE VELDA_MAT.OBSERVACAO_IMPOSTO SET CODIGO_EMPRESA = 1 WHERE CODIGO_TIPO_IMPOSTO = 3 "
             "AND SEQUENCIAL_NATUREZA_OPERACAO = 1102 AND ALIQUOTA IS NOT NULL",
             28941, 3, 0.5 * 1.65 / 100},
            {"another company's rate is not the note's",
             "UPDATE VELDA_MAT.OBSERVACAO_IMPOSTO SET CODIGO_EMPRESA = 2 WHERE CODIGO_TIPO_IMPOSTO = 3 "
             "AND SEQUENCIAL_NATUREZA_OPERACAO = 1102 AND ALIQUOTA IS NOT NULL",
             28941, 3, 0},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            if (c.preparo) conexao->execute(QLatin1String(c.preparo));
            ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), c.item));
            EXPECT_NEAR(item->BuscaAliquotaPisCofins(i, c.imposto), c.aliquota, 1e-12);
        }
        // The register stores the rate as a percentage of a "PIS (-)" item.
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.OBSERVACAO_IMPOSTO SET CODIGO_EMPRESA = NULL"));
        // Undoes the company and presumed credit settings left by the cases, so the full rate of
        // 0.0165 applies again.
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 0"));
        ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28941));
        EXPECT_NEAR(item->BuscaAliquotaPisCofins(i, 3) * 100, 1.65, 1e-9);
        // An operation without a credit rate.
        i.Edit();
        // Changed only in the row being edited, which shows that the routine reads the operation
        // from the query's current values, posted or not.
        i.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsInteger(5102);
        EXPECT_EQ(item->BuscaAliquotaPisCofins(i, 3), 0);
        i.Cancel();
    });
}

}  // namespace
