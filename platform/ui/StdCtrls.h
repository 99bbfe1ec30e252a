#pragma once
// The standard controls: panels, labels, edits, memos, check boxes, radio buttons and groups, combo
// and list boxes, buttons, speed and tool buttons, and the tool bar.

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/ui/Control.h"
#include "platform/ui/Glyphs.h"

class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QComboBox;
class QAbstractItemDelegate;
class QListWidget;
class QAbstractButton;
class QPushButton;
class QToolButton;
class QButtonGroup;

namespace ui {

class PopupMenu;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class Panel : public WinControl {
    Q_OBJECT
  public:
    explicit Panel(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TPanel"); }
    void SetCaption(const QString& caption) override;
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b) { bevelInner_ = b; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

  private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TAlignment alignment_ = taCenter;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
class Bevel : public Control {
    Q_OBJECT
  public:
    explicit Bevel(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TBevel"); }
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);

  private:
    TBevelShape shape_ = bsBox;
};

class Label : public Control {
    Q_OBJECT
  public:
    explicit Label(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TLabel"); }
    void SetCaption(const QString& caption) override;
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The control an accelerator of the caption focuses.
    Control* FocusControl() const { return focusControl_; }
    void SetFocusControl(Control* c) { focusControl_ = c; }

  protected:
    void ApplyColor() override;

  private:
    QLabel* label() const;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    bool transparent_ = false;
    Control* focusControl_ = nullptr;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Single-line edits: TEdit and the edits built on it.
class CustomEdit : public WinControl {
    Q_OBJECT
  public:
    CustomEdit(Component* owner, const QString& name, Control* parent, QLineEdit* edit = nullptr);
    QString ClassName() const override { return QStringLiteral("TCustomEdit"); }
    bool IsFocusable() const override { return true; }

    QString Text() const override;
    // Sets the text; OnChange runs (exceptions reach the caller).
    void SetText(const QString& text) override;
    QString Caption() const override { return Text(); }
    void SetCaption(const QString& c) override { SetText(c); }
    void Clear() { SetText(QString()); }

    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override;
    // The most characters the user may type or paste (0: no limit of the edit's own). Text set by code
    // is never cut; while it is longer than the limit nothing more can be typed into it.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    void SelectAll();
    // Entering the edit from the keyboard or from code selects its text.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    void DoEnter() override;
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int len);
    QString SelText() const;

    // What the user does: types text at the cursor (replacing the selection) through the key
    // handlers, as a key press would.
    QLineEdit* LineEdit() const;

  protected:
    // Text typed by the user changed (guarded OnChange); derived classes hook in here.
    virtual void UserChanged();
    virtual void Changed() { Fire(OnChange, *this); }
    QString ApplyCharCase(const QString& s) const;
    void SetTextSilently(const QString& s);

  private:
    // Holds what the user just typed or pasted to MaxLength; false when nothing of the edit is left.
    bool HoldTypingLimit();
    bool readOnly_ = false;
    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    QChar passwordChar_;
    TAlignment alignment_ = taLeftJustify;
    bool modified_ = false;
    bool autoSelect_ = true;
    // The text before the user's edit.
    QString shown_;
};

class Edit : public CustomEdit {
    Q_OBJECT
  public:
    explicit Edit(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : CustomEdit(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TEdit"); }
};

class CustomMemo;
// TStrings of a memo: memo->Lines().Add("...").
class MemoLines {
  public:
    explicit MemoLines(CustomMemo& memo) : memo_(memo) {}
    int Count() const;
    QString operator[](int i) const { return Strings(i); }
    QString Strings(int i) const;
    void Add(const QString& s);
    void Insert(int i, const QString& s);
    void Delete(int i);
    void Clear();
    int IndexOf(const QString& s) const;
    // Every line followed by a line break.
    QString Text() const;
    void SetText(const QString& text);
    QStringList List() const;
    void Assign(const QStringList& lines);

  private:
    CustomMemo& memo_;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Multi-line edits (the shells treat any of these as "a memo").
class CustomMemo : public WinControl {
    Q_OBJECT
  public:
    CustomMemo(Component* owner, const QString& name, Control* parent);
    QString ClassName() const override { return QStringLiteral("TCustomMemo"); }
    bool IsFocusable() const override { return true; }

    // The lines joined by line breaks.
    QString Text() const override;
    void SetText(const QString& text) override;
    QString Caption() const override { return Text(); }
    void SetCaption(const QString& c) override { SetText(c); }
    MemoLines Lines() { return MemoLines(*this); }
    // The lines; with a line width set, those the control shows (see SetLarguraLinha).
    QStringList LineList() const;
    void SetLineList(const QStringList& lines);
    void Clear() { SetText(QString()); }
    // The memo's width in characters: each paragraph shows broken after the last blank within the width
    // (the blank ends the line), a longer word cut at the width. 0: the paragraphs as typed.
    int LarguraLinha() const { return larguraLinha_; }
    void SetLarguraLinha(int n) { larguraLinha_ = n; }

    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override;
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    void SetBorderNone();
    void SelectAll();
    QPlainTextEdit* TextEdit() const;
    bool DoKeyPress(QChar& key) override;

  protected:
    virtual void UserChanged();
    virtual void Changed() { Fire(OnChange, *this); }

  private:
    bool readOnly_ = false;
    bool wantTabs_ = false;
    bool wantReturns_ = true;
    bool wordWrap_ = true;
    int larguraLinha_ = 0;
    int maxLength_ = 0;
    TScrollStyle scrollBars_ = ssNone;
    bool settingText_ = false;
};

class Memo : public CustomMemo {
    Q_OBJECT
  public:
    explicit Memo(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : CustomMemo(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TMemo"); }
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class CheckBox : public WinControl {
    Q_OBJECT
  public:
    explicit CheckBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TCheckBox"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    void SetCaption(const QString& caption) override;
    bool Checked() const { return State() == cbChecked; }
    // Changing the state runs OnClick, as the classic check box does.
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v);
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override { readOnly_ = v; }
    QCheckBox* CheckWidget() const;

  protected:
    // The user clicked the box, asking for this state.
    virtual void UserToggled(TCheckBoxState wanted);
    virtual void StateChanged() { Fire(OnClick, *this); }
    bool readOnly_ = false;

  private:
    void ShowState();
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

class RadioButton : public WinControl {
    Q_OBJECT
  public:
    explicit RadioButton(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TRadioButton"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    void SetCaption(const QString& caption) override;
    bool Checked() const;
    // Checking runs OnClick (and unchecks the siblings).
    void SetChecked(bool checked);

  private:
    bool setting_ = false;
};

class GroupBox : public WinControl {
    Q_OBJECT
  public:
    explicit GroupBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TGroupBox"); }
    void SetCaption(const QString& caption) override;
};

// Radio buttons built from Items; ItemIndex is the checked one (-1 none).
class CustomRadioGroup : public WinControl {
    Q_OBJECT
  public:
    CustomRadioGroup(Component* owner, const QString& name, Control* parent);
    QString ClassName() const override { return QStringLiteral("TCustomRadioGroup"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    void SetCaption(const QString& caption) override;
    const QStringList& Items() const { return items_; }
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    int ItemIndex() const { return itemIndex_; }
    // Selecting another item runs OnClick.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override { readOnly_ = v; }
    // The radio button widget of an item (tests click it as a user would).
    QAbstractButton* ItemButton(int index) const;

  protected:
    virtual void UserSelected(int index);
    virtual void IndexChanged() { Fire(OnClick, *this); }
    void Rebuild();
    void ApplyIndex();
    bool readOnly_ = false;

  private:
    QStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    QButtonGroup* group_ = nullptr;
    std::vector<QAbstractButton*> buttons_;
};

class RadioGroup : public CustomRadioGroup {
    Q_OBJECT
  public:
    explicit RadioGroup(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : CustomRadioGroup(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TRadioGroup"); }
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// What OnDrawItem of an owner-drawn combo gets: the item of its list and the colours to draw it with,
// set to the list's defaults before the handler runs.
struct ComboDrawItemArgs {
    int Index = -1;
    QString Text;
    bool Selected = false;
    struct {
        TColor Color = clWindowText;
        FontStyles Style = 0;
    } Font;
    struct {
        TColor Color = clWindow;
    } Brush;
};

class CustomComboBox : public WinControl {
    Q_OBJECT
  public:
    CustomComboBox(Component* owner, const QString& name, Control* parent);
    QString ClassName() const override { return QStringLiteral("TCustomComboBox"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const override;
    void SetText(const QString& text) override;
    QString Caption() const override { return Text(); }
    void SetCaption(const QString& c) override { SetText(c); }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    bool ReadOnly() const override { return readOnly_; }
    void SetReadOnly(bool v) override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c) { charCase_ = c; }
    QComboBox* Combo() const;
    // The user picks an item: OnChange, OnSelect and OnClick run guarded.
    TNotifyEvent OnSelect;
    // Owner-drawn styles (csOwnerDrawFixed, csOwnerDrawVariable, both drop-down lists): the colours of
    // each item of the list, as the screen draws it.
    std::function<void(CustomComboBox& sender, ComboDrawItemArgs& args)> OnDrawItem;
    // The colours an item is drawn with: OnDrawItem's for an owner-drawn list, else the defaults
    // (highlight colours when selected).
    ComboDrawItemArgs DrawItem(int index, bool selected);
    bool OwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }

  protected:
    virtual void UserSelected();
    virtual void UserEdited();
    bool readOnly_ = false;

  private:
    // Only an item can be chosen (no text of one's own).
    bool IsList() const { return style_ == csDropDownList || OwnerDrawn(); }
    TComboBoxStyle style_ = csDropDown;
    // Children of the combo's widget: Qt's own list delegate, and the one that asks OnDrawItem.
    QAbstractItemDelegate* listDelegate_ = nullptr;
    QAbstractItemDelegate* ownerDrawDelegate_ = nullptr;
    int dropDownCount_ = 8;
    bool sorted_ = false;
    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    bool setting_ = false;
    QPointer<QLineEdit> editConnected_;
};

class ComboBox : public CustomComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : CustomComboBox(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TComboBox"); }
};

class ListBox : public WinControl {
    Q_OBJECT
  public:
    explicit ListBox(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TListBox"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems();
    int Count() const;
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    QListWidget* List() const;

  private:
    bool multiSelect_ = false;
    bool sorted_ = false;
};

// Buttons. Clicking one with a ModalResult sets the form's.
class Button : public WinControl {
    Q_OBJECT
  public:
    explicit Button(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TButton"); }
    bool OwnClicks() const override { return true; }
    bool IsFocusable() const override { return true; }
    void SetCaption(const QString& caption) override;
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    void Click() override;

  protected:
    Button(Component* owner, const QString& name, Control* parent, QAbstractButton* widget);

  private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
class BitBtn : public Button {
    Q_OBJECT
  public:
    explicit BitBtn(Component* owner, const QString& name = QString(), Control* parent = nullptr)
        : Button(owner, name, parent) {}
    QString ClassName() const override { return QStringLiteral("TBitBtn"); }
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);

  private:
    TBitBtnKind kind_ = bkCustom;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Speed buttons never take the focus, so clicking one leaves the focused edit (and its pending
// exit handler) where it was.
class SpeedButton : public Control {
    Q_OBJECT
  public:
    explicit SpeedButton(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TSpeedButton"); }
    bool OwnClicks() const override { return true; }
    void SetCaption(const QString& caption) override;
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    // The glyph of what the button does (Glyphs.h), drawn as Layout says: above the caption where the
    // button is tall enough for both, else beside it; alone when there is no caption.
    ButtonAction Glyph() const { return glyph_; }
    // A fixed glyph, kept whatever the caption becomes.
    void SetGlyph(ButtonAction action);
    // The glyph of the action the caption names (Glyphs.h), taken again whenever the caption changes:
    // a bar button a screen renames ("&Grava" made "&Transmitir") shows what it now does.
    void SetGlyphFromCaption();
    bool GlyphFollowsCaption() const { return glyphFromCaption_; }
    // The width the glyph and the caption need side by side (the caption alone without a glyph).
    int FitWidth() const;
    QToolButton* ToolButtonWidget() const;

  protected:
    SpeedButton(Component* owner, const QString& name, Control* parent, bool);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyGlyph();
    void ShowGlyph(ButtonAction action);
    ButtonAction glyph_ = ButtonAction::None;
    bool glyphFromCaption_ = false;
    bool flat_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    // The caption's measured width, for the caption and font it was measured in (see FitWidth).
    mutable QString fitCaption_;
    mutable QFont fitFont_;
    mutable int fitText_ = -1;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
class ToolButton : public SpeedButton {
    Q_OBJECT
  public:
    explicit ToolButton(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TToolButton"); }
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle s);

  private:
    TToolButtonStyle style_ = tbsButton;
};

// A bar that lines its controls up left to right in the order of their Left.
class ToolBar : public WinControl {
    Q_OBJECT
  public:
    explicit ToolBar(Component* owner, const QString& name = QString(), Control* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TToolBar"); }
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int w) { buttonWidth_ = w; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int h) { buttonHeight_ = h; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v) { showCaptions_ = v; }
    // Creates a button on the bar at its end.
    SpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint = QString());
    // Re-lines the controls up (after a Left or Visible change); a button narrower than its glyph and
    // caption need grows to fit them. A bar made narrower than its row (a screen's smaller window)
    // lines its buttons up again by itself.
    void Arrange();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int buttonWidth_ = 70;
    int buttonHeight_ = 26;
    bool flat_ = true;
    bool showCaptions_ = true;
};

// A caption without its '&' accelerator marks ("&&" is a plain '&').
QString StripAccelerator(const QString& caption);

}  // namespace ui
