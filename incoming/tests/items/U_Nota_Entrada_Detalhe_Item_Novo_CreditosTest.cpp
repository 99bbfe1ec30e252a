// The credit flags of the "Estoque" group and the release boxes of the item screen: a click writes the
// flag and recomputes the unit cost only while the item is edited; the category's credit switches; a
// release box opens its edit in light yellow, a cleared one hands the figure back to the tax routine.

#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/items/ItemImpostosTeste.h"
#include "platform/ui/Graphics.h"

using namespace ui::testing;

namespace {

// Red 255, green 255, blue 174, in the colour's byte order (blue high).
constexpr ui::TColor kAmareloClaro = ui::TColor(255 | (255 << 8) | (174 << 16));

// A released edit is writable, light yellow and black all at once. The checks are EXPECTs, so a
// wrong colour does not hide a wrong read-only state, and the streamed name tells which edit
// failed when a test checks several.
void EsperaLiberado(ui::Control& edit) {
    EXPECT_FALSE(edit.ReadOnly()) << edit.Name().toStdString();
    EXPECT_EQ(edit.Color(), kAmareloClaro) << edit.Name().toStdString();
    EXPECT_EQ(edit.Font().Color, ui::clBlack) << edit.Name().toStdString();
}

// The opposite state to EsperaLiberado. An edit that became read-only but kept the yellow fails
// here, so a box that closes its edit must also put both colours back.
void EsperaBloqueado(ui::Control& edit) {
    EXPECT_TRUE(edit.ReadOnly()) << edit.Name().toStdString();
    EXPECT_EQ(edit.Color(), ui::clBtnFace) << edit.Name().toStdString();
    EXPECT_EQ(edit.Font().Color, ui::clGray) << edit.Name().toStdString();
}

}  // namespace

// Each box is clicked twice on a freshly opened item: the first click flips the flag and the
// second restores it, and both must recompute the unit cost.
TEST_F(ItemImpostos, ACreditClickWritesTheFlagAndRecomputesTheCost) {
    struct Caso {
        int item;
        const char* caixa;
        const char* campo;
    };
    // The PIS/COFINS boxes on the service item 28923, which has no PIS/COFINS CST: a CST's exit sets them
    // and leaves them disabled, as on 28920.
    for (const Caso& c :
         {Caso{28920, "cbIcms", "CREDITA_ICMS"}, Caso{28920, "cbIpi", "CREDITA_IPI"},
          Caso{28923, "cbPis", "CREDITA_PIS"}, Caso{28923, "cbCofins", "CREDITA_COFINS"},
          Caso{28920, "DBCheckBox_IcmsSt", "CREDITA_ICMS_ST"}}) {
        SCOPED_TRACE(c.caixa);
        Abre(28920, c.item);
        // The starting value is read from the item, not assumed, so a case holds whichever way the
        // flag is stored: 1 must become 0, anything else must become 1.
        const int antes = Campo(c.campo).AsInteger();
        ASSERT_TRUE(UserClick(Caixa(c.caixa)));
        EXPECT_EQ(Campo(c.campo).AsInteger(), antes == 1 ? 0 : 1);
        EXPECT_TRUE(CustoRecalculado());
        // Empties the call log between the clicks; otherwise the entry left by the first one could
        // satisfy the second cost check.
        tela->Chamadas.clear();
        ASSERT_TRUE(UserClick(Caixa(c.caixa)));
        EXPECT_EQ(Campo(c.campo).AsInteger(), antes);
        EXPECT_TRUE(CustoRecalculado());
        if (std::string(c.caixa) == "cbIcms") Foto("incoming_item_creditos.png");
        Fecha();
    }
}

// The false passed to Abre shows the item without editing it. With AutoEdit off as well, a click
// on a bound box cannot put the dataset into edit, so the flag keeps its stored 1 and no cost is
// computed.
TEST_F(ItemImpostos, ACreditClickOnAnItemShownReadOnlyChangesNothing) {
    Abre(28920, 28920, false);
    tela->DS_Item.SetAutoEdit(false);
    // The result of the click is left unchecked on purpose: what matters is that dataset, flag and
    // cost stay as they were, whether or not the box took the click.
    UserClick(Caixa("cbIcms"));
    EXPECT_EQ(item->State(), data::dsBrowse);
    EXPECT_EQ(Campo("CREDITA_ICMS").AsInteger(), 1);
    EXPECT_FALSE(CustoRecalculado());
}

TEST_F(ItemImpostos, TheCategorySwitchesReadNullAsNotCrediting) {
    struct Caso {
        int nota;
        int icms, ipi;
    };
    // 28920 credits both; 28921 has credita_icms null and credita_ipi 0.
    for (const Caso& c : {Caso{28920, 1, 1}, Caso{28921, 0, 0}}) {
        SCOPED_TRACE(c.nota);
        Abre(c.nota, c.nota == 28920 ? 28920 : 28922);
        // Starting at -1 makes a switch that LeCreditoCategoria fails to write visible; starting
        // at 0 would look like a correct "not crediting".
        int icms = -1, ipi = -1;
        tela->LeCreditoCategoria(icms, ipi);
        EXPECT_EQ(icms, c.icms);
        EXPECT_EQ(ipi, c.ipi);
        Fecha();
    }
}

// The click itself is delivered, so Clica returns true; the refusal shows only afterwards, in the
// cleared box, the flag at 0 and the edit still closed.
TEST_F(ItemImpostos, TheIcmsAmountReleaseOfAnItemWithoutCstDoesNotStayChecked) {
    ReabreNotaSemCst();
    Abre(28921, 28922);
    ASSERT_TRUE(Clica("chkLiberadoICMS"));
    EXPECT_FALSE(Caixa("chkLiberadoICMS").Checked());
    EXPECT_EQ(Campo("LIBERADO_VALOR_ICMS_NFE1").AsInteger(), 0);
    EsperaBloqueado(Edit("DBEdit44"));
    // The box ends up cleared, but by the refusal and not by a user giving up a release, so the
    // tax routine must not run.
    EXPECT_TRUE(Recalculos().isEmpty());
}

TEST_F(ItemImpostos, ReleasingTheIcmsBaseAndAmountThenClearingTheBaseHandsBothBack) {
    Abre(28920, 28920);
    ASSERT_TRUE(Clica("chkLiberadaBaseICMS"));
    EXPECT_EQ(Campo("TRIBUTACAO_ALTERADA_MANUAL").AsInteger(), 1);
    EsperaLiberado(Edit("DBEdit43"));
    // Opening the base already calls the tax routine once, for the amount alone: the base now
    // belongs to the user, while the amount still follows from it.
    EXPECT_EQ(Recalculos(), QStringList{QStringLiteral("verifica_situacao atualiza_valor_imposto")});

    // Starts an empty log, so that the check below can show that releasing the amount calls
    // nothing.
    tela->Chamadas.clear();
    ASSERT_TRUE(Clica("chkLiberadoICMS"));
    EXPECT_TRUE(Caixa("chkLiberadoICMS").Checked());
    EXPECT_EQ(Campo("LIBERADO_VALOR_ICMS_NFE1").AsInteger(), 1);
    EsperaLiberado(Edit("DBEdit44"));
    EXPECT_TRUE(Recalculos().isEmpty());
    Foto("incoming_item_liberacao_icms.png");

    // Clearing the base also clears the amount release; only the base box's own call recomputes.
    tela->Chamadas.clear();
    ASSERT_TRUE(Clica("chkLiberadaBaseICMS"));
    EXPECT_EQ(Campo("TRIBUTACAO_ALTERADA_MANUAL").AsInteger(), 0);
    EXPECT_FALSE(Caixa("chkLiberadoICMS").Checked());
    EXPECT_EQ(Campo("LIBERADO_VALOR_ICMS_NFE1").AsInteger(), 0);
    EsperaBloqueado(Edit("DBEdit43"));
    EsperaBloqueado(Edit("DBEdit44"));
    // Comparing with a list of one entry also fixes the number of calls. If the amount box,
    // cleared by code, ran its own recomputation, a second entry would appear and the test would
    // fail.
    EXPECT_EQ(Recalculos(),
              QStringList{QStringLiteral("verifica_situacao atualiza_base atualiza_valor_imposto "
                                         "atualiza_base_pis_cofins atualiza_valor_pis "
                                         "atualiza_valor_cofins")});
}

TEST_F(ItemImpostos, ClearingThePisReleaseRecomputesOnlyPis) {
    Abre(28920, 28920);
    ASSERT_TRUE(Clica("chkLiberadoPIS"));
    ASSERT_TRUE(Clica("chkLiberadoCOFINS"));
    EsperaLiberado(Edit("DBEdit56"));
    EsperaLiberado(Edit("DBEdit57"));
    // Two releases in a row leave the log empty, so the entry checked after the next click can
    // come only from clearing PIS, and no clear of the log is needed in between.
    EXPECT_TRUE(Recalculos().isEmpty());

    ASSERT_TRUE(Clica("chkLiberadoPIS"));
    EXPECT_EQ(Recalculos(), QStringList{QStringLiteral("verifica_situacao atualiza_valor_pis")});
    EXPECT_EQ(Campo("LIBERADO_VALOR_PIS_NFE1").AsInteger(), 0);
    // PIS and COFINS share a CST but not a release: the COFINS box, its flag and its open edit
    // must outlive the clearing of PIS.
    EXPECT_TRUE(Caixa("chkLiberadoCOFINS").Checked());
    EXPECT_EQ(Campo("LIBERADO_VALOR_COFINS_NFE1").AsInteger(), 1);
    EsperaBloqueado(Edit("DBEdit56"));
    EsperaLiberado(Edit("DBEdit57"));
}

// The same refusal as for the ICMS amount, for the other four taxes: without a code, or without a
// base for ISS, there is nothing to release.
TEST_F(ItemImpostos, TheReleasesOfAnItemWithoutCodesOrIssBaseDoNotStayChecked) {
    struct Caso {
        int nota, item;
        const char* caixa;
        const char* campo;
        const char* edit;
    };
    // 28922 has no IPI nor PIS/COFINS CST; 28923 is a service whose ISS base was emptied.
    for (const Caso& c : {Caso{28921, 28922, "chkLiberadoIPI", "LIBERADO_VALOR_IPI_NFE1", "DBEdit5"},
                          Caso{28921, 28922, "chkLiberadoPIS", "LIBERADO_VALOR_PIS_NFE1", "DBEdit56"},
                          Caso{28921, 28922, "chkLiberadoCOFINS", "LIBERADO_VALOR_COFINS_NFE1", "DBEdit57"},
                          Caso{28920, 28923, "chkLiberadoISS", "LIBERADO_VALOR_ISS1", "DBEdit60"}}) {
        SCOPED_TRACE(c.caixa);
        if (c.nota == 28921) ReabreNotaSemCst();
        // Must run before Abre, which loads the row. The release is zeroed along with the base
        // because this item is stored with its ISS amount released, and a click on a checked box
        // would clear it instead of asking for a release.
        if (c.item == 28923)
            Sql(
                QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET BASE_CALCULO_ISS = 0, "
                               "LIBERADO_VALOR_ISS = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 28923"));
        Abre(c.nota, c.item);
        ASSERT_TRUE(Clica(c.caixa));
        EXPECT_FALSE(Caixa(c.caixa).Checked());
        EXPECT_EQ(Campo(c.campo).AsInteger(), 0);
        EsperaBloqueado(Edit(c.edit));
        EXPECT_TRUE(Recalculos().isEmpty());
        Fecha();
    }
}

// Each round goes through release and clearing, and expects the routine to be called once, for the
// figure of the clicked box alone.
TEST_F(ItemImpostos, ClearingAReleaseByAClickHandsOnlyItsOwnFigureBack) {
    struct Caso {
        int item;
        const char* caixa;
        const char* edit;
        const char* recalculo;
    };
    // 28920 is taxed in ICMS, IPI and PIS/COFINS; 28923 is a service whose ISS amount was released.
    for (const Caso& c :
         {Caso{28920, "chkLiberadoICMS", "DBEdit44", "verifica_situacao atualiza_valor_imposto"},
          Caso{28920, "chkLiberadoIPI", "DBEdit48", "verifica_situacao atualiza_valor_ipi"},
          Caso{28920, "chkLiberadoCOFINS", "DBEdit57", "verifica_situacao atualiza_valor_cofins"},
          Caso{28923, "chkLiberadoISS", "DBEdit60", "verifica_situacao atualiza_valor_iss"}}) {
        SCOPED_TRACE(c.caixa);
        Abre(28920, c.item);
        // The ISS box of 28923 starts checked, so its round skips the release and goes straight to
        // the clearing click. The other boxes are released first, and the log is emptied so that
        // only the clearing is judged.
        if (!Caixa(c.caixa).Checked()) {
            ASSERT_TRUE(Clica(c.caixa));
            EXPECT_TRUE(Caixa(c.caixa).Checked());
            EsperaLiberado(Edit(c.edit));
            // Releasing also moves the focus into the opened edit, so the user can type the figure
            // at once.
            EXPECT_TRUE(Edit(c.edit).Focused());
            tela->Chamadas.clear();
        }
        ASSERT_TRUE(Clica(c.caixa));
        EXPECT_FALSE(Caixa(c.caixa).Checked());
        EsperaBloqueado(Edit(c.edit));
        EXPECT_EQ(Recalculos(), QStringList{QString::fromLatin1(c.recalculo)});
        Fecha();
    }
}

// The same boxes on the screen as the header detail opens it for one of its items.
class ItemCreditosDemo : public ItemEntradaDemo {};

TEST_F(ItemCreditosDemo, FromTheHeaderTheIcmsCreditAndTheBaseReleaseActOnTheHeadersItemRow) {
    // The expectations sit in callbacks. If the item screen never opened, none of them would run
    // and the test would pass without checking anything; this flag, tested at the end, prevents
    // that.
    bool mostrou = false;
    NaNota(28920, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28920, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
            mostrou = true;
            // The fields are read from the header's own query and not through the item screen,
            // which shows that the screen edits the header's row and not a copy of it.
            data::Query& itens = d.Q_Item_Entrada;
            EXPECT_TRUE(UserClick(*tela.cbIcms));
            EXPECT_EQ(itens.FieldByName(QStringLiteral("CREDITA_ICMS"))->AsInteger(), 0);
            EXPECT_TRUE(tela.Chamadas.contains(QStringLiteral("Valor_Unitario 28920")));
            EXPECT_TRUE(UserClick(*tela.chkLiberadaBaseICMS));
            EXPECT_EQ(itens.FieldByName(QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"))->AsInteger(), 1);
            EsperaLiberado(*tela.DBEdit43);
            Renderiza(tela, QStringLiteral("incoming_item_creditos_cabecalho.png"));
            // Drops the pending edit of the shared row before the screen closes, so neither the
            // credit nor the release is left waiting in the header's query.
            itens.Cancel();
            return int(ui::mrCancel);
        });
    });
    EXPECT_TRUE(mostrou);
}
