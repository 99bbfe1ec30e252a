// Screen-control routines: the same look for read-only and editable fields on every screen.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A screen's own subclass of the edit, under its own class name.
class EditPesquisa : public ui::Edit {
  public:
    using ui::Edit::Edit;
    // Derives from Edit but reports its own class name, so the tests can show that inheriting from
    // Edit is not enough for a routine to treat a control as one.
    QString ClassName() const override { return QStringLiteral("TEditPesquisa"); }
};

// One control of each family on a form, some inside a nested panel.
class Tela : public ::testing::Test {
  protected:
    // Without a parent the control sits directly on the form. The form is passed as the first
    // argument in either case, even for a control nested in a panel.
    template <class T>
    T* Cria(const char* nome, ui::Control* pai = nullptr) {
        return new T(&form, QString::fromLatin1(nome), pai ? pai : &form);
    }
    // Must stay the first member: the initializers below run in declaration order and each one
    // passes this form to the control it creates.
    ui::Form form{nullptr, QStringLiteral("F_Teste")};
    // Declared before the two edits that name it as parent; moved below them, they would read a
    // pointer not yet set.
    ui::Panel* painel = Cria<ui::Panel>("Panel1");
    ui::Edit* edit = Cria<ui::Edit>("Edit1", painel);
    ui::DBEdit* dbEdit = Cria<ui::DBEdit>("DBEdit1", painel);
    ui::Memo* memo = Cria<ui::Memo>("Memo1");
    ui::MaskEdit* mask = Cria<ui::MaskEdit>("MaskEdit1");
    ui::Button* button = Cria<ui::Button>("Button1");
    ui::BitBtn* bitBtn = Cria<ui::BitBtn>("BitBtn1");
    ui::SpeedButton* speed = Cria<ui::SpeedButton>("SpeedButton1");
    ui::RadioGroup* radio = Cria<ui::RadioGroup>("RadioGroup1");
    ui::DBRadioGroup* dbRadio = Cria<ui::DBRadioGroup>("DBRadioGroup1");
    ui::CheckBox* check = Cria<ui::CheckBox>("CheckBox1");
    ui::DBCheckBox* dbCheck = Cria<ui::DBCheckBox>("DBCheckBox1");
    ui::cxRadioGroup* cxRadio = Cria<ui::cxRadioGroup>("cxRadioGroup1");
    ui::cxDBSpinEdit* spin = Cria<ui::cxDBSpinEdit>("cxDBSpinEdit1");
    ui::cxDBTextEdit* cxText = Cria<ui::cxDBTextEdit>("cxDBTextEdit1");
    ui::DBLookupComboBox* lookup = Cria<ui::DBLookupComboBox>("DBLookupComboBox1");
    EditPesquisa* pesquisa = Cria<EditPesquisa>("EditPesquisa1");
};

TEST_F(Tela, HabilitaControlesByFamily) {
    // Plain edits become read-only but stay enabled, while the other families are disabled
    // outright. Both edits sit inside the panel, so the walk has to go below the form's direct
    // children.
    HabilitaControles(form, false);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(dbEdit->ReadOnly());
    EXPECT_TRUE(dbEdit->Enabled());
    // Memo and masked edit belong to the disabled group here, unlike in HabilitaEdicaoControles,
    // where the memo turns read-only and the masked edit is left alone.
    for (ui::Control* c : std::initializer_list<ui::Control*>{memo, mask, button, bitBtn, speed, radio, check,
                                                              dbCheck, cxRadio, spin, lookup})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // Not among the families: left as they are.
    for (ui::Control* c : std::initializer_list<ui::Control*>{dbRadio, cxText, painel, pesquisa})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    // Checked apart from Enabled, because a text field could also have been closed through its
    // read-only flag.
    EXPECT_FALSE(cxText->ReadOnly());
    HabilitaControles(form, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(memo->Enabled());
    EXPECT_TRUE(spin->Enabled());
}

TEST_F(Tela, HabilitaControlesPorTagRestoresOnlyWhatItDisabled) {
    check->SetEnabled(false);  // disabled before: stays disabled
    // The number is stamped into the Tag of each control this call switches off, and that stamp is
    // what later selects the controls to restore.
    HabilitaControlesPorTag(form, false, 77);
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(spin->Enabled());  // the spin edit is not among this routine's families
    EXPECT_EQ(button->Tag(), 77);
    // The check box was already off, so it gets no stamp; this is why the matching call below does
    // not switch it on.
    EXPECT_NE(check->Tag(), 77);
    HabilitaControlesPorTag(form, true, 76);  // another tag switches nothing on
    EXPECT_FALSE(button->Enabled());
    // Same number as the closing call, so the stamped controls come back, including the edit that
    // had only been made read-only.
    HabilitaControlesPorTag(form, true, 77);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(memo->Enabled());
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_FALSE(check->Enabled());
}

TEST_F(Tela, HabilitaEdicaoControlesLook) {
    // Flag 0 gives the read-only look: for an edit that means read-only, out of the tab order and
    // in the menu colour, but still enabled.
    HabilitaEdicaoControles(form, 0);
    // The panel holds two edits: it is walked.
    EXPECT_TRUE(edit->ReadOnly());
    EXPECT_FALSE(edit->TabStop());
    EXPECT_EQ(edit->Color(), ui::clMenu);
    EXPECT_TRUE(edit->Enabled());
    EXPECT_TRUE(dbEdit->ReadOnly());
    // A memo stays in the tab order so it can be scrolled.
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->TabStop());
    // Buttons and check boxes are disabled instead of being given the read-only look.
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(check->Enabled());
    // A masked edit is a text edit but not one of the edits this look applies to.
    EXPECT_FALSE(mask->ReadOnly());
    // Being derived from Edit does not help: with its own class name the control stays editable.
    EXPECT_FALSE(pesquisa->ReadOnly());
    // Flag 1 has to undo each part of the look, so the tab stop and the white background are
    // checked as well as the read-only flag.
    HabilitaEdicaoControles(form, 1);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(edit->TabStop());
    EXPECT_EQ(edit->Color(), ui::clWhite);
    EXPECT_TRUE(button->Enabled());
}

TEST_F(Tela, APanelWithOneEditIsALeaf) {
    // Parents are declared before children, so the locals are destroyed in the opposite order,
    // children first. The form is a fixture member and outlives them all.
    ui::Panel externo(&form, QStringLiteral("Externo"), &form);
    ui::Panel interno(&form, QStringLiteral("Interno"), &externo);
    ui::Edit sozinho(&form, QStringLiteral("Sozinho"), &interno);
    ui::Edit vizinho(&form, QStringLiteral("Vizinho"), &externo);
    // The walk starts at the outer panel, which holds a panel and an edit, and reaches Vizinho.
    // Interno holds a single edit and is not entered, so Sozinho keeps its state.
    HabilitaEdicaoControles(externo, 0);
    EXPECT_FALSE(sozinho.ReadOnly());
    EXPECT_TRUE(vizinho.ReadOnly());
}

TEST_F(Tela, HabilitaEdicaoControleActsOnTheListedClassesOnly) {
    // The single-control routine applies the same class-name rule as the walk: the subclass is
    // ignored, the plain edit is changed.
    HabilitaEdicaoControle(*pesquisa, 0);
    EXPECT_FALSE(pesquisa->ReadOnly());
    HabilitaEdicaoControle(*edit, 0);
    EXPECT_TRUE(edit->ReadOnly());
    // Disabled by hand so that the next call has two things to restore, the read-only flag left by
    // the previous call and Enabled.
    edit->SetEnabled(false);
    HabilitaControle(*edit, 2);  // any non-zero flag is editable
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(edit->Enabled());
}

TEST_F(Tela, OrganizaBotoesBarraSkipsHiddenButtons) {
    ui::Panel barra(&form, QStringLiteral("Barra"), &form);
    ui::SpeedButton b0(&form, QStringLiteral("B0"), &barra), b1(&form, QStringLiteral("B1"), &barra),
        b2(&form, QStringLiteral("B2"), &barra), fora(&form, QStringLiteral("Fora"), &barra);
    // Tags are set in a different order from the declarations; the resulting positions follow the
    // tags 0, 1 and 2.
    b2.SetTag(2);
    b0.SetTag(0);
    b1.SetTag(1);
    fora.SetTag(9);
    // A common starting position of 300 makes it visible which buttons were moved.
    for (ui::SpeedButton* b : {&b0, &b1, &b2, &fora}) b->SetBounds(300, 0, 40, 20);
    b0.SetWidth(50);
    b1.Hide();
    // B0 goes to 0 and is 50 wide; hidden B1 takes no room, so B2 lands at 0 + 50 = 50. Had B1
    // counted with its width of 40, B2 would be at 90. The button with tag 9 keeps its 300.
    OrganizaBotoesBarra(barra);
    EXPECT_EQ(b0.Left(), 0);
    EXPECT_EQ(b2.Left(), 50);
    EXPECT_EQ(fora.Left(), 300);
}

TEST_F(Tela, FocaControleShowsItsPage) {
    ui::PageControl paginas(&form, QStringLiteral("PageControl1"), &form);
    ui::TabSheet aba1(&form, QStringLiteral("TabSheet1"), &paginas);
    ui::TabSheet aba2(&form, QStringLiteral("TabSheet2"), &paginas);
    ui::Edit alvo(&form, QStringLiteral("Alvo"), &aba2);
    // Starts on the other page, so the target edit is on a page that is not showing and the
    // routine has to change pages before it can focus it.
    paginas.SetActivePage(&aba1);
    form.ShowForm();
    FocaControle(alvo);
    EXPECT_EQ(paginas.ActivePage(), &aba2);
    EXPECT_EQ(form.ActiveControl(), &alvo);
    form.Hide();
}

// ---- Deferral -------------------------------------------------------------------------------------------

using Diferimento = SessaoTeste;

TEST_F(Diferimento, TheSituationOpensOrClosesTheField) {
    // Two situations with opposite flags: 051 allows deferral and 000 does not. Code 999, used
    // further down, has no row at all.
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) "
                       "VALUES ('051', 1)"));
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) "
                       "VALUES ('000', 0)"));
    conexao->commit();
    data::MemoryDataset M(QStringLiteral("M"));
    M.FieldDefs().Add(QStringLiteral("PERCENTUAL_DIFERIMENTO"), data::ftFloat);
    M.CreateDataSet();
    M.AppendRecord({33.3});
    data::DataSource fonte(&M);
    ui::Form form(nullptr, QStringLiteral("F_Teste"));
    ui::DBEdit edit(&form, QStringLiteral("DBEdit1"), &form);
    edit.Bind(&fonte, QStringLiteral("PERCENTUAL_DIFERIMENTO"));
    // The dataset must be in edit state because closing the field also writes 0 into it.
    M.Edit();
    // With -1 as last argument the outcome follows the situation's DIFERIMENTO flag. Opening the
    // field leaves the typed 33.3 alone.
    HabilitaDiferimento(QStringLiteral("051"), edit, -1);
    EXPECT_TRUE(edit.Enabled());
    EXPECT_EQ(edit.Color(), ui::clWhite);
    EXPECT_DOUBLE_EQ(M.FieldByName(QStringLiteral("PERCENTUAL_DIFERIMENTO"))->AsFloat(), 33.3);
    HabilitaDiferimento(QStringLiteral("000"), edit, -1);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_EQ(edit.Color(), ui::clMenu);
    // Closing clears the percentage as well as greying the edit, so no old deferral can remain in
    // a field the user can no longer reach.
    EXPECT_DOUBLE_EQ(M.FieldByName(QStringLiteral("PERCENTUAL_DIFERIMENTO"))->AsFloat(), 0);
    // Passing 1 instead of -1 opens the field again after the previous call had closed it.
    HabilitaDiferimento(QString(), edit, 1);
    EXPECT_TRUE(edit.Enabled());
    HabilitaDiferimento(QStringLiteral("999"), edit, -1);  // unknown situation: closed
    EXPECT_FALSE(edit.Enabled());
    // Drops the pending edit before the local dataset and its source are destroyed.
    M.Cancel();
}

// ---- Grid export ----------------------------------------------------------------------------------------

class Exportacao : public ui::testing::UiTest {
  protected:
    // The base fixture is set up first. The fields must be defined before CreateDataSet, and the
    // dataset created before records are appended.
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        M.FieldDefs().Add(QStringLiteral("PRODUTO"), data::ftString, 30);
        M.FieldDefs().Add(QStringLiteral("QUANTIDADE"), data::ftFloat);
        M.CreateDataSet();
        M.AppendRecord({QStringLiteral("Picanha"), 12.5});
        M.AppendRecord({QStringLiteral("Alcatra"), 7.0});
        grade->SetDataSource(&fonte);
    }
    QString Arquivo(const char* nome) { return pasta.filePath(QString::fromLatin1(nome)); }
    // A file that cannot be opened gives an empty array, so a missing export fails the content
    // checks instead of stopping the test.
    QByteArray Conteudo(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, so each
    // test starts with an empty one.
    QTemporaryDir pasta;
    data::MemoryDataset M{QStringLiteral("M")};
    data::DataSource fonte{&M};
    // Declared after the dataset and the source, hence destroyed before them, while the data the
    // grid is bound to still exists.
    ui::Form form{nullptr, QStringLiteral("F_Teste")};
    ui::DBGrid* grade = new ui::DBGrid(&form, QStringLiteral("DBGrid1"), &form);
};

TEST_F(Exportacao, WritesTheChosenFormat) {
    struct Caso {
        const char* nome;
        QByteArray inicio;
    };
    // An xlsx file is a zip package and starts with PK. The other prefix contains zero bytes, so
    // its length is given; without it the array would end after the first byte. The upper-case XLS
    // shows that the extension's case does not matter.
    const Caso casos[] = {{"itens.xlsx", QByteArray("PK")}, {"itens.XLS", QByteArray("\x09\x00\x04\x00", 4)}};
    for (const Caso& c : casos) {
        // Forgets the previous pass, so that the exact message list and the single file dialog
        // below refer to this format alone.
        dialogs.ClearCalls();
        dialogs.AnswerFile(Arquivo(c.nome));
        ExportaGridExcel(*grade);
        const QByteArray dados = Conteudo(Arquivo(c.nome));
        EXPECT_TRUE(dados.startsWith(c.inicio)) << c.nome;
        EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Exportação do grid concluída.")}) << c.nome;
        const auto arquivos = dialogs.CallsOf(ui::DialogKind::SaveFile);
        // ASSERT rather than EXPECT, because the next lines index the first element.
        ASSERT_EQ(arquivos.size(), 1u);
        EXPECT_EQ(arquivos[0].caption, QStringLiteral("Exportar dados do grid"));
        EXPECT_EQ(arquivos[0].filter, QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"));
    }
    // The binary sheet holds the titles and the texts.
    const QByteArray xls = Conteudo(Arquivo("itens.XLS"));
    EXPECT_TRUE(xls.contains("PRODUTO"));
    EXPECT_TRUE(xls.contains("Alcatra"));
}

TEST_F(Exportacao, AnExistingFileIsReplacedOnlyWhenConfirmed) {
    const QString arquivo = Arquivo("existente.xlsx");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // Both answers are queued before the call: the file name first, then the reply to the
    // overwrite question.
    dialogs.AnswerFile(arquivo);
    dialogs.Answer(ui::mrNo);
    ExportaGridExcel(*grade);
    EXPECT_EQ(Conteudo(arquivo), QByteArray("antigo"));
    // The question is the only text shown; after a refusal there is no completion message.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Arquivo já existe. Deseja substituí-lo?")});
    dialogs.AnswerFile(arquivo);
    dialogs.Answer(ui::mrYes);
    ExportaGridExcel(*grade);
    EXPECT_TRUE(Conteudo(arquivo).startsWith("PK"));
}

TEST_F(Exportacao, AFailedExportLeavesNoFileBehind) {
    // The folders in these paths do not exist, so neither format can create its file.
    for (const char* nome : {"nao/existe/itens.xlsx", "nao/existe/itens.xls"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = Arquivo(nome);
        try {
            // Called directly with a path, without dialogs; the failure reaches the caller as an
            // exception.
            ExportaGridArquivo(*grade, arquivo);
            ADD_FAILURE() << "exported";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível"))) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(arquivo));
        // A temporary file beside the target must not remain either.
        EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Exportacao, CancelOrAnotherExtension) {
    // Cancelling the file dialog ends the export quietly, with neither message nor exception.
    dialogs.CancelFile();
    ExportaGridExcel(*grade);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // An extension other than the two offered raises an exception, and no file is created under
    // that name.
    dialogs.AnswerFile(Arquivo("itens.csv"));
    try {
        ExportaGridExcel(*grade);
        ADD_FAILURE() << "exported";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Extensão de arquivo não suportada!"));
    }
    EXPECT_FALSE(QFile::exists(Arquivo("itens.csv")));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(Exportacao, ATableViewExportsEveryRecordOfCollapsedGroups) {
    // Gives Picanha a second record, so its group holds 12.5 and 3.0 and an export of only one row
    // per group would be noticed.
    M.AppendRecord({QStringLiteral("Picanha"), 3.0});
    auto* grid = new ui::cxGrid(&form, QStringLiteral("cxGrid1"), &form);
    auto* view = new ui::GridTableView(&form, QStringLiteral("cxGrid1DBTableView1"));
    ui::GridColumn* produto = view->CreateColumn(QStringLiteral("cxGrid1DBTableView1PRODUTO"));
    produto->DataBinding.FieldName = QStringLiteral("PRODUTO");
    ui::GridColumn* quantidade = view->CreateColumn(QStringLiteral("cxGrid1DBTableView1QUANTIDADE"));
    quantidade->DataBinding.FieldName = QStringLiteral("QUANTIDADE");
    view->DataController.SetDataSource(&fonte);
    // The view has no parent control; it becomes part of the grid through this level.
    grid->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(view);
    // Grouping by product and then collapsing hides the detail rows, which the export must still
    // write.
    produto->GroupIndex = 0;
    view->Core()->FullCollapse();
    const QString arquivo = Arquivo("grupos.xls");
    ExportaGridArquivo(*grid, arquivo);
    const QByteArray xls = Conteudo(arquivo);
    EXPECT_TRUE(xls.contains("QUANTIDADE"));
    // The group rows carry the product; every record of the collapsed groups is there.
    EXPECT_TRUE(xls.contains("Picanha"));
    EXPECT_TRUE(xls.contains("Alcatra"));
    // Quantities are stored as binary doubles, not as text, so each one is searched for by its
    // eight bytes in memory.
    for (double quantidade : {12.5, 3.0, 7.0})
        EXPECT_TRUE(xls.contains(QByteArray(reinterpret_cast<const char*>(&quantidade), 8))) << quantidade;
    // The user's view is left as it was.
    for (int g = 0; g < view->Core()->GroupCount(); ++g) EXPECT_FALSE(view->Core()->Group(g).expanded);
}

}  // namespace
