// The screen shells: Enter as Tab by generation, the exit menu item obeying a derived exit handler,
// the OK/Cancel dialog bases, the provider flags of the "7" generation.

#include <QDir>
#include <functional>
#include <memory>

#include "core/C_Consult_Form.h"
#include "core/C_Consult_Form5.h"
#include "core/C_DetailGrid7.h"
#include "core/C_Filter.h"
#include "core/C_Filter5.h"
#include "core/C_Global_Form7.h"
#include "core/C_Single_Form.h"
#include "core/C_Single_Form5.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/GridDBGrid.h"

namespace {

using ShellsTest = ui::testing::UiTest;

// Edit1, Memo1, Edit2 and a two-column grid, in this tab order, on any shell.
struct Controles {
    ui::Edit* Edit1;
    ui::Memo* Memo1;
    ui::Edit* Edit2;
    ui::DBGrid* Grid;
};

// One row and two string columns, enough for the grid to step from one column to the next and
// back. DS is built from the address of M, so M has to stay declared first: members are
// constructed in declaration order and destroyed in reverse.
struct DadosGrade {
    data::MemoryDataset M{QStringLiteral("M")};
    data::DataSource DS{&M};
    DadosGrade() {
        M.FieldDefs().Add(QStringLiteral("A"), data::ftString, 10);
        M.FieldDefs().Add(QStringLiteral("B"), data::ftString, 10);
        M.CreateDataSet();
        M.AppendRecord({QStringLiteral("a"), QStringLiteral("b")});
    }
};

// Puts the same four controls on whatever shell it is given. The grid is handed the address of
// dados.DS, so dados has to outlive the form.
Controles Monta(ui::Form& f, DadosGrade& dados) {
    Controles c;
    c.Edit1 = new ui::Edit(&f, QStringLiteral("Edit1"), &f);
    c.Edit1->SetBounds(8, 60, 100, 21);
    c.Memo1 = new ui::Memo(&f, QStringLiteral("Memo1"), &f);
    c.Memo1->SetBounds(8, 90, 100, 60);
    c.Edit2 = new ui::Edit(&f, QStringLiteral("Edit2"), &f);
    c.Edit2->SetBounds(8, 160, 100, 21);
    c.Grid = new ui::DBGrid(&f, QStringLiteral("DBGrid1"), &f);
    c.Grid->SetBounds(8, 190, 300, 120);
    c.Grid->SetDataSource(&dados.DS);
    // The tab order is set explicitly once the four controls exist, so the test can name the
    // control that follows: Edit1 leads to Memo1, Memo1 to Edit2.
    c.Edit1->SetTabOrder(0);
    c.Memo1->SetTabOrder(1);
    c.Edit2->SetTabOrder(2);
    c.Grid->SetTabOrder(3);
    return c;
}

// What Enter does inside a memo: Proximo moves the focus on and leaves the text alone, FicaNoMemo
// keeps the focus and breaks the line.
enum class Efeito { Proximo, FicaNoMemo };

// One shell and its expected memo behaviour. cria hands back a raw pointer that the caller must
// own; returning ui::Form* lets unrelated shell classes share one table.
struct CasoEnter {
    const char* forma;
    std::function<ui::Form*()> cria;
    Efeito memo;
};

}  // namespace

TEST_F(ShellsTest, EnterMovesOnOrStaysInAMemoAsEachShellDoes) {
    // The class name does not predict the memo behaviour: TF_Single_Form5 keeps the Enter while
    // TFilter5 moves on, and their plain counterparts do the reverse. A new shell needs its own
    // row.
    const CasoEnter casos[] = {
        {"TF_Single_Form", [] { return CriaForm<TF_Single_Form>(); }, Efeito::Proximo},
        {"TCF_Global_Form7", [] { return CriaForm<TCF_Global_Form7>(); }, Efeito::Proximo},
        {"TF_Single_Form5", [] { return CriaForm<TF_Single_Form5>(); }, Efeito::FicaNoMemo},
        {"TFilter", [] { return CriaForm<TFilter>(); }, Efeito::FicaNoMemo},
        {"TFilter5", [] { return CriaForm<TFilter5>(); }, Efeito::Proximo},
    };
    for (const CasoEnter& caso : casos) {
        SCOPED_TRACE(caso.forma);
        // Declared before the form so that it is destroyed after it; the grid on the form still
        // points at dados.DS until then.
        DadosGrade dados;
        std::unique_ptr<ui::Form> f(caso.cria());
        Controles c = Monta(*f, dados);
        f->ShowForm();

        // Anything else: the key is consumed and the focus moves on.
        ui::testing::UserFocus(*c.Edit1);
        ui::testing::PressKey(*c.Edit1, Qt::Key_Return);
        // This also sets up the next step: the memo now has the focus, so the following Enter is
        // sent without another UserFocus.
        EXPECT_EQ(f->ActiveControl(), c.Memo1);

        // A memo: moves on, or takes the Enter as a line break.
        c.Memo1->SetText(QStringLiteral("x"));
        ui::testing::PressKey(*c.Memo1, Qt::Key_Return);
        // The memo starts with the single line "x". Moving on must leave exactly "x", which shows
        // that the key was not inserted as well; staying must give two lines.
        if (caso.memo == Efeito::Proximo) {
            EXPECT_EQ(f->ActiveControl(), c.Edit2);
            EXPECT_EQ(c.Memo1->Text(), QStringLiteral("x"));
        } else {
            EXPECT_EQ(f->ActiveControl(), c.Memo1);
            EXPECT_EQ(c.Memo1->LineList().size(), 2);
        }

        // A data grid: the next column, wrapping from the last to the first; the grid keeps the focus.
        ui::testing::UserFocus(*c.Grid);
        // Starts from a known column. With two columns, the first Enter goes from 0 to 1 and the
        // second wraps from 1 to 0.
        c.Grid->SetSelectedIndex(0);
        ui::testing::PressKey(*c.Grid, Qt::Key_Return);
        EXPECT_EQ(c.Grid->SelectedIndex(), 1);
        ui::testing::PressKey(*c.Grid, Qt::Key_Return);
        EXPECT_EQ(c.Grid->SelectedIndex(), 0);
        EXPECT_EQ(f->ActiveControl(), c.Grid);
        f->Close();
    }
}

namespace {
// A derived screen whose exit button asks first.
class TelaQuePergunta : public TF_Single_Form5 {
public:
    TelaQuePergunta() {
        // Assigning OnClick replaces any handler the button had, so closing now depends on the
        // answer: anything but Yes leaves the screen open.
        B_Sair->OnClick = [this](ui::Component&) {
            if (ui::MessageDlg(QStringLiteral("Sair?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) Close();
        };
    }
};
}  // namespace

// Esc and the menu item Sair1 are two ways out, and both must end in the derived button handler.
// Esc is tried with No and the menu with Yes, so one form covers both.
TEST_F(ShellsTest, EscObeysTheDerivedExitButton) {
    std::unique_ptr<TelaQuePergunta> f(CriaForm<TelaQuePergunta>());
    f->ShowForm();
    dialogs.Answer(ui::mrNo);
    ui::testing::PressKey(*f, Qt::Key_Escape);
    // If Esc closed the form directly, this list would be empty. One entry means the question was
    // asked once.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Sair?")});
    EXPECT_TRUE(f->Visible());
    dialogs.Answer(ui::mrYes);
    ui::testing::UserChoose(*f->Sair1);
    EXPECT_FALSE(f->Visible());
}

// Checks both buttons of the modal filter: each gives its own modal result, and the edit being
// typed in gets its exit handler run before the dialog ends.
TEST_F(ShellsTest, Filter5GivesTheButtonsResultAfterTheFocusedEditsExit) {
    struct Caso {
        const char* botao;
        int resultado;
    };
    for (const Caso& caso : {Caso{"SpeedButton2", ui::mrOk}, Caso{"SpeedButton1", ui::mrCancel}}) {
        SCOPED_TRACE(caso.botao);
        std::unique_ptr<TFilter5> f(CriaForm<TFilter5>());
        auto* edit = new ui::Edit(f.get(), QStringLiteral("Edit1"), f.get());
        edit->SetBounds(8, 60, 100, 21);
        int saidas = 0;
        edit->OnExit = [&](ui::Component&) { ++saidas; };
        // The callback plays the user while ShowModal runs, so it has to be registered before that
        // call.
        dialogs.OnModal(QStringLiteral("TFilter5"), [&](ui::Form& form) {
            ui::testing::UserFocus(*edit);
            // Speed buttons take no focus: only the handler's clearing runs the exit.
            ui::testing::UserClick(*form.Find<ui::SpeedButton>(QString::fromLatin1(caso.botao)));
            // mrNone adds no result of its own, so the value ShowModal returns has to come from
            // the button that was clicked.
            return ui::mrNone;
        });
        EXPECT_EQ(f->ShowModal(), caso.resultado);
        // Exactly one exit: 0 would mean the handler never ran for the edit, 2 that closing ran it
        // a second time.
        EXPECT_EQ(saidas, 1);
    }
}

// Pins captions, hints and shortcuts of the shells as they stand after creation, without showing
// them. The texts differ by shell: TF_Single_Form is in Spanish, the consult screens in
// Portuguese.
TEST_F(ShellsTest, ShellsCarryTheirNamedComponents) {
    std::unique_ptr<TF_Consult_Form5> c(CriaForm<TF_Consult_Form5>());
    EXPECT_EQ(c->Caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(c->B_Sair->Hint(), QStringLiteral("Fechar a janela"));
    EXPECT_FALSE(c->b_grafico->Visible());
    EXPECT_EQ(c->Sair1->ShortCut(), ui::TextToShortCut(QStringLiteral("Esc")));
    std::unique_ptr<TF_Consult_Form> c1(CriaForm<TF_Consult_Form>());
    EXPECT_EQ(c1->b_detalhe->Caption(), QStringLiteral("&Detalhes"));
    EXPECT_EQ(c1->b_imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_EQ(c1->Sair1->ShortCut(), ui::TextToShortCut(QStringLiteral("Esc")));
    std::unique_ptr<TF_Single_Form> s(CriaForm<TF_Single_Form>());
    EXPECT_EQ(s->B_Sair->Hint(), QStringLiteral("Cerra la pantalla"));
    EXPECT_EQ(s->Sair1->Caption(), QStringLiteral("&Salir"));
    std::unique_ptr<TCF_DetailGrid7> d(CriaForm<TCF_DetailGrid7>());
    // This shell leaves by Ctrl+F4, unlike the consult screens above, which use Esc.
    EXPECT_EQ(d->Sair1->ShortCut(), ui::TextToShortCut(QStringLiteral("Ctrl+F4")));
    EXPECT_EQ(d->Modifica1->ShortCut(), ui::TextToShortCut(QStringLiteral("Ctrl+Enter")));
}

TEST_F(ShellsTest, LocateRunsTheFocusedEditsExitFirst) {
    std::unique_ptr<TF_Consult_Form5> f(CriaForm<TF_Consult_Form5>());
    auto* edit = new ui::Edit(f.get(), QStringLiteral("Edit1"), f.get());
    edit->SetBounds(8, 60, 100, 21);
    QStringList ordem;
    edit->OnExit = [&](ui::Component&) { ordem << QStringLiteral("exit"); };
    // The test's handler takes the place of the button's own, so it calls B_LocalizaClick itself,
    // as a derived screen would, and does its search afterwards. The recorded order then shows
    // that the exit has run by the time the search starts.
    f->B_Localiza->OnClick = [&](ui::Component& s) {
        f->B_LocalizaClick(s);
        ordem << QStringLiteral("search");
    };
    f->ShowForm();
    ui::testing::UserFocus(*edit);
    // Stops here if the click did not get through, since the order below would then say nothing.
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Localiza));
    EXPECT_EQ(ordem, (QStringList{"exit", "search"}));
}

// ShowForm counts the first show and Novo1 the second, without the form being closed between them.
// Grava1 must reach the handler assigned to B_Grava, so replacing the button's OnClick also
// changes what the menu item does.
TEST_F(ShellsTest, DetailGrid7NewRunsTheShowHandlerAgainAndTheMenuClicksTheButtons) {
    std::unique_ptr<TCF_DetailGrid7> f(CriaForm<TCF_DetailGrid7>());
    int mostrou = 0, gravou = 0;
    f->OnShow = [&](ui::Component&) { ++mostrou; };
    f->B_Grava->OnClick = [&](ui::Component&) { ++gravou; };
    f->ShowForm();
    EXPECT_EQ(mostrou, 1);
    ui::testing::UserChoose(*f->Novo1);
    ui::testing::UserChoose(*f->Grava1);
    EXPECT_EQ(mostrou, 2);
    EXPECT_EQ(gravou, 1);
}

TEST_F(ShellsTest, ProviderFlagsForCachedUpdates) {
    std::unique_ptr<TCF_Global_Form7> f(CriaForm<TCF_Global_Form7>());
    data::MemoryDataset m(QStringLiteral("M"));
    m.FieldDefs().Add(QStringLiteral("EMPRESA"), data::ftInteger);
    m.FieldDefs().Add(QStringLiteral("PEDIDO"), data::ftInteger);
    // The last argument makes NOME required, so that the final check can see SetFlagField switch
    // it off.
    m.FieldDefs().Add(QStringLiteral("NOME"), data::ftString, 30, true);
    m.FieldDefs().Add(QStringLiteral("TOTAL"), data::ftFloat);
    m.CreateDataSet();
    const data::TProviderFlags chave = data::pfInUpdate | data::pfInWhere | data::pfInKey;
    // The key is given in both orders, since the flags must not depend on the order of the names.
    for (const QStringList& chaves : {QStringList{QStringLiteral("EMPRESA"), QStringLiteral("PEDIDO")},
                                      QStringList{QStringLiteral("PEDIDO"), QStringLiteral("EMPRESA")}}) {
        // Set again on each pass; otherwise the second pass would start with pfInWhere already
        // removed and prove nothing.
        m.FieldByName(QStringLiteral("TOTAL"))->SetProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfHidden);
        f->SetFlagKey(m, chaves);
        EXPECT_EQ(m.FieldByName(QStringLiteral("EMPRESA"))->ProviderFlags(), chave);
        EXPECT_EQ(m.FieldByName(QStringLiteral("PEDIDO"))->ProviderFlags(), chave);
        // A field outside the key loses pfInWhere and keeps the rest: pfHidden was set beforehand
        // and survives.
        EXPECT_EQ(m.FieldByName(QStringLiteral("TOTAL"))->ProviderFlags(), data::pfInUpdate | data::pfHidden);
    }
    // Unlike SetFlagKey on TOTAL, this replaces the whole set of flags: NOME ends with pfHidden
    // alone and is no longer required.
    f->SetFlagField(m, {QStringLiteral("NOME")}, data::pfHidden);
    EXPECT_EQ(m.FieldByName(QStringLiteral("NOME"))->ProviderFlags(), data::TProviderFlags(data::pfHidden));
    EXPECT_FALSE(m.FieldByName(QStringLiteral("NOME"))->Required());
}

TEST_F(ShellsTest, ScreenshotsOfTheShells) {
    // The text is both the name of the image file and the only label of the row, so it has to be
    // unique or one picture would overwrite another.
    const std::pair<const char*, std::function<ui::Form*()>> formas[] = {
        {"TF_Single_Form", [] { return CriaForm<TF_Single_Form>(); }},
        {"TF_Single_Form5", [] { return CriaForm<TF_Single_Form5>(); }},
        {"TF_Consult_Form5", [] { return CriaForm<TF_Consult_Form5>(); }},
        {"TFilter", [] { return CriaForm<TFilter>(); }},
        {"TFilter5", [] { return CriaForm<TFilter5>(); }},
        {"TCF_DetailGrid7", [] { return CriaForm<TCF_DetailGrid7>(); }},
    };
    for (const auto& [nome, cria] : formas) {
        std::unique_ptr<ui::Form> f(cria());
        f->ShowForm();
        // Checks that an image was written, not what it shows.
        EXPECT_TRUE(f->RenderToPng(QDir(ui::testing::OutputDir()).filePath(QString::fromLatin1(nome) + ".png")));
        f->Close();
    }
}
