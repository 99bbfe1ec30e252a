// What the screens do with their grids, through the user's mouse and keys: a refused exit keeps the
// row, sort priority and the sorting event, the edit refusal, the focused column, expanded and
// collapsed rows, the new-item row, ticks set through the grid and the grid's own filter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;
using ui::testing::UiTest;

// Loading lists: number, date, situation, value, tick, advance flag.
struct Romaneios {
    data::MemoryDataset Q{"Q_Romaneio"};
    data::DataSource DS{&Q, "DS_Romaneio"};
    Romaneios() {
        Q.FieldDefs().Add("SEQUENCIAL_ROMANEIO", data::ftInteger);
        Q.FieldDefs().Add("DATA_ROMANEIO", data::ftDateTime);
        Q.FieldDefs().Add("SITUACAO", data::ftString, 20);
        Q.FieldDefs().Add("VALOR", data::ftFloat);
        Q.FieldDefs().Add("SELECAO_EDOC", data::ftInteger);
        Q.FieldDefs().Add("ADIANTAMENTO", data::ftInteger);
        Q.CreateDataSet();
        Q.AppendRecord({1, QDateTime(QDate(2026, 3, 2), QTime()), "Emitida", 150.0, 0, 1});
        Q.AppendRecord({2, QDateTime(QDate(2026, 3, 1), QTime()), "Cancelada", 20.0, 0, 0});
        Q.AppendRecord({3, QDateTime(QDate(2026, 3, 1), QTime()), "Emitida", 75.5, 0, 0});
        Q.AppendRecord({4, QDateTime(QDate(2026, 3, 2), QTime()), "Denegada", 10.0, 0, 0});
        Q.First();
    }
    int Current() const { return Q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(); }
};

// A screen with an edit whose exit may refuse, the grid of the loading lists and a label below.
class GridScreenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Instance().OnException = [this](const std::exception& e) {
            handled << QString::fromUtf8(e.what());
        };
        form = new Form(nullptr, "F_Faturamento");
        form->SetBounds(0, 0, 700, 400);
        edtPlaca = new Edit(form, "edtPlaca", form);
        edtPlaca->SetBounds(8, 8, 100, 21);
        edtPlaca->SetTabStop(true);
        cxGrid1 = new cxGrid(form, "cxGrid1", form);
        cxGrid1->SetBounds(8, 40, 650, 300);
        view = new GridTableView(form, "cxGrid1DBTableView1");
        auto add = [&](const char* field, const char* caption) {
            GridColumn* c = view->CreateColumn(QString("cxGrid1DBTableView1") + field);
            c->DataBinding.FieldName = field;
            c->Caption = caption;
            return c;
        };
        romaneio = add("SEQUENCIAL_ROMANEIO", "Romaneio");
        data = add("DATA_ROMANEIO", "Data");
        situacao = add("SITUACAO", "Situação");
        valor = add("VALOR", "Valor");
        selecao = add("SELECAO_EDOC", "");
        selecao->Properties.Kind = GridColumnKind::CheckBox;
        view->DataController.SetDataSource(&lists.DS);
        cxGrid1->Levels()->Add("cxGrid1Level1")->SetGridView(view);
        lblAviso = new Label(form, "lblAviso", form);
        lblAviso->SetTop(350);
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // Record numbers of the rows shown, in view order.
    QList<int> Shown() const {
        QList<int> out;
        for (int i = 0; i < view->ViewData.RecordCount(); ++i)
            out << view->DataController.Values(view->ViewData.Records(i).RecordIndex(), 0).toInt();
        return out;
    }
    int Visible(GridColumn* c) const {
        for (int i = 0; i < view->VisibleColumnCount(); ++i)
            if (view->VisibleColumns(i) == c) return i;
        return -1;
    }

    Romaneios lists;
    Form* form = nullptr;
    Edit* edtPlaca = nullptr;
    cxGrid* cxGrid1 = nullptr;
    GridTableView* view = nullptr;
    GridColumn *romaneio, *data, *situacao, *valor, *selecao;
    Label* lblAviso = nullptr;
    QStringList handled;
};

// ---- a refused exit keeps the focus and the row ----

TEST_F(GridScreenTest, AClickIntoAGridWhileTheExitRefusesKeepsTheFocusAndTheRow) {
    auto* DBGrid1 = new DBGrid(form, "DBGrid1", form);
    DBGrid1->SetBounds(8, 40, 650, 300);
    DBGrid1->SetDataSource(&lists.DS);
    struct Kind {
        const char* name;
        Control* control;
        GridCore* core;
    };
    for (const Kind& k :
         {Kind{"classic grid", DBGrid1, DBGrid1->Core()}, Kind{"table view", cxGrid1, view->Core()}}) {
        SCOPED_TRACE(k.name);
        cxGrid1->SetVisible(k.control == cxGrid1);
        DBGrid1->SetVisible(k.control == DBGrid1);
        if (!form->Visible()) form->ShowForm();
        lists.Q.First();
        edtPlaca->SetFocus();
        handled.clear();
        edtPlaca->OnExit = [](Component&) { throw rtl::Exception("Placa inválida"); };
        EXPECT_FALSE(ui::testing::UserClickCell(*k.core, 2, 1));
        EXPECT_EQ(handled, QStringList{"Placa inválida"});
        EXPECT_EQ(form->ActiveControl(), edtPlaca);
        EXPECT_EQ(lists.Current(), 1);  // the edit still shows the row it was refused on
        EXPECT_EQ(k.core->FocusedRow(), 0);

        // Once the exit allows it, the click moves the focus and the row.
        edtPlaca->OnExit = nullptr;
        EXPECT_TRUE(ui::testing::UserClickCell(*k.core, 2, 1));
        EXPECT_EQ(form->ActiveControl(), k.control);
        EXPECT_EQ(lists.Current(), 3);
    }
}

// ---- sorting ----

TEST_F(GridScreenTest, SortIndexGivesTheColumnsPriority) {
    // "Data" sorted first, "Romaneio" second, although "Romaneio" comes first among the columns.
    romaneio->SortIndex = 1;
    romaneio->SortOrder = soAscending;
    data->SortIndex = 0;
    data->SortOrder = soAscending;
    EXPECT_EQ(Shown(), (QList<int>{2, 3, 1, 4}));
    ASSERT_EQ(view->SortedItemCount(), 2);
    EXPECT_EQ(view->SortedItems(0), data);
    EXPECT_EQ(view->SortedItems(1), romaneio);
    // Descending date keeps the number ascending inside each date.
    data->SortOrder = soDescending;
    EXPECT_EQ(Shown(), (QList<int>{1, 4, 2, 3}));
}

TEST_F(GridScreenTest, TitleClicksChangeTheSortingAndTellTheScreenOnce) {
    form->ShowForm();
    // The screen rebuilds its ORDER BY from the sorted columns in sort order.
    QStringList orderings;
    view->DataController.OnSortingChanged = [&](GridTableView& v) {
        QString ordem;
        for (int i = 0; i < v.SortedItemCount(); ++i) {
            GridColumn* c = v.SortedItems(i);
            ordem += (i ? "," : "") + c->DataBinding.FieldName() +
                     (c->SortOrder() == soAscending ? " ASC" : " DESC ");
        }
        orderings << ordem;
    };
    struct Step {
        GridColumn* column;
        Qt::KeyboardModifiers mods;
        const char* ordering;
    };
    const Step steps[] = {
        {data, Qt::NoModifier, "DATA_ROMANEIO ASC"},
        {valor, Qt::ShiftModifier, "DATA_ROMANEIO ASC,VALOR ASC"},
        {data, Qt::ShiftModifier, "DATA_ROMANEIO DESC ,VALOR ASC"},
        {data, Qt::ControlModifier, "VALOR ASC"},
        {romaneio, Qt::NoModifier, "SEQUENCIAL_ROMANEIO ASC"},
    };
    QStringList expected;
    for (const Step& s : steps) {
        ui::testing::UserClickTitle(*view->Core(), Visible(s.column), s.mods);
        expected << s.ordering;
        EXPECT_EQ(orderings, expected);
    }
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3, 4}));
    // A change from code tells the screen as well.
    romaneio->SortOrder = soDescending;
    EXPECT_EQ(orderings.last(), "SEQUENCIAL_ROMANEIO DESC ");
    EXPECT_EQ(Shown(), (QList<int>{4, 3, 2, 1}));
}

// ---- editing ----

TEST_F(GridScreenTest, InitEditRefusesEditingTheRowsItMust) {
    form->ShowForm();
    int asked = 0;
    // Advance rows cannot be edited in the grid.
    view->OnInitEdit = [&](GridTableView&, GridColumn*, bool& readOnly) {
        ++asked;
        if (lists.Q.FieldByName("ADIANTAMENTO")->AsInteger() == 1) {
            readOnly = true;
            rtl::Abort();
        }
    };
    EXPECT_FALSE(ui::testing::UserTypeInCell(*view->Core(), 0, Visible(valor), "99"));
    EXPECT_EQ(lists.Q.FieldByName("VALOR")->AsFloat(), 150.0);
    EXPECT_EQ(lists.Q.State(), data::dsBrowse);
    // Its tick cannot be clicked either.
    ui::testing::UserClickCell(*view->Core(), 0, Visible(selecao));
    EXPECT_EQ(lists.Q.FieldByName("SELECAO_EDOC")->AsInteger(), 0);
    EXPECT_TRUE(handled.isEmpty());

    EXPECT_TRUE(ui::testing::UserTypeInCell(*view->Core(), 1, Visible(valor), "99"));
    EXPECT_EQ(lists.Current(), 2);
    EXPECT_EQ(lists.Q.FieldByName("VALOR")->AsFloat(), 99.0);
    EXPECT_GE(asked, 3);
}

// A value typed in a cell whose editor is still open reaches the dataset before the grid's exit handler
// runs: a handler that posts and reads the rows again keeps what was typed.
TEST_F(GridScreenTest, TheOpenCellsValueReachesTheDatasetBeforeTheGridsExit) {
    form->ShowForm();
    QVariant visto;
    cxGrid1->OnExit = [&](Component&) {
        visto = lists.Q.FieldByName("VALOR")->Value();
        if (lists.Q.State() == data::dsEdit) lists.Q.Post();
    };
    ASSERT_TRUE(ui::testing::UserClickCell(*view->Core(), 2, Visible(valor)));
    QTest::keyClicks(view->Core()->Table(), "4");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, view->Core()->Table());
    QTest::keyClicks(editor, "2");
    ui::testing::UserFocus(*edtPlaca);
    EXPECT_EQ(visto.toDouble(), 42.0);
    EXPECT_EQ(lists.Current(), 3);
    EXPECT_EQ(lists.Q.FieldByName("VALOR")->AsFloat(), 42.0);
    EXPECT_EQ(lists.Q.State(), data::dsBrowse);
    EXPECT_TRUE(handled.isEmpty());
}

// A number typed over a stored one is read with the decimal comma, as in an empty cell, and keeps
// every decimal typed (weights have three).
TEST_F(GridScreenTest, NumbersTypedOverStoredOnesKeepTheirDecimalComma) {
    form->ShowForm();
    struct Case {
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {"30,5", 30.5},
        {"60,255", 60.255},
        {"1234,567", 1234.567},
        {"7", 7.0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ui::testing::UserTypeInCell(*view->Core(), 2, Visible(valor), c.typed)) << c.typed;
        EXPECT_EQ(lists.Current(), 3);
        EXPECT_DOUBLE_EQ(lists.Q.FieldByName("VALOR")->AsFloat(), c.stored) << c.typed;
    }
    // The editor opened on a stored number shows it as the user writes it.
    QTableView* t = view->Core()->Table();
    const QModelIndex cell = t->model()->index(2, Visible(valor));
    EXPECT_EQ(t->model()->data(cell, Qt::EditRole).toString(), "7");
    lists.Q.Edit();
    lists.Q.FieldByName("VALOR")->SetValue(60.25);
    lists.Q.Post();
    EXPECT_EQ(t->model()->data(cell, Qt::EditRole).toString(), "60,25");
    EXPECT_TRUE(handled.isEmpty());
}

TEST_F(GridScreenTest, TheFocusedColumnChangeIsToldToTheScreen) {
    form->ShowForm();
    ui::testing::UserClickCell(*view->Core(), 0, 0);
    QStringList moves;
    // The screen's bottom line explains one column while it is focused.
    view->OnFocusedItemChanged = [&](GridTableView&, GridColumn* previous, GridColumn* focused) {
        moves << (previous ? previous->Caption() : "-") + ">" + focused->Caption();
        lblAviso->SetCaption(focused == situacao ? "* Situação: a situação do romaneio na SEFAZ" : "");
    };
    ui::testing::UserClickCell(*view->Core(), 1, Visible(situacao));
    EXPECT_EQ(lblAviso->Caption(), "* Situação: a situação do romaneio na SEFAZ");
    QTest::keyClick(view->Core()->Table(), Qt::Key_Right);
    EXPECT_EQ(lblAviso->Caption(), "");
    ui::testing::UserClickCell(*view->Core(), 2, Visible(valor));  // another row, same column
    EXPECT_EQ(moves, (QStringList{"Romaneio>Situação", "Situação>Valor"}));
}

// ---- expanded and collapsed rows ----

TEST_F(GridScreenTest, ExpandingAndCollapsingGroupAndMasterRowsIsTold) {
    form->ShowForm();
    QStringList told;
    auto tell = [&](const char* what) {
        return [&told, what](GridTableView& v, GridViewRecord row) {
            told << QString(what) + ":" +
                        (row.IsGroup()
                             ? row.DisplayTexts(0)
                             : QString::number(v.DataController.Values(row.RecordIndex(), 0).toInt()));
        };
    };
    view->OnGroupRowExpanded = tell("expanded");
    view->OnGroupRowCollapsed = tell("collapsed");

    // Group rows: by the keys on the focused group row, and from code.
    situacao->GroupIndex = 0;
    ui::testing::UserClickCell(*view->Core(), 0, 0);
    ASSERT_TRUE(view->ViewData.Records(0).IsGroup());
    QTest::keyClick(view->Core()->Table(), Qt::Key_Plus);
    QTest::keyClick(view->Core()->Table(), Qt::Key_Minus);
    view->ViewData.Expand(false);
    EXPECT_EQ(told, (QStringList{"expanded:Situação : Cancelada", "collapsed:Situação : Cancelada",
                                 "expanded:Situação : Cancelada", "expanded:Situação : Denegada",
                                 "expanded:Situação : Emitida"}));

    // Master rows with a detail level: "+" and "-" on the row, and collapsing every row from code.
    situacao->GroupIndex = -1;
    data::MemoryDataset itens("Q_Item");
    itens.FieldDefs().Add("SEQUENCIAL_ROMANEIO", data::ftInteger);
    itens.CreateDataSet();
    itens.AppendRecord({1});
    data::DataSource dsItens(&itens);
    GridTableView detail(nullptr, "cxGrid1DBTableView2");
    detail.CreateColumn()->DataBinding.FieldName = "SEQUENCIAL_ROMANEIO";
    detail.DataController.DetailKeyFieldNames = "SEQUENCIAL_ROMANEIO";
    detail.DataController.MasterKeyFieldNames = "SEQUENCIAL_ROMANEIO";
    detail.DataController.SetDataSource(&dsItens);
    cxGrid1->Levels()->Items(0)->Add("cxGrid1Level2")->SetGridView(&detail);
    told.clear();
    ui::testing::UserClickCell(*view->Core(), 2, 0);
    QTest::keyClick(view->Core()->Table(), Qt::Key_Plus);
    EXPECT_TRUE(view->ViewData.Records(2).Expanded());
    QTest::keyClick(view->Core()->Table(), Qt::Key_Minus);
    view->ViewData.Expand(true);
    view->ViewData.Collapse(true);
    EXPECT_EQ(told, (QStringList{"expanded:3", "collapsed:3", "expanded:1", "expanded:2", "expanded:3",
                                 "expanded:4", "collapsed:1", "collapsed:2", "collapsed:3", "collapsed:4"}));
    cxGrid1->Levels()->Items(0)->Items(0)->SetGridView(nullptr);
}

// ---- the new-item row ----

TEST_F(GridScreenTest, TheNewItemRowAppendsARecordAfterTheExit) {
    view->OptionsView.NewItemRow = true;
    view->ApplyOptions();
    lists.Q.AfterInsert = [](data::Dataset& ds) {
        ds.FieldByName("SELECAO_EDOC")->SetValue(0);
        ds.FieldByName("ADIANTAMENTO")->SetValue(0);
    };
    form->ShowForm();
    ASSERT_NE(view->Core()->NewItemRowWidget(), nullptr);
    EXPECT_TRUE(view->Core()->NewItemRowWidget()->isVisible());
    edtPlaca->SetFocus();
    edtPlaca->OnExit = [](Component&) { throw rtl::Exception("Placa inválida"); };
    EXPECT_TRUE(ui::testing::UserClickNewItemRow(*view->Core()));
    EXPECT_EQ(lists.Q.State(), data::dsBrowse);
    EXPECT_EQ(form->ActiveControl(), edtPlaca);

    edtPlaca->OnExit = nullptr;
    EXPECT_TRUE(ui::testing::UserClickNewItemRow(*view->Core()));
    EXPECT_EQ(lists.Q.State(), data::dsInsert);
    EXPECT_EQ(lists.Q.FieldByName("ADIANTAMENTO")->AsInteger(), 0);
    EXPECT_EQ(form->ActiveControl(), cxGrid1);
    lists.Q.FieldByName("SEQUENCIAL_ROMANEIO")->SetValue(5);
    lists.Q.Post();
    EXPECT_EQ(lists.Q.RecordCount(), 5);
    lists.Q.Last();
    EXPECT_EQ(lists.Current(), 5);
    // Without inserting allowed the row does nothing.
    view->OptionsData.Inserting = false;
    view->ApplyOptions();
    ui::testing::UserClickNewItemRow(*view->Core());
    EXPECT_EQ(lists.Q.State(), data::dsBrowse);
}

// ---- ticks set through the grid ----

TEST_F(GridScreenTest, SettingATickThroughTheGridRunsTheColumnsHandler) {
    int changed = 0;
    bool grava_romaneio = true;
    selecao->Properties.OnEditValueChanged = [&](GridColumnCore*) {
        ++changed;
        grava_romaneio = false;
    };
    // "Selecionar Todos": every row of the view, expanded, gets its tick through the grid.
    view->ViewData.Expand(true);
    for (int i = 0; i < view->ViewData.RecordCount(); ++i)
        view->ViewData.Records(i).SetValues(selecao->Index(), 1);
    EXPECT_EQ(changed, 4);
    EXPECT_FALSE(grava_romaneio);
    EXPECT_EQ(lists.Q.State(), data::dsBrowse);  // each tick posted at once
    for (lists.Q.First(); !lists.Q.Eof(); lists.Q.Next())
        EXPECT_EQ(lists.Q.FieldByName("SELECAO_EDOC")->AsInteger(), 1);
    view->DataController.SetValues(1, selecao->Index(), 0);
    EXPECT_EQ(changed, 5);
    EXPECT_EQ(lists.Current(), 2);
    EXPECT_EQ(lists.Q.FieldByName("SELECAO_EDOC")->AsInteger(), 0);
}

// ---- the grid's own filter ----

TEST_F(GridScreenTest, TheGridsOwnFilterShowsTheChosenRowsAndCanFilterTheDataset) {
    // The screen's own filter leaves out denied lists.
    lists.Q.OnFilterRecord = [](data::Dataset& ds, bool& accept) {
        accept = ds.FieldByName("SITUACAO")->AsString() != "Denegada";
    };
    lists.Q.SetFiltered(true);
    form->ShowForm();
    EXPECT_EQ(view->Core()->FilterValues(situacao), (QStringList{"Cancelada", "Emitida"}));
    EXPECT_FALSE(ui::testing::UserFilterColumn(*view->Core(), Visible(situacao), "Denegada"));
    ASSERT_TRUE(ui::testing::UserFilterColumn(*view->Core(), Visible(situacao), "Emitida"));
    EXPECT_EQ(Shown(), (QList<int>{1, 3}));
    EXPECT_EQ(view->DataController.FilteredRecordCount(), 2);
    EXPECT_EQ(lists.Q.RecordCount(), 3);  // the dataset keeps its rows

    // "Selecionar Todos" after filtering ticks only the rows shown.
    for (int i = 0; i < view->ViewData.RecordCount(); ++i)
        view->ViewData.Records(i).SetValues(selecao->Index(), 1);
    QList<int> ticked;
    for (lists.Q.First(); !lists.Q.Eof(); lists.Q.Next())
        if (lists.Q.FieldByName("SELECAO_EDOC")->AsInteger() == 1) ticked << lists.Current();
    EXPECT_EQ(ticked, (QList<int>{1, 3}));

    // While printing, the grid's filter acts on the dataset itself.
    view->DataController.Filter.SetAutoDataSetFilter(true);
    EXPECT_EQ(lists.Q.RecordCount(), 2);
    QList<int> walked;
    for (lists.Q.First(); !lists.Q.Eof(); lists.Q.Next()) walked << lists.Current();
    EXPECT_EQ(walked, (QList<int>{1, 3}));
    EXPECT_EQ(Shown(), (QList<int>{1, 3}));
    view->DataController.Filter.SetAutoDataSetFilter(false);
    EXPECT_EQ(lists.Q.RecordCount(), 3);  // the screen's own filter stays
    EXPECT_TRUE(lists.Q.Filtered());

    // All values again.
    ASSERT_TRUE(ui::testing::UserFilterColumn(*view->Core(), Visible(situacao), ""));
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(view->DataController.Filter.Count(), 0);
    // A condition from code, switched off and on.
    view->DataController.Filter.AddItem(valor, foGreater, 50.0);
    EXPECT_EQ(Shown(), (QList<int>{1, 3}));
    view->DataController.Filter.SetActive(false);
    EXPECT_EQ(Shown(), (QList<int>{1, 2, 3}));
    view->DataController.Filter.SetActive(true);
    EXPECT_EQ(Shown(), (QList<int>{1, 3}));
}

}  // namespace
