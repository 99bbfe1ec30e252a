#pragma once
// The machinery both grid families share: columns, rows in view order (sorting, grouping,
// expanded groups), footer and group summaries, selection kept in the order it was made,
// the current row kept in step with the dataset, and the styles the data module assigns.

#include "platform/ui/Graphics.h"
#include "platform/ui/GridRows.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <deque>
#include <vector>

class QTableView;

namespace ui {

class GridCore;
class GridTable;
class GridModel;
class GridFooter;
class GridBandHeader;

// A column property that tells its grid when it changes, so that assignments at run time
// (a column hidden when the price table does not vary by unit) show at once.
template <class T>
class GridProp {
public:
    GridProp(std::function<void()>* notify, T value = T{}) : notify_(notify), value_(std::move(value)) {}
    GridProp(const GridProp&) = delete;
    GridProp& operator=(const T& value) {
        assigned_ = true;
        if (!(value_ == value)) {
            value_ = value;
            if (notify_ && *notify_) (*notify_)();
        }
        return *this;
    }
    GridProp& operator=(const GridProp& other) {
        *this = other.value_;
        assigned_ = other.assigned_;
        return *this;
    }
    operator const T&() const { return value_; }
    const T& operator()() const { return value_; }
    // Whether a value was ever given, an empty one included (a column whose title was left empty on
    // purpose shows no title, not its field's name).
    bool Assigned() const { return assigned_; }

private:
    std::function<void()>* notify_;
    T value_;
    bool assigned_ = false;
};

enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxFilterOperatorKind { foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike, foNotLike };
// ButtonEdit: a text cell the user types into, with an ellipsis button at its right end.
enum class GridColumnKind { Text, CheckBox, Button, ButtonEdit };
// Width of a ButtonEdit cell's ellipsis button.
constexpr int kGridCellButtonWidth = 18;

// The least contrast between a selected cell's text and its background (Graphics.h, ContrastRatio).
constexpr double kReadableContrast = 3.0;

// Colours and font of one view. WindowsStandard() is the "Windows Standard" sheet the data module
// assigns as Default and Default2.
struct GridStyles {
    QColor Content = Qt::white;
    QColor ContentText = Qt::black;
    QColor ContentEven;  // invalid: Content
    QColor ContentOdd;   // invalid: Content
    QColor Selection = QColor(10, 36, 106);
    QColor SelectionText = Qt::white;
    QColor Inactive = QColor(10, 36, 106);
    QColor InactiveText = Qt::white;
    QColor Footer = QColor(212, 208, 200);
    QColor FooterText = Qt::black;
    QColor Group = Qt::gray;
    QColor GroupText = QColor(212, 208, 200);
    QColor Header = QColor(222, 222, 188);
    QColor BandHeader = QColor(212, 208, 200);
    QColor BandHeaderText = Qt::black;
    QColor GroupByBox = QColor(58, 110, 165);
    QColor GroupByBoxText = Qt::white;
    QFont Font = QFont(QStringLiteral("Verdana"), 8);

    static GridStyles WindowsStandard();
};

// What a draw hook may change for one cell before the grid draws it.
struct GridCanvas {
    struct {
        TColor Color = clBlack;
        FontStyles Style = 0;
    } Font;
    struct {
        TColor Color = clWhite;
    } Brush;
    // Pictures the hook draws over the cell, each at its top-left corner in the coordinates of the cell's
    // bounds (the cell area's), after the cell's text and clipped to the cell.
    struct Picture {
        QPoint At;
        QImage Image;
    };
    std::vector<Picture> Pictures;
    void Draw(int x, int y, const QImage& image) { Pictures.push_back({QPoint(x, y), image}); }
};

class GridColumnCore {
public:
    GridColumnCore();
    virtual ~GridColumnCore() = default;
    GridColumnCore(const GridColumnCore&) = delete;
    GridColumnCore& operator=(const GridColumnCore&) = delete;

    // The column's component name.
    QString Name;
    // Runs the column's button as a click on it would.
    void ClickButton() {
        if (OnButtonClick) OnButtonClick(this);
    }
    // Position of the column in its grid's column list.
    int Index() const { return index_; }
    GridCore* Grid() const { return grid_; }

    std::function<void()> changed_;      // set by the grid
    std::function<void()> sortChanged_;  // set by the grid
    GridProp<QString> FieldName{&changed_};
    GridProp<QString> CaptionText{&changed_};
    GridProp<int> Width{&changed_, 64};
    GridProp<bool> Visible{&changed_, true};
    // -1: by the field's type (numbers to the right); else a TAlignment.
    GridProp<int> Alignment{&changed_, -1};
    GridProp<int> HeaderAlignment{&changed_, int(taLeftJustify)};
    GridProp<bool> ReadOnly{&changed_, false};
    GridProp<bool> Editing{&changed_, true};
    GridProp<QString> DisplayFormat{&changed_};
    GridColumnKind Kind = GridColumnKind::Text;
    QVariant CheckedValue = 1;
    QVariant UncheckedValue = 0;
    bool ImmediatePost = true;
    // Check box changed by the user; button of a button column clicked.
    std::function<void(GridColumnCore*)> OnChange;
    std::function<void(GridColumnCore*)> OnButtonClick;
    // A value typed into a cell, before it is written: setting error refuses it with errorText.
    std::function<void(GridColumnCore*, QVariant& value, QString& errorText, bool& error)> OnValidate;
    // The numeric editor's lowest value (Null: none): a typed number below it is refused, as an invalid
    // input, before OnValidate runs.
    QVariant MinValue;
    GridProp<int> SortOrder{&sortChanged_, soNone};
    // Priority among the sorted columns (0 sorts first); -1: after those that have one, in column order.
    GridProp<int> SortIndex{&sortChanged_, -1};
    GridProp<int> GroupIndex{&changed_, -1};
    GridProp<int> BandIndex{&changed_, 0};

    // Caption shown in the header: the column's own, else the field's display label.
    QString HeaderText() const;

private:
    friend class GridCore;
    int index_ = -1;
    GridCore* grid_ = nullptr;
};

struct GridSummaryItem {
    TcxSummaryKind Kind = skSum;
    QString Format;
    GridColumnCore* Column = nullptr;
    // Adjusts the text shown (units, empty for a zero count).
    std::function<void(GridSummaryItem& item, const QVariant& value, QString& text)> OnGetText;
};

// One row in view order: a data record, a group row or a group's footer.
struct GridViewRow {
    enum Kind { Data, GroupRow, GroupFooterRow };
    Kind kind = Data;
    int record = -1;  // Data
    int group = -1;   // GroupRow / GroupFooterRow: index into groups
    int level = 0;
};

struct GridGroup {
    int level = 0;
    int parent = -1;
    QVariant value;
    QString text;
    std::vector<int> records;  // in view order
    bool expanded = false;
    QString key;  // path of group values, keeps the expanded state across rebuilds
};

// One condition of the grid's own filter: conditions on one column are alternatives, conditions on
// different columns must all hold.
struct GridFilterItem {
    GridColumnCore* Column = nullptr;
    TcxFilterOperatorKind Operator = foEqual;
    QVariant Value;
    QString DisplayText;
};

// Everything a cell draw hook is told about the cell.
struct GridCellInfo {
    GridColumnCore* Column = nullptr;
    int RecordIndex = -1;
    int Row = -1;
    bool Selected = false;
    bool Focused = false;
    QString Text;
    QVariant Value;
    QRect Bounds;
    const GridCore* Grid = nullptr;
    // A field of the record being drawn (the dataset's cursor does not move while drawing).
    QVariant FieldValue(const QString& field) const;
};

class GridCore : public QWidget {
    Q_OBJECT
public:
    explicit GridCore(QWidget* parent = nullptr);
    ~GridCore() override;

    // The record source; the grid does not own it.
    void SetRows(GridRows* rows);
    // Lets go of the rows and every hook without redrawing (the owner is going).
    void Detach();
    GridRows* Rows() const { return rows_; }

    void AddColumn(GridColumnCore* column);  // takes ownership
    void RemoveColumns();
    int ColumnCount() const { return int(columns_.size()); }
    GridColumnCore* Column(int index) const { return columns_.at(index).get(); }
    GridColumnCore* ColumnByField(const QString& field) const;
    // Visible columns in display order.
    const std::vector<GridColumnCore*>& DisplayColumns() const { return display_; }

    // Behaviour.
    bool editing = false;
    bool inserting = false;  // Ins adds a record
    bool deleting = false;   // Ctrl+Del deletes the focused record
    bool confirmDelete = true;
    bool enterNextCell = false;  // Enter moves to the next cell of the row (a typed value accepted first)
    bool multiSelect = false;
    bool plainClickSelects = true;  // a plain click selects the clicked row (cx); DBGrid clears only
    bool focusedDrawnSelected = false;  // the current row is drawn selected even when not in the selection
    bool rowSelect = true;              // false: of the current row only the focused cell is drawn selected
    bool showFooter = false;
    bool showGroupFooters = false;
    bool groupFootersWhenCollapsed = false;
    bool bandHeaders = false;
    bool groupByBox = false;  // the box above the titles naming the grouping columns
    // Without columns of its own the grid shows every field of the dataset.
    bool autoColumns = false;
    std::function<GridColumnCore*()> newColumn;  // the front end's column class
    // Only the records it accepts are shown (a detail level's records of the master).
    std::function<bool(int record)> recordFilter;
    GridStyles styles;
    // The column titles' own font (a bold title row); unset: the styles' font.
    std::optional<QFont> titleFont;
    // Deques: an item added stays where it is while more are added after it.
    std::deque<GridSummaryItem> footerSummary;
    std::deque<GridSummaryItem> groupSummary;
    struct BandDef {
        QString caption;
        bool visible = true;
        int width = 0;  // set by the screen; 0: its columns' widths
    };
    std::vector<BandDef> bands;

    // Hooks.
    std::function<void(GridCanvas&, const GridCellInfo&)> onDrawCell;
    std::function<void(GridColumnCore*)> onTitleClick;
    std::function<void()> onDblClick;
    std::function<void(int& key, Qt::KeyboardModifiers)> onKeyDown;
    std::function<void()> onFocusedRecordChanged;
    std::function<void()> onSelectionChanged;
    std::function<void(GridColumnCore*)> onCheckChanged;
    std::function<void(GridColumnCore*)> onButtonClick;
    std::function<void(GridColumnCore*, int record)> onCellClick;
    std::function<QString(GridColumnCore*, int record)> onCellHint;
    // The mouse moved over the rows (column and record of the data cell under it, else null and -1; the
    // position in screen coordinates), or left them.
    std::function<void(GridColumnCore*, int record, const QPoint& global)> onMouseMove;
    std::function<void()> onMouseLeave;
    // A mouse button was released over the grid: its rows or its titles (after a title click or a
    // column's resize), with the position in the grid's coordinates.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos)> onMouseUp;
    // + and - on a data row (a master row opening its details).
    std::function<void(int record, bool expand)> onExpandRecord;
    // The sorted columns or their directions changed (a title click, or code).
    std::function<void()> onSortingChanged;
    // An editor is about to open in a cell (or a check box to toggle): false refuses it.
    std::function<bool(GridColumnCore*, int record)> onInitEdit;
    // The focused cell moved to another column.
    std::function<void(GridColumnCore* previous, GridColumnCore* focused)> onFocusedColumnChanged;
    // A group row was expanded or collapsed (by the user or from code).
    std::function<void(int group, bool expanded)> onGroupExpandedChanged;
    // Runs before the rows are laid out (the front end's settings take effect).
    std::function<void()> beforeLayout;
    // Runs a user action so that a handler's exception reaches the application's handler.
    std::function<void(const std::function<void()>&)> guard;
    void Run(const std::function<void()>& action) {
        if (guard) guard(action);
        else action();
    }

    // Rows in view order.
    void Rebuild();
    int ViewRowCount() const { return int(viewRows_.size()); }
    const GridViewRow& ViewRow(int row) const { return viewRows_.at(row); }
    const GridGroup& Group(int index) const { return groups_.at(index); }
    int GroupCount() const { return int(groups_.size()); }
    void SetGroupExpanded(int group, bool expanded);
    void FullExpand();
    void FullCollapse();
    // Every data record in view order, collapsed groups included.
    const std::vector<int>& OrderedRecords() const { return ordered_; }
    int ViewRowOfRecord(int record) const;

    // Current row.
    int FocusedRow() const;
    int FocusedRecord() const;
    void SetFocusedRow(int row);
    void SetFocusedRecord(int record);
    int FocusedColumn() const;  // index in DisplayColumns, -1 when none
    void SetFocusedColumn(int displayIndex);

    // Selection in the order it was made.
    const std::vector<int>& Selected() const { return selected_; }
    bool IsSelected(int record) const;
    void SelectRecord(int record, bool select);
    void ClearSelection();
    void SelectAll();
    // Switching multi-select on or off starts the selection afresh.
    void SetMultiSelect(bool multi, bool plainClickSelects);

    // Summaries.
    QVariant SummaryValue(const GridSummaryItem& item, const std::vector<int>& records) const;
    QString SummaryText(GridSummaryItem& item, const std::vector<int>& records);
    // The text of a summary's value (its format and OnGetText applied).
    QString SummaryValueText(GridSummaryItem& item, const QVariant& value);
    QString FooterText(int displayColumn);
    QString GroupFooterText(int group, int displayColumn);

    // Cells.
    QString CellText(int record, const GridColumnCore* column) const;
    int CellAlignment(const GridColumnCore* column) const;
    // The colours a cell is drawn with: styles, selection and the draw hook.
    GridCanvas CellCanvas(int row, int displayColumn, GridCellInfo* infoOut = nullptr, QRect bounds = {}) const;
    QString CellHint(int row, int displayColumn) const;
    // The mouse over a cell (row and display column in view order; -1 for none) and out of the rows.
    void MouseMoved(int row, int displayColumn, const QPoint& global);
    void MouseLeft();
    // A button released over the rows or the titles (pos in the widget that got it).
    void MouseReleased(QWidget* from, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    // A click in a cell (check box toggles, button column runs its hook).
    // onCellButton: the click landed on a ButtonEdit cell's ellipsis button.
    void ClickCell(int row, int displayColumn, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   bool onCellButton = false);
    // Hands the value of the cell's open editor to the row and closes the editor (nothing when none is open).
    void PostEditValue();
    void ToggleCheck(int record, GridColumnCore* column);
    // Ins and Ctrl+Del as the user presses them.
    bool InsertKey();
    bool DeleteKey();

    // ---- Sorting ----
    // The sorted columns in sort order (SortIndex first, then column order).
    std::vector<GridColumnCore*> SortedColumns() const;
    // Modifiers of the title click being handled (Shift adds a column to the sorting, Ctrl removes it).
    Qt::KeyboardModifiers TitleClickModifiers() const { return titleModifiers_; }
    // Between these several sorting changes give one onSortingChanged.
    void BeginSortChange() { ++sortBatch_; }
    void EndSortChange();

    // ---- Editing ----
    // Asks onInitEdit whether a cell may be edited now.
    bool CanEditCell(GridColumnCore* column, int record);
    // Writes a cell as an edit of the user's would (the row is posted when the column posts at once)
    // and runs the column's change handler.
    void SetCellValue(int record, GridColumnCore* column, const QVariant& value);

    // ---- The new-item row above the rows: a click appends a record ----
    bool newItemRow = false;
    QString newItemRowText = QStringLiteral("Clique aqui para incluir um novo registro");
    QWidget* NewItemRowWidget() const { return newRow_; }
    void ClickNewItemRow();

    // ---- The grid's own filter ----
    std::vector<GridFilterItem> filterItems;
    bool filterActive = true;
    // The titles offer the drop-down of each column's values.
    bool filterButtons = true;
    // Applies filterItems and filterActive (the rows shown, or the dataset's filter).
    void FilterChanged();
    // The filter acts on the dataset itself (its records, its count), not only on the rows shown.
    bool AutoDataSetFilter() const { return autoDataSetFilter_; }
    void SetAutoDataSetFilter(bool on);
    bool Filtering() const { return filterActive && !filterItems.empty(); }
    // Whether a record with these values passes the filter.
    bool FilterAccepts(const std::function<QVariant(const QString& field)>& value) const;
    // The texts a column's drop-down offers: its distinct values in the dataset, sorted.
    QStringList FilterValues(GridColumnCore* column) const;
    // The user's choice in the drop-down: only rows showing that text (empty: the column's condition goes).
    void UserFilterBy(GridColumnCore* column, const QString& text);

    void ApplyBestFit();
    // A click in the grid gives its control the focus first (exit handler of the focused control);
    // false when that was refused, and the click then does nothing.
    bool TakeClickFocus();
    QTableView* Table() const;
    QWidget* FooterWidget() const;
    QWidget* GroupByBoxWidget() const { return groupBox_; }
    // What the group-by box says: the grouping columns' captions, or the invitation to group.
    QString GroupByBoxText() const;

protected:
    void showEvent(QShowEvent* e) override;

public:

    // Re-reads everything after a batch of changes.
    void LayoutChanged();
    // Between these the dataset's notices only mark the grid for a new layout at the end; the rows in
    // view order stay as they were (expanding and collapsing still take effect at once).
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount_ > 0; }
    // Footer texts are kept until the rows or the summaries change; call after changing the items.
    void SummariesChanged() {
        footerCache_.clear();
        groupFooterCache_.clear();
    }

private:
    friend class GridTable;
    friend class GridModel;
    friend class GridFooter;
    friend class GridBandHeader;
    friend class GridDelegate;
    friend class GridHeader;

    // Takes the grid's hooks off its record source.
    void UnhookRows();
    void Adopt(GridColumnCore* column);
    void SortChanged();
    void FocusedColumnMoved();
    // Tells of the groups whose expanded state differs from before.
    void NotifyExpansion(const QHash<QString, bool>& before);
    void ApplyDataFilter();
    void DatasetReset();
    void DatasetScrolled();
    void FollowDataset();
    void RecordChanged(int record);
    void SyncLayout();
    void CurrentRowChanged(int row);
    void MouseSelect(int row, Qt::KeyboardModifiers modifiers);
    void KeySelect(int row, int previousRow, Qt::KeyboardModifiers modifiers);
    void SelectRange(int anchor, int row);
    void SetSelectionTo(int record);
    void AddSelected(int record);
    void NotifySelection();
    void RemapSelection();
    void BuildOrder();

    GridRows* rows_ = nullptr;
    std::vector<std::unique_ptr<GridColumnCore>> columns_;
    std::vector<GridColumnCore*> display_;
    std::vector<GridViewRow> viewRows_;
    std::vector<GridGroup> groups_;
    std::vector<int> ordered_;
    std::vector<int> rowOfRecord_;
    // What the current order and groups were built from.
    struct OrderKey {
        struct Col {
            GridColumnCore* column;
            int sort;
            int group;
            bool operator==(const Col&) const = default;
        };
        std::vector<Col> columns;
        std::vector<int> members;
        std::vector<QVariant> values;
        bool built = false;  // false: nothing to reuse
        bool operator==(const OrderKey&) const = default;
    };
    OrderKey order_;
    QHash<QString, bool> expandedKeys_;
    bool identity_ = true;  // view row == record (no sorting, no grouping)
    std::vector<int> selected_;
    std::vector<QVariant> selectedMarks_;
    std::vector<int> notifiedSelection_;  // bookmarks of selected_, to find them again after changes
    int anchorRow_ = -1;
    bool columnsAreAuto_ = false;
    int lastRecord_ = -1;
    qint64 lastKey_ = -1;
    QHash<GridColumnCore*, QString> footerCache_;
    // The values of every footer item, computed in one pass over the records whenever the footer
    // texts are computed anew (footerCache_ empty).
    std::vector<QVariant> footerValues_;
    void computeFooterValues();
    QHash<qint64, QString> groupFooterCache_;
    size_t footerItemsSeen_ = 0, groupItemsSeen_ = 0;
    bool keepSummaries_ = false;  // the next Rebuild follows a move of the dataset only
    bool syncing_ = false;
    bool painting_ = false;
    bool editRefused_ = false;  // the last value typed into a cell was refused
    int updateCount_ = 0;
    bool pendingReset_ = false;
    bool layoutPending_ = false;
    Qt::KeyboardModifiers titleModifiers_;
    int sortBatch_ = 0;
    bool sortPending_ = false;
    GridColumnCore* focusedColumn_ = nullptr;
    bool autoDataSetFilter_ = false;
    bool dataFilterOn_ = false;

    GridTable* table_ = nullptr;
    GridModel* model_ = nullptr;
    GridFooter* footer_ = nullptr;
    GridBandHeader* bandHeader_ = nullptr;
    QWidget* groupBox_ = nullptr;
    QWidget* newRow_ = nullptr;
};

}  // namespace ui
