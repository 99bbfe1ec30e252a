// The "IVA" tab of the item screen: the tax code ("Rubro") with its description, the base, rate and amount
// kept in the item's ICMS fields and recomputed through the tax routine, an amount typed by hand.

#include "core/U_PesquisaGlobal2.h"
#include "incoming/tests/items/ItemImpostosTeste.h"

using namespace ui::testing;

TEST_F(ItemImpostos, ClearingTheRubroKeepsTheFocusAndClearsItsDescription) {
    Abre(28920, 28920);
    // Stops here if the item has no description to begin with, since the null checked below would
    // then prove nothing.
    ASSERT_EQ(Campo("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), QStringLiteral("Tributada integralmente"));
    // The focus would go on to the rate entry, but the emptied code holds it on its own entry,
    // without a message.
    Digita("DBEditRubro", QString(), "DBEditAliquotaIVA");
    EXPECT_TRUE(Edit("DBEditRubro").Focused());
    EXPECT_TRUE(Campo("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull());
    EXPECT_TRUE(Recalculos().isEmpty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(ItemImpostos, ANewRubroShowsItsDescriptionAndRecomputesRateBaseAndAmount) {
    Abre(28920, 28920);
    Digita("DBEditRubro", QStringLiteral("040"), "DBEditAliquotaIVA");
    EXPECT_EQ(Campo("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), QStringLiteral("Isenta"));
    // One string stands for one run of the tax routine with its switches, so a second run would
    // add an element and fail the comparison.
    EXPECT_EQ(Recalculos(),
              QStringList{QStringLiteral("verifica_situacao atualiza_base atualiza_valor_imposto")});
    EXPECT_TRUE(CustoRecalculado());
    Foto("incoming_item_iva.png");
}

TEST_F(ItemImpostos, TheIvaBaseAndRateRecomputeWithSwitchesOnlyWhenChanged) {
    struct Caso {
        const char* edit;
        const char* texto;
        const char* recalculo;
        int alteradaManual;
    };
    // The demo item: rate 18, base 800.
    for (const Caso& c :
         {Caso{"DBEditBaseIVA", "800", "verifica_situacao", 0},
          Caso{"DBEditBaseIVA", "750", "verifica_situacao atualiza_valor_imposto", 1},
          Caso{"DBEditBaseIVA", "", "verifica_situacao atualiza_valor_imposto", 1},
          Caso{"DBEditAliquotaIVA", "18", "verifica_situacao", 0},
          Caso{"DBEditAliquotaIVA", "12", "verifica_situacao atualiza_base atualiza_valor_imposto", 0}}) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.texto);
        // Reopened for each case because "unchanged" is measured against the item's 800 and 18,
        // which an earlier case would have replaced.
        Abre(28920, 28920);
        Digita(c.edit, QString::fromLatin1(c.texto), "DBEditInciso");
        // An entry left with its old value still runs the routine once, with verifica_situacao
        // alone; an emptied base counts as changed from 800.
        EXPECT_EQ(Recalculos(), QStringList{QString::fromLatin1(c.recalculo)});
        // A base of 750 sets the mark; a rate of 12 does not, as the routine then works out base
        // and amount again.
        EXPECT_EQ(Campo("TRIBUTACAO_ALTERADA_MANUAL").AsInteger(), c.alteradaManual);
        Fecha();
    }
}

TEST_F(ItemImpostos, AnIvaAmountTypedByHandIsMarkedAndRecomputesNothing) {
    Abre(28920, 28920);
    Digita("DBEditImpostoIVA", QStringLiteral("99"), "DBEditInciso");
    EXPECT_DOUBLE_EQ(Campo("VALOR_ICMS_NFE").AsFloat(), 99);
    EXPECT_EQ(Campo("TRIBUTACAO_ALTERADA_MANUAL").AsInteger(), 1);
    // 18% of 800 would be 144, so the typed 99 stands although it no longer agrees with base and
    // rate.
    EXPECT_DOUBLE_EQ(Campo("BASE_CALCULO_ICMS").AsFloat(), 800);
    EXPECT_DOUBLE_EQ(Campo("ICMS").AsFloat(), 18);
    EXPECT_TRUE(Recalculos().isEmpty());
}

TEST_F(ItemImpostos, OnAClosedNoteTheObservationBoxIsDisabledWhateverTheRubro) {
    Abre(28921, 28922);
    // Both codes are typed on the same open screen, so the second also covers a change of code.
    for (const char* codigo : {"000", "040"}) {
        SCOPED_TRACE(codigo);
        Digita("DBEditRubro", QString::fromLatin1(codigo), "DBEditInciso");
        EXPECT_FALSE(Caixa("dbCheckImprimeObsLivros").Enabled());
    }
}

TEST_F(ItemImpostos, F3InTheRubroChoosesTheCodeFromTheLookup) {
    auto pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
    F_PesquisaGlobal2 = pesquisa.get();
    Abre(28920, 28920);
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
        data::Query& q = *pesquisa->Query;
        // Returning from the loop leaves the query on the "090" row, which mrOk then accepts;
        // without such a row the lookup is cancelled and the expectations below fail.
        for (q.First(); !q.Eof(); q.Next())
            if (q.Fields(1)->AsString() == QLatin1String("090")) return int(ui::mrOk);
        return int(ui::mrCancel);
    });
    UserFocus(Edit("DBEditRubro"));
    PressKey(Edit("DBEditRubro"), Qt::Key_F3);
    EXPECT_EQ(Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString(), QStringLiteral("090"));
    EXPECT_EQ(Campo("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), QStringLiteral("Outras"));
    EXPECT_EQ(Recalculos(),
              QStringList{QStringLiteral("verifica_situacao atualiza_base atualiza_valor_imposto")});
    Fecha();
    // The lookup form is destroyed when the test ends, and the global would keep pointing at it.
    F_PesquisaGlobal2 = nullptr;
}

TEST_F(ItemImpostos, ATaxedRubroAfterAnUntaxedOneSetsTheObservationBoxByTheRateEntry) {
    // Item 28921 has "090" (type 3); "000" is taxed. The rate entry is open, so the box is neither
    // enabled nor checked.
    Abre(28920, 28921);
    // Checked beforehand, so that the unchecked box below has to come from the new code.
    Caixa("dbCheckImprimeObsLivros").SetChecked(true);
    ASSERT_TRUE(Controle<ui::Control>("DBEditAliquotaIVA").Enabled());
    Digita("DBEditRubro", QStringLiteral("000"), "DBEditInciso");
    EXPECT_FALSE(Caixa("dbCheckImprimeObsLivros").Enabled());
    EXPECT_FALSE(Caixa("dbCheckImprimeObsLivros").Checked());
    EXPECT_EQ(Campo("IMPRIME_OBS_LIVROS").AsInteger(), 0);
}
