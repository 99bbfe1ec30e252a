// Invoiced-item form: the ST, ICMS and PIS/COFINS values computed when a field is left, what each
// situation enables and zeroes, the DIEF operations offered, the CFOP checks by the note's scope, the
// reduction through the database's ICMS calculation and the weighing check on closing.

#include "core/C_DetailGrid2.h"
#include "core/U_PesquisaGlobal5.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"

namespace {

// Drives the invoiced-item form through its own controls and checks what that does to the note's
// item dataset, the messages shown and the stored rows. A test prepares rows with SQL and commits,
// opens note 1 and then an item over it, types into fields and moves the focus, because the form
// computes and checks when a field is left. Tests that need no save go through NoFormulario, which
// drops what was typed; those that save, or that watch the closing itself, open the two forms
// directly. Loops over cases free the note form between rounds, so that each case opens it again
// on the data just committed.
class ItemFaturamento : public ItensNotaTeste {
  protected:
    // The base fixture has to run first: the UPDATE below needs order category 10 to exist, and an
    // UPDATE that matches no row changes nothing and raises no error.
    void SetUp() override {
        ItensNotaTeste::SetUp();
        // 020 taxed with a base reduction.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO, "
            "SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO, CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO', 1, 0, "
            "0, 1)");
        // VALIDA_CFOP starts at 0, which leaves the CFOP's scope unchecked. Tests about the scope
        // set it to 1 themselves, so the others can type 6101 on the note without a refusal.
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) "
            "VALUES (1, '55', 0)");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1 WHERE "
            "SEQUENCIAL_CATEGORIA_PEDIDO = 10");
        conexao->commit();
    }
    // Item id of note 1 in its form; acao's answer closes it (what was typed dropped unless saved).
    void NoFormulario(
        int id,
        const std::function<void(TF_NotasFiscaisDetalhe&, TF_NotasFiscaisFaturamentoItensDetalhe&)>& acao,
        bool semMensagens = true) {
        // The item form is modal over the note form, so acao runs inside both and gets both: the
        // note form owns the dataset, the item form has the controls.
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            NoItem(d, id, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                acao(d, f);
                // Any message shown up to here fails the test, with its text as the failure. Tests
                // that expect messages pass false and compare the texts themselves. The check
                // comes before Abandona, so messages raised by the closing are not counted here.
                if (semMensagens)
                    for (const QString& t : dialogs.Texts()) ADD_FAILURE() << t.toStdString();
                return Abandona(d, d.Q_Item_Saida);
            });
        });
    }
    // Reads the note form's dataset and not the edit control, so it gives the value the form
    // computed, before any save.
    static double V(TF_NotasFiscaisDetalhe& d, const char* campo) {
        return d.Q_Item_Saida.FieldByName(QLatin1String(campo))->AsFloat();
    }
};

// ST value = ST base x ST rate, less the part of the own ICMS that is not annulled. Here 1200 x 18
// % = 216 and the own ICMS is 120: with 0 % annulled 216 - 120 = 96, with 50 % annulled 216 - 60 =
// 156.
TEST_F(ItemFaturamento, TheStValueTakesTheOwnIcmsLessItsAnnulledShare) {
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMSST);
        // The typing below needs the field enabled, which it is because the item's situation, 010,
        // carries ST.
        EXPECT_TRUE(f.DBEdit22->Enabled());
        Digita(*f.DBEdit22, QStringLiteral("1200"));
        Digita(*f.DBEdit41, QStringLiteral("18"));
        Digita(*f.EdtAnulacao, QStringLiteral("0"));
        // The annulment is the last field typed, so the focus has to leave it before the value is
        // read; which field receives the focus does not matter to the sum.
        ui::testing::UserFocus(*f.DBEdit22);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_ST"), 96.0);
        Digita(*f.EdtAnulacao, QStringLiteral("50"));
        ui::testing::UserFocus(*f.DBEdit22);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_ST"), 156.0);
        SalvaPng(f, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_ST.png"));
    });
}

// Value = base x rate for each tax: 1000 x 1.65 % = 16.5 for PIS and 1000 x 7.6 % = 76 for COFINS.
// Numbers are typed with a decimal comma, as the clerk writes them.
TEST_F(ItemFaturamento, PisAndCofinsFollowTheirBaseAndRate) {
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabPISCOFINS);
        EXPECT_TRUE(f.DBEdit32->Enabled());
        Digita(*f.DBEdit31, QStringLiteral("1000"));
        Digita(*f.DBEdit32, QStringLiteral("1,65"));
        Digita(*f.DBEdit6, QStringLiteral("1000"));
        Digita(*f.DBEdit35, QStringLiteral("7,6"));
        // Going back to the PIS base leaves the COFINS rate, the last field typed, and so has its
        // value computed.
        ui::testing::UserFocus(*f.DBEdit31);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_PIS_NFE"), 16.5);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_COFINS_NFE"), 76.0);
        // A zero base leaves the value on leaving the base; leaving the rate computes it again.
        Digita(*f.DBEdit31, QStringLiteral("0"));
        ui::testing::UserFocus(*f.DBEdit32);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_PIS_NFE"), 16.5);
        // This move leaves the rate with the base already at zero: 0 x 1.65 % = 0 replaces the
        // 16.5 that the previous move had kept.
        ui::testing::UserFocus(*f.DBEdit31);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_PIS_NFE"), 0.0);
        SalvaPng(f, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_PisCofins.png"));
    });
}

// What the form computes on leaving a field is what "Grava" stores, all its decimals kept: ICMS
// 777.77 x 3 % = 23.3331; ST 1234.56 x 12 % less the legacy 12 % of 777.77 = 148.1472 - 93.3324 = 54.8148;
// PIS 333.33 x 1.65 % = 5.499945; COFINS 1642.29 x 7.6 % = 124.81404; a relief of 136.3636 typed.
TEST_F(ItemFaturamento, GravaStoresTheComputedValuesWithAllTheirDecimals) {
    // A base with cents makes the products run past two decimals, so a value rounded to cents
    // anywhere on the way to the table would miss the expected one: 23.33 is not 23.3331.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO_ICMS = 777.77 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    conexao->commit();
    // NoFormulario would drop what was typed, so the two forms are opened directly here and the
    // item form is closed with mrOk.
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        NoItem(d, 12, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMS);
            Digita(*f.DBEdit21, QStringLiteral("3"));
            Digita(*f.edtValorDesoneracao, QStringLiteral("136,3636"));
            ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMSST);
            Digita(*f.DBEdit22, QStringLiteral("1234,56"));
            Digita(*f.DBEdit41, QStringLiteral("12"));
            ui::testing::UserSelectTab(*f.PageControl3, *f.TabPISCOFINS);
            Digita(*f.DBEdit31, QStringLiteral("333,33"));
            Digita(*f.DBEdit32, QStringLiteral("1,65"));
            Digita(*f.DBEdit6, QStringLiteral("1642,29"));
            Digita(*f.DBEdit35, QStringLiteral("7,6"));
            // Leaves the COFINS rate before the save, so that its value is already computed when
            // "Grava" is clicked.
            ui::testing::UserFocus(*f.DBEdit31);
            EXPECT_NEAR(V(d, "VALOR_ICMS_NFE"), 23.3331, 1e-9);
            // The rate of 3 typed above tells the two possible deductions apart: with the item's
            // new own ICMS of 23.3331 the result would be 124.8141, while the legacy 12 % gives
            // 54.8148.
            EXPECT_NEAR(V(d, "VALOR_ICMS_ST"), 54.8148, 1e-9);
            ui::testing::UserClick(*f.B_Grava);
            return int(ui::mrOk);
        });
        // The item form's save can leave the changes pending in the note's dataset. They then
        // reach the table through the note's own "Grava", without which the checks below would
        // read the old row.
        if (d.Q_Item_Saida.UpdatesPending()) ui::testing::UserClick(*d.B_Grava);
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    const struct {
        const char* coluna;
        double valor;
    } casos[] = {{"VALOR_ICMS_NFE", 23.3331},   {"VALOR_ICMS_ST", 54.8148},          {"VALOR_PIS_NFE", 5.499945},
                 {"VALOR_COFINS_NFE", 124.81404}, {"VALOR_DESONERACAO_ICMS", 136.3636}};
    // Compares the stored columns after both forms have finished, one by one, with the column's
    // name in the failure. The tolerance of 1e-9 allows for binary fractions but not for a lost
    // decimal.
    for (const auto& c : casos) EXPECT_NEAR(Gravado(12, c.coluna).toDouble(), c.valor, 1e-9) << c.coluna;
}

TEST_F(ItemFaturamento, ASituationDecidesWhatIsEditableAndWhatIsZeroed) {
    // The revenue nature is tied to PIS/COFINS situation 04, the one typed later, so code 101 can
    // be found under it.
    Sql("INSERT INTO VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, "
        "CODIGO_SITUACAO_PIS_COFINS, "
        "CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (1, '04', '101', 'COMBUSTIVEIS')");
    // These columns start with values other than zero. If they began at zero, the checks for zero
    // further down would pass even if the form cleared nothing.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_REDUCAO = 5, ALIQUOTA_PERCENTUAL_PIS = 1.65, "
        "VALOR_PIS_NFE = 16.5, "
        "ALIQUOTA_PERCENTUAL_COFINS = 7.6, VALOR_COFINS_NFE = 76, BASE_CALCULO_ICMS_ST = 1200, "
        "ALIQUOTA_ICMS_ST = 18, "
        "VALOR_ICMS_ST = 96 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    conexao->commit();
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        // 010: taxed, with ST, without a reduction type: the reduction is zeroed.
        EXPECT_TRUE(f.DBEdit21->Enabled());
        EXPECT_FALSE(f.DBEdit30->Enabled());
        // The stored reduction was 5 and no field has been touched yet: opening the form already
        // applies the situation's rules to the item.
        EXPECT_EQ(V(d, "ALIQUOTA_REDUCAO"), 0);
        EXPECT_TRUE(f.DBEditdiferido->Enabled());
        EXPECT_FALSE(f.edtNaturezaReceita->Enabled());
        // 040: exempt, no ST: rate, reduction, value and the ST values zeroed.
        Digita(*f.DBEdit47, QStringLiteral("040"));
        // Leaving the situation code is what looks it up, fills its description and applies its
        // rules, so the checks follow this move.
        ui::testing::UserFocus(*f.DBEdit7);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"))->AsString(),
                  QStringLiteral("ISENTA"));
        EXPECT_FALSE(f.DBEdit21->Enabled());
        EXPECT_FALSE(f.DBEdit30->Enabled());
        // Disabled fields do not share one colour: the ICMS rate turns clInactiveBorder, the PIS
        // rate below clBtnFace.
        EXPECT_EQ(f.DBEdit21->Color(), ui::clInactiveBorder);
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "ALIQUOTA_REDUCAO", "VALOR_ICMS_NFE",
                              "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "ICMS_DIFERIDO"})
            EXPECT_EQ(V(d, c), 0) << c;
        EXPECT_FALSE(f.DBEdit22->Enabled());
        EXPECT_FALSE(f.DBEditdiferido->Enabled());
        // PIS/COFINS 04 (type 2): rates and values zeroed, the revenue nature required.
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabPISCOFINS);
        Digita(*f.DBEdit29, QStringLiteral("04"));
        // As with the ICMS situation, the rules of 04 take effect on leaving its code.
        ui::testing::UserFocus(*f.DBEdit6);
        for (const char* c :
             {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            EXPECT_EQ(V(d, c), 0) << c;
        EXPECT_FALSE(f.DBEdit32->Enabled());
        EXPECT_EQ(f.DBEdit32->Color(), ui::clBtnFace);
        EXPECT_TRUE(f.edtNaturezaReceita->Enabled());
        EXPECT_TRUE(f.btnNaturezaReceita->Enabled());
        Digita(*f.edtNaturezaReceita, QStringLiteral("101"));
        ui::testing::UserFocus(*f.DBEdit6);
        // The clerk types the nature's code, 101, and the item keeps the id of the matching row,
        // 1, with its description beside it.
        EXPECT_EQ(V(d, "ID_NATUREZA_RECEITA_PIS_COFINS"), 1);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"))->AsString(),
                  QStringLiteral("COMBUSTIVEIS"));
        // An unknown code clears the three fields.
        Digita(*f.edtNaturezaReceita, QStringLiteral("999"));
        ui::testing::UserFocus(*f.DBEdit6);
        // Checks for null and not for zero: an id of 0 would still be a value, while an unknown
        // code must leave the item without a nature.
        EXPECT_TRUE(d.Q_Item_Saida.FieldByName(QStringLiteral("ID_NATUREZA_RECEITA_PIS_COFINS"))->IsNull());
        EXPECT_TRUE(d.Q_Item_Saida.FieldByName(QStringLiteral("CODIGO_NATUREZA_RECEITA"))->IsNull());
    });
}

TEST_F(ItemFaturamento, AReductionRecomputesTheBaseAndValueThroughTheDatabase) {
    // Situation 020 comes from this fixture's SetUp and has a reduction type, unlike 010, which is
    // why the reduction field is enabled below. It is set before opening, so no situation code has
    // to be typed.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA_ICMS = '020' WHERE "
        "ID_ITEM_SAIDA_PRODUTO = 12");
    conexao->commit();
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        EXPECT_TRUE(f.DBEdit30->Enabled());
        // 12 x 50.00 less 10 %: 540.00 at 12 %.
        Digita(*f.DBEdit30, QStringLiteral("10"));
        ui::testing::UserFocus(*f.DBEdit21);
        // The base starts from quantity x price, 12 x 50.00 = 600, and 10 % off leaves 540. The
        // value follows at the item's rate: 540 x 12 % = 64.8.
        EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS"), 540.0);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_NFE"), 64.8);
        // Leaving the rate: base x rate, less the deferred share.
        Digita(*f.DBEdit21, QStringLiteral("18"));
        ui::testing::UserFocus(*f.DBEdit30);
        // 540 x 18 % = 97.2, with nothing deferred. The new rate works on the base already
        // reduced; on the full 600 it would give 108.
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_NFE"), 97.2);
    });
}

TEST_F(ItemFaturamento, TheDiefListOffersItsOperationsForInStateNaturesOnly) {
    // Reads the list's query from its first row to its end at each call, so it gives the
    // operations offered at that moment. The blank entry comes back as an empty string and is part
    // of what is compared.
    auto codigos = [](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        QStringList c;
        for (f.qryDief.First(); !f.qryDief.Eof(); f.qryDief.Next())
            c << f.qryDief.FieldByName(QStringLiteral("CODIGO"))->AsString();
        return c;
    };
    // A positive ST value makes the list offer operation 1 alone beside the blank one. Storing '1'
    // on the item also gives the later check something to see cleared.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_ICMS_ST = 96, OPERACAO_ST_DIEF = '1' WHERE "
        "ID_ITEM_SAIDA_PRODUTO = 12");
    conexao->commit();
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        EXPECT_TRUE(f.lkpcb_Dief->Enabled());
        EXPECT_EQ(codigos(f), (QStringList{QString(), QStringLiteral("1")}));
        // Without ST value the detail offers 2, 3 and 4.
        d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->SetAsFloat(0);
        // The ST value was set on the dataset, with no field left, so the list has to follow the
        // item's data and not the typing.
        EXPECT_EQ(codigos(f),
                  (QStringList{QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // An out-of-state nature: no operation, the list off.
        Digita(*f.DBEdit5, QStringLiteral("6101"));
        ui::testing::UserFocus(*f.DBEdit7);
        EXPECT_FALSE(f.lkpcb_Dief->Enabled());
        // The item was opened with operation '1', so null here means that the change of nature
        // removed it.
        EXPECT_TRUE(d.Q_Item_Saida.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"))->IsNull());
        EXPECT_EQ(codigos(f), QStringList{QString()});
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("NATUREZA_OPERACAO"))->AsString(),
                  QStringLiteral("VENDA FORA"));
        // The DIFAL tab for 6 and 7, not for 5.
        EXPECT_TRUE(f.TabDIFAL->TabVisible());
        Digita(*f.DBEdit5, QStringLiteral("5101"));
        ui::testing::UserFocus(*f.DBEdit7);
        EXPECT_FALSE(f.TabDIFAL->TabVisible());
    });
}

// Each case sets whether the document model checks the scope and the note's state, types a CFOP
// and expects one message or none.
TEST_F(ItemFaturamento, TheCfopMustBeAnOutgoingNatureOfTheNotesScope) {
    struct Caso {
        int valida;
        const char* uf;
        const char* cfop;
        const char* mensagem;  // empty: accepted
    };
    // With the check on, the first digit must fit the note's state: 5 for MS, 6 for GO, 7 for EX.
    // With it off, 6101 passes for MS and EX alike, but 1101 is still refused, since it is not an
    // outgoing nature.
    const Caso casos[] = {
        {0, "MS", "1101", "Natureza de Operação inexistente !"},
        {1, "MS", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {1, "EX", "5102", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {1, "EX", "7101", ""},
        {1, "GO", "5102", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {1, "MS", "5102", ""},
        {1, "GO", "6101", ""},
        {0, "MS", "6101", ""},
        {0, "EX", "6101", ""},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.MODELO_DOCUMENTO_EFD SET VALIDA_CFOP = %1").arg(c.valida));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 1")
                .arg(QLatin1String(c.uf)));
        conexao->commit();
        // The texts add up over a test, so each case starts from an empty list; otherwise one
        // case's refusal would be counted in the next.
        dialogs.ClearCalls();
        // The last argument is false because refusals are expected here and compared inside, where
        // a shown message must not fail the test by itself.
        NoFormulario(
            12,
            [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                Digita(*f.DBEdit5, QLatin1String(c.cfop));
                ui::testing::UserFocus(*f.DBEdit7);
                // The messages have accented letters and are read as UTF-8; the codes and states
                // are plain ASCII, for which QLatin1String is enough.
                const QString texto = QString::fromUtf8(c.mensagem);
                if (texto.isEmpty()) {
                    EXPECT_TRUE(dialogs.Texts().isEmpty()) << c.cfop << " " << c.uf;
                    EXPECT_FALSE(d.Q_Item_Saida.FieldByName(QStringLiteral("NATUREZA_OPERACAO"))
                                     ->AsString()
                                     .isEmpty());
                } else {
                    // Compares the whole list, so the refusal has to appear exactly once and with
                    // nothing beside it. The focus must then be back on the CFOP.
                    EXPECT_EQ(dialogs.Texts(), QStringList{texto}) << c.cfop << " " << c.uf;
                    EXPECT_TRUE(f.DBEdit5->Focused()) << c.cfop;
                    // Back to the item's own nature, which is not checked again.
                    Digita(*f.DBEdit5, QStringLiteral("5101"));
                    ui::testing::UserFocus(*f.DBEdit7);
                    // Still the one text from the refusal: going back to 5101 added no message.
                    EXPECT_EQ(dialogs.Texts(), QStringList{texto});
                }
            },
            false);
        // Freed after the modal calls have returned, then set to null so that the fixture does not
        // keep a pointer to a form that is gone.
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(ItemFaturamento, WeighingsThatDoNotMatchAreShownAndTheFormStillCloses) {
    // A frigorifico's list shows the stored quantity, whatever the lots.
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    // Twelve lots of weight 1 total 12, the sum in the expected message. Their ids run from 100 to
    // 111.
    for (int i = 0; i < 12; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                           "ID_ITEM_SAIDA_PRODUTO, PESO) "
                           "VALUES (%1, 12, 1)")
                .arg(100 + i));
    struct Caso {
        const char* metodo;
        double quantidade;
        const char* mensagem;
    };
    // METODO_M compares the total with the quantity, so 12 against 11 warns and 12 against 12 does
    // not. METODO_C accepts the same 11 in silence, and a null method behaves as METODO_M.
    const Caso casos[] = {
        {"METODO_M", 11, "O total de pesagens ( 12 ), não confere com a quantidade do item ( 11 ) !"},
        {"METODO_M", 12, ""},
        {"METODO_C", 11, ""},
        {"NULL", 11, "O total de pesagens ( 12 ), não confere com a quantidade do item ( 11 ) !"},
    };
    for (const Caso& c : casos) {
        // NULL goes into the statement without quotes; quoted, it would be stored as a four-letter
        // text and the null case would not be tested.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = %1")
                .arg(QLatin1String(c.metodo) == QLatin1String("NULL")
                         ? QStringLiteral("NULL")
                         : QStringLiteral("'%1'").arg(QLatin1String(c.metodo))));
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = %1 WHERE ID_ITEM_SAIDA_PRODUTO = 12")
                .arg(c.quantidade));
        conexao->commit();
        dialogs.ClearCalls();
        // Starts as false, so the test also fails if the note form never runs the code that sets
        // it.
        bool fechou = false;
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            // Nothing is typed: the closing alone has to bring up the message.
            NoItem(d, 12,
                   [&](TF_NotasFiscaisFaturamentoItensDetalhe&) { return Abandona(d, d.Q_Item_Saida); });
            // Read once the modal call has returned. The message is a warning, so the item form
            // must be hidden even where the weights differ.
            fechou = !F_NotasFiscaisFaturamentoItensDetalhe->Visible();
        });
        EXPECT_TRUE(fechou) << c.metodo;
        const QString texto = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(dialogs.Texts(), texto.isEmpty() ? QStringList() : QStringList{texto})
            << c.metodo << " " << c.quantidade;
        tela->Free();
        tela = nullptr;
    }
}

// The lots add up to 1000 + 234.5 = 1234.5 and the quantity is 1234.5004. Unrounded they differ by
// 0.0004; at three decimals both are 1234.500, so no message may appear.
TEST_F(ItemFaturamento, LotWeightsAreComparedAtThreeDecimals) {
    // METODO_M makes the comparison run. Under METODO_C the closing would be silent whatever the
    // weights, and the test would prove nothing.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_M'");
    // Any lot already stored would enter the total, so the table is emptied before the two lots of
    // this test go in.
    Sql("DELETE FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "PESO) "
        "VALUES (1, 11, 1000)");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "PESO) "
        "VALUES (2, 11, 234.5)");
    conexao->commit();
    // The frigorifico's list shows the stored quantity, here 1,234.5004.
    Sql("UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 1234.5004 WHERE ID_ITEM_SAIDA_PRODUTO = 11");
    conexao->commit();
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        NoItem(d, 11, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            // Makes sure both lots reached the form, so that the silence checked below comes from
            // weights that agree and not from lots that were not loaded.
            EXPECT_EQ(f.Q_Item_Lote.RecordCount(), 2);
            return Abandona(d, d.Q_Item_Saida);
        });
    });
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ItemFaturamento, F3OnTheCfopOffersTheNaturesOfTheNotesScope) {
    struct Caso {
        int valida;
        const char* uf;
        const char* titulo;
        QStringList naturezas;
    };
    // The state narrows the list while the check is on: natures 5 for MS, 6 for GO, 7 for EX. With
    // it off, all four are offered. The order counts, since the lists are compared whole and the
    // first code is the one picked; the first column's title also changes with the case.
    const Caso casos[] = {
        {1, "MS", "Nome", {"5102", "5101"}},
        {1, "GO", "Descrição", {"6101"}},
        {1, "EX", "Descrição", {"7101"}},
        {0, "MS", "Descrição", {"7101", "5102", "5101", "6101"}},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_FIS.MODELO_DOCUMENTO_EFD SET VALIDA_CFOP = %1").arg(c.valida));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET UF = '%1' WHERE SEQUENCIAL_NOTA_SAIDA = 1")
                .arg(QLatin1String(c.uf)));
        conexao->commit();
        dialogs.ClearCalls();
        NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            QStringList colunas, codigos;
            // Registered before F3 is pressed, because the key opens the search as a modal form
            // and this handler plays the clerk inside it. What it collects is compared after the
            // search has closed.
            dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
                auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
                for (int i = 0; i < pesquisa.Query->FieldCount(); ++i)
                    colunas << pesquisa.Query->Fields(i)->FieldName();
                // Field 1 is the second column, the one titled "Código".
                for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                    codigos << pesquisa.Query->Fields(1)->AsString();
                // The loop ends past the last row. Going back to the first one makes it the
                // current row, the one the form takes when the search closes with mrOk.
                pesquisa.Query->First();
                pesquisa.SetModalResult(ui::mrOk);
                return int(ui::mrOk);
            });
            ui::testing::UserFocus(*f.DBEdit5);
            ui::testing::PressKey(*f.DBEdit5, Qt::Key_F3);
            // Looks at the first two columns and leaves the search free to have more.
            EXPECT_EQ(colunas.mid(0, 2), (QStringList{QString::fromUtf8(c.titulo), QStringLiteral("Código")}))
                << c.uf;
            EXPECT_EQ(codigos, c.naturezas) << c.uf << " " << c.valida;
            // The first one offered is taken and checked as a typed one.
            EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(),
                      c.naturezas.first());
        });
        tela->Free();
        tela = nullptr;
    }
}

// Opens the item from the note's grid, and checks that the Insert key in the item form adds no
// row, either to the dataset or to the table.
TEST_F(ItemFaturamento, TheGridsDoubleClickOpensTheItemAndNewAddsNothing) {
    NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
        ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensFaturamento);
        ui::testing::UserClickCell(*d.DBGrid1->Core(), 1, 1);
        // The checks sit inside the handler and would be skipped without a trace if the double
        // click opened nothing; this flag turns that into a failure.
        bool aberto = false;
        dialogs.OnModal("TF_NotasFiscaisFaturamentoItensDetalhe", [&](ui::Form& f) {
            auto& item = static_cast<TF_NotasFiscaisFaturamentoItensDetalhe&>(f);
            aberto = true;
            EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsInteger(), 12);
            EXPECT_FALSE(item.B_Novo->Visible());
            ui::testing::PressKey(item, Qt::Key_Insert);
            // A new record would change the dataset's state from edit to insert and raise the
            // count above the note's two items.
            EXPECT_EQ(d.Q_Item_Saida.State(), data::dsEdit);
            EXPECT_EQ(d.Q_Item_Saida.RecordCount(), 2);
            return Abandona(d, d.Q_Item_Saida);
        });
        ui::testing::UserDblClick(*d.DBGrid1);
        EXPECT_TRUE(aberto);
    });
    // Counts in the table after both forms have closed, so a row added and stored on the way out
    // would show as well.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_SAIDA_PRODUTO").toInt(), 2);
}

}  // namespace
