// The classic data grid over a dataset: columns, title clicks, cell colours, selected rows by
// bookmark in selection order, the selected column and the current row in step with the dataset.

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Drives a live grid widget over a small in-memory dataset and checks that the two stay in step in
// both directions. A test fills a dataset, puts a grid on it through a data source, acts by
// simulated mouse and keys, by the table's Qt model or by dataset calls, and then reads the result
// from the opposite side. Grid rows count from 0 while RecNo counts from 1, so row 1 is RecNo 2
// and holds note 102. The dataset is declared before the grid or form that shows it, so it is
// destroyed after them.
struct Notes {
    data::MemoryDataset ds{"Q_Nota_Fiscal"};
    // Takes the address of ds, so it must stay declared after it: members are built in this order
    // and destroyed in reverse.
    data::DataSource src{&ds, "DS_Nota_Fiscal"};
    Notes() {
        // The order of these definitions matters twice: AppendRecord passes its values in it, and
        // a grid without columns of its own shows the fields in it, so VALOR_TOTAL is automatic
        // column 2.
        ds.FieldDefs().Add("NOTA_SAIDA", data::ftInteger);
        ds.FieldDefs().Add("RAZAO_SOCIAL", data::ftString, 40);
        ds.FieldDefs().Add("VALOR_TOTAL", data::ftFloat);
        ds.FieldDefs().Add("DESCRICAO_SITUACAO", data::ftString, 20);
        ds.CreateDataSet();
        ds.AppendRecord({101, "FRIGORIFICO A", 1500.0, "Emitida"});
        ds.AppendRecord({102, "MERCADO B", 250.5, "Cancelada"});
        ds.AppendRecord({103, "ACOUGUE C", 80.0, "Emitida"});
        ds.AppendRecord({104, "MERCADO D", 10.0, "Denegada"});
        // Tests count on note 101 being current at the start; the cell colour test, for one,
        // expects row 0 to be the focused row.
        ds.First();
    }
};

// A grid on its own, with neither owner nor parent. Passing false for columns leaves Columns
// empty, which makes the grid build its columns from the dataset's fields.
struct Grid {
    DBGrid grid{nullptr, "DBGrid1"};
    explicit Grid(data::DataSource* src, bool columns = true) {
        if (columns) {
            auto add = [&](const char* field, const char* title) {
                DBGridColumn* c = grid.Columns.Add();
                c->FieldName = field;
                c->Title.Caption = title;
            };
            add("NOTA_SAIDA", "Nota Fiscal");
            add("RAZAO_SOCIAL", "Razão Social");
            add("VALOR_TOTAL", "Valor Total");
        }
        grid.SetDataSource(src);
        // Clicks are aimed at cell positions in the viewport, so the widget gets a real size and
        // is shown before a test uses it.
        grid.Widget()->resize(500, 200);
        grid.Widget()->show();
    }
    QTableView* table() const { return grid.Core()->Table(); }
    // Row and column are model indexes counted from 0. The event goes to the viewport, not the
    // table, because a Qt item view receives its mouse input there and visualRect is in viewport
    // coordinates.
    void click(int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, mods,
                          table()->visualRect(table()->model()->index(row, col)).center());
    }
};

}  // namespace

TEST(DBGrid, ColumnsCaptionsAndAutomaticColumns) {
    Notes notes;
    Grid g(&notes.src);
    const QAbstractItemModel* m = g.table()->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Razão Social");
    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "MERCADO B");
    // Numbers are right-aligned unless the column says otherwise.
    EXPECT_TRUE(m->data(m->index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    g.grid.Columns[2]->Alignment = int(taLeftJustify);
    EXPECT_TRUE(m->data(m->index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    // Hiding one of the three columns takes it out of the model at once, without setting the data
    // source again.
    g.grid.Columns[1]->Visible = false;
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(g.grid.Columns[0]->Field(), notes.ds.FieldByName("NOTA_SAIDA"));
    EXPECT_EQ(g.grid.ClassName(), "TDBGrid");

    // Without columns of its own the grid shows every field, titled by display label.
    notes.ds.FieldByName("VALOR_TOTAL")->SetDisplayLabel("Valor");
    // A second grid on the same data source. The display label is set before this grid is built,
    // so its header can pick up "Valor"; the first grid has explicit captions.
    Grid plain(&notes.src, false);
    const QAbstractItemModel* pm = plain.table()->model();
    ASSERT_EQ(pm->columnCount(), 4);
    EXPECT_EQ(pm->headerData(2, Qt::Horizontal).toString(), "Valor");
    // Nothing was added to Columns here: the automatic columns appear in the same collection and
    // can be read like columns added by hand.
    EXPECT_EQ(plain.grid.Columns.Count(), 4);
    EXPECT_EQ(plain.grid.Columns[3]->FieldName(), "DESCRICAO_SITUACAO");
}

TEST(DBGrid, TitleClickAndDrawColumnCell) {
    Notes notes;
    Grid g(&notes.src);
    DBGridColumn* clicked = nullptr;
    g.grid.OnTitleClick = [&](DBGridColumn* c) { clicked = c; };
    QHeaderView* h = g.table()->horizontalHeader();
    // Aims 4 pixels inside the left edge of the second title, at half the header's height.
    // sectionViewportPosition allows for scrolling, and the header has a viewport of its own that
    // takes the click.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 4, h->height() / 2));
    EXPECT_EQ(clicked, g.grid.Columns[1]);

    g.grid.OnDrawColumnCell = [](DBGridDrawArgs& a) {
        // Tested first and returned from, so that the colour of the situation cannot replace the
        // white text of a selected cell.
        if (a.State & gdSelected) {
            a.Canvas.Font.Color = clWhite;
            return;
        }
        // The value is that of the row being drawn, asked for by field name. It works although
        // DESCRICAO_SITUACAO is not among the grid's columns and although the dataset's current
        // record stays on row 0.
        const QString s = a.FieldValue("DESCRICAO_SITUACAO").toString();
        if (s == "Cancelada") a.Canvas.Font.Color = clGray;
        else if (s == "Denegada") a.Canvas.Font.Color = TColor(10853917);
    };
    // Row 1 is note 102, "Cancelada", and turns gray. Row 3 is note 104, "Denegada". Row 2 is
    // "Emitida", which matches neither test, so the handler leaves the default black.
    EXPECT_EQ(g.grid.CellCanvas(1, 0).Font.Color, clGray);
    EXPECT_EQ(g.grid.CellCanvas(3, 2).Font.Color, TColor(10853917));
    EXPECT_EQ(g.grid.CellCanvas(2, 0).Font.Color, clBlack);
    // Row 0 is the current row: its focused cell is drawn selected, or the whole row with dgRowSelect.
    EXPECT_EQ(g.grid.CellCanvas(0, 0).Font.Color, clWhite);
    EXPECT_EQ(g.grid.CellCanvas(0, 0).Brush.Color, RGB(10, 36, 106));
    EXPECT_EQ(g.grid.CellCanvas(0, 1).Brush.Color, clWhite);
    // Options is a set of bit flags, so the new one is added to those already there. The same cell
    // (0, 1) that was white just before now takes the selection colour.
    g.grid.SetOptions(g.grid.Options() | dgRowSelect);
    EXPECT_EQ(g.grid.CellCanvas(0, 1).Brush.Color, RGB(10, 36, 106));
}

TEST(DBGrid, SelectedRowsAreBookmarksInSelectionOrder) {
    Notes notes;
    Grid g(&notes.src);
    g.grid.SetOptions(g.grid.Options() | dgMultiSelect | dgRowSelect);
    g.grid.SetReadOnly(true);

    // The rows are clicked out of dataset order, 2, 0, 3, so that a selection sorted by row would
    // give 101, 103, 104 and fail the comparison below.
    g.click(2, 0, Qt::ControlModifier);
    g.click(0, 0, Qt::ControlModifier);
    g.click(3, 0, Qt::ControlModifier);
    ASSERT_EQ(g.grid.SelectedRows.Count(), 3);
    // The last click left the dataset on row 3, which is one of the three selected rows.
    EXPECT_TRUE(g.grid.SelectedRows.CurrentRowSelected());
    std::vector<int> notas;
    for (int i = 0; i < g.grid.SelectedRows.Count(); ++i) {
        // Going to a bookmark moves the dataset's current record and the grid with it. The
        // selection has to survive that, because the loop reads Count() and the next bookmark
        // again on the following pass.
        notes.ds.GotoBookmark(g.grid.SelectedRows[i]);
        notas.push_back(notes.ds.FieldByName("NOTA_SAIDA")->AsInteger());
    }
    EXPECT_EQ(notas, (std::vector<int>{103, 101, 104}));

    // A plain click clears the bookmarks without selecting the clicked row.
    g.click(1, 0);
    EXPECT_EQ(g.grid.SelectedRows.Count(), 0);
    EXPECT_FALSE(g.grid.SelectedRows.CurrentRowSelected());
    EXPECT_EQ(notes.ds.FieldByName("NOTA_SAIDA")->AsInteger(), 102);
    // Selects the current row, row 1, from code. This is also the row from which the Shift+arrow
    // selection below starts.
    g.grid.SelectedRows.SetCurrentRowSelected(true);
    EXPECT_EQ(g.grid.SelectedRows.Count(), 1);
    // Shift+arrows select from the starting row on; a plain arrow clears.
    QTest::keyClick(g.table(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(g.table(), Qt::Key_Down, Qt::ShiftModifier);
    // Two steps down from row 1 give rows 1 to 3. Records() reports row numbers counted from 0,
    // not bookmarks.
    EXPECT_EQ(g.grid.SelectedRows.Records(), (std::vector<int>{1, 2, 3}));
    // Going back towards the starting row shrinks the range: the current row moves from 3 to 2 and
    // row 3 leaves the selection.
    QTest::keyClick(g.table(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(g.grid.SelectedRows.Records(), (std::vector<int>{1, 2}));
    QTest::keyClick(g.table(), Qt::Key_Up);
    EXPECT_EQ(g.grid.SelectedRows.Count(), 0);
    g.grid.SelectedRows.SelectAll();
    EXPECT_EQ(g.grid.SelectedRows.Count(), 4);
}

TEST(DBGrid, CurrentRowAndSelectedColumnInStep) {
    Notes notes;
    Grid g(&notes.src);
    // Checks the direction from dataset to grid; the click that follows checks the one from grid
    // to dataset, where row 1 becomes RecNo 2.
    notes.ds.Last();
    EXPECT_EQ(g.table()->currentIndex().row(), 3);
    g.click(1, 2);
    EXPECT_EQ(notes.ds.RecNo(), 2);
    EXPECT_EQ(g.grid.SelectedIndex(), 2);
    EXPECT_EQ(g.grid.SelectedField(), notes.ds.FieldByName("VALOR_TOTAL"));
    QStringList colEvents;
    // Both handlers read SelectedField() when they run, which pins down the order: exit comes
    // while the old column is still selected, enter once the new one is.
    g.grid.OnColExit = [&](Component&) { colEvents << "exit " + g.grid.SelectedField()->FieldName(); };
    g.grid.OnColEnter = [&](Component&) { colEvents << "enter " + g.grid.SelectedField()->FieldName(); };
    g.grid.SetSelectedIndex(0);
    EXPECT_EQ(g.grid.SelectedField(), notes.ds.FieldByName("NOTA_SAIDA"));
    EXPECT_EQ(colEvents, (QStringList{"exit VALOR_TOTAL", "enter NOTA_SAIDA"}));
    EXPECT_EQ(notes.ds.RecNo(), 2);  // changing column does not move the record
    // Selecting by field looks up the column that shows it, here the one at index 1.
    g.grid.SetSelectedField(notes.ds.FieldByName("RAZAO_SOCIAL"));
    EXPECT_EQ(g.grid.SelectedIndex(), 1);
    EXPECT_EQ(g.grid.StepColumnCount(), 3);
    EXPECT_EQ(g.grid.Fields(2), notes.ds.FieldByName("VALOR_TOTAL"));

    // Deleting the current record keeps the grid on the dataset's new current record.
    notes.ds.Delete();
    // One of four records is gone. Which record becomes current is left to the dataset; the grid
    // must agree with it, and the 1 is subtracted because RecNo counts from 1 and rows from 0.
    EXPECT_EQ(g.table()->model()->rowCount(), 3);
    EXPECT_EQ(g.table()->currentIndex().row(), notes.ds.RecNo() - 1);
}

TEST(DBGrid, EditingWritesTheFieldAndReadOnlyRefuses) {
    Notes notes;
    Grid g(&notes.src);
    QAbstractItemModel* m = g.table()->model();
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // Writing through the model puts the dataset into edit state but does not store the record.
    // That takes the Post below, or leaving the row.
    ASSERT_TRUE(m->setData(m->index(0, 1), "NOVO NOME"));
    EXPECT_EQ(notes.ds.State(), data::dsEdit);
    notes.ds.Post();
    EXPECT_EQ(notes.ds.FieldByName("RAZAO_SOCIAL")->AsString(), "NOVO NOME");

    g.grid.SetReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // Makes the grid writable again, so that the next check shows the column's own ReadOnly is
    // enough to refuse editing.
    g.grid.SetReadOnly(false);
    g.grid.Columns[1]->ReadOnly = true;
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST(DBGrid, HandlerExceptionsReachTheApplicationHandler) {
    Notes notes;
    Grid g(&notes.src);
    QString caught;
    // The application object is shared by the whole test program, and the new handler captures the
    // local variable caught by reference. The old handler must be back before this function
    // returns.
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [&](const std::exception& e) { caught = QString::fromUtf8(e.what()); };
    // The exception starts inside a Qt mouse event. Qt does not support exceptions passing through
    // its event delivery, so it has to be caught on the grid's side and handed to OnException.
    g.grid.OnTitleClick = [](DBGridColumn*) { throw rtl::Exception("falhou"); };
    QHeaderView* h = g.table()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 4, h->height() / 2));
    Application::Instance().OnException = previous;
    EXPECT_EQ(caught, "falhou");
}

TEST(DBGrid, CtrlDelAsksBeforeDeletingAndInsAddsARecord) {
    // One run of Ctrl+Del on note 102, in a fresh dataset of four records: rowsAfter is 3 if the
    // record is deleted and 4 if it is kept.
    struct Case {
        const char* name;
        bool readOnly;
        bool confirm;
        int answer;  // mrNone: no question expected
        int rowsAfter;
    };
    const Case cases[] = {
        {"confirmed", false, true, mrOk, 3},
        {"cancelled", false, true, mrCancel, 4},
        {"without confirmation", false, false, mrNone, 3},
        {"read-only grid", true, true, mrNone, 4},
    };
    for (const Case& c : cases) {
        Notes notes;
        Grid g(&notes.src);
        ui::testing::ScriptedDialogs dialogs;
        // An answer is queued just for the cases that expect the question. Texts() then shows
        // whether it was asked, and Pending() at 0 that no queued answer was left over.
        if (c.answer != mrNone) dialogs.Answer(c.answer);
        g.grid.SetReadOnly(c.readOnly);
        // The flag is set or cleared explicitly, so no case depends on the grid's default options.
        g.grid.SetOptions(c.confirm ? g.grid.Options() | dgConfirmDelete : g.grid.Options() & ~dgConfirmDelete);
        notes.ds.Locate("NOTA_SAIDA", 102);
        QTest::keyClick(g.table(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(notes.ds.RecordCount(), c.rowsAfter) << c.name;
        EXPECT_EQ(g.table()->model()->rowCount(), c.rowsAfter) << c.name;
        EXPECT_EQ(dialogs.Texts(), c.answer == mrNone ? QStringList() : QStringList{"Excluir registro?"}) << c.name;
        EXPECT_EQ(dialogs.Pending(), 0) << c.name;
        if (c.rowsAfter == 3) {
            // The row count alone would not tell which record went; note 102 must be the one that
            // can no longer be found.
            EXPECT_FALSE(notes.ds.Locate("NOTA_SAIDA", 102)) << c.name;
        }
    }

    Notes notes;
    Grid g(&notes.src);
    g.grid.SetReadOnly(true);
    // Ins must not start a new record in a read-only grid, so the dataset stays in browse state.
    QTest::keyClick(g.table(), Qt::Key_Insert);
    EXPECT_EQ(notes.ds.State(), data::dsBrowse);
}

TEST(DBGrid, FirstRecordOfAnEmptyDatasetShowsWhileInserted) {
    data::MemoryDataset ds("Q_Certificado");
    ds.FieldDefs().Add("CERTIFICADO_SANITARIO_NACIONAL", data::ftString, 20);
    ds.CreateDataSet();
    data::DataSource src(&ds);
    Grid g(&src, false);
    QAbstractItemModel* m = g.table()->model();
    EXPECT_EQ(m->rowCount(), 0);
    ds.Append();
    // The appended record is not posted yet, but it already counts as a row; without that row
    // there would be no cell to type into.
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(g.table()->currentIndex().row(), 0);
    ASSERT_TRUE(m->setData(m->index(0, 0), "12345"));
    ds.Post();
    // Posting turns the pending row into the stored record, so the count stays at 1 and does not
    // go to 2.
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), "12345");
}

TEST(DBGrid, InsertedRecordShowsWhereItGoesAndPostsOnLeavingIt) {
    Notes notes;
    Grid g(&notes.src);
    QAbstractItemModel* m = g.table()->model();
    // Reads the first column from top to bottom as the grid shows it. A record still being
    // inserted is included, as an empty string until its number is typed.
    auto notas = [&] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
        return out;
    };

    // Ins on the third row: an empty row there, focused; typing fills the new record.
    g.click(2, 0);
    QTest::keyClick(g.table(), Qt::Key_Insert);
    ASSERT_EQ(notes.ds.State(), data::dsInsert);
    EXPECT_EQ(notas(), (QStringList{"101", "102", "", "103", "104"}));
    EXPECT_EQ(g.table()->currentIndex().row(), 2);
    ASSERT_TRUE(m->setData(m->index(2, 0), 105));
    EXPECT_EQ(notas(), (QStringList{"101", "102", "105", "103", "104"}));
    // Leaving it posts; the clicked row is the one the user saw.
    g.click(4, 0);
    EXPECT_EQ(notes.ds.State(), data::dsBrowse);
    EXPECT_EQ(notes.ds.RecordCount(), 5);
    // Row 4 held note 104 when it was clicked. The post that the click sets off must not make the
    // grid land on a neighbour.
    EXPECT_EQ(notes.ds.FieldByName("NOTA_SAIDA")->AsInteger(), 104);
    EXPECT_EQ(notas(), (QStringList{"101", "102", "105", "103", "104"}));

    // An untouched new row is dropped on leaving it.
    g.click(1, 0);
    QTest::keyClick(g.table(), Qt::Key_Insert);
    // With the new row at 1, note 105 has moved from row 2 to row 3, and that is what the user
    // clicks. Once the empty row is dropped 105 is back on row 2, so the grid has to follow the
    // record and not the row number.
    g.click(3, 0);
    EXPECT_EQ(notes.ds.State(), data::dsBrowse);
    EXPECT_EQ(notes.ds.FieldByName("NOTA_SAIDA")->AsInteger(), 105);
    EXPECT_EQ(notas(), (QStringList{"101", "102", "105", "103", "104"}));

    // Appending shows the new row last.
    notes.ds.Append();
    EXPECT_EQ(notas(), (QStringList{"101", "102", "105", "103", "104", ""}));
    // Five stored records fill rows 0 to 4, so the pending one is row 5.
    EXPECT_EQ(g.table()->currentIndex().row(), 5);
    notes.ds.Cancel();

    // Esc drops the row being inserted.
    QTest::keyClick(g.table(), Qt::Key_Insert);
    // Five records and the pending one. Esc must take away that row alone and bring the count back
    // to 5.
    EXPECT_EQ(m->rowCount(), 6);
    QTest::keyClick(g.table(), Qt::Key_Escape);
    EXPECT_EQ(notes.ds.State(), data::dsBrowse);
    EXPECT_EQ(m->rowCount(), 5);
}

TEST(DBGrid, OnAFormEnterStepsColumnsAndCellClicksReportTheColumn) {
    Notes notes;
    Form form(nullptr, "F_Notas");
    form.SetBounds(0, 0, 600, 300);
    // Owned by the form, so the test does not delete it. The form is declared after the notes and
    // goes first, taking the grid with it while the dataset still exists.
    auto* grid = new DBGrid(&form, "DBGrid1", &form);
    grid->SetBounds(0, 0, 580, 200);
    for (const char* f : {"NOTA_SAIDA", "RAZAO_SOCIAL", "VALOR_TOTAL"}) grid->Columns.Add()->FieldName = f;
    grid->SetDataSource(&notes.src);
    // Lets the form see a key before the focused control does, so that its OnKeyPress can turn
    // Enter into a step to the next stop.
    form.SetKeyPreview(true);
    form.OnKeyPress = [&](Control&, QChar& key) { form.EnterAsTab(key, EnterInMemo::Keep); };
    form.ShowForm();
    ui::testing::UserFocus(*grid);
    // The key presses below depend on the focus, and at the end the grid must still have it: Enter
    // steps inside the grid and does not go on to another control.
    ASSERT_EQ(form.ActiveControl(), grid);

    std::vector<QString> clicked;
    grid->OnCellClick = [&](DBGridColumn* c) { clicked.push_back(c->FieldName()); };
    QTableView* table = grid->Core()->Table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());
    EXPECT_EQ(clicked, std::vector<QString>{"RAZAO_SOCIAL"});
    EXPECT_EQ(notes.ds.RecNo(), 3);
    // Enter moves to the next column and from the last back to the first; the row stays.
    ui::testing::PressKey(*grid, Qt::Key_Return);
    // The click left column 1 selected, so the first Enter goes to 2 and the second wraps round to
    // 0.
    EXPECT_EQ(grid->SelectedIndex(), 2);
    ui::testing::PressKey(*grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(notes.ds.RecNo(), 3);
    EXPECT_EQ(form.ActiveControl(), grid);

    int dblClicks = 0;
    grid->OnDblClick = [&](Component&) { ++dblClicks; };
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    EXPECT_EQ(dblClicks, 1);
    EXPECT_EQ(notes.ds.RecNo(), 1);
}

TEST(DBGrid, RefusedPostKeepsTheGridOnTheEditedRow) {
    Notes notes;
    Grid g(&notes.src);
    // Throwing here vetoes the post: the record is not stored and the dataset stays in edit state.
    notes.ds.BeforePost = [](data::Dataset& ds) {
        if (ds.FieldByName("RAZAO_SOCIAL")->AsString().isEmpty()) throw rtl::Exception("Informe a razão social");
    };
    QString caught;
    auto previous = Application::Instance().OnException;
    Application::Instance().OnException = [&](const std::exception& e) { caught = QString::fromUtf8(e.what()); };
    QAbstractItemModel* m = g.table()->model();
    g.click(1, 1);
    ASSERT_TRUE(m->setData(m->index(1, 1), ""));
    // Leaving row 1 tries to post it, and the empty name is refused. The message goes to the
    // application handler, and the grid must go back to row 1, or it would show row 3 as current
    // while the dataset is still editing note 102.
    g.click(3, 1);
    Application::Instance().OnException = previous;
    EXPECT_EQ(caught, "Informe a razão social");
    EXPECT_EQ(notes.ds.State(), data::dsEdit);
    EXPECT_EQ(g.table()->currentIndex().row(), 1);
    EXPECT_EQ(notes.ds.FieldByName("NOTA_SAIDA")->AsInteger(), 102);
}

TEST(DBGrid, ATitleFontDrawsTheTitleRowAloneInIt) {
    Notes notes;
    Grid g(&notes.src);
    EXPECT_FALSE(g.grid.TitleFont().bold()) << "the grid's own font until one is set";
    // Lets pending layout and paint events run first, so that the pictures taken before and after
    // differ by nothing but the font.
    QApplication::processEvents();
    QHeaderView* header = g.table()->horizontalHeader();
    const QImage simples = header->grab().toImage();
    const QImage linhas = g.table()->viewport()->grab().toImage();
    // A local copy: making it bold changes nothing on screen until it is handed to SetTitleFont.
    QFont negrito = g.grid.TitleFont();
    negrito.setBold(true);
    g.grid.SetTitleFont(negrito);
    QApplication::processEvents();
    EXPECT_TRUE(g.grid.TitleFont().bold());
    EXPECT_NE(header->grab().toImage(), simples) << "the titles are drawn bold";
    EXPECT_EQ(g.table()->viewport()->grab().toImage(), linhas) << "the rows keep the grid's font";
    EXPECT_EQ(g.table()->model()->headerData(0, Qt::Horizontal).toString(), "Nota Fiscal");
}

// ---- editing in place, mouse releases and pictures in cells ----

namespace {

// The grid on a shown form, as a screen has it.
struct GridOnForm {
    // Declared before the form and the grid because the constructor connects the grid to its data
    // source.
    Notes notes;
    Form* form = new Form(nullptr, "F_Notas");
    DBGrid* grid = new DBGrid(form, "DBGrid1", form);
    GridOnForm() {
        form->SetBounds(0, 0, 600, 300);
        grid->SetBounds(8, 8, 560, 240);
        for (const auto& [field, title] : {std::pair{"NOTA_SAIDA", "Nota"}, std::pair{"RAZAO_SOCIAL", "Razão Social"},
                                           std::pair{"VALOR_TOTAL", "Valor"}}) {
            DBGridColumn* c = grid->Columns.Add();
            c->FieldName = field;
            c->Title.Caption = title;
            // A known starting width; the resize test drags away from 120 and puts the column back
            // to it.
            c->Width = 120;
        }
        grid->SetDataSource(&notes.src);
        form->ShowForm();
    }
    // Freeing the form also frees the grid it owns. This runs before the members are destroyed, so
    // the dataset is still alive while the grid lets go of it.
    ~GridOnForm() { form->Free(); }
};

}  // namespace

TEST(DBGrid, InitEditRefusesTheEditorOfTheRowsItNames) {
    ui::testing::ScriptedDialogs dialogs;
    GridOnForm g;
    QStringList asked;
    // Cancelled notes cannot be changed in the grid.
    g.grid->OnInitEdit = [&](DBGrid& sender, DBGridColumn* column, bool& readOnly) {
        EXPECT_EQ(&sender, g.grid);
        asked << QString(column->FieldName);
        // Looks at the dataset's current record, so the row whose editor is about to open must
        // already be current when the hook runs.
        if (g.notes.ds.FieldByName("DESCRICAO_SITUACAO")->AsString() == "Cancelada") {
            readOnly = true;
            rtl::Abort();
        }
    };
    const struct {
        int row;
        bool opens;
        const char* after;
    } cases[] = {{1, false, "MERCADO B"}, {2, true, "XAVIER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Row 1 is note 102, cancelled: the editor stays shut and "MERCADO B" is kept. Row 2 is
        // note 103, issued: the editor opens and the typed name is stored.
        EXPECT_EQ(ui::testing::UserTypeInCell(*g.grid->Core(), c.row, 1, "XAVIER"), c.opens);
        g.notes.ds.First();
        // Goes to the record by position, since the typing may have moved the dataset: First and
        // then MoveBy(2) lands on note 103.
        g.notes.ds.MoveBy(c.row);
        EXPECT_EQ(g.notes.ds.FieldByName("RAZAO_SOCIAL")->AsString(), c.after);
    }
    EXPECT_TRUE(asked.contains("RAZAO_SOCIAL"));
}

TEST(DBGrid, ReleasingTheMouseAfterAColumnsResizeIsReported) {
    ui::testing::ScriptedDialogs dialogs;
    GridOnForm g;
    std::vector<std::pair<int, Qt::MouseButton>> ups;
    // The screen puts the value column back to its width whenever the mouse is released on the grid.
    g.grid->OnMouseUp = [&](DBGrid& sender, Qt::MouseButton button, TShiftState, int, int) {
        // The width is recorded before it is reset on the next line, so the entry shows what the
        // grid reported at the moment of release.
        ups.push_back({sender.Columns[2]->Width, button});
        sender.Columns[2]->Width = 120;
    };
    ASSERT_TRUE(ui::testing::UserResizeColumn(*g.grid->Core(), 2, 200));
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].first, 200) << "the resize reached the column before the release";
    EXPECT_EQ(ups[0].second, Qt::LeftButton);
    // The handler set the column's Width back from 200 to 120, and the header section on screen
    // has to follow.
    EXPECT_EQ(g.grid->Core()->Table()->horizontalHeader()->sectionSize(2), 120);
    // A click on a row is released on the grid too.
    ui::testing::UserClickCell(*g.grid->Core(), 1, 0);
    EXPECT_EQ(ups.size(), 2u);
}

TEST(DBGrid, TheDrawHookDrawsPicturesOverACell) {
    GridOnForm g;
    QImage marca(17, 16, QImage::Format_RGB32);
    marca.fill(Qt::red);
    g.grid->OnDrawColumnCell = [&](DBGridDrawArgs& a) {
        // Two conditions pick a single cell: the first column, and of the four notes just 102 is
        // "Cancelada". That is row 1, so cell (0, 0) gets no picture.
        if (a.DataCol == 0 && a.FieldValue("DESCRICAO_SITUACAO").toString() == "Cancelada")
            a.Canvas.Draw(a.Rect.left() + 14, a.Rect.top() + 2, marca);
    };
    const GridCanvas cancelada = g.grid->CellCanvas(1, 0);
    ASSERT_EQ(cancelada.Pictures.size(), 1u);
    const QRect cell = g.grid->CellRect(1, 0);
    EXPECT_EQ(cancelada.Pictures[0].At, cell.topLeft() + QPoint(14, 2));
    EXPECT_TRUE(g.grid->CellCanvas(0, 0).Pictures.empty());
    // Painted over the cell: the picture's colour where it lies, the cell's own colour beside it.
    const QImage shown = g.grid->Core()->Table()->viewport()->grab().toImage();
    // The picture is 17 by 16 and starts at (14, 2) in the cell, so it covers x 14 to 30 and y 2
    // to 17; the point (20, 8) lies inside it.
    EXPECT_EQ(shown.pixelColor(cell.topLeft() + QPoint(20, 8)), QColor(Qt::red));
    // Adding the cell's height gives the same spot one row down, in note 103, where the hook draws
    // nothing.
    EXPECT_NE(shown.pixelColor(cell.topLeft() + QPoint(20, 8) + QPoint(0, cell.height())), QColor(Qt::red));
}
