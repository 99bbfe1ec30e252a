#include "platform/data/Dataset.h"

#include <algorithm>

#include "platform/data/DataSource.h"
#include "platform/data/FilterExpression.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace data {

namespace {

// Inserted records get bookmarks apart from fetched ones, which are numbered in fetch order so that a
// bookmark taken before a reopen names the same position afterwards, as the classic query cursor does.
constexpr qint64 kInsertedIds = qint64(1) << 40;

QStringList splitNames(const QString& names) {
    QStringList list;
    for (const QString& part : names.split(u';')) {
        const QString n = part.trimmed();
        if (!n.isEmpty()) list << n;
    }
    return list;
}

// Restores a value on scope exit.
template <typename T>
struct Restore {
    T& ref;
    T saved;
    explicit Restore(T& r) : ref(r), saved(r) {}
    ~Restore() { ref = saved; }
};

}  // namespace

Dataset::Dataset(const QString& name) : name_(name) {}

Dataset::~Dataset() {
    for (DataSource* s : sources_) s->DatasetDestroyed();
    sources_.clear();
}

QString Dataset::ErrorPrefix() const {
    return name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
}

void Dataset::DatabaseError(const QString& message) const {
    throw rtl::EDatabaseError(ErrorPrefix() + message);
}

const QVariant& Dataset::nullValue() const {
    static const QVariant null;
    return null;
}

void Dataset::checkActive() const {
    if (state_ == dsInactive)
        DatabaseError(QStringLiteral("Não é possível realizar esta operação em um conjunto de dados fechado"));
}

// ---- Open and close ------------------------------------------------------------------------------

void Dataset::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void Dataset::Open() {
    if (state_ != dsInactive) return;
    if (BeforeOpen) BeforeOpen(*this);
    try {
        rows_.clear();
        rowsChanged();
        clearPool();
        nextId_ = 1;
        view_.clear();
        viewValid_ = false;
        InternalOpen();
        if (!filter_.trimmed().isEmpty() && !filterExpr_)
            filterExpr_ = std::make_shared<FilterExpression>(filter_, *this);
        CalculateAllRows();
        state_ = dsBrowse;
        if (!sortFields_.isEmpty()) resort();
    } catch (...) {
        rows_.clear();
        clearPool();
        destroyDynamicFields();
        state_ = dsInactive;
        throw;
    }
    state_ = dsBrowse;
    invalidateView();
    const std::vector<int>& v = view();
    cur_ = v.empty() ? -1 : v.front();
    bof_ = true;
    eof_ = cur_ < 0;
    DataEvent(deUpdateState);
    if (AfterOpen) AfterOpen(*this);
    if (!IsEmpty() && AfterScroll) AfterScroll(*this);
}

void Dataset::Close() {
    if (state_ == dsInactive) return;
    if (BeforeClose) BeforeClose(*this);
    buffer_.clear();
    modified_ = false;
    state_ = dsInactive;
    rows_.clear();
    rowsChanged();
    clearPool();
    InternalClose();
    view_.clear();
    viewValid_ = false;
    cur_ = -1;
    bof_ = eof_ = true;
    destroyDynamicFields();
    filterExpr_.reset();
    DataEvent(deUpdateState);
    if (AfterClose) AfterClose(*this);
}

bool Dataset::IsEmpty() const {
    if (state_ == dsInactive) return true;
    if (state_ == dsInsert) return false;
    return view().empty();
}

// ---- Fields --------------------------------------------------------------------------------------

Field* Dataset::Fields(int index) const {
    if (index < 0 || index >= int(fields_.size()))
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    return fields_[size_t(index)].get();
}

Field* Dataset::FindField(const QString& name) const {
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field* Dataset::FieldByName(const QString& name) const {
    Field* f = FindField(name);
    if (!f) DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return f;
}

QStringList Dataset::GetFieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names << f->FieldName();
    return names;
}

Field* Dataset::AddField(const QString& name, TFieldType type, int size, TFieldKind kind) {
    if (state_ != dsInactive)
        DatabaseError(QStringLiteral("Não é possível realizar esta operação em um conjunto de dados aberto"));
    if (FindField(name)) DatabaseError(QStringLiteral("Nome de campo duplicado '%1'").arg(name));
    fields_.push_back(std::make_unique<Field>(this, name, type, size, kind));
    Field* f = fields_.back().get();
    f->persistent_ = true;
    return f;
}

QVariant Dataset::FieldValues(const QString& fieldNames) const {
    const QStringList names = splitNames(fieldNames);
    if (names.size() == 1) return FieldByName(names[0])->Value();
    QVariantList values;
    for (const QString& n : names) values << FieldByName(n)->Value();
    return values;
}

void Dataset::SetFieldValues(const QString& fieldNames, const QVariant& values) {
    const QStringList names = splitNames(fieldNames);
    if (names.size() == 1) {
        FieldByName(names[0])->SetValue(values);
        return;
    }
    const QVariantList list = values.toList();
    for (int i = 0; i < names.size(); ++i)
        FieldByName(names[i])->SetValue(i < list.size() ? list[i] : QVariant());
}

void Dataset::BindFields(const std::vector<ColumnDef>& columns) {
    std::vector<std::unique_ptr<Field>> persistent = std::move(fields_);
    fields_.clear();
    std::vector<std::unique_ptr<Field>> others;
    columnSlots_.assign(columns.size(), -1);
    for (size_t c = 0; c < columns.size(); ++c) {
        const ColumnDef& col = columns[c];
        std::unique_ptr<Field> field;
        for (auto& p : persistent)
            if (p && p->FieldKind() == fkData && p->FieldName().compare(col.name, Qt::CaseInsensitive) == 0) {
                field = std::move(p);
                break;
            }
        if (!field) {
            // A repeated column name gets a suffix, as the classic default fields do.
            QString name = col.name;
            for (int n = 1; FindField(name); ++n) name = col.name + u'_' + QString::number(n);
            field = std::make_unique<Field>(this, name, col.type, col.size);
            field->precision_ = col.precision;
            field->required_ = col.required;
        }
        field->column_ = int(c);
        fields_.push_back(std::move(field));
    }
    for (auto& p : persistent) {
        if (!p) continue;
        if (p->FieldKind() == fkData) {
            const QString missing = p->FieldName();
            // Keep the persistent fields for the next try.
            for (auto& q : persistent)
                if (q) others.push_back(std::move(q));
            for (auto& f : fields_)
                if (f->persistent_) others.push_back(std::move(f));
            fields_ = std::move(others);
            for (auto& f : fields_) f->slot_ = -1;
            DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(missing));
        }
        fields_.push_back(std::move(p));
    }
    hasCalc_ = false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->slot_ = int(i);
        if (fields_[i]->column_ >= 0) columnSlots_[size_t(fields_[i]->column_)] = int(i);
        if (fields_[i]->FieldKind() != fkData) hasCalc_ = true;
    }
    slotCount_ = int(fields_.size());
    slotColumns_.assign(fields_.size(), -1);
    for (size_t c = 0; c < columnSlots_.size(); ++c)
        if (columnSlots_[c] >= 0) slotColumns_[size_t(columnSlots_[c])] = int(c);
}

void Dataset::destroyDynamicFields() {
    std::vector<std::unique_ptr<Field>> kept;
    for (auto& f : fields_)
        if (f->persistent_) {
            f->slot_ = -1;
            f->column_ = -1;
            kept.push_back(std::move(f));
        }
    fields_ = std::move(kept);
    columnSlots_.clear();
    slotColumns_.clear();
    slotCount_ = 0;
    hasCalc_ = false;
}

std::vector<QVariant>& Dataset::NewRow() {
    rowsChanged();
    rows_.emplace_back();
    Record& r = rows_.back();
    r.id = nextId_++;
    r.values.resize(size_t(slotCount_));
    return r.values;
}

void Dataset::NewRawRow(const char* raw) {
    rowsChanged();
    rows_.emplace_back();
    Record& r = rows_.back();
    r.id = nextId_++;
    r.raw = raw;
}

std::vector<QVariant>& Dataset::vals(const Record& r) const {
    // Asked for to change the record, or to copy it whole: either way the sums stop holding.
    rowsChanged();
    if (r.raw) {
        r.values.assign(size_t(slotCount_), QVariant());
        MaterializeRow(r.raw, r.values.data());
        r.raw = nullptr;
    } else if (r.pooled) {
        // The pool's copy stays until the rows are cleared (a reader may still hold it).
        r.values.assign(r.pooled, r.pooled + slotCount_);
        r.pooled = nullptr;
    }
    return r.values;
}

QVariant* Dataset::poolRow() const {
    const size_t n = size_t(slotCount_);
    while (poolBlock_ < pool_.size() && pool_[poolBlock_].size - pool_[poolBlock_].used < n) ++poolBlock_;
    if (poolBlock_ == pool_.size()) {
        // Blocks of about half a megabyte, or one record when records are larger.
        const size_t size = std::max<size_t>(n, 16384);
        pool_.push_back(PoolBlock{std::make_unique<QVariant[]>(size), size, 0});
    }
    PoolBlock& b = pool_[poolBlock_];
    QVariant* row = b.values.get() + b.used;
    b.used += n;
    return row;
}

void Dataset::clearPool() {
    // The blocks stay for the next reading; only their values go.
    for (PoolBlock& b : pool_) {
        for (size_t i = 0; i < b.used; ++i) b.values[i] = QVariant();
        b.used = 0;
    }
    poolBlock_ = 0;
    // The arena may hand the same place to another record.
    curRaw_ = nullptr;
    curWhole_ = nullptr;
}

void Dataset::ClearRows() {
    rows_.clear();
    rowsChanged();
    clearPool();
    nextId_ = 1;
    invalidateView();
    cur_ = -1;
}

QVariant* Dataset::readVals(const Record& r) const {
    if (r.raw) {
        r.pooled = poolRow();
        MaterializeRow(r.raw, r.pooled);
        r.raw = nullptr;
    }
    QVariant* values = r.pooled ? r.pooled : r.values.data();
    if (hasCalc_ && r.calcStamp != calcStamp_ && !inCalc_ && state_ != dsInactive) {
        if (const_cast<Dataset*>(this)->calculateFields(values)) r.calcStamp = calcStamp_;
    }
    return values;
}

bool Dataset::hasCalcFields() const {
    return hasCalc_;
}

void Dataset::CalculateAllRows() {
    ++calcStamp_;
}

bool Dataset::calculateFields(QVariant* values) {
    if (inCalc_ || slotCount_ == 0) return false;
    Restore<bool> guardCalc(inCalc_);
    inCalc_ = true;
    Restore<QVariant*> guardTemp(temp_);
    Restore<TDataSetState> guardState(state_);
    temp_ = values;
    state_ = dsCalcFields;
    for (const auto& f : fields_) {
        if (f->FieldKind() == fkData) continue;
        values[size_t(f->slot_)] = QVariant();
        if (f->FieldKind() == fkLookup && f->LookupDataSet && f->LookupDataSet->Active()) {
            const QStringList keys = splitNames(f->KeyFields);
            QVariantList keyValues;
            bool anyNull = false;
            for (const QString& k : keys) {
                const QVariant v = FieldByName(k)->Value();
                if (!v.isValid()) anyNull = true;
                keyValues << v;
            }
            if (!anyNull && !keys.isEmpty()) {
                const QVariant key = keyValues.size() == 1 ? keyValues[0] : QVariant(keyValues);
                values[size_t(f->slot_)] =
                    f->LookupDataSet->Lookup(f->LookupKeyFields, key, f->LookupResultField);
            }
        }
    }
    if (OnCalcFields) OnCalcFields(*this);
    return true;
}

// ---- Field values --------------------------------------------------------------------------------

void Dataset::enterPackedRecord(const char* raw) const {
    // A loop that read most fields of the last record will read this one whole too: it is unpacked in
    // one pass over the cells already holding the last record's values, and a cell equal to the last
    // record's keeps its value as it is. A loop reading a field or two peeks at them alone.
    const bool whole = curRaw_ && curReads_ * 4 >= slotCount_;
    curRaw_ = raw;
    curReads_ = 0;
    if (curCells_.size() != size_t(slotCount_)) {
        curCells_.assign(size_t(slotCount_), QVariant());
        curStamps_.assign(size_t(slotCount_), 0);
        curStamp_ = 0;
        curWhole_ = nullptr;
    }
    if (whole) {
        MaterializeRowOver(raw, curWhole_, curCells_.data());
        curWhole_ = raw;
        return;
    }
    curWhole_ = nullptr;
    if (++curStamp_ == 0) {
        curStamps_.assign(size_t(slotCount_), 0);
        curStamp_ = 1;
    }
}

void Dataset::MaterializeRowOver(const char* raw, const char* /*before*/, QVariant* values) const {
    for (int i = 0; i < slotCount_; ++i) values[i] = QVariant();
    MaterializeRow(raw, values);
}

const QVariant& Dataset::slotValue(int slot) const {
    if (slot < 0 || slot >= slotCount_) return nullValue();
    if (temp_) return temp_[slot];
    if (atRaw_) return packedValue(atRaw_, slot);
    if (state_ == dsEdit || state_ == dsInsert) return buffer_[size_t(slot)];
    if (cur_ < 0 || state_ == dsInactive) return nullValue();
    const Record& r = rows_[size_t(cur_)];
    if (r.raw && !hasCalc_) return packedValue(r.raw, slot);
    return readVals(r)[size_t(slot)];
}

const QVariant& Dataset::packedValue(const char* raw, int slot) const {
    if (raw != curRaw_) enterPackedRecord(raw);
    ++curReads_;
    if (curWhole_) return curCells_[size_t(slot)];
    QVariant& cell = curCells_[size_t(slot)];
    if (curStamps_[size_t(slot)] != curStamp_) {
        if (!PeekRawSlot(raw, slot, cell)) cell = QVariant();
        curStamps_[size_t(slot)] = curStamp_;
    }
    return cell;
}

QVariant Dataset::SlotOldValue(int slot) const {
    if (slot < 0 || slot >= slotCount_) return QVariant();
    if (state_ == dsInsert || state_ == dsInactive || cur_ < 0) return QVariant();
    const Record& r = rows_[size_t(cur_)];
    if (r.status == usInserted) return QVariant();
    if (r.orig) return (*r.orig)[size_t(slot)];
    return readVals(r)[size_t(slot)];
}

QVariant Dataset::SlotCurValue(int slot) const {
    if (slot < 0 || slot >= slotCount_ || cur_ < 0 || state_ == dsInactive) return QVariant();
    return readVals(rows_[size_t(cur_)])[size_t(slot)];
}

void Dataset::SetSlotValue(Field& field, const QVariant& value) {
    const int slot = field.slot_;
    if (slot < 0) checkActive();
    if (state_ == dsCalcFields) {
        if (field.FieldKind() == fkData) DatabaseError(QStringLiteral("O conjunto de dados não está em edição ou inclusão"));
        temp_[slot] = value;
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("O conjunto de dados não está em edição ou inclusão"));
    if (field.ReadOnly() && field.FieldKind() == fkData)
        DatabaseError(QStringLiteral("O campo '%1' não pode ser alterado").arg(field.DisplayName()));
    if (field.OnValidate) {
        field.validating_ = &value;
        try {
            field.OnValidate(field);
        } catch (...) {
            field.validating_ = nullptr;
            throw;
        }
        field.validating_ = nullptr;
    }
    buffer_[size_t(slot)] = value;
    field.modified_ = true;
    if (field.FieldKind() == fkData) modified_ = true;
    if (field.FieldKind() == fkData && hasCalcFields()) calculateFields(buffer_.data());
    if (field.OnChange) field.OnChange(field);
    DataEvent(deFieldChange, &field);
}

// ---- The visible records -------------------------------------------------------------------------

bool Dataset::filterAccepts(int index) const {
    if (!filtered_ || (!filterExpr_ && !OnFilterRecord)) return true;
    auto* self = const_cast<Dataset*>(this);
    Restore<QVariant*> guardTemp(self->temp_);
    Restore<TDataSetState> guardState(self->state_);
    self->temp_ = readVals(rows_[size_t(index)]);
    self->state_ = dsFilter;
    if (filterExpr_ && !filterExpr_->Accepts(*this, filterOptions_)) return false;
    if (OnFilterRecord) {
        bool accept = true;
        OnFilterRecord(*self, accept);
        return accept;
    }
    return true;
}

bool Dataset::recordVisible(int index) const {
    const Record& r = rows_[size_t(index)];
    if (r.status == usDeleted) return false;
    return filterAccepts(index);
}

void Dataset::viewChanged(int index) {
    // Only the changed record can enter or leave the view.
    if (!viewValid_) return;
    auto it = std::lower_bound(view_.begin(), view_.end(), index);
    const bool present = it != view_.end() && *it == index;
    const bool visible = recordVisible(index);
    if (visible && !present)
        view_.insert(it, index);
    else if (!visible && present)
        view_.erase(it);
}

void Dataset::viewInserted(int index) {
    if (!viewValid_) return;
    auto it = std::lower_bound(view_.begin(), view_.end(), index);
    for (auto j = it; j != view_.end(); ++j) ++*j;
    if (recordVisible(index)) view_.insert(it, index);
}

void Dataset::viewErased(int index) {
    if (!viewValid_) return;
    auto it = std::lower_bound(view_.begin(), view_.end(), index);
    if (it != view_.end() && *it == index) it = view_.erase(it);
    for (; it != view_.end(); ++it) --*it;
}

void Dataset::invalidateView() {
    viewValid_ = false;
}

const std::vector<int>& Dataset::view() const {
    if (!viewValid_) {
        auto* self = const_cast<Dataset*>(this);
        self->view_.clear();
        self->view_.reserve(rows_.size());
        for (int i = 0; i < int(rows_.size()); ++i)
            if (recordVisible(i)) self->view_.push_back(i);
        self->viewValid_ = true;
    }
    return view_;
}

int Dataset::viewPos(int index) const {
    if (index < 0) return -1;
    const std::vector<int>& v = view();
    auto it = std::lower_bound(v.begin(), v.end(), index);
    if (it == v.end() || *it != index) return -1;
    return int(it - v.begin());
}

// ---- Navigation ----------------------------------------------------------------------------------

void Dataset::First() {
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    const std::vector<int>& v = view();
    cur_ = v.empty() ? -1 : v.front();
    bof_ = true;
    eof_ = v.empty();
    MoveEvent();
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::Last() {
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    const std::vector<int>& v = view();
    cur_ = v.empty() ? -1 : v.back();
    eof_ = true;
    bof_ = v.empty();
    MoveEvent();
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::Next() {
    MoveBy(1);
}

void Dataset::Prior() {
    MoveBy(-1);
}

int Dataset::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    bof_ = eof_ = false;
    if (BeforeScroll) BeforeScroll(*this);
    const std::vector<int>& v = view();
    int moved = 0;
    if (v.empty()) {
        bof_ = eof_ = true;
        cur_ = -1;
    } else {
        int pos = viewPos(cur_);
        if (pos < 0) {
            // The current record left the view (filtered out): continue from its neighbours.
            auto it = std::lower_bound(v.begin(), v.end(), cur_);
            pos = int(it - v.begin());
            if (distance < 0) {
                --pos;
            } else if (pos < int(v.size())) {
                --distance;
                ++moved;
            }
            pos = std::clamp(pos, 0, int(v.size()) - 1);
        }
        int target = pos + distance;
        if (target >= int(v.size())) {
            target = int(v.size()) - 1;
            eof_ = true;
        } else if (target < 0) {
            target = 0;
            bof_ = true;
        }
        moved += target - pos;
        cur_ = v[size_t(target)];
    }
    DataEvent(deDataSetScroll);
    if (AfterScroll) AfterScroll(*this);
    return moved;
}

int Dataset::RecordCount() const {
    if (state_ == dsInactive) return 0;
    return int(view().size());
}

int Dataset::RecNo() const {
    if (state_ == dsInactive) return 0;
    if (state_ == dsInsert) return -1;
    const int pos = viewPos(cur_);
    return pos < 0 ? 0 : pos + 1;
}

void Dataset::SetRecNo(int recNo) {
    checkActive();
    CheckBrowseMode();
    const std::vector<int>& v = view();
    if (v.empty()) return;
    recNo = std::clamp(recNo, 1, int(v.size()));
    if (v[size_t(recNo - 1)] == cur_) return;
    moveTo(v[size_t(recNo - 1)]);
}

void Dataset::moveTo(int index) {
    if (BeforeScroll) BeforeScroll(*this);
    cur_ = index;
    bof_ = eof_ = false;
    MoveEvent();
    if (AfterScroll) AfterScroll(*this);
}

QVariant Dataset::ValueAt(int recNo, const Field* field) const {
    QVariant value;
    ReadValueAt(recNo, field, value);
    return value;
}

void Dataset::ReadValueAt(int recNo, const Field* field, QVariant& out) const {
    if (!field || state_ == dsInactive) {
        out = QVariant();
        return;
    }
    const std::vector<int>& v = view();
    if (recNo < 1 || recNo > int(v.size()) || field->slot_ < 0) {
        out = QVariant();
        return;
    }
    const Record& r = rows_[size_t(v[size_t(recNo - 1)])];
    if (r.raw && PeekRawSlot(r.raw, field->slot_, out)) return;
    out = readVals(r)[size_t(field->slot_)];
}

void Dataset::ReadValuesAt(int recNo, const Field* const* fields, size_t count, QVariant* out) const {
    const std::vector<int>& v = view();
    if (state_ == dsInactive || recNo < 1 || recNo > int(v.size())) {
        for (size_t i = 0; i < count; ++i) out[i] = QVariant();
        return;
    }
    const Record& r = rows_[size_t(v[size_t(recNo - 1)])];
    if (r.raw && count <= 64) {
        int wanted[64];
        bool known = true;
        for (size_t i = 0; i < count && known; ++i) {
            wanted[i] = fields[i] ? fields[i]->slot_ : -1;
            known = wanted[i] >= 0;
        }
        if (known && PeekRawSlots(r.raw, wanted, count, out)) return;
    }
    for (size_t i = 0; i < count; ++i) ReadValueAt(recNo, fields[i], out[i]);
}

void Dataset::SetFetchedSums(std::vector<ColumnSum> sums) {
    fetchedSums_ = std::move(sums);
    sumsStamp_ = rowsStamp_;
}

bool Dataset::FetchedSum(const Field* field, double& sum, int& count) const {
    if (state_ == dsInactive || sumsStamp_ != rowsStamp_ || !field || field->dataset_ != this ||
        field->FieldKind() != fkData || field->column_ < 0 || size_t(field->column_) >= fetchedSums_.size())
        return false;
    // A filter or a deleted record hides some of the records summed.
    if (view().size() != rows_.size()) return false;
    const ColumnSum& s = fetchedSums_[size_t(field->column_)];
    if (!s.numbers) return false;
    sum = s.sum;
    count = s.count;
    return true;
}

QString Dataset::DisplayTextAt(int recNo, const Field* field) const {
    if (!field || state_ == dsInactive) return QString();
    const std::vector<int>& v = view();
    if (recNo < 1 || recNo > int(v.size())) return QString();
    auto* self = const_cast<Dataset*>(this);
    const int index = v[size_t(recNo - 1)];
    // The record being edited shows its edit buffer.
    if ((state_ == dsEdit) && index == cur_) return field->DisplayText();
    const Record& r = rows_[size_t(index)];
    if (r.raw && !hasCalc_) {
        // Read where it lies: the record is not unpacked nor kept for one text.
        Restore<QVariant*> guardTemp(self->temp_);
        Restore<const char*> guardRaw(atRaw_);
        self->temp_ = nullptr;
        atRaw_ = r.raw;
        return field->DisplayText();
    }
    QVariant* values = readVals(r);
    Restore<QVariant*> guardTemp(self->temp_);
    self->temp_ = values;
    return field->DisplayText();
}

// ---- Bookmarks -----------------------------------------------------------------------------------

TBookmark Dataset::BookmarkAt(int recNo) const {
    if (state_ == dsInactive) return TBookmark();
    const std::vector<int>& v = view();
    if (recNo < 1 || recNo > int(v.size())) return TBookmark();
    const int index = v[size_t(recNo - 1)];
    return TBookmark{rows_[size_t(index)].id, index};
}

int Dataset::RecNoOfBookmark(const TBookmark& bookmark) const {
    const int pos = viewPos(findRecord(bookmark));
    return pos < 0 ? 0 : pos + 1;
}

int Dataset::InsertRecNo() const {
    if (state_ != dsInsert) return 0;
    const std::vector<int>& v = view();
    return int(std::lower_bound(v.begin(), v.end(), insertAt_) - v.begin()) + 1;
}

TBookmark Dataset::GetBookmark() const {
    if (state_ == dsInactive || cur_ < 0 || state_ == dsInsert) return TBookmark();
    return TBookmark{rows_[size_t(cur_)].id, cur_};
}

int Dataset::findRecord(const TBookmark& bookmark) const {
    if (bookmark.IsNull() || state_ == dsInactive) return -1;
    auto live = [&](int i) {
        return rows_[size_t(i)].id == bookmark.id && rows_[size_t(i)].status != usDeleted;
    };
    if (bookmark.hint >= 0 && bookmark.hint < int(rows_.size()) && live(bookmark.hint)) return bookmark.hint;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (live(i)) return i;
    return -1;
}

bool Dataset::BookmarkValid(const TBookmark& bookmark) const {
    return findRecord(bookmark) >= 0;
}

void Dataset::GotoBookmark(const TBookmark& bookmark) {
    checkActive();
    CheckBrowseMode();
    const int index = findRecord(bookmark);
    if (index < 0) DatabaseError(QStringLiteral("Registro não encontrado"));
    moveTo(index);
}

int Dataset::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    if (a.IsNull() && b.IsNull()) return 0;
    if (a.IsNull()) return -1;
    if (b.IsNull()) return 1;
    const int x = findRecord(a), y = findRecord(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- Searching -----------------------------------------------------------------------------------

namespace {

bool valueMatches(const Field& field, const QVariant& value, const QVariant& key, TLocateOptions options) {
    if (!key.isValid() || key.isNull()) return !value.isValid();
    if (!value.isValid()) return false;
    const TFieldType type = field.DataType();
    try {
        if (IsNumericType(type)) {
            const double k =
                key.typeId() == QMetaType::QString ? rtl::StrToFloat(key.toString()) : key.toDouble();
            return value.toDouble() == k;
        }
        if (IsDateTimeType(type)) {
            QDateTime k;
            if (key.typeId() == QMetaType::QString)
                k = rtl::StrToDateTime(key.toString());
            else if (key.typeId() == QMetaType::QDate)
                k = QDateTime(key.toDate(), QTime(0, 0));
            else
                k = key.toDateTime();
            return value.toDateTime() == k;
        }
        if (type == ftBoolean) return field.Coerce(key).toBool() == value.toBool();
    } catch (const rtl::EConvertError&) {
        return false;
    }
    const QString v = value.toString(), k = key.toString();
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options & loPartialKey) return v.startsWith(k, cs);
    return v.compare(k, cs) == 0;
}

}  // namespace

int Dataset::findMatch(const QStringList& keys, const QVariantList& values, TLocateOptions options) const {
    std::vector<Field*> fields;
    for (const QString& k : keys) fields.push_back(FieldByName(k));
    for (int index : view()) {
        const Record& r = rows_[size_t(index)];
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const QVariant key = int(i) < values.size() ? values[int(i)] : QVariant();
            match = valueMatches(*fields[i], readVals(r)[size_t(fields[i]->slot_)], key, options);
        }
        if (match) return index;
    }
    return -1;
}

static QVariantList keyList(const QStringList& keys, const QVariant& keyValues) {
    if (keys.size() > 1 && keyValues.typeId() == QMetaType::QVariantList) return keyValues.toList();
    return QVariantList{keyValues};
}

bool Dataset::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    checkActive();
    // The key may be a field's value of this very dataset, which posting changes.
    const QVariantList key = keyList(splitNames(keyFields), keyValues);
    CheckBrowseMode();
    const QStringList keys = splitNames(keyFields);
    const int index = findMatch(keys, key, options);
    if (index < 0) return false;
    moveTo(index);
    return true;
}

QVariant Dataset::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    checkActive();
    const QStringList keys = splitNames(keyFields);
    const int index = findMatch(keys, keyList(keys, keyValues), 0);
    if (index < 0) return QVariant();
    const QStringList results = splitNames(resultFields);
    QVariantList out;
    for (const QString& name : results) {
        Field* f = FieldByName(name);
        out << readVals(rows_[size_t(index)])[size_t(f->slot_)];
    }
    return out.size() == 1 ? out[0] : QVariant(out);
}

// ---- Controls ------------------------------------------------------------------------------------

void Dataset::DisableControls() {
    if (disableCount_ == 0) {
        disableState_ = state_;
        disabledEvent_ = false;
        disabledLayout_ = false;
    }
    ++disableCount_;
}

void Dataset::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    if (state_ != disableState_) DataEvent(deUpdateState);
    // Closed and opened again meanwhile: the fields are new, the controls must find them again.
    if (state_ != dsInactive && (disabledEvent_ || state_ != disableState_))
        DataEvent(disabledLayout_ ? deLayoutChange : deDataSetChange);
}

void Dataset::AttachDataSource(DataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Dataset::DetachDataSource(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Dataset::MoveEvent() {
    moveNotice_ = true;
    DataEvent(deDataSetChange);
}

void Dataset::FieldDisplayChanged(Field* field) {
    // Controls switched off show the record again when they are switched back on.
    if (disableCount_ > 0) return;
    for (DataSource* s : std::vector<DataSource*>(sources_)) s->FieldDisplayChanged(field);
}

void Dataset::DataEvent(TDataEvent event, Field* field) {
    const bool move = std::exchange(moveNotice_, false);
    // The records are read into the buffers again: their calculated fields are computed anew.
    if (event == deDataSetChange || event == deDataSetScroll) ++calcStamp_;
    if (disableCount_ > 0) {
        disabledEvent_ = true;
        if ((event == deUpdateState && state_ == dsInactive) || event == deLayoutChange)
            disabledLayout_ = true;
        return;
    }
    // A copy: a handler may detach its source. A notice a handler causes is not a move.
    const std::vector<DataSource*> sources = sources_;
    const bool wasMove = std::exchange(notifyingMove_, move);
    try {
        for (DataSource* s : sources) s->DataEvent(event, field);
    } catch (...) {
        notifyingMove_ = wasMove;
        throw;
    }
    notifyingMove_ = wasMove;
}

// ---- Filters -------------------------------------------------------------------------------------

void Dataset::SetFilter(const QString& filter) {
    if (filter == filter_) return;
    std::shared_ptr<FilterExpression> expr;
    if (state_ != dsInactive && !filter.trimmed().isEmpty())
        expr = std::make_shared<FilterExpression>(filter, *this);
    filter_ = filter;
    filterExpr_ = expr;
    if (state_ != dsInactive && filtered_) refilter();
}

void Dataset::SetFiltered(bool filtered) {
    if (filtered == filtered_) return;
    filtered_ = filtered;
    if (state_ != dsInactive) refilter();
}

void Dataset::SetFilterOptions(TFilterOptions options) {
    filterOptions_ = options;
    if (state_ != dsInactive && filtered_) refilter();
}

void Dataset::refilter() {
    CheckBrowseMode();
    invalidateView();
    const std::vector<int>& v = view();
    cur_ = v.empty() ? -1 : v.front();
    bof_ = true;
    eof_ = v.empty();
    DataEvent(deDataSetChange);
}

// ---- Editing -------------------------------------------------------------------------------------

void Dataset::checkCanModify() const {
    if (!CanModify()) DatabaseError(QStringLiteral("Não é possível alterar um conjunto de dados somente leitura"));
}

void Dataset::clearFieldModified() {
    for (auto& f : fields_) f->modified_ = false;
}

void Dataset::Edit() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    checkCanModify();
    if (BeforeEdit) BeforeEdit(*this);
    const QVariant* current = readVals(rows_[size_t(cur_)]);
    buffer_.assign(current, current + slotCount_);
    modified_ = false;
    clearFieldModified();
    state_ = dsEdit;
    DataEvent(deUpdateState);
    DataEvent(deRecordChange);
    if (AfterEdit) AfterEdit(*this);
}

void Dataset::beginInsert(bool append) {
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    if (BeforeInsert) BeforeInsert(*this);
    if (BeforeScroll) BeforeScroll(*this);
    buffer_.assign(size_t(slotCount_), QVariant());
    insertAt_ = (append || cur_ < 0) ? int(rows_.size()) : cur_;
    state_ = dsInsert;
    try {
        if (OnNewRecord) OnNewRecord(*this);
        if (hasCalcFields()) calculateFields(buffer_.data());
    } catch (...) {
        buffer_.clear();
        state_ = dsBrowse;
        modified_ = false;
        DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
        throw;
    }
    modified_ = false;
    clearFieldModified();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::Insert() {
    beginInsert(false);
}

void Dataset::Append() {
    beginInsert(true);
}

void Dataset::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("O conjunto de dados não está em edição ou inclusão"));
    DataEvent(deUpdateRecord);
}

void Dataset::snapshotOriginal(Record& r) {
    if (!r.orig) r.orig = std::make_unique<std::vector<QVariant>>(vals(r));
}

void Dataset::Post() {
    checkActive();
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    if (BeforePost) BeforePost(*this);
    for (const auto& f : fields_)
        if (f->FieldKind() == fkData && f->Required() && !buffer_[size_t(f->slot_)].isValid())
            throw rtl::EDatabaseError(QStringLiteral("O campo '%1' deve ser preenchido").arg(f->DisplayName()));
    if (hasCalcFields()) calculateFields(buffer_.data());
    const bool inserting = state_ == dsInsert;
    if (cachedUpdates_) {
        if (inserting) {
            Record r;
            r.id = kInsertedIds + nextId_++;
            vals(r) = buffer_;
            r.status = usInserted;
            r.inserted = true;
            r.pending = true;
            r.inDb = false;
            r.committedInDb = false;
            rows_.insert(rows_.begin() + insertAt_, std::move(r));
            cur_ = insertAt_;
        } else {
            Record& r = rows_[size_t(cur_)];
            snapshotOriginal(r);
            vals(r) = buffer_;
            if (r.status != usInserted) r.status = usModified;
            r.pending = true;
        }
    } else {
        if (PostsThroughApply()) {
            const std::vector<QVariant> none(static_cast<size_t>(slotCount_));
            InternalApply(inserting ? ukInsert : ukModify, buffer_,
                          inserting ? none : vals(rows_[size_t(cur_)]));
        }
        if (inserting) {
            Record r;
            r.id = kInsertedIds + nextId_++;
            vals(r) = buffer_;
            rows_.insert(rows_.begin() + insertAt_, std::move(r));
            cur_ = insertAt_;
        } else {
            vals(rows_[size_t(cur_)]) = buffer_;
        }
    }
    buffer_.clear();
    modified_ = false;
    clearFieldModified();
    state_ = dsBrowse;
    if (!sortFields_.isEmpty())
        placeRecord(inserting);
    else if (inserting)
        viewInserted(cur_);
    else
        viewChanged(cur_);
    bof_ = eof_ = false;
    if (viewPos(cur_) < 0) {
        // The filter hides the posted record: the one after it becomes current.
        const std::vector<int>& v = view();
        auto it = std::upper_bound(v.begin(), v.end(), cur_);
        if (v.empty()) {
            cur_ = -1;
            bof_ = eof_ = true;
        } else if (it != v.end()) {
            cur_ = *it;
        } else {
            cur_ = v.back();
            eof_ = true;
        }
    }
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    if (AfterPost) AfterPost(*this);
}

void Dataset::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    DataEvent(deCheckBrowseMode);
    if (BeforeCancel) BeforeCancel(*this);
    // Dropping a new record returns to the record the user was on: a scroll.
    const bool scrolls = state_ == dsInsert;
    if (scrolls && BeforeScroll) BeforeScroll(*this);
    buffer_.clear();
    modified_ = false;
    clearFieldModified();
    state_ = dsBrowse;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    if (AfterCancel) AfterCancel(*this);
    if (scrolls && AfterScroll) AfterScroll(*this);
}

void Dataset::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty() || cur_ < 0)
        DatabaseError(QStringLiteral("Não é possível realizar esta operação em um conjunto de dados vazio"));
    checkCanModify();
    DataEvent(deCheckBrowseMode);
    if (BeforeDelete) BeforeDelete(*this);
    if (BeforeScroll) BeforeScroll(*this);
    int next = cur_;
    if (cachedUpdates_) {
        Record& r = rows_[size_t(cur_)];
        if (r.inserted && !r.inDb) {
            rows_.erase(rows_.begin() + cur_);
            rowsChanged();
            viewErased(cur_);
        } else {
            snapshotOriginal(r);
            if (state_ == dsEdit) vals(r) = *r.orig;
            r.status = usDeleted;
            r.pending = true;
            viewChanged(cur_);
            ++next;
        }
    } else {
        if (PostsThroughApply()) {
            const std::vector<QVariant>& values = vals(rows_[size_t(cur_)]);
            InternalApply(ukDelete, values, values);
        }
        rows_.erase(rows_.begin() + cur_);
        rowsChanged();
        viewErased(cur_);
    }
    buffer_.clear();
    modified_ = false;
    state_ = dsBrowse;
    // The record after the deleted one becomes current; after the last, the one before it.
    const std::vector<int>& v = view();
    auto it = std::lower_bound(v.begin(), v.end(), next);
    bof_ = eof_ = false;
    if (v.empty()) {
        cur_ = -1;
        bof_ = eof_ = true;
    } else if (it != v.end()) {
        cur_ = *it;
    } else {
        cur_ = v.back();
        eof_ = true;
    }
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::CheckBrowseMode() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void Dataset::Refresh() {
    checkActive();
    CheckBrowseMode();
    if (BeforeRefresh) BeforeRefresh(*this);
    const TBookmark mark = GetBookmark();
    const int recNo = RecNo();
    // The current record's key, to find it again among the rows read anew.
    std::vector<int> keySlots;
    std::vector<QVariant> key;
    if (cur_ >= 0) {
        const QStringList names = KeyFieldNames();
        if (names.isEmpty()) {
            for (const auto& f : fields_)
                if (f->FieldKind() == fkData) keySlots.push_back(f->slot_);
        } else {
            for (const QString& n : names) keySlots.push_back(FieldByName(n)->slot_);
        }
        const std::vector<QVariant>& values = vals(rows_[size_t(cur_)]);
        for (int slot : keySlots) key.push_back(values[size_t(slot)]);
    }
    InternalRefresh();
    CalculateAllRows();
    if (!sortFields_.isEmpty()) resort();
    invalidateView();
    const std::vector<int>& v = view();
    const int index = key.empty() ? -1 : keyMatch(keySlots, key, findRecord(mark));
    if (index >= 0)
        cur_ = index;
    else if (!v.empty())
        cur_ = v[size_t(std::clamp(recNo, 1, int(v.size())) - 1)];
    else
        cur_ = -1;
    bof_ = v.empty() || (cur_ == v.front() && recNo <= 1);
    eof_ = v.empty();
    DataEvent(deDataSetChange);
    if (AfterRefresh) AfterRefresh(*this);
}

void Dataset::AppendRecord(const QVariantList& values) {
    Append();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        if (fields_[size_t(i)]->FieldKind() == fkData) fields_[size_t(i)]->SetValue(values[i]);
    Post();
}

// ---- Cached updates ------------------------------------------------------------------------------

void Dataset::SetCachedUpdates(bool cached) {
    if (cached == cachedUpdates_) return;
    if (state_ != dsInactive && !cached && UpdatesPending())
        DatabaseError(QStringLiteral("Não é possível realizar esta operação com atualizações pendentes"));
    cachedUpdates_ = cached;
}

void Dataset::InternalApply(TUpdateKind, const std::vector<QVariant>&, const std::vector<QVariant>&) {}

void Dataset::applyRecord(Record& r) {
    const quint64 commits = commits_;
    const std::vector<QVariant>& base = r.db ? *r.db : (r.orig ? *r.orig : vals(r));
    switch (r.status) {
        case usInserted:
            if (r.inDb)
                InternalApply(ukModify, vals(r), base);
            else
                InternalApply(ukInsert, vals(r), std::vector<QVariant>(vals(r).size()));
            break;
        case usModified:
            InternalApply(ukModify, vals(r), base);
            break;
        case usDeleted:
            if (r.inDb) InternalApply(ukDelete, base, base);
            break;
        case usUnmodified:
            break;
    }
    if (r.status == usDeleted) {
        r.inDb = false;
        r.db.reset();
    } else {
        r.inDb = true;
        r.db = std::make_unique<std::vector<QVariant>>(vals(r));
    }
    r.pending = false;
    r.applied = true;
    if (commits_ != commits) {
        // The statement itself committed (a block ending in COMMIT): settled already.
        r.committed = r.db ? std::make_unique<std::vector<QVariant>>(*r.db) : nullptr;
        r.committedInDb = r.inDb;
        r.applied = false;
    }
}

void Dataset::ApplyUpdates() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) Post();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].pending) continue;
        applyRecord(rows_[i]);
    }
}

void Dataset::CommitUpdates() {
    checkActive();
    const TBookmark mark = GetBookmark();
    bool removed = false;
    for (size_t i = 0; i < rows_.size();) {
        Record& r = rows_[i];
        if (r.status == usDeleted) {
            rows_.erase(rows_.begin() + long(i));
            rowsChanged();
            removed = true;
            continue;
        }
        r.status = usUnmodified;
        r.inserted = false;
        r.orig.reset();
        r.db.reset();
        r.pending = false;
        r.inDb = true;
        r.applied = false;
        r.committed.reset();
        r.committedInDb = true;
        ++i;
    }
    if (removed) {
        invalidateView();
        const int index = findRecord(mark);
        if (index >= 0) cur_ = index;
    }
}

void Dataset::CancelUpdates() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    const TBookmark mark = GetBookmark();
    const int recNo = RecNo();
    for (size_t i = 0; i < rows_.size();) {
        Record& r = rows_[i];
        if (r.inserted) {
            rows_.erase(rows_.begin() + long(i));
            rowsChanged();
            continue;
        }
        if (r.orig) vals(r) = std::move(*r.orig);
        r.orig.reset();
        r.db.reset();
        r.status = usUnmodified;
        r.pending = false;
        r.inDb = true;
        r.applied = false;
        r.committed.reset();
        r.committedInDb = true;
        ++i;
    }
    CalculateAllRows();
    if (!sortFields_.isEmpty()) resort();
    invalidateView();
    const std::vector<int>& v = view();
    const int index = findRecord(mark);
    if (index >= 0)
        cur_ = index;
    else
        cur_ = v.empty() ? -1 : v[size_t(std::clamp(recNo, 1, int(v.size())) - 1)];
    bof_ = v.empty();
    eof_ = v.empty();
    DataEvent(deDataSetChange);
}

bool Dataset::UpdatesPending() const {
    for (const Record& r : rows_)
        if (r.pending) return true;
    return false;
}

TUpdateStatus Dataset::UpdateStatus() const {
    if (state_ == dsInsert) return usInserted;
    if (state_ == dsInactive || cur_ < 0) return usUnmodified;
    return rows_[size_t(cur_)].status;
}

void Dataset::RevertRecord() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    if (cur_ < 0) return;
    Record& r = rows_[size_t(cur_)];
    if (r.inserted) {
        rows_.erase(rows_.begin() + cur_);
        rowsChanged();
    } else if (r.orig) {
        vals(r) = std::move(*r.orig);
        r.orig.reset();
        r.db.reset();
        r.status = usUnmodified;
        r.pending = false;
        r.applied = false;
        r.committed.reset();
        r.committedInDb = true;
        CalculateAllRows();
        if (!sortFields_.isEmpty()) resort();
    }
    invalidateView();
    const std::vector<int>& v = view();
    if (cur_ >= int(rows_.size()) || viewPos(cur_) < 0) cur_ = v.empty() ? -1 : v.back();
    DataEvent(deDataSetChange);
}

void Dataset::SetShownValue(Field& field, const QVariant& value) {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) DatabaseError(QStringLiteral("O conjunto de dados está em edição ou inclusão"));
    const int slot = field.slot_;
    if (cur_ < 0 || slot < 0) return;
    Record& r = rows_[size_t(cur_)];
    vals(r)[size_t(slot)] = value;
    for (auto* copia : {r.orig.get(), r.db.get(), r.committed.get()})
        if (copia) (*copia)[size_t(slot)] = value;
    DataEvent(deRecordChange);
}

void Dataset::DatabaseCommitted() {
    ++commits_;
    for (Record& r : rows_) {
        if (!r.applied) continue;
        r.committed = r.db ? std::make_unique<std::vector<QVariant>>(*r.db) : nullptr;
        r.committedInDb = r.inDb;
        r.applied = false;
    }
}

void Dataset::DatabaseRolledBack() {
    for (Record& r : rows_) {
        if (!r.applied) continue;
        r.db = r.committed ? std::make_unique<std::vector<QVariant>>(*r.committed) : nullptr;
        r.inDb = r.committedInDb;
        r.pending = true;
        r.applied = false;
    }
}

QStringList Dataset::KeyFieldNames() const {
    QStringList names;
    for (const auto& f : fields_)
        if (f->FieldKind() == fkData && (f->ProviderFlags() & pfInKey)) names << f->FieldName();
    return names;
}

namespace {

bool sameValue(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                return true;
            default:
                return false;
        }
    };
    if (numeric(a) && numeric(b)) return a.toDouble() == b.toDouble();
    return a == b;
}

// Sort order of two values: Null first, then numbers, dates, texts and flags by their own order.
int compareValues(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
    switch (a.typeId()) {
        case QMetaType::QString:
            return QString::compare(a.toString(), b.toString());
        case QMetaType::QDateTime: {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case QMetaType::Bool:
            return int(a.toBool()) - int(b.toBool());
        case QMetaType::QByteArray:
            return a.toByteArray().compare(b.toByteArray());
        default: {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
}

}  // namespace

int Dataset::keyMatch(const std::vector<int>& slotList, const std::vector<QVariant>& key,
                      int preferred) const {
    const auto matches = [&](int index) {
        const std::vector<QVariant>& values = vals(rows_[size_t(index)]);
        for (size_t i = 0; i < slotList.size(); ++i)
            if (!sameValue(values[size_t(slotList[i])], key[i])) return false;
        return true;
    };
    // The record in the same place, when it is the same one, before any other of the same key.
    if (preferred >= 0 && viewPos(preferred) >= 0 && matches(preferred)) return preferred;
    for (int index : view())
        if (matches(index)) return index;
    return -1;
}

void Dataset::SetSortFields(const QString& fieldNames) {
    const QString names = splitNames(fieldNames).join(u';');
    if (state_ != dsInactive)
        for (const QString& n : splitNames(names)) FieldByName(n);
    sortFields_ = names;
    if (state_ == dsInactive || names.isEmpty()) return;
    CheckBrowseMode();
    resort();
    invalidateView();
    const std::vector<int>& v = view();
    bof_ = v.empty() || cur_ == v.front();
    eof_ = v.empty();
    DataEvent(deDataSetChange);
}

std::vector<int> Dataset::sortSlots() const {
    std::vector<int> slotList;
    for (const QString& n : splitNames(sortFields_)) slotList.push_back(FieldByName(n)->slot_);
    return slotList;
}

bool Dataset::sortsBefore(const std::vector<int>& slotList, const Record& a, const Record& b) const {
    const QVariant* x = readVals(a);
    const QVariant* y = readVals(b);
    for (int slot : slotList) {
        const int c = compareValues(x[size_t(slot)], y[size_t(slot)]);
        if (c != 0) return c < 0;
    }
    return false;
}

void Dataset::resort() {
    const std::vector<int> slotList = sortSlots();
    const qint64 current = cur_ >= 0 && cur_ < int(rows_.size()) ? rows_[size_t(cur_)].id : -1;
    rowsChanged();
    // Equal keys keep their order.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Record& a, const Record& b) { return sortsBefore(slotList, a, b); });
    invalidateView();
    cur_ = -1;
    for (int i = 0; i < int(rows_.size()) && current >= 0; ++i)
        if (rows_[size_t(i)].id == current) cur_ = i;
}

void Dataset::placeRecord(bool isNew) {
    // The posted record (the current one) moves to its place among the others, which are in order;
    // a new one goes after the records of the same key, an edited one whose key still fits stays.
    const std::vector<int> slotList = sortSlots();
    const int i = cur_;
    if (i < 0 || i >= int(rows_.size())) return;
    if (!isNew) {
        const bool afterPrior = i == 0 || !sortsBefore(slotList, rows_[size_t(i)], rows_[size_t(i - 1)]);
        const bool beforeNext =
            i + 1 == int(rows_.size()) || !sortsBefore(slotList, rows_[size_t(i + 1)], rows_[size_t(i)]);
        if (afterPrior && beforeNext) {
            viewChanged(i);
            return;
        }
    }
    rowsChanged();
    Record r = std::move(rows_[size_t(i)]);
    rows_.erase(rows_.begin() + i);
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), r, [&](const Record& a, const Record& b) {
        return sortsBefore(slotList, a, b);
    });
    cur_ = int(at - rows_.begin());
    rows_.insert(at, std::move(r));
    invalidateView();
}

}  // namespace data
