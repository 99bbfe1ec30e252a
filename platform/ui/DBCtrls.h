#pragma once
// Data-aware controls: each shows one field of a data source's current record, puts the dataset
// into edit mode as the user types (when the source's AutoEdit allows), and writes the field when
// the control is left or when the dataset asks for pending data before a post.

#include <QString>
#include <QStringList>

#include "platform/data/DataSource.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class Field;
}

namespace ui {

// What every data-aware control shares: the field link.
class DataAware {
  public:
    virtual ~DataAware() = default;
    data::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(data::DataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    // Both at once.
    void Bind(data::DataSource* source, const QString& field);
    data::Field* Field() const { return link_.Field(); }
    data::FieldDataLink& DataLink() { return link_; }
    // The field can be written through this control now.
    bool CanModify() const { return link_.Active() && link_.CanModify(); }

  protected:
    DataAware();
    // Shows the field's value.
    virtual void LoadFromField() = 0;
    // Writes the control's value into the field.
    virtual void SaveToField() = 0;
    // The link became (in)active or the dataset entered or left edit mode.
    virtual void LinkStateChanged() {}
    // The user starts a change: false (and nothing happens) when the field may not be written.
    bool BeginUserEdit();
    // Writes a pending change; on failure the caller keeps the focus.
    void UpdateRecord() { link_.UpdateRecord(); }
    void Reload();
    // A load that must not reach the screen's handlers: the link lost its dataset (closed, or
    // going away with its form).
    bool SilentLoad() const { return loading_ && !link_.Active(); }
    // The control's value changed: a change of the user's marks the field modified. False when the
    // screen's handlers must not hear of it.
    bool ValueChanged();
    // Esc drops what was typed; a key that changes the text puts the dataset into edit first and
    // is dropped when the field cannot take it (a read-only control lets it reach its editor,
    // which ignores it). True when the key was dealt with here.
    bool FilterEditKey(QChar& key, bool changesText, bool readOnly);
    // For edits that lock themselves: the screen made the control read-only.
    void SetOwnReadOnly(bool v);
    // The editor refuses typing.
    bool Locked() const { return ownReadOnly_ || !CanModify(); }

    data::FieldDataLink link_;
    bool loading_ = false;
    bool ownReadOnly_ = false;
};

class DBEdit : public MaskEdit, public DataAware {
    Q_OBJECT
  public:
    explicit DBEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBEdit"); }
    bool ReadOnly() const override { return ownReadOnly_; }
    void SetReadOnly(bool v) override;
    void DoEnter() override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;
    bool DoKeyDown(int& key, TShiftState shift) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void Changed() override;

  private:
    bool focused_ = false;
};

class DBMemo : public CustomMemo, public DataAware {
    Q_OBJECT
  public:
    explicit DBMemo(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBMemo"); }
    bool ReadOnly() const override { return ownReadOnly_; }
    void SetReadOnly(bool v) override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void Changed() override;
};

// Checked when the field's text is one of ValueChecked's values (";"-separated, any case), unchecked
// for ValueUnchecked, grayed otherwise. Writes the first value of the list.
class DBCheckBox : public CheckBox, public DataAware {
    Q_OBJECT
  public:
    explicit DBCheckBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }
    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& v);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& v);
    void DoExit() override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void UserToggled(TCheckBoxState wanted) override;
    void StateChanged() override;

  private:
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

class DBComboBox : public CustomComboBox, public DataAware {
    Q_OBJECT
  public:
    explicit DBComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBComboBox"); }
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void UserSelected() override;
    void UserEdited() override;
};

// A list of another dataset's rows: shows ListField of the row whose KeyField equals the field;
// choosing a row writes its key into the field at once.
class DBLookupComboBox : public CustomComboBox, public DataAware {
    Q_OBJECT
  public:
    explicit DBLookupComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBLookupComboBox"); }
    data::DataSource* ListSource() const { return listLink_.GetDataSource(); }
    void SetListSource(data::DataSource* source);
    QString KeyField() const { return keyField_; }
    void SetKeyField(const QString& f);
    // ";"-separated; the first one is the text shown.
    QString ListField() const { return listField_; }
    void SetListField(const QString& f);
    // The key of the row shown (Null when none). Assigning it, or choosing a row, moves the list
    // dataset to that key.
    QVariant KeyValue() const { return keyValue_; }
    void SetKeyValue(const QVariant& key);
    // The user picks the row at this index of the list.
    void SelectIndex(int index);
    // Rebuilds the list from the list dataset.
    void RefreshList();

  protected:
    void LoadFromField() override;
    void SaveToField() override {}
    void LinkStateChanged() override;
    void UserSelected() override;

  private:
    void ShowKey();
    void LocateKey();
    data::DataLink listLink_;
    QString keyField_;
    QString listField_;
    QVariantList keys_;
    QVariant keyValue_;
};

// Items shown, Values written (Items when Values is empty).
class DBRadioGroup : public CustomRadioGroup, public DataAware {
    Q_OBJECT
  public:
    explicit DBRadioGroup(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBRadioGroup"); }
    const QStringList& Values() const { return values_; }
    void SetValues(const QStringList& values);
    // The value of the checked item ("" when none).
    QString Value() const;
    void DoExit() override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void UserSelected(int index) override;
    void IndexChanged() override;

  private:
    QString ValueOf(int index) const;
    QStringList values_;
};

class DBText : public Label, public DataAware {
    Q_OBJECT
  public:
    explicit DBText(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBText"); }

  protected:
    void LoadFromField() override;
    void SaveToField() override {}
};

class DBDateEdit : public DateEdit, public DataAware {
    Q_OBJECT
  public:
    explicit DBDateEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }
    bool ReadOnly() const override { return ownReadOnly_; }
    void SetReadOnly(bool v) override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void Changed() override;
};

// A time edit bound to a field: a date-time field keeps its date and takes the time; a text field
// stores "hh:mm".
class DBTimeEdit : public TimeEdit, public DataAware {
    Q_OBJECT
  public:
    explicit DBTimeEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBTimeEdit"); }
    bool ReadOnly() const override { return ownReadOnly_; }
    void SetReadOnly(bool v) override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void Changed() override;
};

class DBNumEdit : public NumEdit, public DataAware {
    Q_OBJECT
  public:
    explicit DBNumEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TDBNumEdit"); }
    bool ReadOnly() const override { return ownReadOnly_; }
    void SetReadOnly(bool v) override;
    void DoExit() override;
    bool DoKeyPress(QChar& key) override;

  protected:
    void LoadFromField() override;
    void SaveToField() override;
    void LinkStateChanged() override;
    void Changed() override;
};

// The same control under the name the DevExpress-style screens use.
class DBNumericEdit : public DBNumEdit {
    Q_OBJECT
  public:
    using DBNumEdit::DBNumEdit;
    QString ClassName() const override { return QStringLiteral("TDBNumericEdit"); }
};

}  // namespace ui
