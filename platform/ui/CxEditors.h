/*
 * Gives the standard controls a second set of types whose behaviour is inherited and whose
 * ClassName() differs, so that code working on class names can tell them apart. Each constructor
 * hands owner, name and parent straight to the base, and no class here has fields of its own. The
 * style colour pair reads and writes the colour kept in Control, so a colour set by either route
 * is seen by both. The types built on DB controls take their loading, key filtering and saving
 * from those bases; the others have no field behind them.
 */
#pragma once
// The editors of the DevExpress and RxLib families under their own class names. They behave as the
// standard controls they derive from; the class name is what the screen-control routines compare.
// Their "style colour" is the control's Color.

#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

// A cast to Edit* also succeeds on this type, so ClassName() or a cast to cxTextEdit* is what
// separates it from a plain Edit.
class cxTextEdit : public Edit {
    Q_OBJECT
  public:
    // Owner and parent are separate links: the owner is a component, the parent the visual
    // container. The parent may stay null here and be given later through SetParent().
    explicit cxTextEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : Edit(owner, name, parent) {}
    // The string carries a leading T that the C++ name lacks, so a comparison must use
    // "TcxTextEdit", not "cxTextEdit". Changing it compiles without complaint but alters which
    // branch name-comparing code takes.
    QString ClassName() const override { return QStringLiteral("TcxTextEdit"); }
    TColor StyleColor() const { return Color(); }
    // SetColor() is virtual in Control, so going through it lets an override in a base class run;
    // storing the colour some other way would skip that.
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Inherits the two text forms of DBEdit: the field's Text() while focused and modifiable, its
// DisplayText() otherwise.
class cxDBTextEdit : public DBEdit {
    Q_OBJECT
  public:
    explicit cxDBTextEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBTextEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// DBEdit derives from MaskEdit too, so a cast to MaskEdit* matches both this unbound editor and
// cxDBTextEdit. Test for DBEdit first where the difference matters.
class cxMaskEdit : public MaskEdit {
    Q_OBJECT
  public:
    explicit cxMaskEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : MaskEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxMaskEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// DBMemo is built on CustomMemo, not on Memo, so a cast to Memo* finds this class but not
// cxDBMemo.
class cxMemo : public Memo {
    Q_OBJECT
  public:
    explicit cxMemo(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : Memo(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxMemo"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Enter counts as a text change in DBMemo, so a line break alone already asks the dataset to go
// into edit mode.
class cxDBMemo : public DBMemo {
    Q_OBJECT
  public:
    explicit cxDBMemo(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBMemo(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBMemo"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Also the base type's unbound form: DBDateEdit derives from DateEdit, so a DateEdit* may point to
// either kind.
class cxDateEdit : public DateEdit {
    Q_OBJECT
  public:
    explicit cxDateEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DateEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDateEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// A null field shows as no date, and saving with no date clears the field, so empty survives the
// round trip.
class cxDBDateEdit : public DBDateEdit {
    Q_OBJECT
  public:
    explicit cxDBDateEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBDateEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBDateEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Works on date and time fields as well as on others, where the time is kept as text such as
// "09:30". Seconds are not shown.
class cxDBTimeEdit : public DBTimeEdit {
    Q_OBJECT
  public:
    explicit cxDBTimeEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBTimeEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBTimeEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Shares NumEdit with cxCurrencyEdit, cxSpinEdit and CurrencyEdit. They differ in type and class
// name alone, so a change in NumEdit reaches all four, and the DBNumEdit family as well.
class cxCalcEdit : public NumEdit {
    Q_OBJECT
  public:
    explicit cxCalcEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : NumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxCalcEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// One of four names over DBNumEdit, with cxDBCurrencyEdit, cxDBSpinEdit and RxDBCalcEdit. A null
// field is shown as 0 in all of them.
class cxDBCalcEdit : public DBNumEdit {
    Q_OBJECT
  public:
    explicit cxDBCalcEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBNumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBCalcEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// No currency format is set here; what the user sees comes from NumEdit and from the properties
// the screen sets.
class cxCurrencyEdit : public NumEdit {
    Q_OBJECT
  public:
    explicit cxCurrencyEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : NumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxCurrencyEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxDBCurrencyEdit : public DBNumEdit {
    Q_OBJECT
  public:
    explicit cxDBCurrencyEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBNumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBCurrencyEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// The constructor sets no range or step, so the editor starts with the defaults of NumEdit.
class cxSpinEdit : public NumEdit {
    Q_OBJECT
  public:
    explicit cxSpinEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : NumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxSpinEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxDBSpinEdit : public DBNumEdit {
    Q_OBJECT
  public:
    explicit cxDBSpinEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBNumEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBSpinEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxCheckBox : public CheckBox {
    Q_OBJECT
  public:
    explicit cxCheckBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : CheckBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxCheckBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// Has three states through DBCheckBox: a null field, or a text in neither value list, shows as
// grayed.
class cxDBCheckBox : public DBCheckBox {
    Q_OBJECT
  public:
    explicit cxDBCheckBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBCheckBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBCheckBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxRadioGroup : public RadioGroup {
    Q_OBJECT
  public:
    explicit cxRadioGroup(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : RadioGroup(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxRadioGroup"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// DBRadioGroup is built on CustomRadioGroup, so a cast to RadioGroup* matches cxRadioGroup but not
// this class.
class cxDBRadioGroup : public DBRadioGroup {
    Q_OBJECT
  public:
    explicit cxDBRadioGroup(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBRadioGroup(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBRadioGroup"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxComboBox : public ComboBox {
    Q_OBJECT
  public:
    explicit cxComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : ComboBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxComboBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// DBComboBox is built on CustomComboBox, so code meant for cxComboBox and this class alike has to
// work on CustomComboBox, not on ComboBox.
class cxDBComboBox : public DBComboBox {
    Q_OBJECT
  public:
    explicit cxDBComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBComboBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBComboBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// A sibling of DBComboBox, not a subclass: it stores the key of the chosen row in the field,
// whereas DBComboBox stores the text shown.
class cxDBLookupComboBox : public DBLookupComboBox {
    Q_OBJECT
  public:
    explicit cxDBLookupComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBLookupComboBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBLookupComboBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxLabel : public Label {
    Q_OBJECT
  public:
    explicit cxLabel(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : Label(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxLabel"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// A Label underneath, but with automatic sizing switched off by DBText, so its size has to be
// given, unlike what cxLabel may allow.
class cxDBLabel : public DBText {
    Q_OBJECT
  public:
    explicit cxDBLabel(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBText(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxDBLabel"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxButton : public Button {
    Q_OBJECT
  public:
    explicit cxButton(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : Button(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxButton"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class cxGroupBox : public GroupBox {
    Q_OBJECT
  public:
    explicit cxGroupBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : GroupBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TcxGroupBox"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

// RxLib and the numeric-edit pack.
class CurrencyEdit : public NumEdit {
    Q_OBJECT
  public:
    explicit CurrencyEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : NumEdit(owner, name, parent) {}
    // Differs from the "TcxCurrencyEdit" of cxCurrencyEdit, so a routine that should treat both
    // alike must list both names.
    QString ClassName() const override { return QStringLiteral("TCurrencyEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

class RxDBCalcEdit : public DBNumEdit {
    Q_OBJECT
  public:
    explicit RxDBCalcEdit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : DBNumEdit(owner, name, parent) {}
    // Likewise not the same name as "TcxDBCalcEdit", although both classes run the same DBNumEdit
    // code.
    QString ClassName() const override { return QStringLiteral("TRxDBCalcEdit"); }
    TColor StyleColor() const { return Color(); }
    void SetStyleColor(TColor c) { SetColor(c); }
};

}  // namespace ui
