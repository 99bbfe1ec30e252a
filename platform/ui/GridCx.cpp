/*
 * Presents a GridCore as a table view with columns, records, controllers and option structs, and
 * stacks such views as master and detail levels in one splitter. Each view owns its core and
 * installs hooks on it that forward the core's events to the view's handlers; settings travel the
 * other way, copied into the core by SyncOptions before each layout. Which master records are open
 * is kept per view by record key. When a master's focus or open state changes, MasterMoved
 * rebuilds the views one level below, whose filters compare their key fields with the master's
 * focused record.
 */
#include "platform/ui/GridCx.h"

#include "platform/ui/GridDataLink.h"

#include <QHeaderView>
#include <QSplitter>
#include <algorithm>
#include <QTableView>

namespace ui {

// ---- GridViewRecord --------------------------------------------------------------------------

namespace {
// A GridViewRecord stores a position in view order, not a record, so the same object names another
// row once the view is sorted or regrouped. A position outside the current rows yields null, which
// the accessors below turn into neutral answers. The pointer leads into the core's row list and
// must not be kept across a rebuild.
const GridViewRow* rowOf(GridTableView* v, int row) {
    if (!v || row < 0 || row >= v->Core()->ViewRowCount()) return nullptr;
    return &v->Core()->ViewRow(row);
}
}  // namespace

bool GridViewRecord::IsData() const {
    const GridViewRow* r = rowOf(view_, row_);
    return r && r->kind == GridViewRow::Data;
}

bool GridViewRecord::IsGroup() const {
    const GridViewRow* r = rowOf(view_, row_);
    return r && r->kind == GridViewRow::GroupRow;
}

// Group rows and group footers give -1, and Values, Selected, SetSelected and SetValues rely on
// that to do nothing for them.
int GridViewRecord::RecordIndex() const {
    const GridViewRow* r = rowOf(view_, row_);
    return r && r->kind == GridViewRow::Data ? r->record : -1;
}

// -1 means the row does not exist; 0 is a real level.
int GridViewRecord::Level() const {
    const GridViewRow* r = rowOf(view_, row_);
    return r ? r->level : -1;
}

// A data row answers from the view's set of open masters, a group row from its group's flag; a
// group footer is never expanded.
bool GridViewRecord::Expanded() const {
    const GridViewRow* r = rowOf(view_, row_);
    if (r && r->kind == GridViewRow::Data) return view_->MasterExpanded(r->record);
    return r && r->kind == GridViewRow::GroupRow && view_->Core()->Group(r->group).expanded;
}

// On a data row this opens the details and recurse has no effect; only group rows go on to the
// loop.
void GridViewRecord::Expand(bool recurse) {
    const GridViewRow* r = rowOf(view_, row_);
    if (r && r->kind == GridViewRow::Data) view_->SetMasterExpanded(r->record, true);
    if (!r || r->kind != GridViewRow::GroupRow) return;
    // Copied out of the row because r points into the core's row list, which can be rebuilt as
    // soon as a group is expanded.
    const int g = r->group;
    GridCore* core = view_->Core();
    if (recurse) {
        // Children come after their parent in the group list.
        for (int c = g + 1; c < core->GroupCount(); ++c) {
            // Climbs the parent chain until it meets g or runs out at -1. With g = 0, a group 2
            // whose parent is 1, itself a child of 0, goes 1, 0 and matches; a group whose parent
            // is -1 is left alone.
            int p = core->Group(c).parent;
            while (p >= 0 && p != g) p = core->Group(p).parent;
            if (p == g && !core->Group(c).expanded) core->SetGroupExpanded(c, true);
        }
    }
    core->SetGroupExpanded(g, true);
}

// Works like Expand in reverse. Without recurse the flags of the groups inside are not touched
// here, so they are left as they were.
void GridViewRecord::Collapse(bool recurse) {
    const GridViewRow* r = rowOf(view_, row_);
    if (r && r->kind == GridViewRow::Data) view_->SetMasterExpanded(r->record, false);
    if (!r || r->kind != GridViewRow::GroupRow) return;
    const int g = r->group;
    GridCore* core = view_->Core();
    if (recurse)
        for (int c = g + 1; c < core->GroupCount(); ++c) {
            int p = core->Group(c).parent;
            while (p >= 0 && p != g) p = core->Group(p).parent;
            if (p == g && core->Group(c).expanded) core->SetGroupExpanded(c, false);
        }
    core->SetGroupExpanded(g, false);
}

QVariant GridViewRecord::Values(int columnIndex) const {
    const int rec = RecordIndex();
    return rec >= 0 ? view_->DataController.Values(rec, columnIndex) : QVariant();
}

// A group row returns its group text whatever the column index. A group footer row carries record
// -1, so the data controller returns an empty text for it.
QString GridViewRecord::DisplayTexts(int columnIndex) const {
    const GridViewRow* r = rowOf(view_, row_);
    if (!r) return {};
    if (r->kind == GridViewRow::GroupRow) return view_->Core()->Group(r->group).text;
    return view_->DataController.DisplayTexts(r->record, columnIndex);
}

bool GridViewRecord::Selected() const {
    const int rec = RecordIndex();
    return rec >= 0 && view_->Core()->IsSelected(rec);
}

void GridViewRecord::SetSelected(bool selected) {
    const int rec = RecordIndex();
    if (rec >= 0) view_->Core()->SelectRecord(rec, selected);
}

void GridViewRecord::Focus() { view_->Core()->SetFocusedRow(row_); }

void GridViewRecord::SetValues(int columnIndex, const QVariant& value) {
    const int rec = RecordIndex();
    if (rec >= 0) view_->DataController.SetValues(rec, columnIndex, value);
}

// ---- GridTableView ---------------------------------------------------------------------------

int GridTableView::DataControllerT::RecordCount() const {
    // Counts the records of the source, not the rows on screen: group rows are not included, and a
    // closed or absent source counts as 0.
    GridRows* rows = v_->core_->Rows();
    return rows && rows->Active() ? rows->Count() : 0;
}

// columnIndex counts through Columns, not through the visible columns the controller uses. Only
// the lower bound of record is tested here, so callers keep it below RecordCount.
QVariant GridTableView::DataControllerT::Values(int record, int columnIndex) const {
    GridRows* rows = v_->core_->Rows();
    if (!rows || record < 0 || columnIndex < 0 || columnIndex >= v_->ColumnCount()) return {};
    return rows->Value(record, v_->Columns(columnIndex)->FieldName());
}

QString GridTableView::DataControllerT::DisplayTexts(int record, int columnIndex) const {
    if (record < 0 || columnIndex < 0 || columnIndex >= v_->ColumnCount()) return {};
    return v_->core_->CellText(record, v_->Columns(columnIndex));
}

// Goes through the core's SetCellValue, so the column's change handler runs as it would after
// typing.
void GridTableView::DataControllerT::SetValues(int record, int columnIndex, const QVariant& value) {
    if (columnIndex < 0 || columnIndex >= v_->ColumnCount()) return;
    v_->core_->SetCellValue(record, v_->Columns(columnIndex), value);
}

bool GridTableView::DataControllerT::FilterT::Active() const { return v_->core_->filterActive; }

void GridTableView::DataControllerT::FilterT::SetActive(bool active) {
    if (active == v_->core_->filterActive) return;
    v_->core_->filterActive = active;
    v_->core_->FilterChanged();
}

bool GridTableView::DataControllerT::FilterT::AutoDataSetFilter() const { return v_->core_->AutoDataSetFilter(); }

void GridTableView::DataControllerT::FilterT::SetAutoDataSetFilter(bool on) { v_->core_->SetAutoDataSetFilter(on); }

int GridTableView::DataControllerT::FilterT::Count() const { return int(v_->core_->filterItems.size()); }

// An index out of range throws, and the reference lasts only until the filter's items change.
const GridFilterItem& GridTableView::DataControllerT::FilterT::Items(int index) const {
    return v_->core_->filterItems.at(size_t(index));
}

void GridTableView::DataControllerT::FilterT::AddItem(GridColumnCore* column, TcxFilterOperatorKind op,
                                                      const QVariant& value, const QString& displayText) {
    // A null displayText falls back to the value's own text, while an empty but non-null one is
    // kept as empty. The filter is applied again after each item, not once for a series of them.
    v_->core_->filterItems.push_back({column, op, value, displayText.isNull() ? value.toString() : displayText});
    v_->core_->FilterChanged();
}

void GridTableView::DataControllerT::FilterT::Clear() {
    if (v_->core_->filterItems.empty()) return;
    v_->core_->filterItems.clear();
    v_->core_->FilterChanged();
}

// index follows the order in which records were selected. The result holds a view position, so use
// it before the rows are laid out again.
GridViewRecord GridTableView::ControllerT::SelectedRecords(int index) const {
    const int rec = v_->core_->Selected().at(size_t(index));
    return GridViewRecord(v_, v_->core_->ViewRowOfRecord(rec));
}

GridColumn* GridTableView::ControllerT::FocusedColumn() const {
    const int c = v_->core_->FocusedColumn();
    return c >= 0 && c < v_->VisibleColumnCount() ? v_->VisibleColumns(c) : nullptr;
}

// A null column, or one that is not displayed, matches nothing and the focus stays where it is.
void GridTableView::ControllerT::SetFocusedColumn(GridColumn* column) {
    const auto& cols = v_->core_->DisplayColumns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[i] == column) v_->core_->SetFocusedColumn(i);
}

void GridTableView::ViewDataT::Expand(bool recurse) {
    v_->core_->FullExpand();
    if (recurse && v_->HasDetails())
        if (GridRows* rows = v_->core_->Rows()) {
            // Done in three passes: mark every closed master, rebuild the details once, then tell
            // the handlers. Three closed masters thus cost one MasterMoved and three handler
            // calls, and each handler sees the final state. The separate list also lets a handler
            // change the record order without disturbing a loop over it.
            std::vector<int> opened;
            for (int rec : v_->core_->OrderedRecords())
                if (!v_->MasterExpanded(rec)) {
                    v_->expandedMasters_.insert(rows->RecordKey(rec));
                    opened.push_back(rec);
                }
            if (v_->grid_) v_->grid_->MasterMoved(v_);
            for (int rec : opened) v_->MasterToggled(rec, true);
        }
}

void GridTableView::ViewDataT::Collapse(bool recurse) {
    v_->core_->FullCollapse();
    if (recurse && v_->HasDetails()) {
        // Collected before the set is cleared, since MasterExpanded answers false for every record
        // afterwards. Clearing also forgets keys of records that are not in the current order;
        // those get no handler call.
        std::vector<int> closed;
        for (int rec : v_->core_->OrderedRecords())
            if (v_->MasterExpanded(rec)) closed.push_back(rec);
        v_->expandedMasters_.clear();
        if (v_->grid_) v_->grid_->MasterMoved(v_);
        for (int rec : closed) v_->MasterToggled(rec, false);
    }
}

// Depends on child levels alone, whether or not they have a view yet. A view outside a grid has no
// details.
bool GridTableView::HasDetails() const {
    if (!grid_) return false;
    cxGridLevel* level = grid_->LevelOf(const_cast<GridTableView*>(this));
    return level && level->Count() > 0;
}

// The key, not the record index, is looked up, so the open state follows a record when its index
// changes. Record -1 is never expanded, which the detail filter relies on when the master has no
// focused record.
bool GridTableView::MasterExpanded(int record) const {
    GridRows* rows = core_->Rows();
    return rows && record >= 0 && expandedMasters_.contains(rows->RecordKey(record));
}

void GridTableView::SetMasterExpanded(int record, bool expanded) {
    GridRows* rows = core_->Rows();
    // Setting the state a record already has ends here, so it causes neither a rebuild nor a
    // handler call.
    if (!rows || record < 0 || MasterExpanded(record) == expanded) return;
    if (expanded) expandedMasters_.insert(rows->RecordKey(record));
    else expandedMasters_.remove(rows->RecordKey(record));
    // The details are rebuilt before the handler runs, so it finds them matching the new state.
    if (grid_) grid_->MasterMoved(this);
    MasterToggled(record, expanded);
}

void GridTableView::MasterToggled(int record, bool expanded) {
    // Masters share these handlers with group rows; the record passed tells them apart through
    // IsData and IsGroup. The handler is copied so that it may replace the property while it runs.
    auto handler = expanded ? OnGroupRowExpanded : OnGroupRowCollapsed;
    if (handler) handler(*this, GridViewRecord(this, core_->ViewRowOfRecord(record)));
}

QVariant GridTableView::CustomDrawArgs::Values(int columnIndex) const {
    return Sender->DataController.Values(ViewInfo.RecordIndex, columnIndex);
}

QString GridTableView::CustomDrawArgs::DisplayTexts(int columnIndex) const {
    return Sender->DataController.DisplayTexts(ViewInfo.RecordIndex, columnIndex);
}

GridTableView::GridTableView(Component* owner, const QString& name)
    : Component(owner, name) {
    core_->setObjectName(name);
    // The index refers to the core's footerSummary and throws when out of range. OrderedRecords
    // includes the records of collapsed groups, so collapsing does not change a total.
    DataController.Summary.FooterSummaryValues = [this](int i) {
        return core_->SummaryValue(core_->footerSummary.at(size_t(i)), core_->OrderedRecords());
    };
    DataController.Summary.FooterSummaryTexts = [this](int i) {
        return core_->SummaryText(core_->footerSummary.at(size_t(i)), core_->OrderedRecords());
    };
    core_->plainClickSelects = true;
    core_->beforeLayout = [this] { SyncOptions(); };
    core_->onDrawCell = [this](GridCanvas& canvas, const GridCellInfo& info) {
        if (!OnCustomDrawCell) return;
        bool done = false;
        // args refers to the core's own canvas, so colours and pictures set by the handler reach
        // the drawing directly.
        CustomDrawArgs args{canvas, info, done, this};
        OnCustomDrawCell(*this, args);
    };
    core_->onTitleClick = [this](GridColumnCore* c) {
        auto* column = static_cast<GridColumn*>(c);
        // The hook sees the order the column had before the click; then the click sorts by it,
        // ascending first and alternating afterwards. Shift keeps the other sorted columns (this
        // one comes last), Ctrl takes the column out of the sorting.
        if (OnColumnHeaderClick) OnColumnHeaderClick(*this, column);
        // Tested after the handler has run, so a click on a grouping column, or with sorting
        // switched off, is still reported.
        if (!OptionsCustomize.ColumnSorting || column->GroupIndex() >= 0) return;
        const Qt::KeyboardModifiers mods = core_->TitleClickModifiers();
        // Taken after the handler, so sorting changes it made are included.
        std::vector<GridColumnCore*> sorted = core_->SortedColumns();
        // Each assignment to SortOrder or SortIndex that changes the value notifies the core; the
        // batch turns them into one onSortingChanged.
        core_->BeginSortChange();
        try {
            if (mods & Qt::ControlModifier) {
                sorted.erase(std::remove(sorted.begin(), sorted.end(), column), sorted.end());
                column->SortOrder = soNone;
                column->SortIndex = -1;
            } else {
                const int next = column->SortOrder() == soAscending ? soDescending : soAscending;
                if (!(mods & Qt::ShiftModifier)) {
                    for (auto* other : sorted)
                        if (other != column) {
                            other->SortOrder = soNone;
                            other->SortIndex = -1;
                        }
                    sorted.clear();
                }
                // A column already sorted keeps its place: with A, B sorted, Shift and a click on
                // A reverses A and leaves it first, while Shift and a click on C adds C as number
                // 2.
                if (std::find(sorted.begin(), sorted.end(), column) == sorted.end()) sorted.push_back(column);
                column->SortOrder = next;
            }
            // Closes gaps and gives each sorted column an explicit priority: taking B out of A 0,
            // B 1, C 2 leaves A 0, C 1.
            for (int i = 0; i < int(sorted.size()); ++i) sorted[size_t(i)]->SortIndex = i;
        } catch (...) {
            // The batch is a counter, so it has to be closed on the way out of an exception too;
            // otherwise later sorting changes would stay held back.
            core_->EndSortChange();
            throw;
        }
        core_->EndSortChange();
    };
    core_->onSortingChanged = [this] {
        if (DataController.OnSortingChanged) {
            auto handler = DataController.OnSortingChanged;
            handler(*this);
        }
    };
    // Without a handler editing is allowed; a handler refuses it by setting readOnly to true.
    core_->onInitEdit = [this](GridColumnCore* c, int) {
        if (!OnInitEdit) return true;
        bool readOnly = false;
        auto handler = OnInitEdit;
        handler(*this, static_cast<GridColumn*>(c), readOnly);
        return !readOnly;
    };
    core_->onFocusedColumnChanged = [this](GridColumnCore* previous, GridColumnCore* focused) {
        if (OnFocusedItemChanged) {
            auto handler = OnFocusedItemChanged;
            handler(*this, static_cast<GridColumn*>(previous), static_cast<GridColumn*>(focused));
        }
    };
    core_->onGroupExpandedChanged = [this](int group, bool expanded) {
        auto handler = expanded ? OnGroupRowExpanded : OnGroupRowCollapsed;
        if (!handler) return;
        // The event names a group, but the handler wants a row, so the group's row is searched
        // for. A group that has no row at this moment, such as one inside a collapsed parent, gets
        // no handler call.
        for (int r = 0; r < core_->ViewRowCount(); ++r)
            if (core_->ViewRow(r).kind == GridViewRow::GroupRow && core_->ViewRow(r).group == group) {
                handler(*this, GridViewRecord(this, r));
                return;
            }
    };
    core_->onDblClick = [this] {
        if (OnDblClick) OnDblClick(*this);
    };
    core_->guard = [](const std::function<void()>& action) { Control::Guarded(action); };
    core_->onFocusedRecordChanged = [this] {
        // Details are rebuilt first, so the handler already sees the records of the newly focused
        // master.
        if (grid_) grid_->MasterMoved(this);
        if (OnFocusedRecordChanged) OnFocusedRecordChanged(*this);
    };
    core_->onSelectionChanged = [this] {
        if (OnSelectionChanged) OnSelectionChanged(*this);
    };
    core_->onCellClick = [this](GridColumnCore* c, int) {
        if (OnCellClick) {
            auto handler = OnCellClick;
            handler(*this, static_cast<GridColumn*>(c));
        }
    };
    // The + and - keys do nothing on a view without detail levels.
    core_->onExpandRecord = [this](int record, bool expand) {
        if (HasDetails()) SetMasterExpanded(record, expand);
    };
    core_->onMouseMove = [this](GridColumnCore* c, int record, const QPoint& global) {
        if (OnMouseMove) OnMouseMove(*this, static_cast<GridColumn*>(c), record, global);
    };
    core_->onMouseLeave = [this] {
        if (OnMouseLeave) OnMouseLeave(*this);
    };
    core_->onCellHint = [this](GridColumnCore* c, int record) {
        return OnGetCellHint ? OnGetCellHint(*this, static_cast<GridColumn*>(c), record) : QString();
    };
    // Comes last because the rebuild it starts can already call the hooks set above.
    ApplyOptions();
}

// The order matters. The grid first drops the detail filters that point at this view, then Detach
// removes the hooks that capture it, and only then is the core deleted. grid_ is null when the
// grid went first.
GridTableView::~GridTableView() {
    if (grid_) grid_->ViewDestroyed(this);
    core_->Detach();
    delete core_;
}

QWidget* GridTableView::Widget() const { return core_; }

// The core takes ownership, so callers must not delete the column. The view and name are set
// before AddColumn, so the core never holds a half-prepared column.
GridColumn* GridTableView::CreateColumn(const QString& name) {
    auto* c = new GridColumn;
    c->view_ = this;
    c->Name = name;
    core_->AddColumn(c);
    return c;
}

void GridTableView::ApplyOptions() {
    SyncOptions();
    core_->Rebuild();
}

// The option structs are plain settings: they take effect here, before every layout of the rows
// (opening, refreshing, showing), so a screen may set them at any time before that.
void GridTableView::SyncOptions() {
    core_->editing = OptionsData.Editing;
    core_->inserting = OptionsData.Inserting;
    core_->deleting = OptionsData.Deleting;
    core_->confirmDelete = OptionsData.DeletingConfirmation;
    core_->enterNextCell = OptionsBehavior.GoToNextCellOnEnter;
    core_->showFooter = OptionsView.Footer;
    core_->groupByBox = OptionsView.GroupByBox;
    // Together with groupFootersWhenCollapsed this splits one setting: gfInvisible clears both
    // flags, gfAlwaysVisible sets both, and any other value sets only this one.
    core_->showGroupFooters = OptionsView.GroupFooters != gfInvisible;
    core_->newItemRow = OptionsView.NewItemRow;
    core_->newItemRowText = OptionsView.NewItemRowInfoText;
    core_->filterButtons = OptionsCustomize.ColumnFiltering;
    core_->groupFootersWhenCollapsed = OptionsView.GroupFooters == gfAlwaysVisible;
    core_->SetMultiSelect(OptionsSelection.MultiSelect, true);
    core_->Table()->verticalHeader()->setVisible(OptionsView.Indicator);
    // The sheet is copied, so later changes to it show at the next layout. With no sheet assigned
    // the core keeps the styles it has.
    if (Styles.StyleSheet) core_->styles = *Styles.StyleSheet;
    core_->Table()->setEditTriggers(OptionsData.Editing ? QAbstractItemView::DoubleClicked |
                                                              QAbstractItemView::EditKeyPressed |
                                                              QAbstractItemView::AnyKeyPressed
                                                        : QAbstractItemView::NoEditTriggers);
}

void GridTableView::ApplyBestFit() { core_->ApplyBestFit(); }

// The core addresses footers by display position, so the column is looked up there; a hidden
// column gives an empty text.
QString GridTableView::FooterText(GridColumn* column) const {
    const auto& cols = core_->DisplayColumns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[i] == column) return core_->FooterText(i);
    return {};
}

// row must be a group row or a group footer, since its group index is what selects the summary.
QString GridTableView::GroupFooterText(int row, GridColumn* column) const {
    if (row < 0 || row >= core_->ViewRowCount()) return {};
    const auto& cols = core_->DisplayColumns();
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[i] == column) return core_->GroupFooterText(core_->ViewRow(row).group, i);
    return {};
}

void GridTableView::SetRows(GridRows* rows) {
    // The core lets go of the old source before link_ is released, so it cannot be left pointing
    // at rows that go with the link.
    core_->SetRows(nullptr);
    link_.reset();
    core_->SetRows(rows);
}

// ---- GridBandedTableView ---------------------------------------------------------------------

GridBandedTableView::GridBandedTableView(Component* owner, const QString& name) : GridTableView(owner, name) {
    core_->bandHeaders = true;
}

// The returned position is the value a column's BandIndex refers to. Columns start with BandIndex
// 0 and so belong to the first band added.
int GridBandedTableView::AddBand(const QString& caption) {
    core_->bands.push_back({caption, true});
    core_->LayoutChanged();
    return int(core_->bands.size()) - 1;
}

// A width set on the band wins; otherwise its visible columns are added up. Columns of 64 and 100
// with a hidden one of 50 give 164. An unknown band throws.
int GridBandedTableView::BandWidth(int band) const {
    const int set = core_->bands.at(size_t(band)).width;
    if (set > 0) return set;
    int w = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns(i)->BandIndex() == band && Columns(i)->Visible()) w += Columns(i)->Width();
    return w;
}

void GridBandedTableView::SetBandVisible(int band, bool visible) {
    core_->bands.at(size_t(band)).visible = visible;
    core_->LayoutChanged();
}

// ---- Levels and the grid control -------------------------------------------------------------

cxGridLevel::cxGridLevel(cxGrid* grid, cxGridLevel* parentLevel, const QString& name)
    : Component(parentLevel ? static_cast<Component*>(parentLevel) : grid, name), grid_(grid), parent_(parentLevel) {}

// Both links are set before LevelChanged, which finds the view through the level and puts its
// widget into the splitter.
void cxGridLevel::SetGridView(GridTableView* view) {
    view_ = view;
    if (view) view->grid_ = grid_;
    grid_->LevelChanged();
}

// The widget is hidden or shown first because ShareHeight reads that state to divide the space.
void cxGridLevel::SetVisible(bool visible) {
    visible_ = visible;
    if (view_) view_->core_->setVisible(visible);
    grid_->ShareHeight();
}

cxGridLevel* cxGridLevel::Add(const QString& name) {
    auto* l = new cxGridLevel(grid_, this, name);
    children_.push_back(l);
    return l;
}

// Delegates so that the one new splitter can serve both as the base class's widget and as
// splitter_.
cxGrid::cxGrid(Component* owner, const QString& name, Control* parent)
    : cxGrid(owner, name, parent, new QSplitter(Qt::Vertical)) {}

cxGrid::cxGrid(Component* owner, const QString& name, Control* parent, QSplitter* splitter)
    : WinControl(owner, splitter, name), splitter_(splitter) {
    splitter_->resize(320, 200);
    if (parent) SetParent(parent);
    splitter_->setChildrenCollapsible(false);
    SetTabStop(true);
    InitColor(clWindow);
    // The root only holds the top levels. It has no view, and ForEachLevel does not visit it.
    root_ = new cxGridLevel(this, nullptr, QString());
    // A double-click on the control is one on its focused view (the views carry the handlers).
    OnDblClick = [this](Component&) {
        if (GridTableView* v = FocusedView(); v && v->OnDblClick) {
            auto handler = v->OnDblClick;
            handler(*v);
        }
    };
}

// The children's filters hold a plain pointer to this view, so they are removed before it goes.
// Until a new filter is set, a child's next rebuild shows all its records.
void cxGrid::ViewDestroyed(GridTableView* view) {
    if (cxGridLevel* level = LevelOf(view)) {
        for (auto* child : level->children_)
            if (child->view_) child->view_->core_->recordFilter = nullptr;
        level->view_ = nullptr;
    }
}

// Views may outlive the grid, so their back pointer is cleared, which keeps ~GridTableView from
// calling into it. The cores are also taken out of the splitter, because a Qt parent deletes its
// children and each view deletes its core itself.
cxGrid::~cxGrid() {
    ForEachLevel([](cxGridLevel* l) {
        if (l->view_) l->view_->grid_ = nullptr;
    });
    // The views' widgets belong to their views, not to the splitter.
    for (QWidget* w : splitter_->findChildren<GridCore*>(Qt::FindDirectChildrenOnly)) w->setParent(nullptr);
}

// The key is offered to the edit handler, then to the view's key handler, then to the base class.
// A handler that sets key to 0 consumes it and ends the chain.
bool cxGrid::DoKeyDown(int& key, TShiftState shift) {
    if (GridTableView* v = FocusedView(); v && v->OnEditKeyDown) {
        GridColumn* column = v->Controller.FocusedColumn();
        // The edit handler is asked only when the focused cell could be edited: a focused record,
        // editing on for the view and the column, and the column not read-only.
        if (column && v->Core()->FocusedRecord() >= 0 && v->OptionsData.Editing && column->Editing() &&
            !column->ReadOnly()) {
            auto handler = v->OnEditKeyDown;
            handler(*v, column, key, shift);
            if (key == 0) return true;
        }
    }
    // The focused view is asked for again because the first handler may have moved the focus.
    if (GridTableView* v = FocusedView(); v && v->OnKeyDown) {
        auto handler = v->OnKeyDown;
        handler(*v, key, shift);
        if (key == 0) return true;
    }
    return Control::DoKeyDown(key, shift);
}

// Visits each level before its children, so a master comes before its details. The walk cannot be
// stopped early; callers that search keep their result in a captured variable.
void cxGrid::ForEachLevel(const std::function<void(cxGridLevel*)>& visit) const {
    std::function<void(cxGridLevel*)> walk = [&](cxGridLevel* l) {
        for (auto* c : l->children_) {
            visit(c);
            walk(c);
        }
    };
    walk(root_);
}

bool cxGrid::HandlesEnter() const {
    GridTableView* v = FocusedView();
    return v && v->OptionsBehavior.GoToNextCellOnEnter;
}

void cxGrid::DoExit() {
    // Open editors hand over their values before the base class handles the exit, so exit handlers
    // find them written.
    ForEachLevel([](cxGridLevel* l) {
        if (l->view_) l->view_->core_->PostEditValue();
    });
    WinControl::DoExit();
}

// When no table has the keyboard focus, the first top level's view stands in. The result is null
// if there is no level or that level has no view, so callers must test it.
GridTableView* cxGrid::FocusedView() const {
    GridTableView* focused = nullptr;
    ForEachLevel([&](cxGridLevel* l) {
        if (!focused && l->view_ && l->view_->core_->Table()->hasFocus()) focused = l->view_;
    });
    if (focused) return focused;
    return root_->children_.empty() ? nullptr : root_->children_.front()->view_;
}

cxGridLevel* cxGrid::LevelOf(GridTableView* view) const {
    cxGridLevel* found = nullptr;
    ForEachLevel([&](cxGridLevel* l) {
        if (l->view_ == view) found = l;
    });
    return found;
}

void cxGrid::LevelChanged() {
    // Top level first, then each detail below its master; a detail shows only the records whose
    // key fields match the master's focused record.
    ForEachLevel([&](cxGridLevel* l) {
        GridTableView* v = l->view_;
        if (!v) return;
        // A widget already in the splitter is not added again, since QSplitter would move it to
        // the end.
        if (v->core_->parentWidget() != splitter_) splitter_->addWidget(v->core_);
        // A top level's parent is the root, which has no view, so top views get no filter.
        if (GridTableView* master = l->parent_ ? l->parent_->view_ : nullptr) {
            // The focused record is read at each call, not captured, so after the master moves a
            // rebuild of the detail is enough. A collapsed master, or none focused, leaves the
            // detail empty.
            v->core_->recordFilter = [this, master, v](int record) {
                const int focused = master->core_->FocusedRecord();
                return master->MasterExpanded(focused) && DetailMatches(master, v, focused, record);
            };
            v->core_->Rebuild();
        }
    });
}

void cxGrid::ShareHeight() {
    QList<int> sizes;
    int shown = 0;
    // isHidden reports only explicit hiding, so panes count as shown even before the window itself
    // appears.
    for (int i = 0; i < splitter_->count(); ++i) shown += splitter_->widget(i)->isHidden() ? 0 : 1;
    // For a height of 200 and three panes with one hidden the sizes are 100, 0 and 100. At least 1
    // is used for a splitter without height, and the test for shown == 0 below avoids dividing by
    // zero.
    const int total = std::max(splitter_->height(), 1);
    for (int i = 0; i < splitter_->count(); ++i)
        sizes << (splitter_->widget(i)->isHidden() || shown == 0 ? 0 : total / shown);
    splitter_->setSizes(sizes);
}

bool cxGrid::DetailMatches(GridTableView* master, GridTableView* detail, int masterRecord, int record) const {
    GridRows* m = master->core_->Rows();
    GridRows* d = detail->core_->Rows();
    if (!m || !d || !m->Active() || masterRecord < 0) return false;
    const QStringList mk = detail->DataController.MasterKeyFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList dk = detail->DataController.DetailKeyFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Fields are paired by position, so both lists need the same number of names; without any key
    // nothing matches.
    if (mk.isEmpty() || mk.size() != dk.size()) return false;
    for (int k = 0; k < mk.size(); ++k) {
        const QVariant a = m->Value(masterRecord, mk[k].trimmed());
        const QVariant b = d->Value(record, dk[k].trimmed());
        // Keys are compared as text, so the number 7 in one dataset matches the string "7" in the
        // other, but not "07". An invalid value on either side is a mismatch.
        if (!a.isValid() || !b.isValid() || a.toString() != b.toString()) return false;
    }
    return true;
}

// Unlike the view's filter this ignores whether the master record is focused or expanded. Records
// come in dataset order, and a top-level view gives an empty list.
std::vector<int> cxGrid::DetailRecords(GridTableView* detail, int masterRecord) const {
    std::vector<int> out;
    cxGridLevel* level = LevelOf(detail);
    if (!level || !level->parent_ || !level->parent_->view_ || !detail->core_->Rows()) return out;
    const int n = detail->core_->Rows()->Active() ? detail->core_->Rows()->Count() : 0;
    for (int r = 0; r < n; ++r)
        if (DetailMatches(level->parent_->view_, detail, masterRecord, r)) out.push_back(r);
    return out;
}

// Rebuilding makes each child apply its filter to the new focused record. Only direct children are
// rebuilt here; deeper levels follow when their own master's focused record changes.
void cxGrid::MasterMoved(GridTableView* master) {
    if (cxGridLevel* level = LevelOf(master))
        for (auto* child : level->children_)
            if (child->view_) child->view_->core_->Rebuild();
}

}  // namespace ui
