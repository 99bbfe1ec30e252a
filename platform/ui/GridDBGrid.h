#pragma once
// The classic data grid: one row per record of its data source, columns bound to fields,
// title clicks, custom cell colours and multi-select by bookmarks.
//
//     DBGrid1 = new ui::DBGrid(this, "DBGrid1", Panel1);
//     auto* c = DBGrid1->Columns.Add();
//     c->FieldName = "NOTA_SAIDA";
//     c->Title.Caption = "Nota Fiscal";
//     DBGrid1->SetOptions(DBGrid1->Options() | ui::dgMultiSelect | ui::dgRowSelect);
//     DBGrid1->OnTitleClick = [this](ui::DBGridColumn* column) { OrdenaColunaMarcador(DBGrid1, column); };
//     DBGrid1->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
//         if (!(a.State & ui::gdSelected) && a.FieldValue("DESCRICAO_SITUACAO").toString() == "Cancelada")
//             a.Canvas.Font.Color = ui::clGray;
//     };
//     DBGrid1->SetDataSource(DS_Nota_Fiscal);
//     for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) Q_Nota->GotoBookmark(DBGrid1->SelectedRows[i]);
//
// Without columns of its own the grid shows every visible field of the dataset.

#include "platform/data/DataTypes.h"
#include "platform/ui/Control.h"
#include "platform/ui/GridCore.h"

#include <QRect>
#include <functional>
#include <memory>
#include <vector>

namespace data {
class DataSource;
class Field;
}  // namespace data

namespace ui {

class DBGrid;
class GridDataLink;

enum TDBGridOption : unsigned {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
};
using TDBGridOptions = unsigned;

enum TGridDrawStateFlag : unsigned { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
using TGridDrawState = unsigned;

class DBGridColumn : public GridColumnCore {
public:
    struct TitleProps {
        GridProp<QString>& Caption;
        GridProp<int>& Alignment;
    } Title{CaptionText, HeaderAlignment};

    // The field the column shows (nullptr when the dataset is closed or has no such field).
    data::Field* Field() const;
    DBGrid* Grid() const { return grid_; }

private:
    friend class DBGrid;
    friend class DBGridColumns;
    DBGrid* grid_ = nullptr;
};

// What OnDrawColumnCell gets: the canvas to colour, the cell and the record being drawn.
struct DBGridDrawArgs {
    GridCanvas& Canvas;
    QRect Rect;
    int DataCol;
    DBGridColumn* Column;
    TGridDrawState State;
    const GridCellInfo& Cell;
    // A field of the record being drawn (the dataset's current record is not moved to it).
    QVariant FieldValue(const QString& field) const { return Cell.FieldValue(field); }
};

class DBGridColumns {
public:
    explicit DBGridColumns(DBGrid* grid) : grid_(grid) {}
    DBGridColumn* Add();
    int Count() const;
    DBGridColumn* Items(int index) const;
    DBGridColumn* operator[](int index) const { return Items(index); }
    void Clear();

private:
    DBGrid* grid_;
};

// The bookmarks of the selected rows, in the order they were selected.
class DBGridBookmarks {
public:
    explicit DBGridBookmarks(DBGrid* grid) : grid_(grid) {}
    int Count() const;
    // The bookmark of the index-th selected row: Q.GotoBookmark(grid.SelectedRows[i]).
    data::TBookmark Items(int index) const;
    data::TBookmark operator[](int index) const { return Items(index); }
    // The current record is among the selected rows; assigning selects or unselects it.
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear();
    void SelectAll();
    // Records (positions in the dataset) of the selected rows, in selection order.
    std::vector<int> Records() const;

private:
    DBGrid* grid_;
};

class DBGrid : public WinControl, public ColumnStepper {
    Q_OBJECT
public:
    explicit DBGrid(Component* owner = nullptr, const QString& name = QString(), Control* parent = nullptr);
    ~DBGrid() override;
    QString ClassName() const override { return QStringLiteral("TDBGrid"); }
    bool IsFocusable() const override { return true; }

    GridCore* Core() const { return core_; }

    // The bound source; null once it is freed.
    data::DataSource* DataSource() const;
    void SetDataSource(data::DataSource* source);
    // A record source of another kind (tests, in-memory lists).
    void SetRows(GridRows* rows);

    DBGridColumns Columns{this};
    DBGridBookmarks SelectedRows{this};

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool readOnly) override;
    // The font of the column titles; the grid's own font until one is set.
    QFont TitleFont() const;
    void SetTitleFont(const QFont& font);

    // The focused column, by its index among the visible columns and as its field.
    int SelectedIndex() const override;
    void SetSelectedIndex(int index) override;
    int StepColumnCount() const override { return VisibleColumnCount(); }
    data::Field* SelectedField() const;
    void SetSelectedField(data::Field* field);
    // The fields of the visible columns, in column order.
    int FieldCount() const { return VisibleColumnCount(); }
    data::Field* Fields(int index) const;
    int VisibleColumnCount() const;

    std::function<void(DBGridColumn* column)> OnTitleClick;
    std::function<void(DBGridColumn* column)> OnCellClick;
    std::function<void(DBGridDrawArgs& args)> OnDrawColumnCell;
    // A cell's editor is about to open in place (typing, F2, a click on the focused cell): setting
    // readOnly, or aborting, refuses it and the cell stays as it is.
    std::function<void(DBGrid& sender, DBGridColumn* column, bool& readOnly)> OnInitEdit;
    // A mouse button released over the grid, its rows or its titles (after a title click or a column's
    // resize); x and y in the grid's coordinates.
    std::function<void(DBGrid& sender, Qt::MouseButton button, TShiftState shift, int x, int y)> OnMouseUp;
    // OnDblClick, OnKeyDown, OnEnter and OnExit are the control's own events.
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    // The colours a cell is drawn with and the pictures drawn over it (the draw hook applied, the cell's
    // Rect where it shows), by row on screen and visible column.
    GridCanvas CellCanvas(int row, int visibleColumn) const;
    // Where a cell shows, in the coordinates of the grid's cell area (those of the draw hook's Rect).
    QRect CellRect(int row, int visibleColumn) const;

private:
    friend class DBGridColumns;
    friend class DBGridColumn;
    friend class DBGridBookmarks;
    DBGrid(Component* owner, const QString& name, Control* parent, GridCore* core);
    void ApplyOptions();

    GridCore* core_;
    std::unique_ptr<GridDataLink> link_;
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                              dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    int leavingColumn_ = -1;
};

}  // namespace ui
