// PIS/COFINS of an incoming item on the demo note of a supplier with the court injunction: the bases without
// the shown ICMS and the poverty fund by the company's or the situation's deductions, the injunction read
// from the supplier, and the credit rate of the purchase operation with the presumed credit.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/ItemNotaDemoTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <vector>

using namespace ui::testing;

namespace {

// Tests of the calculation routines. They set up the tax data by SQL, open the demo note and call
// the routines on `item` directly, without typing; the expected values come from the item's row or
// from the return value.
class PisCofinsItemEntrada : public ItemNotaDemo {};

// The base is goods plus freight and expenses less discount; with the injunction, the shown ICMS
// (18) and the poverty fund (2) come off wherever their flag is set. Third case: 100 + 10 + 3 - 5
// = 108 for PIS, whose flags are off, and 108 - 18 - 2 = 88 for COFINS, whose flags are on.
TEST_F(PisCofinsItemEntrada, TheInjunctionTakesTheShownIcmsAndThePovertyFundOutOfTheBases) {
    const struct {
        const char* caso;
        // company: ICMS for PIS, ICMS for COFINS, FCP for PIS, FCP for COFINS; item: own flags or not
        int empresa[4];
        // 1 makes the item's four flags count instead of the company's. In the fourth case all
        // company flags are on, yet PIS stays at 100 and COFINS loses just the fund: 100 - 2 = 98.
        int excecao;
        // Same order as empresa: ICMS for PIS, ICMS for COFINS, fund for PIS, fund for COFINS.
        int itemFlags[4];
        double frete, desconto, despesas, mercadoria;
        // The expected bases. In the last case 15 - 18 - 2 would be -5, and the base stops at 0.
        double pis, cofins;
    } casos[] = {
        {"both deductions for PIS only", {1, 0, 1, 0}, 0, {0, 0, 0, 0}, 0, 0, 0, 100, 80, 100},
        {"ICMS out of both", {1, 1, 0, 0}, 0, {0, 0, 0, 0}, 0, 0, 0, 100, 82, 82},
        {"the freight and expenses in, the discount out", {0, 1, 0, 1}, 0, {0, 0, 0, 0}, 10, 5, 3, 100, 108, 88},
        {"the situation's own flags over the company's", {1, 1, 1, 1}, 1, {0, 0, 0, 1}, 0, 0, 0, 100, 100, 98},
        {"a base below zero is none", {1, 1, 1, 1}, 0, {0, 0, 0, 0}, 0, 0, 0, 15, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The company's flags are written and committed before the note opens, so the screen works
        // with the values of this case.
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = %1, DEDUZ_ICMS_COFINS = %2, "
                                        "DEDUZ_FECP_BASE_PIS = %3, DEDUZ_FECP_BASE_COFINS = %4 WHERE CODIGO_EMPRESA = 1")
                             .arg(c.empresa[0])
                             .arg(c.empresa[1])
                             .arg(c.empresa[2])
                             .arg(c.empresa[3]));
        conexao->commit();
        NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28941));
            // The fields can be set just while the row is in edit. The Cancel at the end drops
            // everything again, so the next case starts from the stored item.
            d.Q_Item_Entrada.Edit();
            Item(d, "VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(18);
            Item(d, "DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(2);
            Item(d, "POSSUI_EXCECAO_BASE_PIS_COFINS")->SetAsInteger(c.excecao);
            const char* flags[] = {"DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
                                   "DEDUZ_FECP_BASE_COFINS"};
            for (int k = 0; k < 4; ++k) Item(d, flags[k])->SetAsInteger(c.itemFlags[k]);
            // Takes freight, discount, expenses and goods as arguments; the ICMS, the fund and the
            // flags come from the row prepared above. The results go into the row's base fields.
            item->DeduzIcmsFecpBasePisCofins(c.frete, c.desconto, c.despesas, c.mercadoria);
            EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_PIS")->AsFloat(), c.pis);
            EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_COFINS")->AsFloat(), c.cofins);
            d.Q_Item_Entrada.Cancel();
        });
    }
}

// The company's deductions are switched on, so the injunction alone decides.
TEST_F(PisCofinsItemEntrada, WithoutTheInjunctionTheBasesStayAsTheyAre) {
    conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 "
                                    "WHERE CODIGO_EMPRESA = 1"));
    // A null injunction counts as none.
    conexao->execute(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = NULL "
                                    "WHERE CODIGO_FORNECEDOR = 28940"));
    conexao->commit();
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28940));
        d.Q_Item_Entrada.Edit();
        Item(d, "VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(18);
        item->DeduzIcmsFecpBasePisCofins(0, 0, 0, 100);
        // 285 is the base the item already has. The 100 passed as goods does not reach it, so the
        // routine neither deducts nor rebuilds the base.
        EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_PIS")->AsFloat(), 285);
        EXPECT_DOUBLE_EQ(Item(d, "BASE_CALCULO_COFINS")->AsFloat(), 285);
        d.Q_Item_Entrada.Cancel();
    });
}

// The answer is a number, 1 or 0, and follows the supplier passed in, not the one of the open
// note.
TEST_F(PisCofinsItemEntrada, TheInjunctionIsTheSuppliers) {
    const struct {
        double fornecedor;
        int liminar;
    } casos[] = {{28940, 1}, {18000, 0}, {28959, 0}};
    // Asked of the item screen, which the open note owns.
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo&) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.fornecedor);
            EXPECT_EQ(item->PossuiLiminarExclusaoIcms(c.fornecedor), c.liminar);
        }
    });
}

// The routine returns a fraction, so 1.65 % is 0.0165. A presumed credit scales it: 50 % of 1.65 %
// gives 0.00825. Type 3 is PIS and type 4 is COFINS.
TEST_F(PisCofinsItemEntrada, TheCreditRateOfThePurchaseOperation) {
    NaNotaDemo([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        data::Query& i = d.Q_Item_Entrada;
        const struct {
            const char* caso;
            // SQL to run before the case, or nullptr for none. These changes add up: the class
            // keeps its presumed credit of 50 % in the cases after it, which is why the company's
            // rate still expects half of 1.65 %.
            const char* preparo;
            double item;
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
        // The order of the table matters, as each case builds on the changes of those before it.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            if (c.preparo) conexao->execute(QLatin1String(c.preparo));
            // The routine reads the query's current row, so the item has to be found first; 28941
            // has a product, while 28940 falls back on the class of its material.
            ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), c.item));
            // The rates are products and quotients of doubles, so they are compared with a
            // tolerance.
            EXPECT_NEAR(item->BuscaAliquotaPisCofins(i, c.imposto), c.aliquota, 1e-12);
        }
        // The register stores the rate as a percentage of a "PIS (-)" item.
        conexao->execute(QStringLiteral("UPDATE VELDA_MAT.OBSERVACAO_IMPOSTO SET CODIGO_EMPRESA = NULL"));
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = 0"));
        ASSERT_TRUE(i.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 28941));
        EXPECT_NEAR(item->BuscaAliquotaPisCofins(i, 3) * 100, 1.65, 1e-9);
        // An operation without a credit rate.
        i.Edit();
        // The operation is changed in the row without posting, and the routine already goes by the
        // new value. No rate found gives 0, not an error.
        i.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsInteger(5102);
        EXPECT_EQ(item->BuscaAliquotaPisCofins(i, 3), 0);
        i.Cancel();
    });
}

}  // namespace

namespace {

// Tests of the typed entries on the item screen. They type a value, leave the entry and read the
// fields, the release boxes and item->Chamadas, the list of recorded calls. UltimaVerificacao
// gives the digits of the last tax check: in the tests below the fifth goes with the IPI amount,
// the eighth with PIS, the ninth with COFINS and the tenth with ISS.
class EntradasPisCofins : public ItemNotaDemo {
  protected:
};

// Types three situations in a row on one screen: a new one, the same again and another. This shows
// that the default rates are loaded when the code changes, not at every exit.
TEST_F(EntradasPisCofins, TheSituationSetsTheCreditFlagsAndItsDefaultRates) {
    const struct {
        const char* caso;
        // Put into the SQL without quotes, so "NULL" becomes a real null; it gives the same rates
        // as "1".
        const char* incidencia;  // the company's PIS/COFINS incidence
        double pis, cofins;
    } casos[] = {{"non-cumulative when not set", "NULL", 1.65, 7.6},
                 {"non-cumulative", "1", 1.65, 7.6},
                 {"cumulative", "2", 0.65, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        conexao->execute(QStringLiteral("UPDATE VELDA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = %1 "
                                        "WHERE CODIGO_EMPRESA = 1")
                             .arg(QLatin1String(c.incidencia)));
        conexao->commit();
        NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
            // Taxed, entering the average cost: credited and locked, the company's rates.
            Digita(C("DBEdit51"), QStringLiteral("50"));
            Sai();
            EXPECT_EQ(dialogs.Texts(), QStringList());
            EXPECT_TRUE(Caixa("cbPis").Checked());
            EXPECT_TRUE(Caixa("cbCofins").Checked());
            // The boxes are locked because the situation decides the credit, not the clerk.
            EXPECT_FALSE(Caixa("cbPis").Enabled());
            EXPECT_FALSE(Caixa("cbCofins").Enabled());
            EXPECT_EQ(Item(d, "CREDITA_PIS")->AsInteger(), 1);
            EXPECT_EQ(Item(d, "CREDITA_COFINS")->AsInteger(), 1);
            EXPECT_DOUBLE_EQ(Item(d, "ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), c.pis);
            EXPECT_DOUBLE_EQ(Item(d, "ALIQUOTA_PERCENTUAL_COFINS")->AsFloat(), c.cofins);
            // The eighth and ninth digits ask for PIS and COFINS. The sixth is set as well, which
            // it is not when the same code is typed again further down.
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00000101100"));
            if (QLatin1String(c.incidencia) == QLatin1String("2"))
                Renderiza(*item, QStringLiteral("nota_entrada_item_pis_cofins.png"));
            // The same situation again keeps the typed rates.
            Digita(C("DBEdit53"), QStringLiteral("2"));
            Sai();
            Digita(C("DBEdit51"), QStringLiteral("50"));
            Sai();
            EXPECT_DOUBLE_EQ(Item(d, "ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), 2);
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00000001100"));
            // Another situation: not credited, still locked, its own (zero) rates.
            Digita(C("DBEdit51"), QStringLiteral("98"));
            Sai();
            EXPECT_FALSE(Caixa("cbPis").Checked());
            EXPECT_FALSE(Caixa("cbCofins").Checked());
            EXPECT_FALSE(Caixa("cbPis").Enabled());
            EXPECT_EQ(Item(d, "CREDITA_PIS")->AsInteger(), 0);
            EXPECT_DOUBLE_EQ(Item(d, "ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), 0);
        });
    }
}

// The code 50 would credit the item and load rates on an open note; on a closed one the fields
// keep what they had.
TEST_F(EntradasPisCofins, OnAClosedNoteTheSituationChangesNeitherFlagsNorRates) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        data::Query& nota = registro->Q_Nota_Entrada;
        // The note may already be in edit, so Edit is called just from browse. The status is
        // changed in the register's row alone, without posting.
        if (nota.State() == data::dsBrowse) nota.Edit();
        nota.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("F"));
        Digita(C("DBEdit51"), QStringLiteral("50"));
        Sai();
        EXPECT_EQ(Item(d, "CREDITA_PIS")->AsInteger(), 0);
        EXPECT_FALSE(Caixa("cbPis").Checked());
        // Null, not zero: no default was written at all.
        EXPECT_TRUE(Item(d, "ALIQUOTA_PERCENTUAL_PIS")->IsNull());
    });
}

// A code can be refused because it is not registered (77) or because it belongs to exits (01). In
// both cases the message comes once, the focus returns to the code and no tax check runs.
TEST_F(EntradasPisCofins, AnUnknownSituationIsRefusedOnItsTab) {
    const struct {
        const char *edit, *codigo, *mensagem;
    } casos[] = {
        {"DBEdit51", "77", "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"},
        {"DBEdit51", "01", "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por "
                           "Favor verifique!"},
        {"DBEdit38", "77", "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"},
    };
    // With the code's releases unchecked or checked: the refusal is told once, the releases are handed back.
    for (const bool liberadas : {false, true})
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        SCOPED_TRACE(liberadas ? "released" : "not released");
        NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
            const char* const caixas[] = {"chkLiberadoIPI", "chkLiberadoPIS", "chkLiberadoCOFINS"};
            if (liberadas) {
                // The releases have to be permitted before a box can be checked; the assert below
                // makes sure that each one took the mark.
                LiberacoesPermitidas(d);
                for (const char* nome : caixas) {
                    Caixa(nome).SetChecked(true);
                    ASSERT_TRUE(Caixa(nome).Checked()) << nome;
                }
            }
            // Cleared after the boxes are set, so that whatever checking them recorded is not
            // counted for the typed code.
            dialogs.ClearCalls();
            item->Chamadas.clear();
            Digita(C(c.edit), QLatin1String(c.codigo));
            Sai();
            EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
            // A refused IPI code takes back the IPI release alone. A refused PIS/COFINS code takes
            // back those two and leaves IPI as it was, checked or not according to liberadas.
            if (QLatin1String(c.edit) == QLatin1String("DBEdit38")) {
                EXPECT_FALSE(Caixa("chkLiberadoIPI").Checked());
                EXPECT_EQ(Caixa("chkLiberadoPIS").Checked(), liberadas);
            } else {
                EXPECT_FALSE(Caixa("chkLiberadoPIS").Checked());
                EXPECT_FALSE(Caixa("chkLiberadoCOFINS").Checked());
                EXPECT_EQ(Caixa("chkLiberadoIPI").Checked(), liberadas);
            }
            // Asserted first, as the next line follows the pointer.
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            // Back on the code, nothing recomputed.
            EXPECT_TRUE(C(c.edit).Focused());
            // Empty means that no check was recorded since the list was cleared; a check that
            // found nothing to do would give eleven zeros.
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QString());
            // The clerk empties the code to leave.
            Digita(C(c.edit), QString());
            Sai();
        });
    }
}

// Separates an exit without a change from one with a change. Both run the tax check and then the
// unit cost, but just a changed rate gives up the released amount and asks for a new one.
TEST_F(EntradasPisCofins, TheIpiRateHandsItsReleasedAmountBack) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        LiberacoesPermitidas(d);
        Caixa("chkLiberadoIPI").SetChecked(true);
        // Unchanged: the tax routine and the unit cost run, the release stays.
        item->Chamadas.clear();
        // Entered and left without typing: the check runs and its digits are all zero.
        Entra(C("DBEdit5"));
        Sai();
        EXPECT_TRUE(Caixa("chkLiberadoIPI").Checked());
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00000000000"));
        // The unit cost has to be the last call, after the tax check, since it is recorded last in
        // both halves of this test.
        EXPECT_TRUE(item->Chamadas.last().startsWith(QLatin1String("Valor_Unitario")));
        Digita(C("DBEdit5"), QStringLiteral("10"));
        Sai();
        EXPECT_FALSE(Caixa("chkLiberadoIPI").Checked());
        // The fifth digit asks for the IPI amount again.
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00001000000"));
        EXPECT_TRUE(item->Chamadas.last().startsWith(QLatin1String("Valor_Unitario")));
    });
}

// Follows the releases through three changes: a situation without IPI, a taxed one and a typed IPI
// amount. Each may take back the releases it affects and has to leave the others.
TEST_F(EntradasPisCofins, TheIpiSituationAndTheInvoicesIpiAmount) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        LiberacoesPermitidas(d);
        for (const char* nome : {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI", "chkLiberadoPIS"})
            Caixa(nome).SetChecked(true);
        ASSERT_TRUE(Caixa("chkLiberadoIPI").Checked());
        // Not taxed: the IPI release goes, the rate is zeroed and locked, the IPI base and amount recomputed.
        Item(d, "IPI")->SetAsFloat(5);
        item->Chamadas.clear();
        Digita(C("DBEdit38"), QStringLiteral("49"));
        Sai();
        EXPECT_EQ(dialogs.Texts(), QStringList());
        EXPECT_FALSE(Caixa("chkLiberadoIPI").Checked());
        EXPECT_TRUE(Caixa("chkLiberadoICMS").Checked());
        EXPECT_DOUBLE_EQ(Item(d, "IPI")->AsFloat(), 0);
        // Either way of locking the entry is accepted.
        EXPECT_TRUE(C("DBEdit5").ReadOnly() || !C("DBEdit5").Enabled());
        // The fourth and fifth digits are the IPI base and its amount.
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00011000000"));
        // Taxed again: the rate may be typed.
        Digita(C("DBEdit38"), QStringLiteral("00"));
        Sai();
        EXPECT_EQ(dialogs.Texts(), QStringList());
        EXPECT_TRUE(C("DBEdit5").Enabled());
        EXPECT_FALSE(C("DBEdit5").ReadOnly());
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00011000000"));
        // The invoice's IPI amount may enter the ICMS base: both ICMS releases and the IPI one go.
        Caixa("chkLiberadoIPI").SetChecked(true);
        Entra(C("DBEdit15"));
        Sai();
        // Leaving the amount unchanged asks for nothing.
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("00000000000"));
        Digita(C("DBEdit15"), QStringLiteral("7,5"));
        Sai();
        for (const char* nome : {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI"})
            EXPECT_FALSE(Caixa(nome).Checked()) << nome;
        EXPECT_TRUE(Caixa("chkLiberadoPIS").Checked());
        // Compared with the situation change, the second and third digits are added, together with
        // the two ICMS releases; PIS is left alone.
        EXPECT_EQ(UltimaVerificacao(item->Chamadas), QStringLiteral("01111000000"));
    });
}

// One row for each entry: what its change takes back and what it asks to have computed. A base or
// rate touches its own tax alone, except DBEdit52, which serves PIS and COFINS together.
TEST_F(EntradasPisCofins, TheBaseAndRateEntriesAskForTheirOwnAmounts) {
    const struct {
        const char *edit, *texto;
        std::vector<const char*> soltas;  // releases the change hands back
        const char* flags;
        // Whether the unit cost is the last call. The PIS and COFINS rates bring it about; the
        // bases and both ISS entries do not.
        bool custo;
    } casos[] = {
        {"DBEdit47", "50", {"chkLiberadoIPI"}, "00001000000", false},
        {"DBEdit52", "50", {"chkLiberadoPIS", "chkLiberadoCOFINS"}, "00000001100", false},
        {"Edt_BaseCalculoCofins", "50", {"chkLiberadoCOFINS"}, "00000000100", false},
        {"DBEdit53", "3", {"chkLiberadoPIS"}, "00000001000", true},
        {"DBEdit54", "3", {"chkLiberadoCOFINS"}, "00000000100", true},
        {"DBEdit58", "50", {"chkLiberadoISS"}, "00000000010", false},
        {"DBEdit59", "5", {"chkLiberadoISS"}, "00000000010", false},
    };
    const char* const todas[] = {"chkLiberadoIPI", "chkLiberadoPIS", "chkLiberadoCOFINS", "chkLiberadoISS"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        // The item is opened again for each row, so a release lost in one case does not carry
        // over.
        NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
            LiberacoesPermitidas(d);
            for (const char* nome : todas) Caixa(nome).SetChecked(true);
            for (const char* nome : todas) ASSERT_TRUE(Caixa(nome).Checked()) << nome;
            item->Chamadas.clear();
            Digita(C(c.edit), QLatin1String(c.texto));
            Sai();
            for (const char* nome : todas) {
                // Compared as text, because two equal literals need not have the same address.
                const bool solta = std::find_if(c.soltas.begin(), c.soltas.end(), [nome](const char* s) {
                                       return QLatin1String(s) == QLatin1String(nome);
                                   }) != c.soltas.end();
                // Checks all four boxes, so a release that goes without being listed fails as well
                // as one that stays.
                EXPECT_EQ(Caixa(nome).Checked(), !solta) << nome;
            }
            EXPECT_EQ(UltimaVerificacao(item->Chamadas), QLatin1String(c.flags));
            EXPECT_EQ(item->Chamadas.last().startsWith(QLatin1String("Valor_Unitario")), c.custo);
        });
    }
}

// Types a base that operation 1102 accepts and then a credit type it does not.
TEST_F(EntradasPisCofins, TheCreditBaseMustBeAllowedForTheOperation) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo&, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        Digita(C("DBEdit49"), QStringLiteral("20500"));
        Sai();
        // No message after 20500, so the one below comes from the credit type.
        EXPECT_EQ(dialogs.Texts(), QStringList());
        Digita(C("DBEdit50"), QStringLiteral("99"));
        // The focus is sent to another entry, which sets off the exit of DBEdit50; the refusal
        // then has to bring it back.
        Entra(C("DBEdit60"));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! "));
        // The refusal keeps the clerk on the code.
        EXPECT_TRUE(C("DBEdit50").Focused());
    });
}

}  // namespace

namespace {

// Adds the lookup form to the typed entries, so that a choice from the list can be compared with
// typing the code.
class PesquisasPisCofins : public EntradasPisCofins {
  protected:
    void SetUp() override {
        EntradasPisCofins::SetUp();
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // Here the form goes before the base is torn down. The global is cleared first so that it
        // does not outlive the form.
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        EntradasPisCofins::TearDown();
    }
    // The next lookup: the codes it offers in column `coluna`, then the row with `escolha` is picked.
    void Escolhe(int coluna, const QString& escolha) {
        // Has to be called before the lookup is opened. The handler runs after Escolhe has
        // returned, so coluna and escolha are captured by value; a reference to them would be dead
        // by then.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [this, coluna, escolha](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            data::Query& lista = *p.Query;
            oferecidos.clear();
            // coluna counts from 1 and Fields from 0, hence the - 1.
            for (lista.First(); !lista.Eof(); lista.Next()) oferecidos << lista.Fields(coluna - 1)->AsString();
            // If the wanted row is not offered, the lookup is cancelled and the item keeps its
            // values, so the checks of the test fail. Otherwise Locate has made it the current row
            // for OK.
            if (!lista.Locate(lista.Fields(coluna - 1)->FieldName(), escolha)) return int(ui::mrCancel);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
    }
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    // A member, so that the test can read the list after the lookup has closed.
    QStringList oferecidos;
};

TEST_F(PesquisasPisCofins, TheLookupsOfferWhatTheOperationAllowsAndRunTheExit) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        // F3 in the situation edit opens its lookup; the entry situations by code (the demo's four; the
        // exit ones 01, 04, 06, 07 and 49 are not offered).
        Escolhe(1, QStringLiteral("50"));
        Entra(C("DBEdit51"));
        PressKey(C("DBEdit51"), Qt::Key_F3);
        // Compared as a whole list, so the order by code counts as well as the contents.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("50"), QStringLiteral("56"), QStringLiteral("70"),
                                           QStringLiteral("98")}));
        EXPECT_EQ(Item(d, "SITUACAO_TRIBUTARIA_PIS")->AsString(), QStringLiteral("50"));
        // One edit serves both taxes: the chosen code goes into the PIS and the COFINS situation.
        EXPECT_EQ(Item(d, "SITUACAO_TRIBUTARIA_COFINS")->AsString(), QStringLiteral("50"));
        // The credit flag and the rate of 7.6 are what typing 50 gives, so the choice has run the
        // exit.
        EXPECT_EQ(Item(d, "CREDITA_PIS")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(Item(d, "ALIQUOTA_PERCENTUAL_COFINS")->AsFloat(), 7.6);
    });
}

// The list depends on the operation, and so does the check at the exit. A base that was valid when
// chosen is refused once the operation has changed.
TEST_F(PesquisasPisCofins, TheCreditBaseLookupListsTheOperationsBases) {
    NoItem(28941, [&](TF_Nota_Entrada_Detalhe_Novo& d, TF_Nota_Entrada_Detalhe_Item_Novo&) {
        ui::Control* b = item->b_base_credito;
        AbreAbas(*b);
        Escolhe(1, QStringLiteral("20500"));
        UserClick(*b);
        // Operation 1102 allows these two bases.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("1"), QStringLiteral("20500")}));
        EXPECT_EQ(Item(d, "CODIGO_BASE_CREDITO")->AsInteger(), 20500);
        EXPECT_EQ(dialogs.Texts(), QStringList());
        // Another operation does not allow that base: the clerk stays on it.
        Item(d, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(2102);
        Sai();
        // The message names the new operation, 2102, which shows that the exit reads the current
        // row and not the operation the lookup was opened for.
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Base de Crédito não permitido para o CFOP 2102! ")});
        EXPECT_TRUE(C("DBEdit49").Focused());
    });
}

}  // namespace
