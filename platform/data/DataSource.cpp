/*
 * Passes a dataset's notices on to the links bound to a source, and from each link to the
 * callbacks its control has set. State travels by comparison: source and link each remember the
 * last state they reported, so a repeated deUpdateState causes no second state callback. Data
 * notices stop at a source that is disabled or has no open dataset. Field links also keep a
 * looked-up field and a mark for text not yet written, and both must follow the dataset as it
 * opens, closes and moves.
 */
#include "platform/data/DataSource.h"

#include <algorithm>

#include "platform/data/Dataset.h"

namespace data {

DataSource::DataSource(Dataset* dataset, const QString& name) : name_(name) {
    SetDataSet(dataset);
}

// Each link's source_ is cleared before its notice, so Active() and Editing() already answer
// false: controls go inactive, field links drop their field, and no link calls back into this
// source later.
DataSource::~DataSource() {
    if (dataset_) dataset_->DetachDataSource(this);
    dataset_ = nullptr;
    const std::vector<DataLink*> links = links_;
    for (DataLink* l : links) {
        l->source_ = nullptr;
        l->DataEvent(deUpdateState, nullptr);
    }
    links_.clear();
}

void DataSource::SetDataSet(Dataset* dataset) {
    if (dataset == dataset_) return;
    if (dataset_) dataset_->DetachDataSource(this);
    dataset_ = dataset;
    if (dataset_) dataset_->AttachDataSource(this);
    // From no dataset to a browsing one, this notice lets field links find their fields before the
    // next one tells them to show data.
    DataEvent(deUpdateState, nullptr);
    if (State() != dsInactive) DataEvent(deDataSetChange, nullptr);
}

// With a closed dataset, or none, the state is dsInactive before and after the switch, so nobody
// is notified.
void DataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The links see the dataset come and go.
    const TDataSetState now = State();
    if (now != lastState_) {
        lastState_ = now;
        // The loop runs over a copy because a callback may add or remove links, which would
        // invalidate iterators into links_.
        for (DataLink* l : std::vector<DataLink*>(links_)) l->DataEvent(deUpdateState, nullptr);
        if (OnStateChange) OnStateChange(*this);
    }
    if (enabled_ && now != dsInactive)
        for (DataLink* l : std::vector<DataLink*>(links_)) l->DataEvent(deDataSetChange, nullptr);
}

TDataSetState DataSource::State() const {
    return (dataset_ && enabled_) ? dataset_->State() : dsInactive;
}

void DataSource::Edit() {
    // dsBrowse is only possible with a dataset set and the source enabled, so the pointer needs no
    // check of its own.
    if (autoEdit_ && State() == dsBrowse) dataset_->Edit();
}

void DataSource::DataEvent(TDataEvent event, Field* field) {
    // Handled ahead of the inactive check below, since links must also hear that the source became
    // inactive.
    if (event == deUpdateState) {
        const TDataSetState now = State();
        if (now == lastState_) return;
        // Stored before the links are called, so a callback that raises deUpdateState again in the
        // same state ends at the comparison above.
        lastState_ = now;
        for (DataLink* l : std::vector<DataLink*>(links_)) l->DataEvent(deUpdateState, nullptr);
        if (OnStateChange) OnStateChange(*this);
        return;
    }
    if (!enabled_ || State() == dsInactive) return;
    for (DataLink* l : std::vector<DataLink*>(links_)) l->DataEvent(event, field);
    switch (event) {
        case deFieldChange:
        case deRecordChange:
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange:
            if (OnDataChange) OnDataChange(*this, event == deFieldChange ? field : nullptr);
            break;
        case deUpdateRecord:
            if (OnUpdateData) OnUpdateData(*this);
            break;
        default:
            break;
    }
}

void DataSource::FieldDisplayChanged(Field* field) {
    if (!enabled_ || State() == dsInactive) return;
    // Kept apart from deFieldChange, which would clear a field link's pending mark; this call
    // leaves pending text alone.
    for (DataLink* l : std::vector<DataLink*>(links_))
        if (auto* f = dynamic_cast<FieldDataLink*>(l)) f->FieldDisplayChanged(field);
}

void DataSource::AddLink(DataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::RemoveLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void DataSource::DatasetDestroyed() {
    // Cleared first so that State() answers dsInactive without touching the dataset. Unlike
    // SetDataSet, this does not call DetachDataSource.
    dataset_ = nullptr;
    DataEvent(deUpdateState, nullptr);
}

// ---- DataLink ------------------------------------------------------------------------------------

DataLink::~DataLink() {
    if (source_) source_->RemoveLink(this);
}

void DataLink::SetDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) source_->RemoveLink(this);
    source_ = source;
    if (source_) source_->AddLink(this);
    // Between two active sources wasActive_ stays true and OnActiveChanged is not called; the
    // deDataSetChange that follows makes the control reload.
    DataEvent(deUpdateState, nullptr);
    if (Active()) DataEvent(deDataSetChange, nullptr);
}

Dataset* DataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

bool DataLink::Active() const {
    return source_ && source_->State() != dsInactive;
}

bool DataLink::Editing() const {
    const TDataSetState s = source_ ? source_->State() : dsInactive;
    return s == dsEdit || s == dsInsert;
}

void DataLink::activeChanged() {
    if (OnActiveChanged) OnActiveChanged();
}

void DataLink::editingChanged() {
    if (OnEditingChanged) OnEditingChanged();
}

void DataLink::DataEvent(TDataEvent event, Field* field) {
    switch (event) {
        case deUpdateState: {
            const bool active = Active();
            // Going from dsBrowse to dsEdit calls only editingChanged; going from dsEdit to
            // dsInactive calls activeChanged first, then editingChanged.
            if (active != wasActive_) {
                wasActive_ = active;
                activeChanged();
            }
            const bool editing = Editing();
            if (editing != wasEditing_) {
                wasEditing_ = editing;
                editingChanged();
            }
            break;
        }
        case deFieldChange:
            if (OnRecordChanged) OnRecordChanged(field);
            break;
        case deRecordChange:
            if (OnRecordChanged) OnRecordChanged(nullptr);
            break;
        case deDataSetChange:
            if (OnDataSetChanged) OnDataSetChanged();
            break;
        case deDataSetScroll:
            if (OnDataSetScrolled)
                OnDataSetScrolled();
            else if (OnDataSetChanged)
                OnDataSetChanged();
            break;
        case deLayoutChange:
            if (OnLayoutChanged)
                OnLayoutChanged();
            else if (OnDataSetChanged)
                OnDataSetChanged();
            break;
        case deUpdateRecord:
            if (OnUpdateData) OnUpdateData();
            break;
        case deFocusControl:
            if (OnFocusControl) OnFocusControl(field);
            break;
        case deCheckBrowseMode:
            break;
    }
}

// ---- FieldDataLink -------------------------------------------------------------------------------

void FieldDataLink::SetFieldName(const QString& name) {
    if (name == fieldName_) return;
    fieldName_ = name;
    updateField();
    if (OnDataChange) OnDataChange();
}

// field_ is non-null only if the link was active at the last lookup, so each state or layout
// change must come through here.
void FieldDataLink::updateField() {
    Dataset* ds = DataSet();
    field_ = (Active() && ds && !fieldName_.isEmpty()) ? ds->FindField(fieldName_) : nullptr;
}

// The field is looked up before OnActiveChanged runs, so that callback already sees the new one.
// Text still pending is dropped.
void FieldDataLink::activeChanged() {
    updateField();
    modified_ = false;
    DataLink::activeChanged();
    if (OnDataChange) OnDataChange();
}

bool FieldDataLink::CanModify() const {
    if (ReadOnly || !field_ || field_->ReadOnly() || field_->FieldKind() != fkData) return false;
    Dataset* ds = DataSet();
    return ds && ds->CanModify();
}

// A true CanModify implies a dataset and therefore a source. With AutoEdit off, a browsing dataset
// stays in dsBrowse and the result is false.
bool FieldDataLink::Edit() {
    if (!CanModify()) return false;
    if (GetDataSource()->State() == dsBrowse) GetDataSource()->Edit();
    return Editing();
}

void FieldDataLink::Reset() {
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void FieldDataLink::UpdateRecord() {
    if (modified_ && field_ && OnUpdateData) {
        // Cleared before the callback, so a nested UpdateRecord finds nothing pending and does not
        // write the text twice.
        modified_ = false;
        try {
            OnUpdateData();
        } catch (...) {
            // A refused value stays pending: the control keeps showing it and a post tries it again.
            modified_ = true;
            throw;
        }
    }
    // Also reached without a field or an OnUpdateData callback: the mark is then dropped with
    // nothing written.
    modified_ = false;
}

void FieldDataLink::FieldDisplayChanged(data::Field* field) {
    if (field == field_ && !modified_ && OnDataChange) OnDataChange();
}

// Only deUpdateState goes on to the base class. OnDataSetChanged, OnDataSetScrolled,
// OnRecordChanged and OnLayoutChanged therefore do not fire on a field link; OnDataChange takes
// their place.
void FieldDataLink::DataEvent(TDataEvent event, data::Field* field) {
    switch (event) {
        case deUpdateState:
            // A dataset closed and opened again while its controls were off has new fields: the state
            // notice of EnableControls comes before its layout notice.
            updateField();
            DataLink::DataEvent(event, field);
            break;
        case deFieldChange:
            if (field == field_) {
                modified_ = false;
                if (OnDataChange) OnDataChange();
            }
            break;
        case deRecordChange:
        case deDataSetChange:
        case deDataSetScroll:
            // Text typed but not yet written is discarded here, and the control shows the field's
            // value again.
            modified_ = false;
            if (OnDataChange) OnDataChange();
            break;
        case deLayoutChange:
            updateField();
            if (OnDataChange) OnDataChange();
            break;
        case deUpdateRecord:
            UpdateRecord();
            break;
        case deFocusControl:
            if (field == field_ && OnFocusControl) OnFocusControl(field);
            break;
        default:
            break;
    }
}

}  // namespace data
