// The tab "Previdência" of the item screen as the clerk uses it: the switch opens the tab's controls (not
// on a note awaiting analysis), the lookups do nothing while it is off, the release box unlocks the
// computed value and, unchecked, puts the computed value back.

#include "incoming/tests/ItemEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

class PrevidenciaTela : public ItemEntradaDemo {
  protected:
    static void Digita(ui::Control& edit, const QString& texto) {
        UserFocus(edit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        if (!texto.isEmpty()) UserType(edit, texto);
    }
};

TEST_F(PrevidenciaTela, TheSwitchOpensTheTabExceptOnANoteAwaitingAnalysis) {
    struct Caso {
        const char* situacao;
        bool abre;
    };
    // The screen starts with the tab locked; the note awaiting analysis comes first.
    for (const Caso c : {Caso{"O", false}, Caso{"A", true}}) {
        SCOPED_TRACE(c.situacao);
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 28860")
                .arg(QLatin1String(c.situacao)));
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        NaNota(28860, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28860, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                UserSelectTab(*t.PageControl4, *t.tbPrevidencia);
                // Off: the lookup button does nothing (no lookup is shown).
                t.btnTipoImposto->SetEnabled(true);
                UserClick(*t.btnTipoImposto);
                t.MainTable->Edit();
                Campo(t, "PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(0);
                Campo(t, "VALOR_MERCADORIA")->SetAsFloat(5148);
                Campo(t, "PREV_BASE_CALCULO")->Clear();
                const bool liberaAntes = t.chkLiberaRetencaoPrincipal->Enabled();
                if (c.abre) {
                    EXPECT_TRUE(UserClick(*t.chkPossuiContribuicao));
                } else {
                    // Shown read-only: the clerk's click is refused; the show runs the switch over a
                    // stored row that has it on.
                    EXPECT_FALSE(UserClick(*t.chkPossuiContribuicao));
                    EXPECT_FALSE(t.chkPossuiContribuicao->Checked());
                    Campo(t, "PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(1);
                    t.chkPossuiContribuicaoClick(*t.chkPossuiContribuicao);
                }
                EXPECT_TRUE(t.chkPossuiContribuicao->Checked());
                EXPECT_DOUBLE_EQ(Campo(t, "PREV_BASE_CALCULO")->AsFloat(), 5148) << "proposed";
                EXPECT_EQ(t.edtTipoImposto->Enabled(), c.abre);
                EXPECT_EQ(t.edtTipoImposto->ReadOnly(), !c.abre);
                EXPECT_EQ(t.edtPrevBaseCalculo->ReadOnly(), !c.abre);
                EXPECT_EQ(t.btnTipoServico->Enabled(), c.abre);
                EXPECT_EQ(t.chkLiberaRetencaoPrincipal->Enabled(), c.abre ? true : liberaAntes);
                EXPECT_EQ(bool(t.btnTipoImposto->OnClick), c.abre);
                if (c.abre) Renderiza(t, QStringLiteral("incoming_item_previdencia.png"));
                dialogs.Answer(ui::mrNo);  // "Dados alterados": nothing kept
                return int(ui::mrCancel);
            });
        });
    }
}

TEST_F(PrevidenciaTela, TypedTaxTypeAndTheReleaseBoxOfTheComputedValue) {
    NaNota(28860, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        AlteraItem(d, 28860, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            UserSelectTab(*t.PageControl4, *t.tbPrevidencia);
            t.MainTable->Edit();
            Campo(t, "PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(0);
            Campo(t, "PREV_BASE_CALCULO")->SetAsFloat(2000);
            UserClick(*t.chkPossuiContribuicao);
            // A type for another category: refused, the code kept.
            Digita(*t.edtTipoImposto, QStringLiteral("887"));
            UserFocus(*t.edtTipoServico);
            EXPECT_EQ(dialogs.Texts(),
                      QStringList{QStringLiteral("Código tipo imposto informado não foi encontrado.\r "
                                                 "Verifique o cadastro de Tipo Imposto!")});
            EXPECT_EQ(t.edtTipoImposto->Text(), QStringLiteral("887"));
            dialogs.ClearCalls();
            Digita(*t.edtTipoImposto, QStringLiteral("886"));
            UserFocus(*t.edtTipoServico);
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            EXPECT_DOUBLE_EQ(Campo(t, "PREV_ALIQUOTA")->AsFloat(), 11);
            EXPECT_DOUBLE_EQ(Campo(t, "PREV_RETENCAO_PRINCIPAL")->AsFloat(), 220);
            // Released: the value edit opens in pale yellow; a typed value survives a new base.
            UserClick(*t.chkLiberaRetencaoPrincipal);
            EXPECT_FALSE(t.edtPrincipalRetApurada->ReadOnly());
            EXPECT_EQ(t.edtPrincipalRetApurada->Color(), ui::RGB(255, 255, 174));
            Digita(*t.edtPrincipalRetApurada, QStringLiteral("250"));
            Digita(*t.edtPrevBaseCalculo, QStringLiteral("3000"));
            UserFocus(*t.edtTipoServico);
            EXPECT_DOUBLE_EQ(Campo(t, "PREV_RETENCAO_PRINCIPAL")->AsFloat(), 250);
            // Unchecked: locked again with the computed value.
            UserClick(*t.chkLiberaRetencaoPrincipal);
            EXPECT_TRUE(t.edtPrincipalRetApurada->ReadOnly());
            EXPECT_DOUBLE_EQ(Campo(t, "PREV_RETENCAO_PRINCIPAL")->AsFloat(), 330);
            dialogs.Answer(ui::mrNo);  // "Dados alterados": nothing kept
            return int(ui::mrCancel);
        });
    });
}

// Bringing the tab to the front locks or opens the four rate edits by whether the item's tax type allows
// other rates; a type that does not is shown first, so that the second screen has to open them again.
TEST_F(PrevidenciaTela, ShowingTheTabOpensTheRatesOnlyForATypeAllowingOtherRates) {
    struct Caso {
        int tipo;
        bool diversas;
    };
    for (const Caso c : {Caso{886, false}, Caso{887, true}}) {
        SCOPED_TRACE(c.tipo);
        Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_TIPO_IMPOSTO = %1 WHERE SEQUENCIAL_ITEM_ENTRADA = 28860")
                .arg(c.tipo));
        NaNota(28860, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28860, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                UserSelectTab(*t.PageControl4, *t.tbPrevidencia);
                for (ui::DBEdit* e : {t.edtPrincipalAliq, t.edtPrevAliquota15, t.edtPrevAliquota20, t.edtPrevAliquota25}) {
                    EXPECT_EQ(e->ReadOnly(), !c.diversas) << e->Name().toStdString();
                    EXPECT_EQ(e->Color(), c.diversas ? ui::clWindow : ui::clBtnFace) << e->Name().toStdString();
                }
                // Another tax tab and back: the same again.
                UserSelectTab(*t.PageControl4, *t.tsICMS);
                t.edtPrincipalAliq->SetReadOnly(c.diversas);
                UserSelectTab(*t.PageControl4, *t.tbPrevidencia);
                EXPECT_EQ(t.edtPrincipalAliq->ReadOnly(), !c.diversas);
                if (t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
    }
}

// A stored item with the withholding on: the release boxes open with it, except on a note awaiting
// analysis or closed, which the screen shows read-only.
TEST_F(PrevidenciaTela, TheReleaseBoxesStayLockedOnANoteAwaitingAnalysisOrClosed) {
    Sql(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA SET PREV_POSSUI_CONTRIBUICAO = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 28860"));
    struct Caso {
        const char* situacao;
        bool liberaveis;
    };
    for (const Caso c : {Caso{"O", false}, Caso{"A", true}, Caso{"F", false}}) {
        SCOPED_TRACE(c.situacao);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 28860")
                .arg(QLatin1String(c.situacao)));
        registro->Q_Nota_Entrada.Close();
        registro->Q_Nota_Entrada.Open();
        NaNota(28860, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            AlteraItem(d, 28860, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                EXPECT_TRUE(t.chkPossuiContribuicao->Checked());
                EXPECT_EQ(t.chkLiberaRetencaoPrincipal->Enabled(), c.liberaveis);
                EXPECT_EQ(t.chkLiberaRetencaoAdicional->Enabled(), c.liberaveis);
                EXPECT_EQ(t.edtTipoImposto->ReadOnly(), !c.liberaveis);
                if (t.MainTable->State() != data::dsBrowse) t.MainTable->Cancel();
                return int(ui::mrCancel);
            });
        });
    }
}

}  // namespace
