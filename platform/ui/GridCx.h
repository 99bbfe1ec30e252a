#pragma once
// The table-view grid the newer screens use: a grid control with levels, each showing a table view
// or a banded table view over a data source; footer and group summaries, grouping with expandable
// groups, check-box and button columns, multi-select kept in selection order and master-detail levels.
//
//     cxGridItens = new ui::cxGrid(this, "cxGridItens", TabSheet1);
//     cxGridItensDBTV = new ui::GridTableView(this, "cxGridItensDBTV");
//     cxGridItens->Levels()->Add("cxGridItensLevel1")->SetGridView(cxGridItensDBTV);
//     auto* peso = cxGridItensDBTV->CreateColumn("cxGridItensDBTVPESO_ITEM");
//     peso->Caption = "Peso";
//     peso->DataBinding.FieldName = "PESO_ITEM";
//     cxGridItensDBTV->OptionsData.Editing = false;
//     cxGridItensDBTV->OptionsView.Footer = true;
//     cxGridItensDBTV->DataController.Summary.AddFooterItem(peso, ui::skSum, "###,##0.000");
//     cxGridItensDBTV->OnCustomDrawCell = [](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
//         if (a.FieldValue("ROTULO").toString() == "CANCELADO") a.Canvas.Font.Color = ui::clRed;
//     };
//     cxGridItensDBTV->DataController.SetDataSource(DSQ_Item_Pedido);
//
// Rows in view order: ViewData.Records(i) (group rows included, collapsed groups left out);
// every record in view order: DataController.FilteredRecordIndex(i); the selection in the order it
// was made: Controller.SelectedRecords(i).

#include "platform/ui/Control.h"
#include "platform/ui/GridCore.h"

#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace data {
class DataSource;
}  // namespace data

class QSplitter;

namespace ui {

class GridTableView;
class GridDataLink;
class cxGrid;

class GridColumn : public GridColumnCore {
public:
    GridProp<QString>& Caption = CaptionText;
    struct {
        GridProp<QString>& FieldName;
    } DataBinding{FieldName};
    struct {
        GridProp<bool>& Editing;
    } Options{Editing};
    GridProp<int>& HeaderAlignmentHorz = HeaderAlignment;
    struct {
        GridProp<int>& BandIndex;
    } Position{BandIndex};
    // The editor kind and its settings: text with a display format, check box, button.
    struct PropertiesT {
        GridColumnKind& Kind;
        GridProp<QString>& DisplayFormat;
        QVariant& ValueChecked;
        QVariant& ValueUnchecked;
        bool& ImmediatePost;
        std::function<void(GridColumnCore*)>& OnChange;
        std::function<void(GridColumnCore*)>& OnEditValueChanged;  // the same event as OnChange
        std::function<void(GridColumnCore*)>& OnButtonClick;
        std::function<void(GridColumnCore*, QVariant&, QString&, bool&)>& OnValidate;
        QVariant& MinValue;
    } Properties{Kind, DisplayFormat, CheckedValue, UncheckedValue, ImmediatePost, OnChange, OnChange, OnButtonClick,
                 OnValidate, MinValue};

    GridTableView* GridView() const { return view_; }

private:
    friend class GridTableView;
    GridTableView* view_ = nullptr;
};

// One record of the view as the user sees it: a data row or a group row.
class GridViewRecord {
public:
    GridViewRecord(GridTableView* view, int row) : view_(view), row_(row) {}
    bool IsData() const;
    bool IsGroup() const;
    // Position of the record in the dataset (-1 for a group row).
    int RecordIndex() const;
    int Index() const { return row_; }
    int Level() const;
    bool Expanded() const;
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);
    QVariant Values(int columnIndex) const;
    QString DisplayTexts(int columnIndex) const;
    bool Selected() const;
    void SetSelected(bool selected);
    void Focus();
    // Writes a cell of the record through the grid, as an edit would: the column's edit-value
    // handler runs (a tick set this way runs the screen's tick handler).
    void SetValues(int columnIndex, const QVariant& value);

private:
    GridTableView* view_;
    int row_;
};

enum TcxGroupFootersMode { gfInvisible, gfVisibleWhenExpanded, gfAlwaysVisible };

class GridTableView : public Component {
    Q_OBJECT
protected:
    // First, so that the parts below can refer to it while they are built.
    GridCore* core_ = new GridCore(nullptr);

public:
    explicit GridTableView(Component* owner = nullptr, const QString& name = QString());
    ~GridTableView() override;
    QString ClassName() const override { return QStringLiteral("TcxGridDBTableView"); }

    GridCore* Core() const { return core_; }
    QWidget* Widget() const;
    cxGrid* Control() const { return grid_; }

    GridColumn* CreateColumn(const QString& name = QString());
    int ColumnCount() const { return core_->ColumnCount(); }
    GridColumn* Columns(int index) const { return static_cast<GridColumn*>(core_->Column(index)); }
    GridColumn* GetColumnByFieldName(const QString& field) const {
        return static_cast<GridColumn*>(core_->ColumnByField(field));
    }
    int VisibleColumnCount() const { return int(core_->DisplayColumns().size()); }
    GridColumn* VisibleColumns(int index) const { return static_cast<GridColumn*>(core_->DisplayColumns().at(index)); }

    // ---- Data ----
    class DataControllerT {
    public:
        explicit DataControllerT(GridTableView* v)
            : Filter(v), Summary{v->core_->footerSummary, v->core_->groupSummary, {}, {}}, v_(v) {}
        // The bound source; null once it is freed.
        data::DataSource* DataSource() const;
        void SetDataSource(data::DataSource* source) { v_->SetDataSource(source); }
        // Hands the value typed in the open cell editor to the row (the editor closes).
        void PostEditingData() { v_->core_->PostEditValue(); }
        int RecordCount() const;
        int FocusedRecordIndex() const { return v_->core_->FocusedRecord(); }
        void SetFocusedRecordIndex(int record) { v_->core_->SetFocusedRecord(record); }
        QVariant Values(int record, int columnIndex) const;
        QString DisplayTexts(int record, int columnIndex) const;
        // Writes a cell through the grid (see GridViewRecord::SetValues).
        void SetValues(int record, int columnIndex, const QVariant& value);
        // The sorting changed: a title click, or a column's SortOrder or SortIndex set from code.
        std::function<void(GridTableView& sender)> OnSortingChanged;
        // The grid's own filter (the title drop-downs). With AutoDataSetFilter it filters the
        // dataset itself; otherwise only the rows shown.
        class FilterT {
        public:
            explicit FilterT(GridTableView* v) : v_(v) {}
            bool Active() const;
            void SetActive(bool active);
            bool AutoDataSetFilter() const;
            void SetAutoDataSetFilter(bool on);
            int Count() const;
            const GridFilterItem& Items(int index) const;
            void AddItem(GridColumnCore* column, TcxFilterOperatorKind op, const QVariant& value,
                         const QString& displayText = QString());
            void Clear();

        private:
            GridTableView* v_;
        } Filter;
        // Records in view order, collapsed groups included.
        int FilteredRecordCount() const { return int(v_->core_->OrderedRecords().size()); }
        int FilteredRecordIndex(int index) const { return v_->core_->OrderedRecords().at(size_t(index)); }
        // Master-detail: the detail's fields matched against the master's.
        QString KeyFieldNames;
        QString DetailKeyFieldNames;
        QString MasterKeyFieldNames;
        struct SummaryT {
            std::deque<GridSummaryItem>& FooterSummaryItems;
            std::deque<GridSummaryItem>& DefaultGroupSummaryItems;
            // The footer value of an item (sum, count...), Null when there is nothing to show.
            std::function<QVariant(int)> FooterSummaryValues;
            std::function<QString(int)> FooterSummaryTexts;
            GridSummaryItem& AddFooterItem(GridColumnCore* column, TcxSummaryKind kind, const QString& format = {}) {
                FooterSummaryItems.push_back({kind, format, column, nullptr});
                return FooterSummaryItems.back();
            }
            GridSummaryItem& AddGroupItem(GridColumnCore* column, TcxSummaryKind kind, const QString& format = {}) {
                DefaultGroupSummaryItems.push_back({kind, format, column, nullptr});
                return DefaultGroupSummaryItems.back();
            }
        } Summary;

    private:
        GridTableView* v_;
    } DataController{this};

    // ---- Options ----
    struct {
        bool Editing = true;
        bool Inserting = true;
        bool Deleting = true;
        bool DeletingConfirmation = true;
    } OptionsData;
    struct {
        bool Footer = false;
        bool GroupByBox = true;
        TcxGroupFootersMode GroupFooters = gfInvisible;
        bool Indicator = false;
        bool ColumnAutoWidth = false;
        // The new-item row above the rows; a click on it appends a record.
        bool NewItemRow = false;
        QString NewItemRowInfoText = QStringLiteral("Clique aqui para incluir um novo registro");
    } OptionsView;
    struct {
        bool MultiSelect = false;
        bool CellSelect = true;
    } OptionsSelection;
    struct {
        // Enter moves to the next cell (after handing over the value typed in the open one).
        bool GoToNextCellOnEnter = false;
    } OptionsBehavior;
    struct {
        // A header click sorts the view by that column (Shift+click adds it to the sorting,
        // Ctrl+click takes it out).
        bool ColumnSorting = true;
        // The titles carry the drop-down of the grid's own filter.
        bool ColumnFiltering = true;
    } OptionsCustomize;
    struct {
        GridStyles* StyleSheet = nullptr;
    } Styles;
    // Applies the options above at once; they also take effect by themselves at the next layout
    // of the rows (dataset opened or changed, view shown).
    void ApplyOptions();

    // ---- Selection and focus ----
    class ControllerT {
    public:
        explicit ControllerT(GridTableView* v) : v_(v) {}
        int SelectedRecordCount() const { return int(v_->core_->Selected().size()); }
        // Selected rows in the order they were selected.
        GridViewRecord SelectedRecords(int index) const;
        int SelectedRecordIndex(int index) const { return v_->core_->Selected().at(size_t(index)); }
        GridViewRecord FocusedRecord() const { return GridViewRecord(v_, v_->core_->FocusedRow()); }
        int FocusedRecordIndex() const { return v_->core_->FocusedRecord(); }
        int FocusedRowIndex() const { return v_->core_->FocusedRow(); }
        void SetFocusedRowIndex(int row) { v_->core_->SetFocusedRow(row); }
        GridColumn* FocusedColumn() const;
        void SetFocusedColumn(GridColumn* column);
        void ClearSelection() { v_->core_->ClearSelection(); }
        void SelectAll() { v_->core_->SelectAll(); }
        void SelectRecord(int record, bool select = true) { v_->core_->SelectRecord(record, select); }

    private:
        GridTableView* v_;
    } Controller{this};

    // ---- Rows in view order ----
    class ViewDataT {
    public:
        explicit ViewDataT(GridTableView* v) : v_(v) {}
        int RecordCount() const { return v_->core_->ViewRowCount(); }
        int RowCount() const { return RecordCount(); }
        GridViewRecord Records(int index) const { return GridViewRecord(v_, index); }
        GridViewRecord Rows(int index) const { return Records(index); }
        void Expand(bool recurse = true);
        void Collapse(bool recurse = true);

    private:
        GridTableView* v_;
    } ViewData{this};

    // The sorted columns in sort order.
    int SortedItemCount() const { return int(core_->SortedColumns().size()); }
    GridColumn* SortedItems(int index) const { return static_cast<GridColumn*>(core_->SortedColumns().at(size_t(index))); }

    void ApplyBestFit();
    // Suspends the view's updates while a loop moves and changes the dataset; the view is laid out
    // again at the end.
    void BeginUpdate() { core_->BeginUpdate(); }
    void EndUpdate() { core_->EndUpdate(); }
    // A master row's details show while it is expanded.
    bool HasDetails() const;
    bool MasterExpanded(int record) const;
    void SetMasterExpanded(int record, bool expanded);
    // Groups by a column (index from 0; -1 ungroups).
    void SetGroupIndex(GridColumn* column, int index) { column->GroupIndex = index; }

    // ---- Events ----
    struct CustomDrawArgs {
        GridCanvas& Canvas;
        const GridCellInfo& ViewInfo;
        bool& Done;
        // A field of the record being drawn.
        QVariant FieldValue(const QString& field) const { return ViewInfo.FieldValue(field); }
        // The value and the text shown of a column of the view in the record being drawn.
        QVariant Values(int columnIndex) const;
        QString DisplayTexts(int columnIndex) const;
        GridTableView* Sender;
    };
    std::function<void(GridTableView& sender, CustomDrawArgs& args)> OnCustomDrawCell;
    std::function<void(GridTableView& sender, GridColumn* column)> OnColumnHeaderClick;
    std::function<void(GridTableView& sender)> OnDblClick;
    std::function<void(GridTableView& sender, int& key, TShiftState shift)> OnKeyDown;
    // Keys in a cell that can be edited (the focused column's editor), before the view's OnKeyDown.
    std::function<void(GridTableView& sender, GridColumn* column, int& key, TShiftState shift)> OnEditKeyDown;
    std::function<void(GridTableView& sender, GridColumn* column)> OnCellClick;
    std::function<void(GridTableView& sender)> OnFocusedRecordChanged;
    std::function<void(GridTableView& sender)> OnSelectionChanged;
    // An editor is about to open in a cell of the focused record (typing, F2, double click, a check
    // box clicked): setting readOnly, or aborting, refuses it.
    std::function<void(GridTableView& sender, GridColumn* item, bool& readOnly)> OnInitEdit;
    // The focused cell moved to another column (previous is null the first time).
    std::function<void(GridTableView& sender, GridColumn* previous, GridColumn* focused)> OnFocusedItemChanged;
    // A group row, or a master row with details, was expanded or collapsed (by the user or from code).
    std::function<void(GridTableView& sender, GridViewRecord row)> OnGroupRowExpanded;
    std::function<void(GridTableView& sender, GridViewRecord row)> OnGroupRowCollapsed;
    // Hint of a data cell: return the text to show (empty: none).
    std::function<QString(GridTableView& sender, GridColumn* column, int record)> OnGetCellHint;
    // The mouse over the rows: the column and record of the data cell under it (null and -1 elsewhere) and
    // its position in screen coordinates; and the mouse leaving the rows.
    std::function<void(GridTableView& sender, GridColumn* column, int record, const QPoint& global)> OnMouseMove;
    std::function<void(GridTableView& sender)> OnMouseLeave;

    // The colours a cell is drawn with (styles, selection and the draw hook), by view row and visible column.
    GridCanvas CellCanvas(int row, int visibleColumn) const { return core_->CellCanvas(row, visibleColumn); }
    QString FooterText(GridColumn* column) const;
    QString GroupFooterText(int row, GridColumn* column) const;

    void SetDataSource(data::DataSource* source);
    void SetRows(GridRows* rows);

protected:
    void SyncOptions();
    friend class cxGrid;
    friend class cxGridLevel;
    std::unique_ptr<GridDataLink> link_;
    cxGrid* grid_ = nullptr;
    QSet<qint64> expandedMasters_;  // record keys of the expanded master rows
    // Tells the view's expanded or collapsed handler of a master row.
    void MasterToggled(int record, bool expanded);
};

class GridBandedTableView : public GridTableView {
    Q_OBJECT
public:
    explicit GridBandedTableView(Component* owner = nullptr, const QString& name = QString());
    QString ClassName() const override { return QStringLiteral("TcxGridDBBandedTableView"); }

    // Adds a band; columns name it by its index in Position.BandIndex.
    int AddBand(const QString& caption);
    int BandCount() const { return int(core_->bands.size()); }
    void SetBandVisible(int band, bool visible);
    bool BandVisible(int band) const { return core_->bands.at(size_t(band)).visible; }
    QString BandCaption(int band) const { return core_->bands.at(size_t(band)).caption; }
    // The band's width as the screen sets it (the band header keeps its columns' own widths); 0, the
    // default, is the sum of its visible columns' widths.
    void SetBandWidth(int band, int width) { core_->bands.at(size_t(band)).width = width; }
    int BandWidth(int band) const;
};

class cxGridLevel : public Component {
    Q_OBJECT
public:
    cxGridLevel(cxGrid* grid, cxGridLevel* parentLevel, const QString& name);
    QString ClassName() const override { return QStringLiteral("TcxGridLevel"); }
    GridTableView* GridView() const { return view_; }
    void SetGridView(GridTableView* view);
    cxGridLevel* Add(const QString& name = QString());
    int Count() const { return int(children_.size()); }
    cxGridLevel* Items(int index) const { return children_.at(size_t(index)); }
    cxGridLevel* Parent() const { return parent_; }
    // A hidden level's view leaves its room to the other levels.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    QString Caption;

private:
    friend class cxGrid;
    cxGrid* grid_;
    cxGridLevel* parent_;
    GridTableView* view_ = nullptr;
    std::vector<cxGridLevel*> children_;
    bool visible_ = true;
};

// The grid control: its levels' views one above the other. A detail level shows the detail
// records of the master's focused record.
class cxGrid : public WinControl {
    Q_OBJECT
public:
    explicit cxGrid(Component* owner = nullptr, const QString& name = QString(), Control* parent = nullptr);
    ~cxGrid() override;
    QString ClassName() const override { return QStringLiteral("TcxGrid"); }
    bool IsFocusable() const override { return true; }
    // A focused view with GoToNextCellOnEnter takes Enter.
    bool HandlesEnter() const override;
    // Keys go to the focused view's OnKeyDown first, then to the control's.
    bool DoKeyDown(int& key, TShiftState shift) override;
    // A value typed in an open cell reaches its dataset before the exit handler runs, as the in-place
    // editor hands it over when the focus leaves it.
    void DoExit() override;

    cxGridLevel* Levels() const { return root_; }
    GridTableView* FocusedView() const;
    // The detail records of a master record, in the detail dataset's order.
    std::vector<int> DetailRecords(GridTableView* detail, int masterRecord) const;

private:
    friend class cxGridLevel;
    friend class GridTableView;
    void LevelChanged();
    // Shares the height among the views of the visible levels.
    void ShareHeight();
    void MasterMoved(GridTableView* master);
    cxGridLevel* LevelOf(GridTableView* view) const;
    // Every level below the root, each before its details.
    void ForEachLevel(const std::function<void(cxGridLevel*)>& visit) const;
    void ViewDestroyed(GridTableView* view);
    bool DetailMatches(GridTableView* master, GridTableView* detail, int masterRecord, int record) const;

    cxGrid(Component* owner, const QString& name, Control* parent, QSplitter* splitter);
    QSplitter* splitter_;
    cxGridLevel* root_;
};

}  // namespace ui
