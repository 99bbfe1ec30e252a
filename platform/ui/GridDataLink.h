#pragma once
// The grids' link to a data source: reads the dataset's records by position for painting and
// hears its open, scroll and change notices.

#include "platform/ui/GridRows.h"

#include <QHash>
#include <functional>
#include <memory>

namespace data {
class DataSource;
class Dataset;
class Field;
}  // namespace data

namespace ui {

class GridCore;

class GridDataLink : public GridRows {
public:
    explicit GridDataLink(data::DataSource* source);
    ~GridDataLink() override;

    // The linked source; null once it is freed.
    data::DataSource* Source() const;
    data::Dataset* DataSet() const;

    bool Active() const override;
    int Count() const override;
    bool HasField(const QString& field) const override;
    QStringList FieldNames() const override;
    int DisplayWidth(const QString& field) const override;
    QVariant Value(int record, const QString& field) const override;
    void ForEachValue(const std::vector<int>& records, const QString& field,
                      const std::function<void(const QVariant&)>& visit) const override;
    void ForEachRecord(const std::vector<int>& records, const QStringList& fields,
                       const std::function<void(const QVariant* values)>& visit) const override;
    bool FetchedSum(const QString& field, double& sum, int& count) const override;
    QString Text(int record, const QString& field) const override;
    bool IsNumeric(const QString& field) const override;
    int FieldAlignment(const QString& field) const override;
    void Insert() override;
    void Append() override;
    // Chains the grid's conditions after the dataset's own OnFilterRecord; taking them off restores
    // the handler and the Filtered switch the dataset had.
    bool SetRowFilter(std::function<bool(const std::function<QVariant(const QString&)>&)> accept) override;
    void Delete() override;
    bool CanModify() const override;
    QString DisplayLabel(const QString& field) const override;
    int Current() const override;
    void MoveTo(int record) override;
    void SetValue(int record, const QString& field, const QVariant& value, bool post) override;
    void PostPending() override;
    void CancelPending() override;
    bool Editing() const override;
    QVariant Bookmark(int record) const override;
    int RecordOf(const QVariant& bookmark) const override;
    qint64 RecordKey(int record) const override;
    bool ResetIsMove() const override;

    // Points a grid at a source through its link: the grid lets go of the old link before it goes.
    static void Bind(GridCore& core, std::unique_ptr<GridDataLink>& link, data::DataSource* source);

private:
    class Observer;
    int InsertRow() const;
    int RecNoOf(int record) const;
    data::Field* FieldOf(const QString& name) const;
    std::unique_ptr<Observer> observer_;
    // Fields by the names the columns use; forgotten when the dataset reopens.
    mutable QHash<QString, data::Field*> fields_;
    bool rowFilterOn_ = false;
    bool savedFiltered_ = false;
    std::function<void(data::Dataset&, bool&)> savedFilterRecord_;
};

}  // namespace ui
