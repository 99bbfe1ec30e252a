#pragma once
// DataSource: what data-aware controls and grids bind to. It relays its dataset's notices to the
// links registered on it (one per control) and to its own OnDataChange/OnStateChange/OnUpdateData.
//
// A control keeps a DataLink (a whole dataset: grids, navigators) or a FieldDataLink (one field:
// edits, check boxes, labels) and sets the callbacks it needs:
//
//     data::FieldDataLink link;
//     link.SetDataSource(&DS_Pedido);
//     link.SetFieldName("SITUACAO");
//     link.OnDataChange = [&] { edit->setText(link.Field() ? link.Field()->Text() : QString()); };
//     link.OnUpdateData = [&] { link.Field()->SetText(edit->text()); };
//     // as the user types: if (link.Edit()) link.Modified();

#include <QString>
#include <functional>
#include <vector>

#include "platform/data/DataTypes.h"

namespace data {

class Dataset;
class Field;
class DataLink;

class DataSource {
  public:
    explicit DataSource(Dataset* dataset = nullptr, const QString& name = QString());
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    Dataset* DataSet() const { return dataset_; }
    void SetDataSet(Dataset* dataset);
    // A disabled source shows its controls an inactive dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Typing in a control puts the dataset into edit mode.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // The dataset's state (dsInactive without a dataset or while disabled).
    TDataSetState State() const;
    // Puts the dataset into edit mode when AutoEdit allows and it is browsing.
    void Edit();

    // Field is null unless one field changed.
    std::function<void(DataSource&, Field* field)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&)> OnUpdateData;

    // Internal: called by the dataset and by the links.
    void DataEvent(TDataEvent event, Field* field);
    void FieldDisplayChanged(Field* field);
    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);
    void DatasetDestroyed();

  private:
    Dataset* dataset_ = nullptr;
    QString name_;
    bool enabled_ = true;
    bool autoEdit_ = true;
    TDataSetState lastState_ = dsInactive;
    std::vector<DataLink*> links_;
};

// The link of one control to a data source.
class DataLink {
  public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* source);
    Dataset* DataSet() const;
    // The source has an open dataset and is enabled.
    bool Active() const;
    // The dataset is in edit or insert mode.
    bool Editing() const;
    bool ReadOnly = false;

    // The dataset was opened or closed (or the link got another source).
    std::function<void()> OnActiveChanged;
    // Rows changed or the current record moved: redraw.
    std::function<void()> OnDataSetChanged;
    std::function<void()> OnDataSetScrolled;
    // The current record changed; field is set when only that field changed.
    std::function<void(Field* field)> OnRecordChanged;
    // Edit or insert mode began or ended.
    std::function<void()> OnEditingChanged;
    // Before a post: write pending texts into the fields.
    std::function<void()> OnUpdateData;
    std::function<void()> OnLayoutChanged;
    std::function<void(Field* field)> OnFocusControl;

    // Internal: dispatch of the source's notices.
    virtual void DataEvent(TDataEvent event, Field* field);

  protected:
    virtual void activeChanged();
    virtual void editingChanged();

  private:
    friend class DataSource;
    DataSource* source_ = nullptr;
    bool wasActive_ = false;
    bool wasEditing_ = false;
};

// The link of a control that shows and edits one field.
class FieldDataLink : public DataLink {
  public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field of that name in the open dataset, or null.
    data::Field* GetField() const { return field_; }
    data::Field* Field() const { return field_; }
    // The control may write: link, dataset and field writable.
    bool CanModify() const;
    // Puts the dataset into edit mode (AutoEdit) when it browses; true when the field can be written.
    bool Edit();
    // The control marks its text changed; it is written at the next UpdateData (before post).
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Drops a pending text: the control shows the field's value again.
    void Reset();
    // Writes the pending text now (through OnUpdateData) when the control marked it changed.
    void UpdateRecord();

    // The field's value is to be shown again (record moved, field changed, edit cancelled).
    std::function<void()> OnDataChange;

    void DataEvent(TDataEvent event, data::Field* field) override;
    // The field's display changed: shown again unless the control holds a pending text.
    void FieldDisplayChanged(data::Field* field);

  protected:
    void activeChanged() override;

  private:
    void updateField();
    QString fieldName_;
    data::Field* field_ = nullptr;
    bool modified_ = false;
};

}  // namespace data
