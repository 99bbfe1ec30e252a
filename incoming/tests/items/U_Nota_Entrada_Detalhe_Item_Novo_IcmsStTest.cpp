// The ST entries, the deferral, the shown ICMS and the book observations of the item screen: formats 1
// and 2 carry the retained amount as the item's ST amount, the observation group clears its fields when
// closed on an edited item, the note's CST shows its description.

#include "incoming/tests/items/ItemImpostosTeste.h"

using namespace ui::testing;

// Each case enters one of two edits and leaves it again, since the copy hangs on the exit. Both
// edits are tried once with a format that copies and once with one that does not, so the result
// follows the format and not the edit that was left.
TEST_F(ItemImpostos, LeavingAnStAmountCopiesTheRetainedAmountForFormatsOneAndTwo) {
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIS.FORMATO_ICMS_ST_RETIDO (CODIGO, DESCRICAO) VALUES ('3', 'Outro formato')"));
    struct Caso {
        // A QVariant, so that the last case can store null, the item without a format.
        QVariant formato;
        // The edit whose exit is under test.
        const char* saida;
        // The ST amount expected after the exit: 72 when the retained amount was copied, 10 when
        // the field was left alone.
        double st;
    };
    // Item 28921 retained 72,00 earlier; its ST amount is set to 10,00 first.
    for (const Caso& c :
         {Caso{1, "DbEdtValorSAproveitamentoICMSST", 72}, Caso{2, "DbEdtValorAproveitamentoICMSST", 72},
          Caso{3, "DbEdtValorSAproveitamentoICMSST", 10},
          Caso{QVariant(), "DbEdtValorAproveitamentoICMSST", 10}}) {
        SCOPED_TRACE(c.formato.toString().toStdString());
        Abre(28920, 28921);
        Campo("FORMATO_ICMS_ST_RETIDO").SetValue(c.formato);
        // The value differs from the retained 72, otherwise a copy and an untouched field would
        // look the same.
        Campo("VALOR_ICMS_ST").SetAsFloat(10);
        // Drops the calls recorded while opening and setting the fields, so that the check below
        // sees only what the exit caused.
        tela->Chamadas.clear();
        UserFocus(Edit(c.saida));
        UserFocus(Edit("DBEdit4"));
        EXPECT_DOUBLE_EQ(Campo("VALOR_ICMS_ST").AsFloat(), c.st);
        // The cost is recomputed in all four cases, also where the ST amount keeps its 10.
        EXPECT_TRUE(CustoRecalculado());
        Fecha();
    }
}

TEST_F(ItemImpostos, ChoosingFormatOneWithNothingRetainedZeroesTheStAmount) {
    // The format starts null so that picking "1" is a real change, and the retained amount is 0 so
    // that the copy has a zero to bring.
    Sql(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA SET FORMATO_ICMS_ST_RETIDO = NULL, VALOR_ICMS_ST_RETIDO = 0 "
        "WHERE SEQUENCIAL_ITEM_ENTRADA = 28921"));
    Abre(28920, 28921);
    auto& lista = Controle<ui::DBLookupComboBox>("DBLCBFormatoICMSST");
    // The empty entry first, then the formats of the view.
    ASSERT_EQ(tela->Q_FormatoICMSSTRetido.RecordCount(), 3);
    tela->Q_FormatoICMSSTRetido.First();
    EXPECT_TRUE(tela->Q_FormatoICMSSTRetido.FieldByName(QStringLiteral("CODIGO"))->IsNull());
    // Index 0 is the empty entry, so index 1 is the format with code "1".
    ASSERT_TRUE(UserSelectItem(lista, 1));
    EXPECT_EQ(Campo("FORMATO_ICMS_ST_RETIDO").AsString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Campo("VALOR_ICMS_ST").AsFloat(), 0);
    EXPECT_EQ(Recalculos(), QStringList{QStringLiteral("verifica_situacao")});
    Foto("incoming_item_icms_st.png");
}

TEST_F(ItemImpostos, ClosingTheObservationGroupOfAnEditedItemClearsItsSixFields) {
    Abre(28920, 28920);
    tela->HabilitaObservacaoLivros(true);
    ASSERT_TRUE(Caixa("dbCheckImprimeObsLivros").Checked());
    // The click toggles the box, so it closes the group only because the box was checked before.
    ASSERT_TRUE(UserClick(Caixa("dbCheckImprimeObsLivros")));
    EXPECT_EQ(Campo("IMPRIME_OBS_LIVROS").AsInteger(), 0);
    EXPECT_TRUE(Campo("IMPRIME_OBS_CST_ICMS_NOTA").AsString().isEmpty());
    for (const char* campo : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
        EXPECT_DOUBLE_EQ(Campo(campo).AsFloat(), 0) << campo;
    for (const char* edit :
         {"DBEditCSTOBS", "DBEditObsAliq", "DBEditObsAliqRed", "DBEditObsBase", "DBEditObsValor"})
        EXPECT_FALSE(Controle<ui::Control>(edit).Enabled()) << edit;
    EXPECT_FALSE(Controle<ui::Control>("b_cst_obsicms").Enabled());
}

// The group is closed by a direct call here, not by a click, and the stored 1, "000" and 144 must
// survive it.
TEST_F(ItemImpostos, ClosingTheObservationGroupOfAnItemNotEditedKeepsItsFields) {
    Abre(28920, 28920, false);
    tela->HabilitaObservacaoLivros(false);
    EXPECT_EQ(Campo("IMPRIME_OBS_LIVROS").AsInteger(), 1);
    EXPECT_EQ(Campo("IMPRIME_OBS_CST_ICMS_NOTA").AsString(), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(Campo("IMPRIME_OBS_VALOR_ICMS").AsFloat(), 144);
}

TEST_F(ItemImpostos, TheNotesCstShowsItsDescriptionAndAnUnknownOneNone) {
    Abre(28920, 28920);
    tela->HabilitaObservacaoLivros(true);
    struct Caso {
        const char* cst;
        const char* descricao;
    };
    // The known code runs first, so the unknown "999" also has to remove the "Isenta" left by
    // "040", and without a dialog.
    for (const Caso& c : {Caso{"040", "Isenta"}, Caso{"999", ""}}) {
        SCOPED_TRACE(c.cst);
        Digita("DBEditCSTOBS", QString::fromLatin1(c.cst), "DBEditObsAliq");
        EXPECT_EQ(Campo("DESC_CST_OBS_ICMS").AsString(), QString::fromLatin1(c.descricao));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    }
    // Emptied: the description goes and the focus stays.
    Digita("DBEditCSTOBS", QString(), "DBEditObsAliq");
    EXPECT_TRUE(Campo("DESC_CST_OBS_ICMS").IsNull());
    // Digita was told to go on to DBEditObsAliq, yet the emptied edit keeps the focus.
    EXPECT_TRUE(Edit("DBEditCSTOBS").Focused());
}

TEST_F(ItemImpostos, TheShownIcmsRecomputesOnlyWhenItChanged) {
    // The shown ICMS is typed only for a CST not taxed in full: item 28920 (shown 144,00) under "090".
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '090', "
                       "CODIGO_TIPO_TRIBUTACAO = 3 "
                       "WHERE SEQUENCIAL_ITEM_ENTRADA = 28920"));
    Abre(28920, 28920);
    // Typing the stored 144 again is no change, so nothing is recorded and the 150 below needs no
    // clearing first.
    Digita("Edt_ValorIcmsDestacadoNfe", QStringLiteral("144"), "DBEdit4");
    EXPECT_TRUE(Recalculos().isEmpty());
    Digita("Edt_ValorIcmsDestacadoNfe", QStringLiteral("150"), "DBEdit4");
    EXPECT_EQ(Recalculos(),
              QStringList{QStringLiteral(
                  "verifica_situacao atualiza_base_pis_cofins atualiza_valor_pis atualiza_valor_cofins")});
    // A released PIS amount is left alone.
    ASSERT_TRUE(Clica("chkLiberadoPIS"));
    tela->Chamadas.clear();
    // Emptying the edit after 150 counts as a change: the shared PIS/COFINS base and the COFINS
    // amount are still recomputed, and only atualiza_valor_pis drops out.
    Digita("Edt_ValorIcmsDestacadoNfe", QString(), "DBEdit4");
    EXPECT_EQ(
        Recalculos(),
        QStringList{QStringLiteral("verifica_situacao atualiza_base_pis_cofins atualiza_valor_cofins")});
}

TEST_F(ItemImpostos, TheDeferralRecomputesTheIcmsAmountUnlessReleased) {
    Abre(28920, 28920);
    Digita("edtIcmsDiferido", QStringLiteral("50"), "DBEdit4");
    EXPECT_EQ(Recalculos(), QStringList{QStringLiteral("verifica_situacao atualiza_valor_imposto")});
    ASSERT_TRUE(Clica("chkLiberadoICMS"));
    // Without this the calls recorded for the 50 would still be in the list compared below.
    tela->Chamadas.clear();
    // With the ICMS released, 40 in place of 50 still runs verifica_situacao but no longer
    // atualiza_valor_imposto.
    Digita("edtIcmsDiferido", QStringLiteral("40"), "DBEdit4");
    EXPECT_EQ(Recalculos(), QStringList{QStringLiteral("verifica_situacao")});
}
