// Stand-alone item form: the zeroing on opening by the ICMS situation, the refused unknown situation, the
// ST value, a hand-typed monophasic base kept until the situation changes, the panel's sizes, the relief
// without resolution and the item saved through "Grava".

#include "core/U_PesquisaGlobal5.h"
#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "fiscalnotes/tests/items/ItensNotaTeste.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Runs the item form as a user would and checks what it leaves in the dataset and in the table.
// SetUp adds two items to note 2, and the tests adjust rows, commit, and then call NoFormulario,
// which opens the note, stands on one item and hands its dataset and form to the test's lambda. A
// field's rules run when focus leaves it, so the tests type, move the focus elsewhere and then
// read. V reads the value held by the open dataset, while GravadoServico queries the table once
// the form has closed.
class ItemAvulsa : public ItensNotaTeste {
  protected:
    // The base SetUp has to come first: the UPDATEs here change rows that must already exist, and
    // the items point to note 2 and product 2, which are not inserted here.
    void SetUp() override {
        ItensNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, VALIDA_CFOP) VALUES (1, '55', 0)");
        // With no WHERE, the document model goes to every order category, so it does not matter
        // which one note 2 uses.
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 1");
        Sql("UPDATE VELDA_MAT.ESTADO SET CODIGO_REGIAO_UF = 'CO' WHERE UF = 'MS'");
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, UNIDADE_TRIBUTAVEL) "
            "VALUES (2, '2710.19.21', 'L')");
        // The ANP code is the link between this fuel row and product 3 below; change one and the
        // other must follow.
        Sql("INSERT INTO VELDA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, DESCRICAO) VALUES ('420102004', 'DIESEL')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_PRODUTO_ANP, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (3, 30, 'DIESEL S10', '420102004', 2)");
        // Each string carries two values, code and description, so %1 fills two of the five
        // columns. Both situations have the monophasic flag set, which lets a test move from 002
        // to 053 without leaving that kind of taxation.
        for (const char* s : {"'002', 'MONOFASICA PROPRIA'", "'053', 'MONOFASICA DIFERIDA'"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                               "CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES (%1, 1, 1, 1)")
                    .arg(QLatin1String(s)));
        // 40: a product item under 010 (taxed, ST); 41: diesel under 002 with a base typed by hand.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
            "DESCRICAO, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NCM, "
            "SITUACAO_TRIBUTARIA_PIS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, "
            "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, REDUCAO_BASE_ICMS) "
            "VALUES (40, 2, 'P', 'CAIXA', 20, 2, 10, 100, 1000, '0201.30.00', '01', '010', 5101, 1000, 5, 50, 0)");
        // The base of 900 differs on purpose from the quantity of 1000, so a kept base can be told
        // from a recalculated one. BASE_ICMS_MANUAL = 1 marks it as typed, and the value agrees
        // with it: 900 x 1.2 = 1080.
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, "
            "DESCRICAO, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, "
            "VALOR_TOTAL, CODIGO_NCM, SITUACAO_TRIBUTARIA_PIS, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, "
            "BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_ICMS_MANUAL) "
            "VALUES (41, 2, 'P', 'DIESEL S10', 30, 3, 'L', 1000, 6, 6000, '0201.30.00', '01', '002', 5101, 900, 1.2, "
            "1080, 1)");
        conexao->commit();
    }
    // The stand-alone item id of note 2 in its form; gravar saves it.
    void NoFormulario(int id, const std::function<void(data::Query&, TF_NotasFiscaisAvulsasItensDetalhe&)>& acao,
                      bool gravar = false) {
        TF_NotasFiscais& t = Tela();
        Pesquisa({t.CkbEmEmissao, t.CkbEmitidas});
        NaNota(2, [&](TF_NotasFiscaisDetalhe& d) {
            ui::testing::UserSelectTab(*d.PageControl1, *d.tbItensAvulsa);
            // The edit button works on the current record, so the dataset must stand on the item
            // before the click further down.
            EXPECT_TRUE(d.Q_Item_Servico.Locate(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), id));
            // Registered before the click, because the click opens the modal form and this handler
            // runs while it is open.
            dialogs.OnModal("TF_NotasFiscaisAvulsasItensDetalhe", [&](ui::Form& f) {
                auto& item = static_cast<TF_NotasFiscaisAvulsasItensDetalhe&>(f);
                acao(d.Q_Item_Servico, item);
                if (gravar) {
                    ui::testing::UserClick(*item.B_Grava);
                    return int(ui::mrOk);
                }
                // Without gravar the item form is left through Abandona, so what the test typed is
                // not meant to reach the table.
                return Abandona(d, d.Q_Item_Servico);
            });
            ui::testing::UserClick(*d.b_modifica_item);
            // Work on the item can leave the note's own record altered. The No is supplied only in
            // that case and before mrCancel closes the note, so the note's changes are not kept.
            if (RegistroAlterado(d.MainTable)) dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        // Freed and set to null so that a test can call NoFormulario again and start from a new
        // screen, as the item-kind test does three times with other settings in between.
        tela->Free();
        tela = nullptr;
    }
    static double V(data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsFloat(); }
    // The column name is pasted into the SQL text, so it must be a literal from the test. Reading
    // the row again by query shows what was stored, not what a form's dataset held.
    QVariant GravadoServico(int id, const char* coluna) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(id));
    }
};

TEST_F(ItemAvulsa, AnExemptSituationZeroesTheRateOnOpeningAndGravaStoresIt) {
    // The reduction is raised from 0 to 5 so that its later zero proves the zeroing; the rate of 5
    // and the value of 50 already come from SetUp.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '040', REDUCAO_BASE_ICMS = 5 "
        "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 40");
    conexao->commit();
    NoFormulario(
        40,
        [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Item Saída - Serviços"));
            EXPECT_EQ(f.lblCodigo->Caption(), QStringLiteral("Produto"));
            // Nothing has been typed yet, so these zeros come from opening the form alone.
            for (const char* c : {"ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS"}) EXPECT_DOUBLE_EQ(V(q, c), 0) << c;
            EXPECT_FALSE(f.DBEdit21->Enabled());
            EXPECT_FALSE(f.Pn_TributacaoMonofasica->Visible());
            // 666 and 439 belong to the form with the monophasic panel hidden; with the panel
            // shown, the item 41 test expects 785 and 193.
            EXPECT_EQ(f.ClientWidth(), 666);
            EXPECT_EQ(f.DBText15->Width(), 439);
            SalvaPng(f, QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe.png"));
        },
        true);
    EXPECT_DOUBLE_EQ(GravadoServico(40, "ALIQUOTA_ICMS_NFE").toDouble(), 0);
    EXPECT_DOUBLE_EQ(GravadoServico(40, "VALOR_ICMS_NFE").toDouble(), 0);
}

TEST_F(ItemAvulsa, AnUnknownSituationIsRefusedAndNothingIsSaved) {
    NoFormulario(40, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        Digita(*f.DBEdit47, QStringLiteral("999"));
        // Moving the focus away fires the exit check of DBEdit47, which is where the code is
        // looked up.
        ui::testing::UserFocus(*f.DBEdit21);
        // ASSERT rather than EXPECT, because front() on an empty list is undefined; it can be used
        // here since the lambda returns void.
        ASSERT_EQ(dialogs.Texts().size(), 1u);
        EXPECT_EQ(dialogs.Texts().front(), QStringLiteral("É necessário informar a situação tributária do ICMS!"));
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().type, ui::mtError);
        EXPECT_TRUE(f.DBEdit47->Focused());
        // The exit stopped: the situation's rules did not run.
        EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_ICMS_NFE"), 5);
        // A known code is put back so that the field can be left again before the form closes.
        Digita(*f.DBEdit47, QStringLiteral("010"));
        ui::testing::UserFocus(*f.DBEdit21);
    });
    EXPECT_EQ(GravadoServico(40, "CODIGO_SITUACAO_TRIBUTARIA").toString(), QStringLiteral("010"));
}

TEST_F(ItemAvulsa, TheStValueTakesTheReducedBaseLessTheOwnIcms) {
    // 070: taxed with ST and a base reduction.
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO, CODIGO_TIPO_REDUCAO) VALUES ('070', 'REDUCAO COM ST', 1, 1, 0, 1)");
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '070' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 40");
    conexao->commit();
    NoFormulario(40, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMSST);
        // With the ST rate at 0 nothing is calculated, so the 7 typed as the ST value still stands
        // after the field is left.
        Digita(*f.DBEdit41, QStringLiteral("0"));
        Digita(*f.DBEdit22, QStringLiteral("1000"));
        Digita(*f.DBEdit23, QStringLiteral("7"));
        ui::testing::UserFocus(*f.DBEdit41);
        EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_ST"), 7);
        Digita(*f.DBEdit42, QStringLiteral("10"));
        Digita(*f.DBEdit41, QStringLiteral("12"));
        ui::testing::UserFocus(*f.DBEdit22);
        // The base of 1000 less 10 % is 900; 12 % of that is 108, and taking off the item's own
        // ICMS of 50 leaves 58. The typed 7 is replaced.
        EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_ST"), 58.00);
    });
}

// What the form computes on leaving a field is what "Grava" stores, all its decimals kept: ST
// 1234.56 x 12 % less the item's own ICMS of 50 = 98.1472; PIS 333.33 x 1.65 % = 5.499945.
TEST_F(ItemAvulsa, GravaStoresTheComputedValuesWithAllTheirDecimals) {
    NoFormulario(
        40,
        [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
            ui::testing::UserSelectTab(*f.PageControl3, *f.TabICMSST);
            // Decimals are typed with a comma, as a user would in Portuguese; the dataset then
            // holds 1234.56.
            Digita(*f.DBEdit22, QStringLiteral("1234,56"));
            Digita(*f.DBEdit41, QStringLiteral("12"));
            ui::testing::UserSelectTab(*f.PageControl3, *f.TabPISCOFINS);
            Digita(*f.DBEdit31, QStringLiteral("333,33"));
            Digita(*f.DBEdit32, QStringLiteral("1,65"));
            // Leaving DBEdit32 is what brings the PIS value up to date, so the focus moves before
            // anything is read.
            ui::testing::UserFocus(*f.DBEdit31);
            // The tolerance is tight enough to catch rounding: to cents, the values would be 98.15
            // and 5.50, and both checks would fail.
            EXPECT_NEAR(V(q, "VALOR_ICMS_ST"), 98.1472, 1e-9);
            EXPECT_NEAR(V(q, "VALOR_PIS_NFE"), 5.499945, 1e-9);
        },
        true);
    // Saving must raise no message; if one appears, its text is printed with the failure.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(GravadoServico(40, "VALOR_ICMS_ST").toDouble(), 98.1472, 1e-9);
    EXPECT_NEAR(GravadoServico(40, "VALOR_PIS_NFE").toDouble(), 5.499945, 1e-9);
}

TEST_F(ItemAvulsa, AHandTypedMonophasicBaseStandsUntilTheSituationChanges) {
    NoFormulario(41, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        EXPECT_TRUE(f.Pn_TributacaoMonofasica->Visible());
        EXPECT_EQ(f.ClientWidth(), 785);
        EXPECT_EQ(f.DBText15->Width(), 193);
        Digita(*f.DBEdit21, QStringLiteral("1,5"));
        ui::testing::UserFocus(*f.DBEdit19);
        // A new rate leaves the typed base alone and only the value follows: 900 x 1.5 = 1350. The
        // rate is an amount per unit here, not a percentage.
        EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_ICMS"), 900);
        EXPECT_DOUBLE_EQ(V(q, "VALOR_ICMS_NFE"), 1350.00);
        SalvaPng(f, QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe_Monofasico.png"));
        Digita(*f.DBEdit47, QStringLiteral("053"));
        ui::testing::UserFocus(*f.DBEdit21);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
        // Changing the situation drops the manual mark, and the base goes back to the quantity of
        // 1000, not to the typed 900 or the total of 6000.
        EXPECT_DOUBLE_EQ(V(q, "BASE_ICMS_MANUAL"), 0);
        EXPECT_DOUBLE_EQ(V(q, "BASE_CALCULO_ICMS"), 1000);
    });
}

TEST_F(ItemAvulsa, WithoutResolutionTheReliefIsTheRateOverTheTotal) {
    Sql("UPDATE VELDA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    NoFormulario(
        40,
        [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
            Digita(*f.edtAliquotaDesoneracao, QStringLiteral("12"));
            ui::testing::UserFocus(*f.DBEdit21);
            // 12 % of the item's total of 1000 is 120. The reason for the relief stays null even
            // though there is a value.
            EXPECT_DOUBLE_EQ(V(q, "VALOR_DESONERACAO"), 120.00);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("MOTIVO_DESONERACAO_ICMS"))->IsNull());
        },
        true);
    EXPECT_DOUBLE_EQ(GravadoServico(40, "VALOR_DESONERACAO").toDouble(), 120.0);
}

TEST_F(ItemAvulsa, F3OnTheSituationTakesTheChosenOneAndAppliesIt) {
    NoFormulario(40, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        QStringList colunas;
        // The column list is declared outside the handler because the handler fills it later,
        // during the F3 key press, and it is checked after the search has closed.
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
            for (int i = 0; i < pesquisa.Query->FieldCount(); ++i) colunas << pesquisa.Query->Fields(i)->FieldName();
            EXPECT_TRUE(pesquisa.Query->Locate(QStringLiteral("Situação Tributária"), QStringLiteral("040")));
            pesquisa.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        ui::testing::UserFocus(*f.DBEdit47);
        ui::testing::PressKey(*f.DBEdit47, Qt::Key_F3);
        // Just the first two columns and their order are fixed; others may follow them.
        EXPECT_EQ(colunas.mid(0, 2), (QStringList{QStringLiteral("Descrição"), QStringLiteral("Situação Tributária")}));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString(), QStringLiteral("040"));
        // The exempt situation was applied.
        EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_ICMS_NFE"), 0);
        EXPECT_FALSE(f.DBEdit21->Enabled());
    });
}

TEST_F(ItemAvulsa, ARequiredRevenueNatureIsTypedOrChosenWithF3AndAnUnknownCodeClearsIt) {
    // Two natures belong to situation 04 and one to 01. The third must stay out of the F3 list and
    // be refused when typed under 04.
    Sql("INSERT INTO VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, CODIGO_SITUACAO_PIS_COFINS, "
        "CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (1, '04', '101', 'COMBUSTIVEIS')");
    Sql("INSERT INTO VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, CODIGO_SITUACAO_PIS_COFINS, "
        "CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (2, '04', '102', 'LUBRIFICANTES')");
    Sql("INSERT INTO VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS (ID_NATUREZA_RECEITA_PIS_COFINS, CODIGO_SITUACAO_PIS_COFINS, "
        "CODIGO_NATUREZA_RECEITA, DESCRICAO) VALUES (3, '01', '201', 'OUTRA SITUACAO')");
    conexao->commit();
    NoFormulario(40, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        // Situation 01 (taxed): no revenue nature.
        EXPECT_FALSE(f.edtNaturezaReceita->Enabled());
        EXPECT_FALSE(f.btnNaturezaReceita->Enabled());
        ui::testing::UserSelectTab(*f.PageControl3, *f.TabPISCOFINS);
        Digita(*f.DBEdit29, QStringLiteral("04"));
        // Leaving the PIS situation with 04 is what enables the nature field and its button.
        ui::testing::UserFocus(*f.DBEdit6);
        EXPECT_TRUE(f.edtNaturezaReceita->Enabled());
        EXPECT_TRUE(f.btnNaturezaReceita->Enabled());
        Digita(*f.edtNaturezaReceita, QStringLiteral("101"));
        ui::testing::UserFocus(*f.DBEdit6);
        // The typed code 101 is resolved to the row's id, 1, and its description is filled in
        // along with it.
        EXPECT_EQ(V(q, "ID_NATUREZA_RECEITA_PIS_COFINS"), 1);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"))->AsString(), QStringLiteral("COMBUSTIVEIS"));
        // F3 lists only the natures of the item's PIS situation, and the chosen code is applied.
        QStringList codigos;
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& pesquisa = static_cast<TF_PesquisaGlobal5&>(p);
            for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
                codigos << pesquisa.Query->FieldByName(QStringLiteral("Código"))->AsString();
            EXPECT_TRUE(pesquisa.Query->Locate(QStringLiteral("Código"), QStringLiteral("102")));
            pesquisa.SetModalResult(ui::mrOk);
            return int(ui::mrOk);
        });
        ui::testing::UserFocus(*f.edtNaturezaReceita);
        ui::testing::PressKey(*f.edtNaturezaReceita, Qt::Key_F3);
        // Sorted first, so the test depends on which codes are listed and not on the order of the
        // search.
        codigos.sort();
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        EXPECT_EQ(V(q, "ID_NATUREZA_RECEITA_PIS_COFINS"), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"))->AsString(),
                  QStringLiteral("LUBRIFICANTES"));
        // A code of another situation is unknown here: the three fields are cleared.
        Digita(*f.edtNaturezaReceita, QStringLiteral("201"));
        ui::testing::UserFocus(*f.DBEdit6);
        for (const char* c : {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            EXPECT_TRUE(q.FieldByName(QLatin1String(c))->IsNull()) << c;
        // Back to a taxed situation: the nature is disabled and cleared.
        Digita(*f.edtNaturezaReceita, QStringLiteral("101"));
        // A valid nature is put back before the situation changes; otherwise the final null check
        // would find a field that was already empty.
        ui::testing::UserFocus(*f.DBEdit6);
        Digita(*f.DBEdit29, QStringLiteral("01"));
        ui::testing::UserFocus(*f.DBEdit6);
        EXPECT_FALSE(f.edtNaturezaReceita->Enabled());
        EXPECT_FALSE(f.btnNaturezaReceita->Enabled());
        EXPECT_TRUE(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_RECEITA"))->IsNull());
    });
}

TEST_F(ItemAvulsa, TheKindOfItemDecidesItsCodeAndTheNoteItsEditableIcmsFields) {
    Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
        "VALUES ('090', 'OUTRAS', 3)");
    // The product code 20 stays in the row, so showing 77 proves that a service item takes its
    // code from CODIGO_MATERIAL.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'S', CODIGO_MATERIAL = 77 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 40");
    conexao->commit();
    NoFormulario(40, [&](data::Query&, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        EXPECT_EQ(f.lblCodigo->Caption(), QStringLiteral("Serviço"));
        EXPECT_EQ(f.DBEdit9->Text(), QStringLiteral("77"));
        EXPECT_FALSE(f.Pn_TributacaoMonofasica->Visible());
        // An ordinary note: base and value are the calculation's.
        EXPECT_FALSE(f.DBEdit19->Enabled());
        EXPECT_FALSE(f.DBEdit20->Enabled());
    });
    // A complement note lets the base be typed, the value too under a taxed situation.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET NOTA_COMPLEMENTO = 1");
    conexao->commit();
    NoFormulario(40, [&](data::Query&, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        EXPECT_TRUE(f.DBEdit19->Enabled());
        // The item is still under 010, a taxed situation, which is why the value opens together
        // with the base.
        EXPECT_TRUE(f.DBEdit20->Enabled());
        EXPECT_TRUE(f.cxDBRadioGroup2->Enabled());
    });
    // An ICMS-transfer note under 090 keeps a positive rate and enables base, rate and value.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET NOTA_COMPLEMENTO = 0, NOTA_TRANSFERENCIA_ICMS = 1");
    // CODIGO_MATERIAL still holds 77, so the 3 shown below can come only from ID_ESPECIE_GADO, the
    // code used for kind M. The complement flag was switched off just above, so the fields enabled
    // here are due to the transfer flag.
    Sql("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'M', ID_ESPECIE_GADO = 3, CODIGO_SITUACAO_TRIBUTARIA = '090' "
        "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 40");
    conexao->commit();
    NoFormulario(40, [&](data::Query& q, TF_NotasFiscaisAvulsasItensDetalhe& f) {
        EXPECT_EQ(f.lblCodigo->Caption(), QStringLiteral("Matéria - Prima"));
        EXPECT_EQ(f.DBEdit9->Text(), QStringLiteral("3"));
        // The rate from SetUp survives the opening, unlike under 040, where it is zeroed.
        EXPECT_DOUBLE_EQ(V(q, "ALIQUOTA_ICMS_NFE"), 5);
        for (ui::DBEdit* e : {f.DBEdit19, f.DBEdit21, f.DBEdit20}) EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
    });
}

}  // namespace
