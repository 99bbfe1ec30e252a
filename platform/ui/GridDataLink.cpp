#include "platform/ui/GridDataLink.h"

#include <algorithm>

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

namespace ui {

// Hears the data source and passes its notices to the grid.
class GridDataLink::Observer : public data::DataLink {
public:
    explicit Observer(GridDataLink* owner) : owner_(owner) {
        OnActiveChanged = [this] { Reset(); };
        OnDataSetChanged = [this] { Reset(); };
        OnLayoutChanged = [this] { Reset(); };
        OnDataSetScrolled = [this] {
            if (owner_->OnScrolled) owner_->OnScrolled();
        };
        OnRecordChanged = [this](data::Field*) {
            if (owner_->OnRecordChanged) owner_->OnRecordChanged(owner_->Current());
        };
    }

    void Reset() {
        owner_->fields_.clear();
        if (owner_->OnReset) owner_->OnReset();
    }

private:
    GridDataLink* owner_;
};

GridDataLink::GridDataLink(data::DataSource* source) : observer_(std::make_unique<Observer>(this)) {
    observer_->SetDataSource(source);
}

GridDataLink::~GridDataLink() {
    if (rowFilterOn_) SetRowFilter(nullptr);
    observer_->SetDataSource(nullptr);
}

data::Dataset* GridDataLink::DataSet() const { return observer_->DataSet(); }

data::DataSource* GridDataLink::Source() const { return observer_->GetDataSource(); }

bool GridDataLink::Active() const { return observer_->Active(); }

bool GridDataLink::ResetIsMove() const { return DataSet() && DataSet()->NotifyingMove(); }

// While a record is inserted the grid shows it where it will be posted: grid records before it
// are the dataset's RecNo - 1, those after it RecNo.
int GridDataLink::InsertRow() const {
    return Active() && DataSet()->State() == data::dsInsert ? DataSet()->InsertRecNo() - 1 : -1;
}

int GridDataLink::RecNoOf(int record) const {
    const int ins = InsertRow();
    if (ins < 0 || record < ins) return record + 1;
    return record == ins ? 0 : record;
}

int GridDataLink::Count() const {
    if (!Active()) return 0;
    return DataSet()->RecordCount() + (InsertRow() >= 0 ? 1 : 0);
}

bool GridDataLink::HasField(const QString& field) const { return Active() && DataSet()->FindField(field); }

QStringList GridDataLink::FieldNames() const {
    QStringList out;
    if (!Active()) return out;
    for (int i = 0; i < DataSet()->FieldCount(); ++i)
        if (DataSet()->Fields(i)->Visible()) out << DataSet()->Fields(i)->FieldName();
    return out;
}

data::Field* GridDataLink::FieldOf(const QString& name) const {
    auto it = fields_.constFind(name);
    if (it != fields_.constEnd()) return *it;
    data::Field* f = DataSet()->FindField(name);
    fields_.insert(name, f);
    return f;
}

int GridDataLink::DisplayWidth(const QString& field) const {
    data::Field* f = Active() ? FieldOf(field) : nullptr;
    return f ? f->DisplayWidth() : 10;
}

QVariant GridDataLink::Value(int record, const QString& field) const {
    if (!Active() || record < 0) return {};
    data::Field* f = FieldOf(field);
    if (!f) return {};
    // The record being edited or inserted shows its edit buffer.
    if (Editing()) {
        if (record >= Count()) return {};
        if (record == Current()) return f->Value();
        return DataSet()->ValueAt(RecNoOf(record), f);
    }
    return DataSet()->ValueAt(record + 1, f);
}

void GridDataLink::ForEachValue(const std::vector<int>& records, const QString& field,
                                const std::function<void(const QVariant&)>& visit) const {
    data::Field* f = Active() ? FieldOf(field) : nullptr;
    // The record being edited reads its edit buffer: record by record, as Value does.
    if (!f || Editing()) {
        GridRows::ForEachValue(records, field, visit);
        return;
    }
    const data::Dataset* ds = DataSet();
    for (int record : records) visit(record < 0 ? QVariant() : ds->ValueAt(record + 1, f));
}

void GridDataLink::ForEachRecord(const std::vector<int>& records, const QStringList& names,
                                 const std::function<void(const QVariant* values)>& visit) const {
    std::vector<data::Field*> fields;
    for (const QString& name : names) {
        data::Field* f = Active() ? FieldOf(name) : nullptr;
        if (!f || Editing()) {
            GridRows::ForEachRecord(records, names, visit);
            return;
        }
        fields.push_back(f);
    }
    const data::Dataset* ds = DataSet();
    // Read in the dataset's column order: a packed row is read forward, cell after cell.
    std::vector<size_t> order(fields.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return fields[a]->Index() < fields[b]->Index(); });
    std::vector<const data::Field*> sorted;
    for (size_t i : order) sorted.push_back(fields[i]);
    std::vector<QVariant> read(fields.size()), values(fields.size());
    for (int record : records) {
        if (record < 0) {
            for (QVariant& v : values) v = QVariant();
        } else {
            ds->ReadValuesAt(record + 1, sorted.data(), sorted.size(), read.data());
            for (size_t k = 0; k < order.size(); ++k) values[order[k]].swap(read[k]);
        }
        visit(values.data());
    }
}

bool GridDataLink::FetchedSum(const QString& field, double& sum, int& count) const {
    // The record being edited or inserted is not what was read.
    if (!Active() || Editing()) return false;
    data::Field* f = FieldOf(field);
    return f && DataSet()->FetchedSum(f, sum, count);
}

QString GridDataLink::Text(int record, const QString& field) const {
    if (!Active() || record < 0 || record >= Count()) return {};
    data::Field* f = FieldOf(field);
    if (!f) return {};
    if (Editing() && record == InsertRow()) return f->DisplayText();
    return DataSet()->DisplayTextAt(RecNoOf(record), f);
}

bool GridDataLink::IsNumeric(const QString& field) const {
    data::Field* f = Active() ? DataSet()->FindField(field) : nullptr;
    return f && data::IsNumericType(f->DataType());
}

int GridDataLink::FieldAlignment(const QString& field) const {
    data::Field* f = Active() ? DataSet()->FindField(field) : nullptr;
    return f ? f->Alignment() : 0;
}

void GridDataLink::Insert() {
    if (Active()) DataSet()->Insert();
}

void GridDataLink::Append() {
    if (Active()) DataSet()->Append();
}

bool GridDataLink::SetRowFilter(std::function<bool(const std::function<QVariant(const QString&)>&)> accept) {
    data::Dataset* ds = DataSet();
    if (!ds) {
        rowFilterOn_ = false;
        return false;
    }
    if (rowFilterOn_) {
        // Back to the dataset's own filter handler and switch.
        rowFilterOn_ = false;
        ds->OnFilterRecord = savedFilterRecord_;
        savedFilterRecord_ = nullptr;
        if (ds->Filtered()) ds->SetFiltered(false);
        ds->SetFiltered(savedFiltered_);
    }
    if (!accept) return false;
    // The grid's conditions come after the dataset's own filter handler.
    savedFilterRecord_ = ds->OnFilterRecord;
    savedFiltered_ = ds->Filtered();
    ds->OnFilterRecord = [own = savedFilterRecord_, accept](data::Dataset& d, bool& ok) {
        if (own) own(d, ok);
        if (ok) ok = accept([&d](const QString& field) {
            data::Field* f = d.FindField(field);
            return f ? f->Value() : QVariant();
        });
    };
    if (ds->Filtered()) ds->SetFiltered(false);
    ds->SetFiltered(true);
    rowFilterOn_ = true;
    return true;
}

void GridDataLink::Delete() {
    if (Active() && !DataSet()->IsEmpty()) DataSet()->Delete();
}

bool GridDataLink::CanModify() const { return Active() && DataSet()->CanModify() && !observer_->ReadOnly; }

QString GridDataLink::DisplayLabel(const QString& field) const {
    data::Field* f = Active() ? DataSet()->FindField(field) : nullptr;
    return f ? f->DisplayLabel() : field;
}

int GridDataLink::Current() const {
    if (!Active()) return -1;
    if (const int ins = InsertRow(); ins >= 0) return ins;
    if (DataSet()->IsEmpty()) return -1;
    const int recNo = DataSet()->RecNo();
    return recNo > 0 ? recNo - 1 : -1;
}

void GridDataLink::MoveTo(int record) {
    if (!Active() || record < 0 || record >= Count() || record == Current()) return;
    // Leaving an inserted record posts it, which gives the grid's numbering to the dataset; an
    // untouched one is dropped, and the records after it move up.
    if (const int ins = InsertRow(); ins >= 0) {
        const bool modified = DataSet()->Modified();
        DataSet()->CheckBrowseMode();
        if (!modified && record > ins) --record;
    }
    DataSet()->SetRecNo(record + 1);
}

void GridDataLink::SetValue(int record, const QString& field, const QVariant& value, bool post) {
    if (!Active()) return;
    data::Dataset* ds = DataSet();
    if (record != Current()) MoveTo(record);
    if (ds->State() != data::dsEdit && ds->State() != data::dsInsert) ds->Edit();
    ds->FieldByName(field)->SetValue(value);
    if (post) ds->Post();
}

void GridDataLink::PostPending() {
    if (Editing()) DataSet()->Post();
}

void GridDataLink::CancelPending() {
    if (Editing()) DataSet()->Cancel();
}

bool GridDataLink::Editing() const { return observer_->Editing(); }

QVariant GridDataLink::Bookmark(int record) const {
    if (!Active() || record < 0 || record >= Count()) return {};
    const int recNo = RecNoOf(record);
    return recNo > 0 ? QVariant::fromValue(DataSet()->BookmarkAt(recNo)) : QVariant();
}

int GridDataLink::RecordOf(const QVariant& bookmark) const {
    if (!Active() || !bookmark.canConvert<data::TBookmark>()) return -1;
    const int recNo = DataSet()->RecNoOfBookmark(bookmark.value<data::TBookmark>());
    if (recNo <= 0) return -1;
    const int ins = InsertRow();
    return ins >= 0 && recNo - 1 >= ins ? recNo : recNo - 1;
}

qint64 GridDataLink::RecordKey(int record) const {
    const int recNo = Active() && record >= 0 && record < Count() ? RecNoOf(record) : 0;
    return recNo > 0 ? DataSet()->BookmarkAt(recNo).id : -1;
}

// ---- The grids' data sources -------------------------------------------------------------------

void GridDataLink::Bind(GridCore& core, std::unique_ptr<GridDataLink>& link, data::DataSource* source) {
    if (source == (link ? link->Source() : nullptr) && (link || !source)) return;
    core.SetRows(nullptr);
    link.reset();
    if (source) link = std::make_unique<GridDataLink>(source);
    core.SetRows(link.get());
}

void DBGrid::SetDataSource(data::DataSource* source) {
    GridDataLink::Bind(*core_, link_, source);
}

data::DataSource* DBGrid::DataSource() const { return link_ ? link_->Source() : nullptr; }

data::Field* DBGridColumn::Field() const {
    if (!grid_ || !grid_->DataSource() || !grid_->DataSource()->DataSet()) return nullptr;  // also once freed
    data::Dataset* ds = grid_->DataSource()->DataSet();
    return ds->Active() ? ds->FindField(FieldName()) : nullptr;
}

void GridTableView::SetDataSource(data::DataSource* source) {
    GridDataLink::Bind(*core_, link_, source);
}

data::DataSource* GridTableView::DataControllerT::DataSource() const {
    return v_->link_ ? v_->link_->Source() : nullptr;
}

}  // namespace ui
