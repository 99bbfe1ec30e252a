#pragma once
// The dataset: a cursor over rows held in memory, with the classic states, events, navigation,
// bookmarks, Locate/Lookup, filters and cached updates. Query and MemoryDataset fill it.
//
// Cached updates: posts and deletes are kept in the dataset (UpdateStatus, UpdatesPending) until
// ApplyUpdates writes them (Query: through its UpdateSQL). ApplyUpdates writes each change once;
// CommitUpdates forgets the record of applied changes; CancelUpdates brings back the rows as they were
// before (also after an ApplyUpdates not yet committed). The session tells its datasets how its
// transaction ends: a commit settles what was applied (it is never written again), a rollback makes
// pending again only what was applied since the last commit, so a later ApplyUpdates writes it anew.
//
// Calculated and lookup fields are computed whenever a record is read into the buffer: after each
// move, post, cancel, refresh or other change of the rows, the first read of a record runs
// OnCalcFields and the lookups again, as the classic datasets do.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/DataTypes.h"
#include "platform/data/Field.h"

namespace data {

class DataSource;
class Database;

class Dataset {
  public:
    explicit Dataset(const QString& name = QString());
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    int Tag = 0;

    // ---- Open and close -----------------------------------------------------------------------------
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    // Opening an open dataset does nothing: its rows and position are kept.
    void Open();
    void Close();
    TDataSetState State() const { return state_; }
    // True when no record is visible (also when closed).
    bool IsEmpty() const;
    virtual bool CanModify() const { return true; }

    // ---- Fields -------------------------------------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    Field* Fields(int index) const;
    // Case-insensitive; a missing field raises EDatabaseError "<dataset>: Field 'X' not found".
    Field* FieldByName(const QString& name) const;
    Field* FindField(const QString& name) const;
    QStringList GetFieldNames() const;
    // A persistent field, added before opening: a data field takes its column's value (the column
    // must exist at open), a calculated field is filled by OnCalcFields, a lookup field from its
    // lookup dataset. Persistent fields live as long as the dataset; the others only while open.
    Field* AddField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    // Field values by name; several names separated by ";" give a QVariantList.
    QVariant FieldValues(const QString& fieldNames) const;
    void SetFieldValues(const QString& fieldNames, const QVariant& values);

    // ---- Navigation ---------------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves over visible records; returns the distance moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Visible records (filtered, without cached deletes).
    int RecordCount() const;
    // One-based number of the current record among the visible ones; 0 when there is none
    // (and -1 while inserting a record not yet posted, as the classic cursor reports).
    int RecNo() const;
    void SetRecNo(int recNo);
    // Reading a visible record without moving to it (grids): the value, and the field's display text
    // with that record's values (OnGetText sees them through the fields).
    QVariant ValueAt(int recNo, const Field* field) const;
    // The same into out, reusing what it holds: a walk over many records (footer sums) makes no
    // new value per cell.
    void ReadValueAt(int recNo, const Field* field, QVariant& out) const;
    // Several fields of one record into out[0..count): a walk over a year of records (footer sums)
    // reads each packed record once, forward, for all of them.
    void ReadValuesAt(int recNo, const Field* const* fields, size_t count, QVariant* out) const;
    QString DisplayTextAt(int recNo, const Field* field) const;
    // The sum and the count of the non-null values of a data field over every record, as the reading
    // of the rows made them, while no record was changed, added, removed or hidden since: a grid's
    // footer over a year of orders takes them instead of a pass over every record. False otherwise
    // (or when the column held other values than numbers).
    bool FetchedSum(const Field* field, double& sum, int& count) const;
    // The bookmark of a visible record, and the RecNo of a bookmarked record (0 when it is not
    // visible any more): grids keep their selected rows by bookmark.
    TBookmark BookmarkAt(int recNo) const;
    int RecNoOfBookmark(const TBookmark& bookmark) const;
    // While inserting: the RecNo the new record takes when posted (grids show it there meanwhile).
    int InsertRecNo() const;

    // ---- Bookmarks ----------------------------------------------------------------------------------
    TBookmark GetBookmark() const;
    // Raises EDatabaseError "Record not found" when the record is gone.
    void GotoBookmark(const TBookmark& bookmark);
    bool BookmarkValid(const TBookmark& bookmark) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // ---- Searching ----------------------------------------------------------------------------------
    // Key fields separated by ";"; several key values as a QVariantList. Moves to the first visible
    // matching record and returns true; otherwise stays and returns false.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    // The result field(s) of the first matching record without moving; Null when none matches.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // ---- Data-aware controls ------------------------------------------------------------------------
    // While disabled, no notice reaches the data sources; enabling sends one data change.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    // True while the data links hear a change that only moved the current record (First, Last, RecNo,
    // Locate...): no record's values changed, so what a control computed over all rows still holds.
    bool NotifyingMove() const { return notifyingMove_; }

    // ---- Filters ------------------------------------------------------------------------------------
    // Expression: comparisons (= <> < > <= >=) of fields with 'texts', numbers or fields, IS [NOT] NULL,
    // AND, OR, NOT and parentheses; a text ending in "*" matches by its beginning.
    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& filter);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(TFilterOptions options);
    std::function<void(Dataset&, bool& accept)> OnFilterRecord;

    // ---- Editing ------------------------------------------------------------------------------------
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified record being edited, cancels an untouched one.
    void CheckBrowseMode();
    // Asks the controls to write their pending texts into the fields.
    void UpdateRecord();
    // Reads the rows again, keeping the current record when it is still there: the record with the
    // same key (KeyFieldNames), else the one at the same position.
    void Refresh();
    void AppendRecord(const QVariantList& values);
    // A field was written since edit or insert mode began.
    bool Modified() const { return modified_; }

    // ---- Cached updates -----------------------------------------------------------------------------
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    // Changes posted or deleted and not yet applied.
    bool UpdatesPending() const;
    // Of the current record.
    TUpdateStatus UpdateStatus() const;
    // Brings the current record back to what it was before its cached changes.
    void RevertRecord();
    // Writes a value the screen only shows into the current record (browse mode) as if it had been
    // read so: the record's cached changes stay as they were, an unchanged record stays unchanged and
    // nothing is written for it.
    void SetShownValue(Field& field, const QVariant& value);

    // ---- Events -------------------------------------------------------------------------------------
    using Event = std::function<void(Dataset&)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    Event OnNewRecord, OnCalcFields;

    // ---- Internal links -----------------------------------------------------------------------------
    void AttachDataSource(DataSource* source);
    void DetachDataSource(DataSource* source);
    // Sends a notice to the data sources (and through them to the controls).
    void DataEvent(TDataEvent event, Field* field = nullptr);
    // The data change sent when only the current record moved.
    void MoveEvent();
    // A field's display changed (its format): the controls showing it show it again; no data change.
    void FieldDisplayChanged(Field* field);
    // Field access used by Field.
    const QVariant& SlotValue(int slot) const {
        // A loop over a list reads the current record unpacked whole, field after field.
        if (curWhole_ && !temp_ && !atRaw_ && state_ == dsBrowse && !hasCalc_ && cur_ >= 0 && unsigned(slot) < unsigned(slotCount_) &&
            rows_[size_t(cur_)].raw == curWhole_) {
            ++curReads_;
            return curCells_[size_t(slot)];
        }
        return slotValue(slot);
    }
    QVariant SlotOldValue(int slot) const;
    QVariant SlotCurValue(int slot) const;
    void SetSlotValue(Field& field, const QVariant& value);
    // Called by the session when its transaction ends: a commit settles the applied changes; a
    // rollback makes pending again what was applied since the last commit.
    void DatabaseCommitted();
    void DatabaseRolledBack();
    // The text shown before error messages: the dataset's name.
    QString ErrorPrefix() const;
    [[noreturn]] void DatabaseError(const QString& message) const;

  protected:
    // A column of what the subclass reads, to build the fields from.
    struct ColumnDef {
        QString name;
        TFieldType type = ftString;
        int size = 0;
        int precision = 0;
        bool required = false;
    };
    // Fill the rows: call BindFields with the columns, then NewRow() for each record read.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // Reads the rows again into the same fields (Refresh); the default keeps them.
    virtual void InternalRefresh() {}
    // Writes one cached change; the default keeps it in memory only.
    virtual void InternalApply(TUpdateKind kind, const std::vector<QVariant>& newValues,
                               const std::vector<QVariant>& oldValues);
    // Posting without cached updates goes through InternalApply at once (Query: its UpdateSQL).
    virtual bool PostsThroughApply() const { return false; }
    // The fields that name a record (Refresh finds the current record again by them): the data
    // fields with pfInKey; none means the whole record.
    virtual QStringList KeyFieldNames() const;
    // Keeps the records ordered by these fields (names separated by ";", ascending, Null first),
    // also after posts; an empty list leaves the order as it is.
    void SetSortFields(const QString& fieldNames);
    const QString& SortFields() const { return sortFields_; }

    void BindFields(const std::vector<ColumnDef>& columns);
    // Slot of each column in a record, and column of each slot (-1: none).
    const std::vector<int>& ColumnSlots() const { return columnSlots_; }
    const std::vector<int>& SlotColumns() const { return slotColumns_; }
    // A new fetched record with every slot Null; fill the column slots.
    std::vector<QVariant>& NewRow();
    // A new fetched record kept packed: MaterializeRow fills its slots when it is first read. The
    // packed data must live until the rows are cleared.
    void NewRawRow(const char* raw);
    // values holds the record's slots, all Null.
    virtual void MaterializeRow(const char* /*raw*/, QVariant* /*values*/) const {}
    // The same into values that hold what MaterializeRow gave for the packed record before (nullptr:
    // values hold anything): a cell equal to before's may be left as it is.
    virtual void MaterializeRowOver(const char* raw, const char* before, QVariant* values) const;
    // One column slot of a record still packed, read without unpacking the record (a footer sum over a
    // year of orders must not unpack every one of them); false when the slot is no packed column.
    virtual bool PeekRawSlot(const char* /*raw*/, int /*slot*/, QVariant& /*out*/) const { return false; }
    // Several slots of a record still packed; false when they cannot all be read so (none is read then).
    virtual bool PeekRawSlots(const char* /*raw*/, const int* /*wanted*/, size_t /*count*/, QVariant* /*out*/) const {
        return false;
    }
    // The sums of each column (by statement column) made while its rows were read, in their order;
    // they hold until a record changes.
    struct ColumnSum {
        double sum = 0;
        int count = 0;
        bool numbers = true;  // only numbers and Nulls were read
    };
    void SetFetchedSums(std::vector<ColumnSum> sums);
    // Calculated and lookup fields of every record are to be computed again when next read.
    void CalculateAllRows();
    // Forgets the rows (the fields stay).
    void ClearRows();

  private:
    struct Record {
        qint64 id = 0;
        // Values of the slots; a fetched record may keep them packed in raw until first read, and then
        // in the dataset's pool (pooled) until a change needs them here.
        mutable std::vector<QVariant> values;
        mutable const char* raw = nullptr;
        mutable QVariant* pooled = nullptr;
        std::unique_ptr<std::vector<QVariant>> orig;  // before the cached changes
        std::unique_ptr<std::vector<QVariant>> db;    // as last applied, not committed yet
        TUpdateStatus status = usUnmodified;
        bool inserted = false;  // posted as a new record since the cached updates were committed
        bool pending = false;   // changed since last applied
        bool inDb = true;       // the database holds the row (fetched, or an applied insert)
        // Applied since the last commit: what a rollback takes back. committed/committedInDb are
        // what the database held at the last commit (committed null: the values before the
        // cached changes).
        bool applied = false;
        std::unique_ptr<std::vector<QVariant>> committed;
        bool committedInDb = true;
        // calcStamp_ when the calculated fields were last computed.
        mutable quint64 calcStamp = 0;
    };

    // The values of a record to change or copy whole.
    std::vector<QVariant>& vals(const Record& r) const;
    // The values of a record read into the buffer (slotCount_ of them): its calculated fields
    // computed when stale.
    QVariant* readVals(const Record& r) const;
    // Fetched records are unpacked into large blocks of values kept from one reading to the next,
    // not into a vector each: a long list is read without an allocation per record.
    QVariant* poolRow() const;
    void clearPool();
    void checkActive() const;
    void checkCanModify() const;
    void clearFieldModified();
    bool recordVisible(int index) const;
    bool filterAccepts(int index) const;
    // Physical indices of the visible records, rebuilt after changes.
    const std::vector<int>& view() const;
    void invalidateView();
    // Keep the view in step with one record changed, inserted or erased.
    void viewChanged(int index);
    void viewInserted(int index);
    void viewErased(int index);
    int viewPos(int index) const;
    void refilter();
    int findRecord(const TBookmark& bookmark) const;
    int findMatch(const QStringList& keys, const QVariantList& values, TLocateOptions options) const;
    void moveTo(int index);
    bool calculateFields(QVariant* values);
    void resort();
    void placeRecord(bool isNew);
    std::vector<int> sortSlots() const;
    bool sortsBefore(const std::vector<int>& slotList, const Record& a, const Record& b) const;
    int keyMatch(const std::vector<int>& slotList, const std::vector<QVariant>& key, int preferred) const;
    bool hasCalcFields() const;
    void beginInsert(bool append);
    void applyRecord(Record& r);
    void destroyDynamicFields();
    void snapshotOriginal(Record& r);
    const QVariant& nullValue() const;
    // The current record moved to the packed record raw.
    void enterPackedRecord(const char* raw) const;
    const QVariant& slotValue(int slot) const;
    // A cell of the packed record raw, read as the current record's are (one at a time, or unpacked
    // whole when most are read).
    const QVariant& packedValue(const char* raw, int slot) const;
    // Any change of the records' values, number or order: the sums of the reading stop holding.
    void rowsChanged() const { ++rowsStamp_; }

    QString name_;
    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<Field>> fields_;  // in record order once bound
    std::vector<int> columnSlots_;
    std::vector<int> slotColumns_;
    int slotCount_ = 0;
    std::vector<Record> rows_;
    std::vector<int> view_;
    bool viewValid_ = false;
    qint64 nextId_ = 1;
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    // Edit buffer.
    std::vector<QVariant> buffer_;
    int insertAt_ = -1;
    bool modified_ = false;
    // Record read by filters, calculated fields and update statements instead of the current one.
    QVariant* temp_ = nullptr;
    // A packed record whose text a grid asks for, read in place of the current one without being
    // unpacked and kept: a best fit over a year of notes reads every record once.
    mutable const char* atRaw_ = nullptr;
    struct PoolBlock {
        std::unique_ptr<QVariant[]> values;
        size_t size = 0;
        size_t used = 0;
    };
    mutable std::vector<PoolBlock> pool_;
    mutable size_t poolBlock_ = 0;  // the block being filled
    // The current record's values read while it is still packed, one cell at a time: a loop over the
    // records reads each value without unpacking (and keeping) whole records. curStamps_ tells which
    // cells belong to the record at curRaw_.
    mutable const char* curRaw_ = nullptr;
    mutable std::vector<QVariant> curCells_;
    mutable std::vector<quint32> curStamps_;
    mutable quint32 curStamp_ = 0;
    // Cells read of the record at curRaw_; curWhole_: the packed record all of whose cells curCells_
    // hold (curRaw_ when it was unpacked whole).
    mutable int curReads_ = 0;
    mutable const char* curWhole_ = nullptr;

    bool cachedUpdates_ = false;
    QString filter_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::shared_ptr<class FilterExpression> filterExpr_;
    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    bool disabledEvent_ = false;
    bool disabledLayout_ = false;  // the fields changed while the controls were disabled
    bool moveNotice_ = false;      // the next notice is a move only
    bool notifyingMove_ = false;
    std::vector<DataSource*> sources_;
    bool inCalc_ = false;
    bool hasCalc_ = false;
    quint64 calcStamp_ = 1;
    // Commits heard; an apply that saw one (a block that commits) is settled at once.
    quint64 commits_ = 0;
    QString sortFields_;
    mutable quint64 rowsStamp_ = 1;
    quint64 sumsStamp_ = 0;
    std::vector<ColumnSum> fetchedSums_;
};

}  // namespace data
