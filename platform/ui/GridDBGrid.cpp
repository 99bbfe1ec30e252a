#include "platform/ui/GridDBGrid.h"

#include "platform/ui/GridDataLink.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

DBGridColumn* DBGridColumns::Add() {
    auto* c = new DBGridColumn;
    c->grid_ = grid_;
    grid_->core_->AddColumn(c);
    return c;
}

int DBGridColumns::Count() const { return grid_->core_->ColumnCount(); }

DBGridColumn* DBGridColumns::Items(int index) const {
    return static_cast<DBGridColumn*>(grid_->core_->Column(index));
}

void DBGridColumns::Clear() { grid_->core_->RemoveColumns(); }

// Only a multi-select grid keeps bookmarks.
int DBGridBookmarks::Count() const {
    return grid_->Options() & dgMultiSelect ? int(grid_->core_->Selected().size()) : 0;
}

data::TBookmark DBGridBookmarks::Items(int index) const {
    const int rec = grid_->core_->Selected().at(size_t(index));
    const QVariant mark = grid_->core_->Rows() ? grid_->core_->Rows()->Bookmark(rec) : QVariant();
    return mark.canConvert<data::TBookmark>() ? mark.value<data::TBookmark>() : data::TBookmark();
}

bool DBGridBookmarks::CurrentRowSelected() const {
    GridRows* rows = grid_->core_->Rows();
    return rows && rows->Active() && Count() > 0 && grid_->core_->IsSelected(rows->Current());
}

void DBGridBookmarks::SetCurrentRowSelected(bool selected) {
    GridRows* rows = grid_->core_->Rows();
    if (rows && rows->Active() && rows->Current() >= 0) grid_->core_->SelectRecord(rows->Current(), selected);
}

void DBGridBookmarks::Clear() { grid_->core_->ClearSelection(); }

void DBGridBookmarks::SelectAll() { grid_->core_->SelectAll(); }

std::vector<int> DBGridBookmarks::Records() const { return grid_->core_->Selected(); }

DBGrid::DBGrid(Component* owner, const QString& name, Control* parent) : DBGrid(owner, name, parent, new GridCore) {}

DBGrid::DBGrid(Component* owner, const QString& name, Control* parent, GridCore* core)
    : WinControl(owner, core, name), core_(core) {
    core_->resize(320, 120);
    if (parent) SetParent(parent);
    InitColor(clWindow);
    SetTabStop(true);
    core_->guard = [](const std::function<void()>& action) { Control::Guarded(action); };
    core_->showFooter = false;
    core_->filterButtons = false;  // the classic grid's titles have no filter drop-downs
    // The classic grid draws in the control's font with button-face titles.
    core_->styles.Font = Font().ToQFont();
    core_->styles.Header = ToQColor(clBtnFace);
    core_->Table()->setFont(core_->styles.Font);
    core_->autoColumns = true;
    core_->focusedDrawnSelected = true;
    core_->newColumn = [this] {
        auto* c = new DBGridColumn;
        c->grid_ = this;
        return c;
    };
    core_->onTitleClick = [this](GridColumnCore* c) {
        if (OnTitleClick) OnTitleClick(static_cast<DBGridColumn*>(c));
    };
    core_->onDblClick = [this] { Fire(OnDblClick, *this); };
    core_->onInitEdit = [this](GridColumnCore* c, int) {
        if (!OnInitEdit) return true;
        bool readOnly = false;
        auto handler = OnInitEdit;
        handler(*this, static_cast<DBGridColumn*>(c), readOnly);
        return !readOnly;
    };
    core_->onMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos) {
        if (!OnMouseUp) return;
        auto handler = OnMouseUp;
        handler(*this, button, ShiftFromQt(modifiers), pos.x(), pos.y());
    };
    core_->onCellClick = [this](GridColumnCore* c, int) {
        if (OnCellClick) {
            auto handler = OnCellClick;
            handler(static_cast<DBGridColumn*>(c));
        }
    };
    core_->onDrawCell = [this](GridCanvas& canvas, const GridCellInfo& cell) {
        if (!OnDrawColumnCell) return;
        TGridDrawState state = 0;
        if (cell.Selected) state |= gdSelected;
        if (cell.Focused) state |= gdFocused;
        int dataCol = 0;
        const auto& cols = core_->DisplayColumns();
        for (int i = 0; i < int(cols.size()); ++i)
            if (cols[i] == cell.Column) dataCol = i;
        DBGridDrawArgs args{canvas, cell.Bounds, dataCol, static_cast<DBGridColumn*>(cell.Column), state, cell};
        OnDrawColumnCell(args);
    };
    QObject::connect(core_->Table()->selectionModel(), &QItemSelectionModel::currentColumnChanged, core_,
                     [this](const QModelIndex& current, const QModelIndex& previous) {
                         Control::Guarded([&] {
                             // While OnColExit runs the grid still answers with the column being left.
                             if (previous.isValid()) {
                                 leavingColumn_ = previous.column();
                                 struct Reset {
                                     int& c;
                                     ~Reset() { c = -1; }
                                 } reset{leavingColumn_};
                                 Fire(OnColExit, *this);
                             }
                             if (current.isValid()) Fire(OnColEnter, *this);
                         });
                     });
    ApplyOptions();
}

DBGrid::~DBGrid() { core_->Detach(); }

QRect DBGrid::CellRect(int row, int visibleColumn) const {
    QTableView* t = core_->Table();
    const QModelIndex idx = t->model()->index(row, visibleColumn);
    if (!idx.isValid()) return {};
    return t->visualRect(idx);
}

GridCanvas DBGrid::CellCanvas(int row, int visibleColumn) const {
    return core_->CellCanvas(row, visibleColumn, nullptr, CellRect(row, visibleColumn));
}

void DBGrid::SetRows(GridRows* rows) {
    core_->SetRows(nullptr);
    link_.reset();
    core_->SetRows(rows);
}

void DBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    ApplyOptions();
}

void DBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    ApplyOptions();
}

QFont DBGrid::TitleFont() const { return core_->titleFont.value_or(core_->styles.Font); }

void DBGrid::SetTitleFont(const QFont& font) {
    core_->titleFont = font;
    if (QTableView* t = core_->Table()) t->horizontalHeader()->viewport()->update();
}

void DBGrid::ApplyOptions() {
    core_->editing = (options_ & dgEditing) && !readOnly_;
    core_->inserting = core_->editing;
    core_->rowSelect = options_ & dgRowSelect;
    core_->deleting = !readOnly_;
    core_->confirmDelete = options_ & dgConfirmDelete;
    // A plain click on a multi-select grid clears the bookmarks; it does not add the row.
    core_->SetMultiSelect(options_ & dgMultiSelect, !(options_ & dgMultiSelect));
    core_->Table()->horizontalHeader()->setVisible(options_ & dgTitles);
    core_->Table()->verticalHeader()->setVisible(options_ & dgIndicator);
    core_->Table()->setEditTriggers(core_->editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                         QAbstractItemView::AnyKeyPressed
                                                   : QAbstractItemView::NoEditTriggers);
    core_->Table()->viewport()->update();
}

int DBGrid::VisibleColumnCount() const { return int(core_->DisplayColumns().size()); }

int DBGrid::SelectedIndex() const { return leavingColumn_ >= 0 ? leavingColumn_ : std::max(0, core_->FocusedColumn()); }

void DBGrid::SetSelectedIndex(int index) { core_->SetFocusedColumn(index); }

data::Field* DBGrid::SelectedField() const {
    const auto& cols = core_->DisplayColumns();
    const int i = SelectedIndex();
    return i < int(cols.size()) ? static_cast<DBGridColumn*>(cols[i])->Field() : nullptr;
}

data::Field* DBGrid::Fields(int index) const {
    const auto& cols = core_->DisplayColumns();
    return index >= 0 && index < int(cols.size()) ? static_cast<DBGridColumn*>(cols[size_t(index)])->Field() : nullptr;
}

void DBGrid::SetSelectedField(data::Field* field) {
    const auto& cols = core_->DisplayColumns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (field && static_cast<DBGridColumn*>(cols[i])->Field() == field) SetSelectedIndex(i);
}

}  // namespace ui
