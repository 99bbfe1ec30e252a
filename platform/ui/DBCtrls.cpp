/*
 * Ties visual controls to a dataset field through the link held by DataAware. Data flows in when
 * the link reports a change: Reload() raises the loading flag and the control's LoadFromField()
 * fills the widget. User input flows out in steps: a key or click first gets the dataset into edit
 * mode, the change then marks the link as modified, and UpdateRecord() on leaving the control, or
 * the link's own update request, has the value saved. The loading flag is what keeps the first
 * path from being taken for the second.
 */
#include "platform/ui/DBCtrls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"

namespace ui {

namespace {
// Keys that change an edit's text: printable characters, backspace, cut and paste.
bool ChangesText(QChar key) {
    // Enter (13) and Escape (27) fall outside the test, so a control that takes line breaks has to
    // add 13 itself.
    const ushort k = key.unicode();
    return k >= 32 || k == 8 || k == 22 || k == 24;
}

// Loading a value from the field is not a change of the user's.
class Loading {
  public:
    // Keeps the former value so that loads can nest: an inner load puts back true, and only the
    // outermost one puts back false. As the destructor does it, the flag is also restored when a
    // load raises.
    explicit Loading(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~Loading() { flag_ = previous_; }

  private:
    bool& flag_;
    bool previous_;
};
}  // namespace

// ---- DataAware ----

DataAware::DataAware() {
    // The handlers capture this, so they are tied to the address of the object. They call virtual
    // methods, which reach the concrete control once it is constructed.
    link_.OnDataChange = [this] { Reload(); };
    link_.OnUpdateData = [this] { SaveToField(); };
    link_.OnActiveChanged = [this] {
        // The read-only state is settled before the load, because opening or closing the dataset
        // can change both.
        LinkStateChanged();
        Reload();
    };
    link_.OnEditingChanged = [this] { LinkStateChanged(); };
}

void DataAware::Reload() {
    Loading guard(loading_);
    LoadFromField();
}

// Pulls state and value at once instead of relying on the link to report the new source.
void DataAware::SetDataSource(data::DataSource* source) {
    link_.SetDataSource(source);
    LinkStateChanged();
    Reload();
}

void DataAware::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    LinkStateChanged();
    Reload();
}

void DataAware::Bind(data::DataSource* source, const QString& field) {
    // The field name goes first, so that when the source is attached the load already looks for
    // the right field.
    link_.SetFieldName(field);
    SetDataSource(source);
}

bool DataAware::BeginUserEdit() {
    // Without an open dataset and a resolved field there is nothing to edit, and callers treat
    // false as a refusal: they drop the key or put the old value back.
    if (!link_.Active() || !link_.Field()) return false;
    return link_.Edit();
}

bool DataAware::ValueChanged() {
    // Three outcomes: a silent load returns false and the caller skips its change event; another
    // load returns true without marking the link; a change by the user marks the link as modified
    // and returns true.
    if (SilentLoad()) return false;
    if (!loading_) link_.Modified();
    return true;
}

bool DataAware::FilterEditKey(QChar& key, bool changesText, bool readOnly) {
    // Escape drops the pending edit whatever the read-only state, and the key is zeroed so that
    // nothing further acts on it.
    if (key == QChar(27)) {
        link_.Reset();
        key = QChar();
        return true;
    }
    // Typing "A" tries to start an edit, and the key is swallowed if that is refused. With
    // readOnly set no edit is tried and the key passes on, leaving the widget's own read-only flag
    // to stop it.
    if (changesText && !readOnly && !BeginUserEdit()) {
        key = QChar();
        return true;
    }
    return false;
}

void DataAware::SetOwnReadOnly(bool v) {
    // The flag is kept twice on purpose: the key filters read ownReadOnly_, the link reads its own
    // copy. Set both here or they drift apart.
    ownReadOnly_ = v;
    link_.ReadOnly = v;
    LinkStateChanged();
}

// ---- DBEdit ----

DBEdit::DBEdit(Component* owner, const QString& name, Control* parent) : MaskEdit(owner, name, parent) {
    // Inside a constructor the virtual call resolves to this class, so the line edit gets its
    // read-only state before a source is attached.
    LinkStateChanged();
}

void DBEdit::SetReadOnly(bool v) {
    SetOwnReadOnly(v);
}

void DBEdit::LinkStateChanged() {
    if (LineEdit()) LineEdit()->setReadOnly(Locked());
}

void DBEdit::LoadFromField() {
    data::Field* f = Field();
    // With no field or a closed dataset, the mask goes before the text, so the empty text is not
    // laid out by the mask of the previous field.
    if (!f || !link_.Active()) {
        if (IsMasked()) SetEditMask(QString());
        SetText(QString());
        return;
    }
    // The mask must be in place before SetText() below, which then works with the mask of the
    // current field. Comparing first avoids resetting an unchanged mask on every record.
    if (f->EditMask() != EditMaskText()) SetEditMask(f->EditMask());
    if ((f->DataType() == data::ftString || f->DataType() == data::ftWideString) && f->Size() > 0 &&
        MaxLength() != f->Size())
        SetMaxLength(f->Size());
    // While the user can type, the editable form is shown; otherwise the formatted one. DoEnter()
    // and DoExit() reload to switch between them.
    SetText(focused_ && CanModify() ? f->Text() : f->DisplayText());
    LinkStateChanged();
}

void DBEdit::SaveToField() {
    if (data::Field* f = Field()) f->SetText(Text());
}

void DBEdit::Changed() {
    if (ValueChanged()) MaskEdit::Changed();
}

void DBEdit::DoEnter() {
    // Must be set before Reload(), since LoadFromField() reads it to choose the text form.
    focused_ = true;
    Reload();
    MaskEdit::DoEnter();
}

void DBEdit::DoExit() {
    // If the check or the update raises, the lines below do not run: focused_ stays true and the
    // typed text is not replaced by a reload.
    ValidateEdit();
    UpdateRecord();  // a refused value keeps the focus here
    focused_ = false;
    Reload();
    // Goes to CustomEdit directly, past MaskEdit::DoExit(), as ValidateEdit() has already been
    // called above.
    CustomEdit::DoExit();
}

bool DBEdit::DoKeyPress(QChar& key) {
    // The base goes first, and if it consumes the key neither the field check nor the edit mode is
    // touched.
    if (MaskEdit::DoKeyPress(key)) return true;
    // A character the field cannot hold is refused as it is typed (a "." in a value, a letter in a
    // quantity), so that leaving the edit does not fail on it.
    if (key.unicode() >= 32 && Field() && !Field()->IsValidChar(key)) {
        key = QChar();
        return true;
    }
    // Remembered now because FilterEditKey() zeroes the key, after which Escape could no longer be
    // recognised.
    const bool escape = key == QChar(27);
    if (!FilterEditKey(key, ChangesText(key), ownReadOnly_)) return false;
    if (escape) SelectAll();
    return true;
}

bool DBEdit::DoKeyDown(int& key, TShiftState shift) {
    if (MaskEdit::DoKeyDown(key, shift)) return true;
    // Delete and Shift+Insert change the text without passing through the character filter, so
    // they need the same request for edit mode here.
    if ((key == VK_DELETE || (key == VK_INSERT && (shift & ssShift))) && !ownReadOnly_ && !BeginUserEdit()) {
        key = 0;
        return true;
    }
    return false;
}

// ---- DBMemo ----

DBMemo::DBMemo(Component* owner, const QString& name, Control* parent) : CustomMemo(owner, name, parent) {
    LinkStateChanged();
}

void DBMemo::SetReadOnly(bool v) {
    SetOwnReadOnly(v);
}

void DBMemo::LinkStateChanged() {
    if (TextEdit()) TextEdit()->setReadOnly(Locked());
}

void DBMemo::LoadFromField() {
    data::Field* f = Field();
    SetText(f && link_.Active() ? f->AsString() : QString());
    LinkStateChanged();
}

void DBMemo::SaveToField() {
    if (data::Field* f = Field()) f->SetAsString(Text());
}

void DBMemo::Changed() {
    if (ValueChanged()) CustomMemo::Changed();
}

void DBMemo::DoExit() {
    UpdateRecord();
    CustomMemo::DoExit();
}

bool DBMemo::DoKeyPress(QChar& key) {
    if (CustomMemo::DoKeyPress(key)) return true;
    // Enter is 13, below the limit in ChangesText(), but in a memo it inserts a line and so must
    // open the edit.
    return FilterEditKey(key, ChangesText(key) || key == QChar(13), ownReadOnly_);
}

// ---- DBCheckBox ----

DBCheckBox::DBCheckBox(Component* owner, const QString& name, Control* parent)
    : CheckBox(owner, name, parent) {
    SetState(cbUnchecked);
}

void DBCheckBox::SetValueChecked(const QString& v) {
    valueChecked_ = v;
    // The same field text can map to another state under the new list, so the state is worked out
    // again.
    Reload();
}

void DBCheckBox::SetValueUnchecked(const QString& v) {
    valueUnchecked_ = v;
    Reload();
}

namespace {
bool InList(const QString& list, const QString& text) {
    // The list is split at semicolons and case is ignored: with "S;Y", the texts "s" and "Y" both
    // match.
    for (const QString& v : list.split(QLatin1Char(';')))
        if (v.compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace

void DBCheckBox::LoadFromField() {
    data::Field* f = Field();
    TCheckBoxState s = cbUnchecked;
    if (f && link_.Active()) {
        if (f->IsNull()) {
            s = cbGrayed;
        } else if (f->DataType() == data::ftBoolean) {
            s = f->Value().toBool() ? cbChecked : cbUnchecked;
        } else {
            const QString t = f->Text();
            // The checked list is tried first, so a text found in both lists counts as checked.
            s = InList(valueChecked_, t) ? cbChecked : InList(valueUnchecked_, t) ? cbUnchecked : cbGrayed;
        }
    }
    SetState(s);
}

void DBCheckBox::SaveToField() {
    data::Field* f = Field();
    if (!f) return;
    if (State() == cbGrayed) {
        f->Clear();
    } else if (f->DataType() == data::ftBoolean) {
        f->SetValue(Checked());
    } else {
        // Several texts may be read as checked, but one is written: the first. With "S;Y", a field
        // holding "Y" that is unchecked and checked again ends up as "S".
        f->SetText((Checked() ? valueChecked_ : valueUnchecked_).section(QLatin1Char(';'), 0, 0));
    }
}

void DBCheckBox::UserToggled(TCheckBoxState wanted) {
    // The box keeps what the field says unless the field can take the change.
    if (readOnly_ || !BeginUserEdit()) return;
    // Edit mode has to be on before the toggle, because the toggle leads to StateChanged() and
    // from there marks the link as modified.
    CheckBox::UserToggled(wanted);
}

void DBCheckBox::StateChanged() {
    if (ValueChanged()) CheckBox::StateChanged();
}

void DBCheckBox::DoExit() {
    UpdateRecord();
    CheckBox::DoExit();
}

// ---- DBComboBox ----

DBComboBox::DBComboBox(Component* owner, const QString& name, Control* parent)
    : CustomComboBox(owner, name, parent) {}

void DBComboBox::LinkStateChanged() {
    // In Qt a combo box that is not editable has no line edit, hence the second null check.
    if (Combo() && Combo()->lineEdit()) Combo()->lineEdit()->setReadOnly(readOnly_ || !CanModify());
}

void DBComboBox::LoadFromField() {
    data::Field* f = Field();
    SetText(f && link_.Active() ? f->Text() : QString());
}

void DBComboBox::SaveToField() {
    if (data::Field* f = Field()) f->SetText(Text());
}

void DBComboBox::UserSelected() {
    if (readOnly_ || !BeginUserEdit()) {
        // The list has already taken the user's pick, so the field's text is loaded again to undo
        // it.
        Reload();
        return;
    }
    link_.Modified();
    CustomComboBox::UserSelected();
}

void DBComboBox::UserEdited() {
    // No edit is requested here: DoKeyPress() has done so for the keys that change the text.
    link_.Modified();
    CustomComboBox::UserEdited();
}

bool DBComboBox::DoKeyPress(QChar& key) {
    if (CustomComboBox::DoKeyPress(key)) return true;
    if (readOnly_ && ChangesText(key)) {
        key = QChar();  // a drop-down list would pick an item by its first letter
        return true;
    }
    // Passes false because text-changing keys in a read-only box were stopped just above, and for
    // other keys the argument has no effect.
    return FilterEditKey(key, ChangesText(key), false);
}

void DBComboBox::DoExit() {
    UpdateRecord();
    CustomComboBox::DoExit();
}

// ---- DBLookupComboBox ----

DBLookupComboBox::DBLookupComboBox(Component* owner, const QString& name, Control* parent)
    : CustomComboBox(owner, name, parent) {
    SetStyle(csDropDownList);
    // The list has a link of its own, apart from the one to the edited field, so a change in the
    // lookup rows rebuilds the items.
    listLink_.OnActiveChanged = [this] { RefreshList(); };
    listLink_.OnDataSetChanged = [this] { RefreshList(); };
}

void DBLookupComboBox::SetListSource(data::DataSource* source) {
    listLink_.SetDataSource(source);
    RefreshList();
}

void DBLookupComboBox::SetKeyField(const QString& f) {
    keyField_ = f;
    RefreshList();
}

void DBLookupComboBox::SetListField(const QString& f) {
    listField_ = f;
    RefreshList();
}

// Builds keys_ and the item texts side by side, so item i belongs to keys_[i]. A closed list or an
// unknown field gives an empty list, while keyValue_ is kept for the next rebuild.
void DBLookupComboBox::RefreshList() {
    keys_.clear();
    QStringList texts;
    data::Dataset* ds = listLink_.Active() ? listLink_.DataSet() : nullptr;
    data::Field* key = ds ? ds->FindField(keyField_) : nullptr;
    // Only the first of several list fields is shown: "NAME;CITY" shows NAME. With no list field
    // the key itself is shown.
    const QString shown = listField_.isEmpty() ? keyField_ : listField_.section(QLatin1Char(';'), 0, 0);
    data::Field* text = ds ? ds->FindField(shown) : nullptr;
    if (key && text) {
        const int n = ds->RecordCount();
        // Record numbers start at 1, item indexes at 0: record 1 becomes item 0.
        for (int r = 1; r <= n; ++r) {
            keys_ << ds->ValueAt(r, key);
            texts << ds->DisplayTextAt(r, text);
        }
    }
    {
        // Replacing the items may move the selection; the flag marks that as a load. The inner
        // block lowers it again before ShowKey().
        Loading guard(loading_);
        SetItems(texts);
    }
    ShowKey();
}

void DBLookupComboBox::ShowKey() {
    int index = -1;
    if (keyValue_.isValid())
        for (int i = 0; i < keys_.size(); ++i)
            if (keys_[i] == keyValue_ || keys_[i].toString() == keyValue_.toString()) {
                index = i;
                break;
            }
    SetItemIndex(index);
}

void DBLookupComboBox::SetKeyValue(const QVariant& key) {
    keyValue_ = key;
    ShowKey();
    LocateKey();
}

// The list dataset follows the key shown: its scroll handlers run and the screen reads the row.
void DBLookupComboBox::LocateKey() {
    data::Dataset* ds = listLink_.Active() ? listLink_.DataSet() : nullptr;
    // An unset or null key leaves the list dataset on its current row.
    if (!ds || keyField_.isEmpty() || !keyValue_.isValid() || keyValue_.isNull() || !ds->FindField(keyField_)) return;
    ds->Locate(keyField_, keyValue_);
}

void DBLookupComboBox::LoadFromField() {
    data::Field* f = Field();
    // Shows the key without moving the list dataset, unlike SetKeyValue() and SelectIndex().
    keyValue_ = f && link_.Active() ? f->Value() : QVariant();
    ShowKey();
}

// Nothing to update on the widget: SelectIndex() checks whether a change is allowed at the moment
// of the choice.
void DBLookupComboBox::LinkStateChanged() {}

void DBLookupComboBox::SelectIndex(int index) {
    if (index < 0 || index >= keys_.size()) return;
    // Without a field the box works as a plain chooser: the key is held in keyValue_ alone, and no
    // edit mode is needed.
    if (!Field()) {
        SetKeyValue(keys_[index]);
        Fire(OnClick, *this);
        return;
    }
    if (readOnly_ || !BeginUserEdit()) {
        ShowKey();
        return;
    }
    // The field, the shown item and the list row are all set before OnClick, so the handler can
    // read the chosen row from either dataset.
    keyValue_ = keys_[index];
    Field()->SetValue(keyValue_);
    ShowKey();
    LocateKey();
    Fire(OnClick, *this);
}

void DBLookupComboBox::UserSelected() {
    SelectIndex(ItemIndex());
}

// ---- DBRadioGroup ----

DBRadioGroup::DBRadioGroup(Component* owner, const QString& name, Control* parent)
    : CustomRadioGroup(owner, name, parent) {}

void DBRadioGroup::SetValues(const QStringList& values) {
    values_ = values;
    Reload();
}

QString DBRadioGroup::ValueOf(int index) const {
    if (index < 0) return QString();
    // Values may be fewer than items, and the caption then stands in. With values A, B and items
    // One, Two, Three, index 1 gives "B", index 2 gives "Three" and index 3 an empty text.
    if (index < values_.size()) return values_[index];
    return index < Items().size() ? Items()[index] : QString();
}

QString DBRadioGroup::Value() const {
    return ValueOf(ItemIndex());
}

void DBRadioGroup::LoadFromField() {
    data::Field* f = Field();
    // Stays -1, no button chosen, for a null field or a text that matches no value. SaveToField()
    // mirrors this by clearing the field at -1.
    int index = -1;
    if (f && link_.Active() && !f->IsNull()) {
        const QString t = f->Text();
        for (int i = 0; i < Items().size(); ++i)
            if (ValueOf(i).compare(t, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    SetItemIndex(index);
}

void DBRadioGroup::SaveToField() {
    data::Field* f = Field();
    if (!f) return;
    if (ItemIndex() < 0)
        f->Clear();
    else
        f->SetText(Value());
}

void DBRadioGroup::UserSelected(int index) {
    if (readOnly_ || !BeginUserEdit()) {
        // The stored index has not changed, so applying it again undoes the click on the button.
        ApplyIndex();
        return;
    }
    CustomRadioGroup::UserSelected(index);
}

void DBRadioGroup::IndexChanged() {
    if (ValueChanged()) CustomRadioGroup::IndexChanged();
}

void DBRadioGroup::DoExit() {
    UpdateRecord();
    CustomRadioGroup::DoExit();
}

// ---- DBText ----

DBText::DBText(Component* owner, const QString& name, Control* parent) : Label(owner, name, parent) {
    // Texts of different lengths pass through as records change; a fixed size keeps the layout
    // still.
    SetAutoSize(false);
}

void DBText::LoadFromField() {
    data::Field* f = Field();
    SetCaption(f && link_.Active() ? f->DisplayText() : QString());
}

// ---- DBDateEdit ----

DBDateEdit::DBDateEdit(Component* owner, const QString& name, Control* parent)
    : DateEdit(owner, name, parent) {
    LinkStateChanged();
}

void DBDateEdit::SetReadOnly(bool v) {
    SetOwnReadOnly(v);
}

void DBDateEdit::LinkStateChanged() {
    if (LineEdit()) LineEdit()->setReadOnly(Locked());
}

void DBDateEdit::LoadFromField() {
    data::Field* f = Field();
    SetDate(f && link_.Active() && !f->IsNull() ? f->AsDateTime().date() : QDate());
    LinkStateChanged();
}

void DBDateEdit::SaveToField() {
    data::Field* f = Field();
    if (!f) return;
    const QDate d = Date();
    if (!d.isValid()) {
        // Checked before clearing: should the check raise on unfinished text, the field keeps its
        // old value. An accepted empty date goes on to Clear().
        CheckDate();
        f->Clear();
        return;
    }
    f->SetAsDateTime(d);
}

void DBDateEdit::Changed() {
    if (ValueChanged()) DateEdit::Changed();
}

void DBDateEdit::DoExit() {
    // The date is checked before the update, and CustomEdit::DoExit() is called directly, so
    // DateEdit::DoExit() does not run.
    CheckDate();
    UpdateRecord();
    CustomEdit::DoExit();
}

bool DBDateEdit::DoKeyPress(QChar& key) {
    if (DateEdit::DoKeyPress(key)) return true;
    return FilterEditKey(key, ChangesText(key), ownReadOnly_);
}

// ---- DBTimeEdit ----

DBTimeEdit::DBTimeEdit(Component* owner, const QString& name, Control* parent) : TimeEdit(owner, name, parent) {
    LinkStateChanged();
}

void DBTimeEdit::SetReadOnly(bool v) {
    SetOwnReadOnly(v);
}

void DBTimeEdit::LinkStateChanged() {
    if (LineEdit()) LineEdit()->setReadOnly(Locked());
}

static bool CampoDeData(const data::Field& f) {
    // Separates fields that hold a real date or time from those that hold the time as text; load
    // and save must use the same test.
    return f.DataType() == data::ftDateTime || f.DataType() == data::ftDate || f.DataType() == data::ftTime;
}

void DBTimeEdit::LoadFromField() {
    data::Field* f = Field();
    QTime hora;
    if (f && link_.Active() && !f->IsNull())
        hora = CampoDeData(*f) ? f->AsDateTime().time() : ParseTimeText(f->AsString());
    // Cuts to whole minutes: 14:35:50 shows as 14:35. An invalid time becomes a null QTime, the
    // empty state.
    SetTime(hora.isValid() ? QTime(hora.hour(), hora.minute()) : QTime());
    LinkStateChanged();
}

void DBTimeEdit::SaveToField() {
    data::Field* f = Field();
    if (!f) return;
    const QTime hora = Time();
    if (!hora.isValid()) {
        CheckTime();
        f->Clear();
        return;
    }
    if (CampoDeData(*f)) {
        // Only the time of day is replaced: 5 March 08:10 with 09:30 typed becomes 5 March 09:30.
        // A null field has no day to keep and takes 30 December 1899, day zero of OLE Automation
        // dates.
        const QDate dia = f->IsNull() ? QDate(1899, 12, 30) : f->AsDateTime().date();
        f->SetAsDateTime(QDateTime(dia, hora));
    } else {
        f->SetAsString(hora.toString(QStringLiteral("HH:mm")));
    }
}

void DBTimeEdit::Changed() {
    if (ValueChanged()) TimeEdit::Changed();
}

void DBTimeEdit::DoExit() {
    CheckTime();
    UpdateRecord();
    CustomEdit::DoExit();
}

bool DBTimeEdit::DoKeyPress(QChar& key) {
    if (TimeEdit::DoKeyPress(key)) return true;
    return FilterEditKey(key, ChangesText(key), ownReadOnly_);
}

// ---- DBNumEdit ----

DBNumEdit::DBNumEdit(Component* owner, const QString& name, Control* parent) : NumEdit(owner, name, parent) {
    LinkStateChanged();
}

void DBNumEdit::SetReadOnly(bool v) {
    SetOwnReadOnly(v);
}

void DBNumEdit::LinkStateChanged() {
    if (LineEdit()) LineEdit()->setReadOnly(Locked());
}

void DBNumEdit::LoadFromField() {
    data::Field* f = Field();
    // A null field and a stored zero look the same here, and SaveToField() writes a number, 0
    // included, rather than null.
    SetValue(f && link_.Active() && !f->IsNull() ? f->AsFloat() : 0.0);
    LinkStateChanged();
}

void DBNumEdit::SaveToField() {
    if (data::Field* f = Field()) f->SetAsFloat(Value());
}

void DBNumEdit::Changed() {
    if (ValueChanged()) NumEdit::Changed();
}

void DBNumEdit::DoExit() {
    // Runs before the base exit, so an OnExit handler finds the new value in the field, and a
    // failed update stops the exit.
    UpdateRecord();
    NumEdit::DoExit();
}

bool DBNumEdit::DoKeyPress(QChar& key) {
    if (NumEdit::DoKeyPress(key)) return true;
    return FilterEditKey(key, ChangesText(key), ownReadOnly_);
}

}  // namespace ui
