#pragma once
// What a grid needs from the dataset behind it. The grid reads records by position without moving
// the dataset's cursor, so a list of tens of thousands of rows paints only what is in view.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace ui {

class GridRows {
public:
    virtual ~GridRows() = default;

    virtual bool Active() const = 0;
    // Records as the dataset shows them (its own filter applied), numbered from 0.
    virtual int Count() const = 0;
    virtual bool HasField(const QString& field) const = 0;
    virtual QVariant Value(int record, const QString& field) const = 0;
    // The field's value of each of the records, in their order (a footer's sum over every row): a
    // source finds the field once for all of them.
    virtual void ForEachValue(const std::vector<int>& records, const QString& field,
                              const std::function<void(const QVariant&)>& visit) const {
        for (int record : records) visit(Value(record, field));
    }
    // Several fields of each of the records, record after record (every footer sum in one pass).
    virtual void ForEachRecord(const std::vector<int>& records, const QStringList& fields,
                               const std::function<void(const QVariant* values)>& visit) const {
        std::vector<QVariant> values(size_t(fields.size()));
        for (int record : records) {
            for (int i = 0; i < fields.size(); ++i) values[size_t(i)] = Value(record, fields[i]);
            visit(values.data());
        }
    }
    // The sum and the count of the field's non-null values over every record, when the source knows
    // them without reading the records (made as its rows were read); false otherwise.
    virtual bool FetchedSum(const QString& /*field*/, double& /*sum*/, int& /*count*/) const { return false; }
    // The field's own display text (its display format applied).
    virtual QString Text(int record, const QString& field) const = 0;
    // Numeric fields are right-aligned and can be summed.
    virtual bool IsNumeric(const QString& field) const = 0;
    // The field's own alignment as a TAlignment (left, right, centre).
    virtual int FieldAlignment(const QString& field) const { return IsNumeric(field) ? 1 : 0; }
    virtual QString DisplayLabel(const QString& field) const { return field; }
    // Width of the field's text in characters (columns without a width of their own).
    virtual int DisplayWidth(const QString&) const { return 10; }
    // Fields shown by a grid without columns of its own.
    virtual QStringList FieldNames() const { return {}; }

    virtual int Current() const = 0;
    virtual void MoveTo(int record) = 0;
    // Edits the record and writes the field; with post the record is posted at once.
    virtual void SetValue(int record, const QString& field, const QVariant& value, bool post) = 0;
    // Posts a pending edit of the current record, if any.
    virtual void PostPending() {}
    // Drops a pending edit or insert (Esc in the grid).
    virtual void CancelPending() {}
    // A new record before the current one; deleting the current record.
    virtual void Insert() {}
    // A new record after the last one.
    virtual void Append() { Insert(); }
    virtual void Delete() {}
    virtual bool CanModify() const { return false; }
    virtual bool Editing() const { return false; }
    // Filters the records themselves (the dataset's own filter) with the grid's filter; null takes it
    // off again. False when the source cannot filter.
    virtual bool SetRowFilter(std::function<bool(const std::function<QVariant(const QString&)>& value)>) {
        return false;
    }
    // Opaque marker of a record that survives reordering (the dataset's bookmark).
    virtual QVariant Bookmark(int record) const { return record; }
    virtual int RecordOf(const QVariant& bookmark) const { return bookmark.toInt(); }
    // A number naming the record for as long as it exists (kept in sets of expanded rows).
    virtual qint64 RecordKey(int record) const { return record; }
    // During OnReset: only the current record moved, no value changed (summaries still hold).
    virtual bool ResetIsMove() const { return false; }

    // Set by the grid: the dataset reopened, was refreshed, filtered or changed its record count.
    std::function<void()> OnReset;
    // Set by the grid: the dataset's current record moved.
    std::function<void()> OnScrolled;
    // Set by the grid: values of one record changed (-1: any record).
    std::function<void(int record)> OnRecordChanged;
};

}  // namespace ui
