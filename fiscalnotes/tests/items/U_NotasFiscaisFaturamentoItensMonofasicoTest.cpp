// Invoiced-item form on a fuel item and on interstate and relieved items: the monophasic panel and the
// check on changing the ICMS situation, the values computed and saved when the rate is left, the fill
// from the product's ICMS group, the DIFAL tab's "Calcular" and the relief when its rate is left.

#include "fiscalnotes/tests/items/ItensNotaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Fixture for invoiced items of note 1, with two test rows: item 13, a diesel line taxed per
// litre, and item 12, a line outside the monophasic regime. Tests prepare the stored row, open the
// item through NoFormulario, type as a user and leave the edit, since leaving is what starts the
// computation. They then read the note's dataset, or the table after a save. The DIFAL, relief and
// group fixtures further down build on this data.
class ItemMonofasico : public ItensNotaTeste {
  protected:
    // The base SetUp has to run first: the updates here change existing rows, and item 13 is
    // attached to note 1.
    void SetUp() override {
        ItensNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) VALUES (1, '55', 0)");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
        // The region is what links the customer's state to the ICMS group rows, which are stored
        // with DESTINO 'CO' and not by state.
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'CO' WHERE UF = 'MS'");
        // Diesel blended with biodiesel, taxed in litres; its material groups it with product 4.
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, UNIDADE_TRIBUTAVEL) "
            "VALUES (2, '2710.19.21', 'L')");
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, UNIDADE_MEDIDA) VALUES (300, 'OLEO DIESEL', 'L')");
        Sql("INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO, ADREM_ICMS) "
            "VALUES ('420102004', 'OLEO DIESEL B S10', 1.2)");
        // Product 3 ties the pieces together: the ANP code, the 14 % blend, material 300, ICMS
        // group 50 and the classification taxed in litres.
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP, "
            "INDICE_MISTURA, CODIGO_MATERIAL, SEQUENCIAL_GRUPO_ICMS, ID_CLASSIFICACAO_FISCAL) "
            "VALUES (3, 30, 'DIESEL S10', '420102004', 14, 300, 50, 2)");
        // Each string supplies code, description, taxation type and deferral; the fixed tail adds
        // no substitution, no reduction type and the monophasic flag. Only 053 carries the
        // deferral.
        for (const char* s : {"'002', 'MONOFASICA PROPRIA', 1, 0", "'015', 'MONOFASICA RETENCAO', 1, 0",
                              "'053', 'MONOFASICA DIFERIDA', 1, 1", "'061', 'MONOFASICA RETIDA', 1, 0"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                               "CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, "
                               "TRIBUTACAO_MONOFASICA) VALUES (%1, 0, 0, 1)")
                    .arg(QLatin1String(s)));
        // Each string supplies row id, situation, ad rem, deferral and destination rate for group
        // 50. The ad rems 1.1, 1.5 and 1.3 all differ from the 1.2 stored on item 13, so a test
        // can tell whether a rate came from the group or from the item.
        for (const char* g : {"1, '002', 1.1, NULL, NULL", "2, '053', 1.5, 100, NULL", "3, '015', 1.3, NULL, 50"})
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, "
                               "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ICMS_DIFERIDO, ALIQUOTA_DESTINO, "
                               "SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (%1, 50, 'CO', 10)")
                    .arg(QLatin1String(g)));
        // 1000 litres under 015 with the blend and the retention ad rem stored.
        Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_NCM, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_ICMS, "
            "ALIQUOTA_REDUCAO, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, PERCENTUAL_INDICE_MISTURA, "
            "ADREMICMSRETEN, PERCENTUAL_DESTINO) "
            "VALUES (13, 1, 3, 'U', 'L', 1000, 0, 6, 5102, '0201.30.00', '015', '01', 1.2, 0, 1000, 1.2, 0, 14, "
            "1.2, 50)");
        conexao->commit();
    }
    // Rewrites the stored situation directly in the table, so it has to be called before the form
    // is opened; no rule of the form is applied to it.
    void Situacao(int id, const char* situacao) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA_ICMS = '%1' "
                           "WHERE ID_ITEM_SAIDA_PRODUTO = %2")
                .arg(QLatin1String(situacao))
                .arg(id));
        conexao->commit();
    }
    // Item id of note 1 in its form; gravar saves it through the form's "Grava".
    void NoFormulario(int id, const std::function<void(TF_NotasFiscaisDetalhe&, TF_NotasFiscaisFaturamentoItensDetalhe&)>& acao,
                      bool gravar = false) {
        // Runs acao while both forms are open: the note's detail outside, the item's form inside.
        // References to the forms must not be kept after acao returns, and stored values are to be
        // read only after this whole call.
        NoDetalhe(1, [&](TF_NotasFiscaisDetalhe& d) {
            NoItem(d, id, [&](TF_NotasFiscaisFaturamentoItensDetalhe& f) {
                acao(d, f);
                if (gravar) {
                    ui::testing::UserClick(*f.B_Grava);
                    return int(ui::mrOk);
                }
                // Without gravar the edits are dropped, so a test can open the same item several
                // times and find the stored values again.
                return Abandona(d, d.Q_Item_Saida);
            });
            // Saving takes two steps. The item form's "Grava" leaves the change pending in the
            // note's item dataset, and the note's own "Grava" writes it; without this click
            // Gravado would still read the old row.
            if (gravar && d.Q_Item_Saida.UpdatesPending()) ui::testing::UserClick(*d.B_Grava);
        });
    }
    // Reads the note's item dataset and not the edit on screen, so it shows what the form
    // computed, before any save.
    static double V(TF_NotasFiscaisDetalhe& d, const char* campo) {
        return d.Q_Item_Saida.FieldByName(QLatin1String(campo))->AsFloat();
    }
};

// Expected when a monophasic item is given a situation outside the regime, as in 002 to 000.
const QString kOutroTipo = QStringLiteral(
    "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não pode ser "
    "modificada para outra que não seja do mesmo tipo!");
// The opposite direction: an ordinary item given a monophasic situation, as in 000 to 002.
const QString kParaMonofasica = QStringLiteral(
    "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e não pode "
    "ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma situação "
    "tributária do mesmo tipo.");
// Expected for changes that stay inside the regime but enter or leave 015, the situation with
// retention. The change from 002 to 053 is accepted without a message in a later test.
const QString kTotalNota =
    QStringLiteral("Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total da Nota!.");

// Each case stores the opening situation, types another one and expects exactly one message, with
// the focus held on the edit and the computed values untouched.
TEST_F(ItemMonofasico, ChangingTheSituationAcrossTheMonophasicSideIsRefused) {
    struct Caso {
        int id;
        const char* aberto;
        const char* digitado;
        QString mensagem;
    } casos[] = {
        {13, "002", "015", kTotalNota},
        {13, "002", "000", kOutroTipo},
        {13, "015", "053", kTotalNota},
        {12, "000", "002", kParaMonofasica},
    };
    for (const Caso& c : casos) {
        Situacao(c.id, c.aberto);
        // Calls recorded in the previous case would otherwise break the count of one message.
        dialogs.ClearCalls();
        NoFormulario(c.id, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            // Taken before typing, because the later comparison must be with the values the form
            // opened with.
            const double base = V(d, "BASE_CALCULO_ICMS"), aliquota = V(d, "ALIQUOTA_ICMS_NFE");
            Digita(*f.DBEdit47, QString::fromLatin1(c.digitado));
            // Moving the focus is what triggers the check; typing alone does not end the edit.
            ui::testing::UserFocus(*f.DBEdit21);
            ASSERT_EQ(dialogs.Texts().size(), 1u) << c.aberto << " -> " << c.digitado;
            EXPECT_EQ(dialogs.Texts().front(), c.mensagem);
            EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().type, ui::mtInformation);
            EXPECT_TRUE(f.DBEdit47->Focused());
            // Nothing else followed the refused exit.
            EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"))->AsString(),
                      Valor(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE "
                                           "CODIGO_SITUACAO_TRIBUTARIA = '%1'")
                                .arg(QLatin1String(c.aberto)))
                          .toString());
            EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS"), base);
            EXPECT_DOUBLE_EQ(V(d, "ALIQUOTA_ICMS_NFE"), aliquota);
            // The edit cannot be left until the situation is set back.
            Digita(*f.DBEdit47, QString::fromLatin1(c.aberto));
            // Same move as before, now with the original situation: the count staying at one shows
            // that this exit raised no second message.
            ui::testing::UserFocus(*f.DBEdit21);
            EXPECT_EQ(dialogs.Texts().size(), 1u);
        });
        // The situation set back leaves nothing to confirm on closing.
        dialogs.DiscardAnswers();
    }
}

// With 1000 litres and a 14 % blend, 860 litres are taxed directly: 860 x 1.2 = 1032. The other
// 140 litres go to the retention: 140 x 1.2 = 168, of which the 50 % destination share is 84.
TEST_F(ItemMonofasico, TheRetentionOfTheBlendIsComputedAndSaved) {
    NoFormulario(
        13,
        [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            // The monophasic layout widens the form and narrows the description text; the test on
            // item 12 checks the same controls in their ordinary state.
            EXPECT_TRUE(f.Pn_TributacaoMonofasica->Visible());
            EXPECT_EQ(f.ClientWidth(), 781);
            EXPECT_EQ(f.DBText15->Width(), 189);
            EXPECT_EQ(f.Label30->Caption(), QStringLiteral("Valor ad rem"));
            EXPECT_EQ(f.Label27->Caption(), QStringLiteral("Base ICMS Monofásico"));
            EXPECT_EQ(f.Label28->Caption(), QStringLiteral("Valor ICMS"));
            // Under 015 only the retention ad rem can be typed; the ad rem of tax already retained
            // and the relief rate are closed.
            EXPECT_TRUE(f.BEdt_adRemICMSReten->Enabled());
            EXPECT_FALSE(f.Edt_adRemICMSRet->Enabled());
            EXPECT_FALSE(f.edtAliquotaDesoneracao->Enabled());
            // The rate typed equals the stored one. The row starts with base 1000 and value 0, so
            // 860 and 1032 can only come from the computation run on leaving the edit. The comma
            // is the decimal separator.
            Digita(*f.DBEdit21, QStringLiteral("1,2"));
            ui::testing::UserFocus(*f.DBEdit30);
            EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS"), 860.0);
            EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_NFE"), 1032.00);
            EXPECT_DOUBLE_EQ(V(d, "QBCMONORETEN"), 140.00);
            // ANP 420102004 with a destination share of 50 %.
            EXPECT_DOUBLE_EQ(V(d, "VICMSMONORETEN"), 84.00);
            // Typing 0 as the retention ad rem recomputes nothing.
            Digita(*f.BEdt_adRemICMSReten, QStringLiteral("0"));
            ui::testing::UserFocus(*f.DBEdit21);
            EXPECT_DOUBLE_EQ(V(d, "VICMSMONORETEN"), 84.00);
            // Puts the ad rem back before the save, so that the stored row does not keep the 0
            // typed above.
            Digita(*f.BEdt_adRemICMSReten, QStringLiteral("1,2"));
            ui::testing::UserFocus(*f.DBEdit21);
            SalvaPng(f, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_Monofasico.png"));
        },
        true);
    // Read from the table after both saves, which shows that the computed values reached the
    // database and not just the dataset.
    for (const auto& [coluna, valor] :
         {std::pair{"BASE_CALCULO_ICMS", 860.0}, std::pair{"VALOR_ICMS_NFE", 1032.0}, std::pair{"QBCMONORETEN", 140.0},
          std::pair{"VICMSMONORETEN", 84.0}})
        EXPECT_DOUBLE_EQ(Gravado(13, coluna).toDouble(), valor) << coluna;
}

// The change from 002 to 053 stays inside the regime and is accepted. The rate becomes the 1.5 of
// the group's 053 row in place of the item's 1.2, and the 100 % deferral comes from the same row.
TEST_F(ItemMonofasico, AnotherMonophasicSituationTakesTheGroupsAdRemAndDeferral) {
    Situacao(13, "002");
    NoFormulario(13, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        // There is no retention under 002, so its ad rem is closed even though the stored row
        // holds 1.2.
        EXPECT_FALSE(f.BEdt_adRemICMSReten->Enabled());
        Digita(*f.DBEdit47, QStringLiteral("053"));
        ui::testing::UserFocus(*f.DBEdit21);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_DOUBLE_EQ(V(d, "ALIQUOTA_ICMS_NFE"), 1.5);
        EXPECT_DOUBLE_EQ(V(d, "ICMS_DIFERIDO"), 100);
        // The blend is not taken out here as it is under 015: all 1000 litres form the base. 1000
        // x 1.5 = 1500 is the tax of the operation, and a 100 % deferral moves all of it to the
        // deferred value, leaving 0 to charge.
        EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS"), 1000);
        EXPECT_DOUBLE_EQ(V(d, "VICMSMONOOP"), 1500.00);
        EXPECT_DOUBLE_EQ(V(d, "VICMSMONODIF"), 1500.00);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_NFE"), 0.00);
        EXPECT_TRUE(f.DBEditdiferido->Enabled());
    });
}

// Item 12 gets the ordinary layout: narrower form, wider description text, and captions that speak
// of a percentage and a tax base instead of an ad rem.
TEST_F(ItemMonofasico, AProductThatIsNotMonophasicHidesThePanel) {
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe&, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        EXPECT_FALSE(f.Pn_TributacaoMonofasica->Visible());
        EXPECT_EQ(f.ClientWidth(), 643);
        EXPECT_EQ(f.DBText15->Width(), 399);
        EXPECT_EQ(f.Label30->Caption(), QStringLiteral("Aliq."));
        EXPECT_EQ(f.Label34->Caption(), QStringLiteral("%"));
        EXPECT_EQ(f.Label27->Caption(), QStringLiteral("Base Cálculo"));
        EXPECT_EQ(f.Label28->Caption(), QStringLiteral("Valor Imposto"));
    });
}

// ---- DIFAL ---------------------------------------------------------------------------------------------

class ItemDifal : public ItemMonofasico {
  protected:
    // Turns item 12 into an interstate sale whose figures agree with each other: base 1000 at 12 %
    // gives the stored 120, and the unit value is chosen so that 12 units make 1000.
    void SetUp() override {
        ItemMonofasico::SetUp();
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = 6101, SITUACAO_TRIBUTARIA_ICMS = "
            "'000', ALIQUOTA_ICMS_NFE = 12, VALOR_ICMS_NFE = 120, BASE_CALCULO_ICMS = 1000, VALOR_UNITARIO = 1000 / 12 "
            "WHERE ID_ITEM_SAIDA_PRODUTO = 12");
        // Group 60 gets its row from Perfil, so a test that depends on the group's DIFAL setting
        // has to call Perfil first.
        Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 60 WHERE SEQUENCIAL_PRODUTO = 2");
        conexao->commit();
    }
    // Sets who the customer is and how the group treats DIFAL. The first argument is a ready SET
    // clause, placed in the statement as it stands. Call it once per test and before opening the
    // form, since each call inserts group row 9.
    void Perfil(const char* entidade, const char* consumidorFinal, const char* formaGrupo) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.ENTIDADE SET %1 WHERE ID_ENTIDADE = 1").arg(QLatin1String(entidade)));
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = %1 WHERE CODIGO_CLIENTE = 1001")
                .arg(QLatin1String(consumidorFinal)));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
                           "DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, FORMA_DIFAL_CONSUMIDOR_FINAL) VALUES (9, 60, 'CO', 10, "
                           "'%1')")
                .arg(QLatin1String(formaGrupo)));
        conexao->commit();
    }
    // Fills the tab with an 18 % destination rate, a 100 % share for the destination and 2 % for
    // the poverty fund. The last focus change ends the edit of the 2 %; pressing "Calcular" is
    // left to the test.
    void Aba(TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabDIFAL);
        Digita(*f.Db_AliquotaUFTermino, QStringLiteral("18"));
        Digita(*f.DB_PercentualPartilha, QStringLiteral("100"));
        Digita(*f.DB_PercentualCombatePobreza, QStringLiteral("2"));
        ui::testing::UserFocus(*f.DB_BaseCalcUFTermino);
    }
};

// The first digit of the CFOP decides: 5 is a sale inside the state and hides the tab, 6 (another
// state) and 7 (abroad) show it.
TEST_F(ItemDifal, TheTabFollowsTheCfop) {
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe&, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        EXPECT_TRUE(f.TabDIFAL->TabVisible());
        // 5102 comes first because the tab is already visible when the form opens; 7101 then has
        // to bring it back.
        for (const auto& [cfop, visivel] : {std::pair{"5102", false}, std::pair{"7101", true}, std::pair{"6101", true}}) {
            Digita(*f.DBEdit5, QString::fromLatin1(cfop));
            ui::testing::UserFocus(*f.DBEdit7);
            EXPECT_EQ(f.TabDIFAL->TabVisible(), visivel) << cfop;
        }
    });
}

// A customer who is not a contributor is charged although the group says "N". On the single base,
// 18 % - 12 % = 6 % of 1000 gives 60, all for the destination at a 100 % share, and 2 % of 1000
// gives 20 for the fund.
TEST_F(ItemDifal, ANonContributorIsChargedOnTheSingleBaseAndSaved) {
    Perfil("NAO_CONTRIBUINTE_ICMS = 1", "0", "N");
    NoFormulario(
        12,
        [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            Aba(f);
            ui::testing::UserClick(*f.btnCalculoDifal1);
            // No question is asked here, unlike in the test that starts with DIFAL values already
            // stored.
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS_UF_DESTINO"), 1000.00);
            EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_DESTINO"), 60.00);
            EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_REM"), 0.00);
            EXPECT_DOUBLE_EQ(V(d, "VALOR_COMBATE_POBREZA"), 20.00);
            SalvaPng(f, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_Difal.png"));
        },
        true);
    // "U" records the single base as the form of calculation, in spite of the group's "N".
    EXPECT_EQ(Gravado(12, "FORMA_CALCULO_DIFAL").toString(), QStringLiteral("U"));
    EXPECT_DOUBLE_EQ(Gravado(12, "VALOR_ICMS_INTER_UF_DESTINO").toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(Gravado(12, "VALOR_COMBATE_POBREZA").toDouble(), 20.0);
}

// A company with a state registration that is also a final consumer follows the group, here "D".
// The base leaves out the 12 % tax and takes in the destination's 20 %: (1000 - 120) / (1 - 0.20)
// = 1100.
TEST_F(ItemDifal, AFinalConsumerContributorFollowsTheGroup) {
    Perfil("TIPO_ENTIDADE = 'J', RG_INSCRICAO = '283112233'", "1", "D");
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        Aba(f);
        ui::testing::UserClick(*f.btnCalculoDifal1);
        EXPECT_DOUBLE_EQ(V(d, "BASE_CALCULO_ICMS_UF_DESTINO"), 1100.00);
        // 20 % of 1100 is 220; less the 120 already charged, 100 remains, which is the 80 here
        // plus the 20 of the fund.
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_DESTINO"), 80.00);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_REM"), 0.00);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_COMBATE_POBREZA"), 20.00);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString(), QStringLiteral("D"));
    });
}

TEST_F(ItemDifal, AGroupThatRefusesTheDifalSaysSoAfterAskingToRecalculate) {
    Perfil("TIPO_ENTIDADE = 'J', RG_INSCRICAO = '283112233'", "1", "N");
    // Values other than zero must be in the row before the form opens, since they are what makes
    // "Calcular" ask before overwriting.
    Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_ICMS_INTER_UF_DESTINO = 0.01, VALOR_COMBATE_POBREZA = 5 "
        "WHERE ID_ITEM_SAIDA_PRODUTO = 12");
    conexao->commit();
    const QString pergunta = QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.");
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        Aba(f);
        // The answer is queued before the click, because the question is raised and answered while
        // the click is being handled.
        dialogs.Answer(ui::IDNO);
        ui::testing::UserClick(*f.btnCalculoDifal1);
        ASSERT_EQ(dialogs.Texts().size(), 1u);
        EXPECT_EQ(dialogs.Texts().front(), pergunta);
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageBox).front().caption, QString());
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_DESTINO"), 0.01);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_COMBATE_POBREZA"), 5);

        // Restarts the count, so the two messages expected next are the question and the refusal,
        // in that order.
        dialogs.ClearCalls();
        dialogs.Answer(ui::IDYES);
        ui::testing::UserClick(*f.btnCalculoDifal1);
        ASSERT_EQ(dialogs.Texts().size(), 2u);
        EXPECT_EQ(dialogs.Texts().back(),
                  QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está configurado para "
                                 "não calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!"));
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).back().type, ui::mtInformation);
        // After "yes" the refusal does not keep the old values: both amounts are cleared and the
        // form of calculation becomes "N".
        EXPECT_DOUBLE_EQ(V(d, "VALOR_ICMS_INTER_UF_DESTINO"), 0);
        EXPECT_DOUBLE_EQ(V(d, "VALOR_COMBATE_POBREZA"), 0);
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString(), QStringLiteral("N"));
    });
}

// ---- Relief --------------------------------------------------------------------------------------------

class ItemDesoneracao : public ItemMonofasico {
  protected:
    // Makes item 12 qualify for relief. Its price, 12 x 75 = 900, differs on purpose from its base
    // of 800, so the result shows which of the two the rate was applied to.
    void SetUp() override {
        ItemMonofasico::SetUp();
        // 12 x 75.00 under 000 (taxed, deferral, no reduction type), with the resolution flag.
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA_ICMS = '000', VALOR_UNITARIO = 75, "
            "BASE_CALCULO_ICMS = 800, POSSUI_RESOLUCAO_ICMS_SEFAZ = 1 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
        Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 60 WHERE SEQUENCIAL_PRODUTO = 2");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9, 60, 'CO', 10)");
        // Source of the adjustment code that the relief under the resolution is expected to copy
        // to the item.
        Sql("INSERT INTO VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (SEQUENCIAL_ITEM_GRUPO_ICMS, BENEFICIO_FISCAL, "
            "POSSUI_RESOLUCAO_SEFAZ_33, CODIGO_AJUSTE) VALUES (9, 'ID', 1, 'MS020001')");
        Sql("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, '000')");
        // Also commits everything inserted above, so it has to stay last in this SetUp.
        Metodo("METODO_M");
    }
    // Chooses the company's calculation method. The form has to be opened after this call for the
    // method to count in a test.
    void Metodo(const char* metodo) {
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(metodo)));
        conexao->commit();
    }
    // Types the relief rate and leaves it.
    void Aliquota(TF_NotasFiscaisFaturamentoItensDetalhe& f, const QString& a) {
        Digita(*f.edtAliquotaDesoneracao, a);
        ui::testing::UserFocus(*f.DBEdit21);
    }
    // Joins amount, reason and adjustment code in one text, for instance "100.0000 9 MS020001".
    // Empty reason and code appear as "null", which keeps them apart from an empty string; the
    // amount is printed as a number in any case.
    static QString Desoneracao(data::Dataset& i) {
        const auto n = [&i](const char* c) {
            data::Field* f = i.FieldByName(QLatin1String(c));
            return f->IsNull() ? QStringLiteral("null") : f->AsString();
        };
        return QStringLiteral("%1 %2 %3")
            .arg(QString::number(i.FieldByName(QStringLiteral("VALOR_DESONERACAO_ICMS"))->AsFloat(), 'f', 4),
                 n("MOTIVO_DESONERACAO_ICMS"), n("COD_AJUSTE_ICMS_DESONERADO"));
    }
};

// The price of 900 is treated as already net of the relief: 900 / (1 - 0.10) = 1000, and 10 % of
// that is 100. The base of 800 would have given 80.
TEST_F(ItemDesoneracao, UnderTheResolutionTheReliefIsGrossedUpOverThePriceAndSaved) {
    NoFormulario(
        12,
        [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            Aliquota(f, QStringLiteral("10"));
            EXPECT_EQ(Desoneracao(d.Q_Item_Saida), QStringLiteral("100.0000 9 MS020001"));
            SalvaPng(f, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_Desoneracao.png"));
        },
        true);
    EXPECT_NEAR(Gravado(12, "VALOR_DESONERACAO_ICMS").toDouble(), 100.0, 1e-6);
    EXPECT_EQ(Gravado(12, "MOTIVO_DESONERACAO_ICMS").toInt(), 9);
    EXPECT_EQ(Gravado(12, "COD_AJUSTE_ICMS_DESONERADO").toString(), QStringLiteral("MS020001"));
}

// Item 12 still has the resolution flag, yet these recipients get 10 % of the base of 800, that is
// 80, with their own reason and no adjustment code. Under METODO_O and METODO_X the result is zero
// and does not fall back to the 100 of the resolution.
TEST_F(ItemDesoneracao, SpecialRecipientsAndMethods) {
    struct Caso {
        const char* metodo;
        const char* cliente;
        const char* esperado;
    } casos[] = {
        // SUFRAMA valid on the exit date (02/03/2026): the rate over the base.
        {"METODO_M", "SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = DATE '2026-12-31'", "80.0000 7 null"},
        {"METODO_O", "SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = DATE '2026-12-31'", "0.0000 null null"},
        {"METODO_H", "ORGAO_PUBLICO = 1", "80.0000 8 null"},
        {"METODO_X", "ORGAO_PUBLICO = 1", "0.0000 null null"},
    };
    for (const Caso& c : casos) {
        // Clears the previous case first; otherwise the SUFRAMA registration would still be there
        // when the public body is tested.
        Sql("UPDATE VELDA_FIN.CLIENTE SET SUFRAMA = NULL, DATA_VALIDADE_SUFRAMA = NULL, ORGAO_PUBLICO = 0");
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET %1 WHERE CODIGO_CLIENTE = 1001").arg(QLatin1String(c.cliente)));
        // Commits the customer's changes together with the method, so it comes after both updates
        // and before the form.
        Metodo(c.metodo);
        NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
            Aliquota(f, QStringLiteral("10"));
            EXPECT_EQ(Desoneracao(d.Q_Item_Saida), QString::fromLatin1(c.esperado)) << c.metodo;
        });
    }
}

}  // namespace

namespace {

// ---- ICMS group defaults -------------------------------------------------------------------------------

class ItemGrupoIcms : public ItemDesoneracao {
  protected:
    void SetUp() override {
        ItemDesoneracao::SetUp();
        // Final consumer, not under the Simples: the group's final-consumer deferral and reduction.
        Sql("UPDATE VELDA_FIN.CLIENTE SET CONSUMIDOR_FINAL = 1 WHERE CODIGO_CLIENTE = 1001");
        // The general values, 10 and 5, differ from the final consumer's, 30 and 20, so the test
        // can tell which pair was used.
        Sql("UPDATE VELDA_VEN.ITEM_GRUPO_ICMS SET ICMS_DIFERIDO = 10, ICMS_DIFERIDO_CONSUMIDOR_FINAL = 30, REDUCAO = 5, "
            "REDUCAO_CONSUMIDOR_FINAL = 20 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 9");
        Sql("UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_REDUCAO = 0, ICMS_DIFERIDO = 0 WHERE ID_ITEM_SAIDA_PRODUTO = 12");
        // A situation with both deferral and a reduction type, needed because 000 has no reduction
        // type and would leave the reduction edit closed.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
            "SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO, CODIGO_TIPO_REDUCAO) VALUES ('051', 'DIFERIDA COM REDUCAO', 1, 0, 1, 1)");
        // As in the parent fixture, this call commits the rows above and must come last.
        Metodo("METODO_Z");
    }
};

// Two situations are typed in a row because the group's deferral reaches the item one step late:
// leaving 051 only stores the 30 in the form, and leaving 000 then writes it to the item. The
// reduction of 20 is already there after the first exit.
TEST_F(ItemGrupoIcms, TheGroupsDeferralIsOfferedByTheNextSituationAndTheReductionUnderTheResolution) {
    NoFormulario(12, [&](TF_NotasFiscaisDetalhe& d, TF_NotasFiscaisFaturamentoItensDetalhe& f) {
        // Leaving the situation reads the group after applying it: the deferral is not offered yet.
        Digita(*f.DBEdit47, QStringLiteral("051"));
        ui::testing::UserFocus(*f.DBEdit21);
        EXPECT_DOUBLE_EQ(f.vicmsDiferidoGrupoICMS, 30);
        EXPECT_DOUBLE_EQ(V(d, "ICMS_DIFERIDO"), 0);
        // The resolution item takes the final consumer's reduction once the situation enables it.
        EXPECT_TRUE(f.DBEdit30->Enabled());
        EXPECT_DOUBLE_EQ(V(d, "ALIQUOTA_REDUCAO"), 20);
        Digita(*f.DBEdit47, QStringLiteral("000"));
        ui::testing::UserFocus(*f.DBEdit21);
        EXPECT_DOUBLE_EQ(V(d, "ICMS_DIFERIDO"), 30);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
}

}  // namespace
