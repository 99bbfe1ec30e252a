// Monophasic ICMS of an incoming fuel item: the rates loaded from the fuel's ANP data, the calculation by
// the CST's last two digits, the release boxes of the tab and the entries each CST opens.

#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/tests/ItemEntradaTeste.h"
#include "incoming/tests/items/ItemImpostosEntradaTeste.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The tests drive the open screen through tela and read its fields with ValorItem. Most expected
// figures follow from this diesel: 27 % of the 1000 L is the blend's retained quantity, 270 L, and
// the other 730 L are the own base, both taxed per litre.
class MonofasicoItem : public ItemImpostosEntrada {
  protected:
    // The diesel of note 28960: 1000 L, ANP 420102004, blend 27, destination share 50.
    void AbreDiesel(const char* cst) {
        // The CST is written after the opening, so it replaces whatever the stored item carries.
        // No calculation is called here; each test calls the method it checks.
        AbreItem(28960, 28960);
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QLatin1String(cst));
    }
};

// Two steps in their needed order: CarregaAliquotasMonofasicas fills the rate, the blend index and
// the destination share, then CalculaICMSMonofasico turns them into quantities and amounts.
TEST_F(MonofasicoItem, TheRatesOfTheFuelAndTheRetentionOfTheBlend) {
    AbreDiesel("015");
    Item("REDUCAO_ICMS")->SetAsFloat(0);
    // Given 5 beforehand so that the 0 expected after the load shows a reset, not a field that was
    // empty all along.
    Item("QBCMONORET")->SetAsFloat(5);
    tela->CarregaAliquotasMonofasicas();
    EXPECT_DOUBLE_EQ(tela->v_aliquota_adrem_icms, 1.2);
    EXPECT_DOUBLE_EQ(tela->v_indice_mistura, 27);
    EXPECT_DOUBLE_EQ(ValorItem("ICMS"), 1.2);
    EXPECT_DOUBLE_EQ(ValorItem("ADREMICMSRETEN"), 1.2);
    EXPECT_DOUBLE_EQ(ValorItem("PERCENTUAL_INDICE_MISTURA"), 27);
    EXPECT_DOUBLE_EQ(ValorItem("PERCENTUAL_DESTINO"), 50);
    EXPECT_EQ(ValorItem("QBCMONORET"), 0);

    tela->CalculaICMSMonofasico();
    // The own base leaves the blend out: 1000 L x (1 - 0.27) = 730 L, and 730 x 1.2 = 876.
    EXPECT_NEAR(ValorItem("BASE_CALCULO_ICMS"), 730.0, 1e-9);
    EXPECT_NEAR(ValorItem("VALOR_ICMS_NFE"), 876.0, 1e-9);
    // The blend's part, 1000 L x 0.27 = 270 L. Together with the 730 L of the own base it makes up
    // the whole quantity.
    EXPECT_NEAR(ValorItem("QBCMONORETEN"), 270.0, 1e-9);
    // 270 x 1.2 = 324, halved by the destination share of 50 %.
    EXPECT_NEAR(ValorItem("VICMSMONORETEN"), 162.0, 1e-9);
    EXPECT_EQ(ValorItem("BASE_DIFERENCIAL_ALIQUOTA"), 0);
    EXPECT_EQ(ValorItem("VALOR_ICMS_DESTACADO_NFE"), 0);
}

// The share is read in two ways: 50 is a percentage, 324 x 50 / 100 = 162, while 1.5 multiplies,
// 324 x 1.5 = 486. With the other ANP code the same 50 is not applied and the full 324 stays.
TEST_F(MonofasicoItem, TheDestinationShareByAnpCode) {
    struct Caso {
        const char* caso;
        const char* anp;
        double destino;
        double retido;
    };
    const Caso casos[] = {
        {"50 % halves", "420102004", 50, 162.0},
        {"1.5 is a factor", "420102004", 1.5, 486.0},
        {"another ANP code is left alone", "420301002", 50, 324.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The ANP code belongs to the material and not to the item, so it is changed in the
        // material's row, and before the item is opened.
        Sql(QStringLiteral("UPDATE VELDA_MAT.MATERIAL SET CODIGO_PRODUTO_ANP = %1 WHERE CODIGO_MATERIAL = 28960")
                .arg(QLatin1String(c.anp)));
        AbreDiesel("015");
        // Rate and share are set by hand and the load is not called, so CalculaICMSMonofasico
        // works with the share of the case. The blend of 27 comes with the opened item.
        Item("ICMS")->SetAsFloat(1.2);
        Item("PERCENTUAL_DESTINO")->SetAsFloat(c.destino);
        tela->CalculaICMSMonofasico();
        EXPECT_NEAR(ValorItem("VICMSMONORETEN"), c.retido, 1e-9);
    }
}

// Under 053 the ICMS of the operation is 1000 x 1.2 = 1200; a deferral of 40 % moves 480 of it to
// VICMSMONODIF and leaves 720 as the value. Under 002 base and value are the same as without
// deferral, but VICMSMONOOP stays 0.
TEST_F(MonofasicoItem, DeferredAndEarlierRetainedSuffixes) {
    struct Caso {
        const char* cst;
        double diferido;
        double base, valor, operacao, diferidoValor, qRetido, vRetido;
    };
    const Caso casos[] = {
        {"053", 0, 1000, 1200, 1200, 0, 0, 0},
        {"053", 40, 1000, 720, 1200, 480, 0, 0},
        // Own base and value 0; only the earlier retention: 1000 L x 1.1.
        {"061", 0, 0, 0, 0, 0, 1000, 1100},
        {"002", 0, 1000, 1200, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        AbreDiesel(c.cst);
        Item("ICMS")->SetAsFloat(1.2);
        // The earlier retention's rate is set in every case although only 061 uses it. The zeros
        // expected of 053 and 002 show that the CST decides, not the presence of a rate.
        Item("ADREMICMSRET")->SetAsFloat(1.1);
        Item("ICMS_DIFERIDO")->SetAsFloat(c.diferido);
        tela->CalculaICMSMonofasico();
        EXPECT_NEAR(ValorItem("BASE_CALCULO_ICMS"), c.base, 1e-9);
        EXPECT_NEAR(ValorItem("VALOR_ICMS_NFE"), c.valor, 1e-9);
        EXPECT_NEAR(ValorItem("VICMSMONOOP"), c.operacao, 1e-9);
        EXPECT_NEAR(ValorItem("VICMSMONODIF"), c.diferidoValor, 1e-9);
        EXPECT_NEAR(ValorItem("QBCMONORET"), c.qRetido, 1e-9);
        EXPECT_NEAR(ValorItem("VICMSMONORET"), c.vRetido, 1e-9);
    }
}

// A ticked box puts 1 in its LIBERA field, and the calculation then keeps the amount it finds.
// Unticking puts 0 back, makes the entry read-only again and recomputes.
TEST_F(MonofasicoItem, AReleasedAmountSurvivesAndUncheckingItsBoxRecomputesAtOnce) {
    AbreDiesel("015");
    Item("ICMS")->SetAsFloat(1.2);
    ui::DBCheckBox* caixa = tela->CkB_LiberavICMSMonoReten;
    ui::DBEdit* entrada = tela->Edt_vICMSMonoReten;
    caixa->SetChecked(true);
    // The handler acts on the box passed to it: here it gets the box of the amount, although its
    // own name carries the quantity. SetChecked comes first because the handler works from the
    // box's new state.
    tela->CkB_Libera_qBCMonoRetenClick(*caixa, true);
    EXPECT_EQ(ValorItem("LIBERA_VICMSMONORETEN"), 1);
    EXPECT_FALSE(entrada->ReadOnly());
    // 99.9 differs from the 162 the calculation would give, so finding it again proves that the
    // field was passed over.
    Item("VICMSMONORETEN")->SetAsFloat(99.9);
    tela->CalculaICMSMonofasico();
    EXPECT_DOUBLE_EQ(ValorItem("VICMSMONORETEN"), 99.9);
    // A released base too.
    Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsInteger(1);
    Item("BASE_CALCULO_ICMS")->SetAsFloat(700);
    tela->CalculaICMSMonofasico();
    EXPECT_DOUBLE_EQ(ValorItem("BASE_CALCULO_ICMS"), 700);
    // Put back to 0 so that the recomputation below depends only on the box under test.
    Item("TRIBUTACAO_ALTERADA_MANUAL")->SetAsInteger(0);

    caixa->SetChecked(false);
    // CalculaICMSMonofasico is not called after this: the 162 that replaces 99.9 comes from the
    // handler alone.
    tela->CkB_Libera_qBCMonoRetenClick(*caixa, true);
    EXPECT_EQ(ValorItem("LIBERA_VICMSMONORETEN"), 0);
    EXPECT_TRUE(entrada->ReadOnly());
    EXPECT_NEAR(ValorItem("VICMSMONORETEN"), 162.0, 1e-9);
}

// Entering the edit keeps the quantity as the old value, leaving it reads the new one, and only a
// difference between the two recomputes. An empty field counts as 0 in that comparison.
TEST_F(MonofasicoItem, EmptyingAQuantityIsANewValueOfZero) {
    AbreDiesel("061");
    Item("ADREMICMSRET")->SetAsFloat(1.1);
    // With the quantity released, the calculation takes what stands in the field. Unreleased, 061
    // would put the item's 1000 L there, as in the test of the suffixes.
    Item("LIBERA_QBCMONORET")->SetAsInteger(1);
    Item("QBCMONORET")->SetAsFloat(400);
    Item("VICMSMONORET")->SetAsFloat(77);
    tela->Edt_qBCMonoRetEnter();
    Item("QBCMONORET")->Clear();
    tela->Edt_qBCMonoRetExit();
    EXPECT_EQ(tela->qBCMonoRet_Old, 400);
    EXPECT_EQ(tela->qBCMonoRet_New, 0);
    // The change recomputed the amount from the released (empty) quantity.
    EXPECT_EQ(ValorItem("VICMSMONORET"), 0);
    // Leaving it unchanged computes nothing.
    Item("QBCMONORET")->SetAsFloat(400);
    // 77 is not 400 x 1.1 = 440, so it tells whether a calculation ran: above it became 0, here it
    // has to stay.
    Item("VICMSMONORET")->SetAsFloat(77);
    tela->Edt_qBCMonoRetEnter();
    tela->Edt_qBCMonoRetExit();
    EXPECT_EQ(ValorItem("VICMSMONORET"), 77);
}

// HabilitaCamposMonofasicos receives only the last two digits, while the item's field holds all
// three; the test keeps both in step.
TEST_F(MonofasicoItem, TheEntriesEachCstOpens) {
    AbreDiesel("090");
    const char* const entradas[] = {"BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten",
                                    "Edt_PercentualDestino", "Edt_qBCMonoRet", "Edt_adRemICMSRet", "Edt_vICMSMonoRet",
                                    "DBEdit4", "DBEdit43", "DBEdit16", "edtIcmsDiferido", "Edt_AliquotaDesoneracao",
                                    "Edt_ValorDesoneracao", "Edt_ValorIcmsDestacadoNfe"};
    // The names are asserted first because the helper below uses the result of Find without a
    // check. A name that is not on the screen ends the test here with its text instead of crashing
    // later.
    for (const char* nome : entradas) ASSERT_TRUE(tela->Find<ui::Control>(QLatin1String(nome))) << nome;
    const char* const caixas[] = {"CkB_Libera_qBCMonoReten", "CkB_LiberavICMSMonoReten", "CkB_LiberaqBCMonoRet",
                                  "CkB_LiberavICMSMonoRet", "chkLiberadaBaseICMS", "chkLiberadaValorDesoneracao"};
    for (const char* nome : caixas) ASSERT_TRUE(tela->Find<ui::DBCheckBox>(QLatin1String(nome))) << nome;
    // Tells only whether the control is enabled. The read-only state that the release boxes switch
    // is a separate property, checked in the test of the released amount.
    auto aberta = [this](const char* nome) { return tela->Find<ui::Control>(QLatin1String(nome))->Enabled(); };

    // Outside the monophasic CSTs: every entry of the tab closed, the ICMS entries open.
    tela->HabilitaCamposMonofasicos(QStringLiteral("90"));
    for (const char* nome : {"BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten", "Edt_PercentualDestino",
                             "Edt_qBCMonoRet", "Edt_adRemICMSRet", "Edt_vICMSMonoRet"})
        EXPECT_FALSE(aberta(nome)) << nome;
    for (const char* nome : {"DBEdit4", "DBEdit43", "Edt_AliquotaDesoneracao", "Edt_ValorDesoneracao"})
        EXPECT_TRUE(aberta(nome)) << nome;

    struct Caso {
        const char* cst;
        std::vector<const char*> abertas;
        std::vector<const char*> fechadas;
    };
    // Under 015 the release boxes of the retention are open while the quantity and the amount stay
    // closed until released. 061 mirrors this for the earlier retention and also closes the base
    // with its box.
    const Caso casos[] = {
        {"015",
         {"CkB_Libera_qBCMonoReten", "CkB_LiberavICMSMonoReten", "Edt_PercentualDestino", "BEdt_adRemICMSReten",
          "DBEdit16", "DBEdit43"},
         {"BEdt_qBCMonoReten", "Edt_vICMSMonoReten", "CkB_LiberaqBCMonoRet", "Edt_adRemICMSRet", "edtIcmsDiferido",
          "Edt_AliquotaDesoneracao", "Edt_ValorDesoneracao", "Edt_ValorIcmsDestacadoNfe"}},
        {"053", {"edtIcmsDiferido", "DBEdit43"}, {"DBEdit16", "Edt_PercentualDestino", "CkB_Libera_qBCMonoReten"}},
        {"002", {"DBEdit43", "chkLiberadaBaseICMS"}, {"DBEdit16", "edtIcmsDiferido", "BEdt_qBCMonoReten", "Edt_PercentualDestino"}},
        {"061",
         {"CkB_LiberaqBCMonoRet", "CkB_LiberavICMSMonoRet", "Edt_adRemICMSRet", "DBEdit4"},
         {"DBEdit43", "chkLiberadaBaseICMS", "Edt_qBCMonoRet", "DBEdit16", "CkB_Libera_qBCMonoReten"}},
    };
    // All cases run on the same open screen, so each starts from the state the one before left.
    // 061 has to stay last: it closes DBEdit43, and the check after the loop relies on that.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QLatin1String(c.cst));
        tela->HabilitaCamposMonofasicos(QLatin1String(c.cst).right(2));
        for (const char* nome : c.abertas) EXPECT_TRUE(aberta(nome)) << nome;
        for (const char* nome : c.fechadas) EXPECT_FALSE(aberta(nome)) << nome;
    }
    // The base stays closed under another monophasic CST: it keeps its state.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("053"));
    tela->HabilitaCamposMonofasicos(QStringLiteral("53"));
    EXPECT_FALSE(aberta("DBEdit43"));
    EXPECT_TRUE(tela->Find<ui::Control>(QStringLiteral("chkLiberadaBaseICMS"))->Enabled());
    // Automatic rules close the ad rem rate under 61.
    tela->vImpostoEntradaAutomatico = true;
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("061"));
    tela->HabilitaCamposMonofasicos(QStringLiteral("61"));
    EXPECT_FALSE(aberta("DBEdit4"));
    EXPECT_FALSE(aberta("Edt_adRemICMSRet"));
    tela->vImpostoEntradaAutomatico = false;
    // A released retention amount opens its entry under 015.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("015"));
    tela->Find<ui::DBCheckBox>(QStringLiteral("CkB_LiberavICMSMonoReten"))->SetChecked(true);
    tela->HabilitaCamposMonofasicos(QStringLiteral("15"));
    // Without the tick, the case 015 in the loop above expected this same entry closed.
    EXPECT_TRUE(aberta("Edt_vICMSMonoReten"));
}

// Both calls pass true, so the CST alone decides: 015 sets V_TributacaoMonofasica and 090 clears
// it. The second call runs on the relabelled screen and therefore has to put the plain captions
// back.
TEST_F(MonofasicoItem, TheIcmsTabIsRelabelledOnlyForTheMonophasicCsts) {
    auto texto = [this](const char* nome) { return tela->Find<ui::Label>(QLatin1String(nome))->Caption(); };
    AbreDiesel("015");
    tela->ExibeTributacaoMonofasica(true);
    EXPECT_TRUE(tela->V_TributacaoMonofasica);
    EXPECT_EQ(texto("Label4"), QStringLiteral("Valor ad rem"));
    EXPECT_EQ(texto("Label56"), QStringLiteral("Base ICMS Monofásico"));
    EXPECT_EQ(texto("Label57"), QStringLiteral("Valor ICMS"));
    EXPECT_FALSE(tela->Find<ui::Label>(QStringLiteral("Label12"))->Visible());
    // A fuel under 090: the tab is shown, the ICMS tab keeps its plain labels.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("090"));
    tela->ExibeTributacaoMonofasica(true);
    EXPECT_FALSE(tela->V_TributacaoMonofasica);
    EXPECT_EQ(texto("Label4"), QStringLiteral("Alíquota"));
    EXPECT_EQ(texto("Label56"), QStringLiteral("Base Cálculo"));
    EXPECT_EQ(texto("Label57"), QStringLiteral("Valor Imposto"));
    EXPECT_TRUE(tela->Find<ui::Label>(QStringLiteral("Label12"))->Visible());
}

TEST_F(MonofasicoItem, OnAReturnTheGroupsDestinationReplacesTheTypedOne) {
    // The header of a return: its category asks for an occurrence report.
    TF_Nota_Entrada_Detalhe_Novo detalhe(nullptr);
    // The global points at an object local to this test, so it is cleared in the last line, before
    // that object is destroyed.
    F_Nota_Entrada_Detalhe_Novo = &detalhe;
    detalhe.solicita_boletim_ocorrencia = 1;
    AbreItem(28963, 28963);
    tela->Edt_PercentualDestinoEnter();
    // 60 is only there to be replaced. Had it been kept, the retention would be 35.10 x 0.6 =
    // 21.06 and not the 14.04 expected below.
    Item("PERCENTUAL_DESTINO")->SetAsFloat(60);
    tela->Edt_PercentualDestinoExit();
    // The diesel's group for the CO region of the MS customer, CST 015.
    EXPECT_DOUBLE_EQ(ValorItem("PERCENTUAL_DESTINO"), 40);
    EXPECT_DOUBLE_EQ(ValorItem("ICMS"), 1.3);
    EXPECT_DOUBLE_EQ(ValorItem("ADREMICMSRETEN"), 1.3);
    EXPECT_EQ(Item("MOTREDADREM")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(ValorItem("PERCENTUAL_INDICE_MISTURA"), 27);
    // 100 L: base 73, retention 27 L x 1.3 = 35.10 at the 40 % share.
    EXPECT_NEAR(ValorItem("BASE_CALCULO_ICMS"), 73, 1e-9);
    // 73 L x 1.3 = 94.90, at the group's rate instead of the 1.2 of the other tests.
    EXPECT_NEAR(ValorItem("VALOR_ICMS_NFE"), 94.9, 1e-9);
    EXPECT_NEAR(ValorItem("QBCMONORETEN"), 27, 1e-9);
    EXPECT_NEAR(ValorItem("VICMSMONORETEN"), 14.04, 1e-9);

    // Without a group row for the CST: all 0 and reason 9.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("002"));
    // The load has to clear what the group of 015 left, the rate 1.3 and the share 40; otherwise a
    // CST without a group would be calculated with another CST's rates.
    tela->CarregaAliquotasMonofasicas();
    EXPECT_EQ(ValorItem("ICMS"), 0);
    EXPECT_EQ(ValorItem("PERCENTUAL_DESTINO"), 0);
    EXPECT_EQ(Item("MOTREDADREM")->AsInteger(), 9);
    F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Works through clicks and keys in the opened note, where the tests above call the screen's
// methods directly.
class MonofasicoTela : public ItemEntradaDemo {};

TEST_F(MonofasicoTela, TheClerkTypesTheDestinationShareAndReleasesTheRetainedAmount) {
    // Ctrl+A and Backspace empty the entry first; otherwise the typed text would be added to the
    // old value.
    auto digita = [](ui::Control& c, const QString& texto) {
        ui::testing::UserFocus(c);
        ui::testing::PressKey(c, Qt::Key_A, Qt::ControlModifier);
        ui::testing::PressKey(c, Qt::Key_Backspace);
        ui::testing::UserType(c, texto);
    };
    // Bought for stock: a category that moves no stock shows the item without quantities.
    conexao->execute(QStringLiteral(
        "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 18000"));
    conexao->commit();
    NaNota(28960, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28960, [&](TF_Nota_Entrada_Detalhe_Item_Novo& tela) {
            data::Query& i = *tela.MainTable;
            auto valor = [&i](const char* campo) { return i.FieldByName(QLatin1String(campo))->AsFloat(); };
            ui::testing::UserSelectTab(*tela.PageControl4, *tela.TbS_TributacaoMonofasica);
            tela.HabilitaCamposMonofasicos(QStringLiteral("15"));
            // 100 % of the retained ICMS stays: 270 L x 1.2.
            digita(*tela.Edt_PercentualDestino, QStringLiteral("100"));
            // No calculation is called in this test: moving the focus off the share's entry is
            // what brings the new amounts.
            ui::testing::UserFocus(*tela.BEdt_adRemICMSReten);
            EXPECT_NEAR(valor("BASE_CALCULO_ICMS"), 730, 1e-9);
            EXPECT_NEAR(valor("QBCMONORETEN"), 270, 1e-9);
            EXPECT_NEAR(valor("VICMSMONORETEN"), 324, 1e-9);
            EXPECT_DOUBLE_EQ(valor("PERCENTUAL_INDICE_MISTURA"), 27);

            // The material's product lookup comes with the screen's frame; until then the tab is
            // shown again as the show does for a fuel.
            tela.TbS_TributacaoMonofasica->SetTabVisible(true);
            ui::testing::UserSelectTab(*tela.PageControl4, *tela.TbS_TributacaoMonofasica);
            tela.HabilitaCamposMonofasicos(QStringLiteral("15"));
            // Released, the typed amount survives a new share.
            EXPECT_TRUE(ui::testing::UserClick(*tela.CkB_LiberavICMSMonoReten));
            EXPECT_EQ(i.FieldByName(QStringLiteral("LIBERA_VICMSMONORETEN"))->AsInteger(), 1);
            EXPECT_FALSE(tela.Edt_vICMSMonoReten->ReadOnly());
            // 300 is neither the 324 of a full share nor the 162 of a half one, so it cannot be
            // mistaken for a computed amount.
            digita(*tela.Edt_vICMSMonoReten, QStringLiteral("300"));
            digita(*tela.Edt_PercentualDestino, QStringLiteral("50"));
            ui::testing::UserFocus(*tela.BEdt_adRemICMSReten);
            EXPECT_DOUBLE_EQ(valor("VICMSMONORETEN"), 300);
            tela.TbS_TributacaoMonofasica->SetTabVisible(true);
            ui::testing::UserSelectTab(*tela.PageControl4, *tela.TbS_TributacaoMonofasica);
            tela.HabilitaCamposMonofasicos(QStringLiteral("15"));
            Renderiza(tela, QStringLiteral("incoming_item_monofasico.png"));
            // Unticked by the clerk: recomputed at once at the 50 % share.
            EXPECT_TRUE(ui::testing::UserClick(*tela.CkB_LiberavICMSMonoReten));
            EXPECT_NEAR(valor("VICMSMONORETEN"), 162, 1e-9);
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
    });
}

}  // namespace
