/*
 * Presents Qt widgets as the classic visual controls: panels, labels, edits, memos, check and
 * radio boxes, lists, buttons and tool bars. A constructor hands a new Qt widget to its base
 * class, sets the starting look and connects the signals, and takes its parent last. User input
 * comes in as a Qt signal, runs inside Guarded and ends in a handler method or an event. Setters
 * keep the value in a field and pass it to the widget; where Qt would report such a change like a
 * user's, signals are blocked or a flag is raised meanwhile.
 */
#include "platform/ui/StdCtrls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "platform/ui/Form.h"

namespace ui {

// Drops the ampersands that mark accelerator keys and turns a doubled one into a single literal
// one: "&Sim" gives "Sim" and "A&&B" gives "A&B". A single ampersand at the very end is dropped
// too.
QString StripAccelerator(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

namespace {
// Qt's own length limit, which the edits do not use.
constexpr int kSemLimite = std::numeric_limits<int>::max();

Qt::Alignment QtAlign(TAlignment a) {
    switch (a) {
        case taLeftJustify:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case taCenter:
            return Qt::AlignCenter;
    }
    return Qt::AlignLeft;
}

// A panel paints its caption itself, centred by default, over its colour.
class PanelWidget : public QFrame {
  public:
    QString caption;
    Qt::Alignment alignment = Qt::AlignCenter;

  protected:
    // The frame is drawn first and the caption on top of it, inside the frame and two pixels in
    // from the left and right edges.
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (caption.isEmpty()) return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect().adjusted(2, 0, -2, 0), int(alignment), caption);
    }
};
}  // namespace

// ---- Panel, Bevel ----

Panel::Panel(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new PanelWidget, name) {
    InitColor(clBtnFace);
    SetBevelOuter(bvRaised);
    widget_->resize(185, 41);
    if (parent) SetParent(parent);
}

// The base receives the caption with its ampersands, the widget the stripped text. PanelWidget's
// caption is a plain field Qt knows nothing about, so the repaint has to be asked for.
void Panel::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    static_cast<PanelWidget*>(widget_.data())->caption = StripAccelerator(caption);
    widget_->update();
}

// Qt has no separate look for bvSpace, so it shows no frame, just like bvNone; bevelOuter_ still
// tells the two apart.
void Panel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    auto* f = static_cast<QFrame*>(widget_.data());
    switch (b) {
        case bvNone:
        case bvSpace:
            f->setFrameStyle(QFrame::NoFrame);
            break;
        case bvLowered:
            f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
        case bvRaised:
            f->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
    }
}

void Panel::SetAlignment(TAlignment a) {
    alignment_ = a;
    static_cast<PanelWidget*>(widget_.data())->alignment = QtAlign(a);
    widget_->update();
}

Bevel::Bevel(Component* owner, const QString& name, Control* parent) : Control(owner, new QFrame, name) {
    SetShape(bsBox);
    widget_->resize(50, 50);
    if (parent) SetParent(parent);
}

void Bevel::SetShape(TBevelShape s) {
    shape_ = s;
    auto* f = static_cast<QFrame*>(widget_.data());
    switch (s) {
        case bsTopLine:
        case bsBottomLine:
            f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            break;
        case bsLeftLine:
        case bsRightLine:
            f->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            break;
        case bsSpacer:
            f->setFrameStyle(QFrame::NoFrame);
            break;
        default:
            f->setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
    }
}

// ---- Label ----

Label::Label(Component* owner, const QString& name, Control* parent) : Control(owner, new QLabel, name) {
    label()->setAlignment(QtAlign(taLeftJustify) | Qt::AlignTop);
    if (parent) SetParent(parent);
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(widget_.data());
}

void Label::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (!widget_) return;
    QString texto = StripAccelerator(caption);
    // A word-wrapping label breaks its lines at carriage returns, as the classic label draws them.
    if (wordWrap_) texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    label()->setText(texto);
    // The size is taken after the new text is in place, since sizeHint depends on it. A wrapping
    // label keeps the size it was given, because its width decides where the lines break.
    if (autoSize_ && !wordWrap_) label()->resize(label()->sizeHint());
}

void Label::SetAutoSize(bool v) {
    autoSize_ = v;
    if (v && widget_ && !wordWrap_) label()->resize(label()->sizeHint());
}

void Label::SetAlignment(TAlignment a) {
    alignment_ = a;
    // QtAlign also centres vertically, which suits edits and panels. The mask keeps its horizontal
    // part alone, so the label's text stays at the top.
    if (widget_) label()->setAlignment((QtAlign(a) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void Label::SetWordWrap(bool v) {
    wordWrap_ = v;
    if (widget_) label()->setWordWrap(v);
    // The caption is set again because the handling of carriage returns and the automatic size
    // both depend on wordWrap_, which has just changed.
    SetCaption(Caption());
}

void Label::SetTransparent(bool v) {
    transparent_ = v;
    if (widget_) widget_->setAutoFillBackground(!v);
}

void Label::ApplyColor() {
    Control::ApplyColor();
    // Runs after the base has applied the colour, so a transparent label stays unfilled whatever
    // the base did with the background.
    if (widget_ && transparent_) widget_->setAutoFillBackground(false);
}

// ---- CustomEdit ----

CustomEdit::CustomEdit(Component* owner, const QString& name, Control* parent, QLineEdit* edit)
    : WinControl(owner, edit ? edit : new QLineEdit, name) {
    InitColor(clWindow);
    SetTabStop(true);
    widget_->resize(121, 21);
    // The limit is the edit's own (MaxLength); Qt's would also cut the text set by code.
    LineEdit()->setMaxLength(kSemLimite);
    // Qt sends textEdited for the user's edits and not for setText, so text set by code does not
    // pass here. When the limit refuses the whole edit, HoldTypingLimit answers false and no
    // change is reported.
    connect(LineEdit(), &QLineEdit::textEdited, this, [this] {
        Guarded([this] {
            if (HoldTypingLimit()) UserChanged();
        });
    });
    if (parent) SetParent(parent);
}

QLineEdit* CustomEdit::LineEdit() const {
    return static_cast<QLineEdit*>(widget_.data());
}

QString CustomEdit::Text() const {
    return widget_ ? LineEdit()->text() : QString();
}

QString CustomEdit::ApplyCharCase(const QString& s) const {
    switch (charCase_) {
        case ecUpperCase:
            return s.toUpper();
        case ecLowerCase:
            return s.toLower();
        case ecNormal:
            break;
    }
    return s;
}

// Replaces the text without any signal or Changed call. shown_ is read back from the widget
// instead of copied from s, since an input mask may alter what is stored; HoldTypingLimit compares
// the next edit with it.
void CustomEdit::SetTextSilently(const QString& s) {
    if (!widget_) return;
    QSignalBlocker block(LineEdit());
    LineEdit()->setText(s);
    shown_ = LineEdit()->text();
}

// As the classic edit control does: what is typed or pasted goes in only as far as the limit leaves room
// once the selection it replaces is gone; the rest of the edit stays as it was.
bool CustomEdit::HoldTypingLimit() {
    QLineEdit* e = LineEdit();
    const QString antes = shown_;
    const QString agora = e->text();
    shown_ = agora;
    // A limit of zero or less means no limit, and an edit with an input mask is left to the mask.
    // shown_ has already been brought up to date above, so the next edit is compared with the
    // right text even when this one returns early.
    if (maxLength_ <= 0 || !e->inputMask().isEmpty() || agora.size() <= maxLength_) return true;
    // Finds the edit by comparing the old and new texts from both ends; what differs in the middle
    // was removed and inserted. With a limit of 5, "abcd" and "XYZ" pasted after "ab", the prefix
    // is 2, the suffix 2 and the room 1. The result is "abXcd" with the cursor at 3.
    const qsizetype comum = std::min(antes.size(), agora.size());
    qsizetype inicio = 0;
    while (inicio < comum && antes[inicio] == agora[inicio]) ++inicio;
    // The suffix may not run into the prefix already counted. When "aa" becomes "aaa" the prefix
    // takes both old letters, the suffix stays 0 and one "a" counts as inserted.
    qsizetype fim = 0;
    while (fim < comum - inicio && antes[antes.size() - 1 - fim] == agora[agora.size() - 1 - fim]) ++fim;
    const qsizetype removidos = antes.size() - inicio - fim;
    const QString inserido = agora.mid(inicio, agora.size() - inicio - fim);
    // Text set by code may already be longer than the limit. The room is then 0 instead of
    // negative: typing adds nothing, while deleting still works because the kept ends are not cut.
    const qsizetype cabe = std::max<qsizetype>(0, maxLength_ - (antes.size() - removidos));
    const QString resultado = antes.left(inicio) + inserido.left(cabe) + antes.right(fim);
    SetTextSilently(resultado);
    e->setCursorPosition(int(inicio + std::min(cabe, inserido.size())));
    // False means the text ended up as it was before the edit, so there is nothing to tell the
    // rest of the program.
    return resultado != antes;
}

// The comparison is made after the case conversion: setting "abc" on an upper-case edit that shows
// "ABC" does nothing and reports nothing. A real change calls Changed but leaves modified_ alone,
// which UserChanged sets.
void CustomEdit::SetText(const QString& text) {
    QString t = ApplyCharCase(text);
    if (t == Text()) return;
    SetTextSilently(t);
    Changed();
}

// Runs after the typing limit has been applied. Replacing the text moves Qt's cursor to the end,
// so its position is saved and put back; otherwise typing in the middle of an upper-case edit
// would jump to the end after a letter.
void CustomEdit::UserChanged() {
    QLineEdit* e = LineEdit();
    QString cased = ApplyCharCase(e->text());
    if (cased != e->text()) {
        int pos = e->cursorPosition();
        SetTextSilently(cased);
        e->setCursorPosition(pos);
    }
    modified_ = true;
    Changed();
}

void CustomEdit::SetReadOnly(bool v) {
    readOnly_ = v;
    if (widget_) LineEdit()->setReadOnly(v);
}

// Takes effect with the next edit by the user. The text already shown is not cut, and SetText does
// not look at the limit.
void CustomEdit::SetMaxLength(int n) {
    maxLength_ = n;
}

// Converts the text already shown, without calling Changed.
void CustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    if (widget_) SetTextSilently(ApplyCharCase(Text()));
}

void CustomEdit::SetPasswordChar(QChar c) {
    passwordChar_ = c;
    if (widget_) LineEdit()->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void CustomEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (widget_) LineEdit()->setAlignment(QtAlign(a));
}

void CustomEdit::DoEnter() {
    // The selection is made before the base handles the entry, so a selection or cursor position
    // set during that call is the one that remains.
    if (autoSelect_) SelectAll();
    Control::DoEnter();
}

void CustomEdit::SelectAll() {
    if (widget_) LineEdit()->selectAll();
}

int CustomEdit::SelStart() const {
    if (!widget_) return 0;
    // With a selection the cursor may stand at either end of it, so its start is asked for
    // directly.
    return LineEdit()->hasSelectedText() ? LineEdit()->selectionStart() : LineEdit()->cursorPosition();
}

void CustomEdit::SetSelStart(int pos) {
    if (widget_) LineEdit()->setCursorPosition(pos);
}

int CustomEdit::SelLength() const {
    return widget_ ? int(LineEdit()->selectedText().size()) : 0;
}

// The selection starts at the cursor, so SelStart has to be set first. Qt then leaves the cursor
// at the end of the selection, which means SelStart must be set again before another length is
// given.
void CustomEdit::SetSelLength(int len) {
    if (widget_) LineEdit()->setSelection(LineEdit()->cursorPosition(), len);
}

QString CustomEdit::SelText() const {
    return widget_ ? LineEdit()->selectedText() : QString();
}

// ---- Memo ----

int MemoLines::Count() const {
    return int(memo_.LineList().size());
}
QString MemoLines::Strings(int i) const {
    // An index outside the list gives an empty string.
    return memo_.LineList().value(i);
}
// Changes to single lines read the whole list, alter the copy and write it back through
// SetLineList. Each therefore replaces the memo's text and, when that differs, ends in one Changed
// call.
void MemoLines::Add(const QString& s) {
    QStringList l = memo_.LineList();
    l << s;
    memo_.SetLineList(l);
}
void MemoLines::Insert(int i, const QString& s) {
    QStringList l = memo_.LineList();
    // An index below zero inserts at the top, and one past the end appends.
    l.insert(std::clamp(i, 0, int(l.size())), s);
    memo_.SetLineList(l);
}
void MemoLines::Delete(int i) {
    QStringList l = memo_.LineList();
    if (i >= 0 && i < l.size()) l.removeAt(i);
    memo_.SetLineList(l);
}
void MemoLines::Clear() {
    memo_.SetLineList({});
}
// Compares whole lines without regard to case and gives the first match, or -1 when there is none.
int MemoLines::IndexOf(const QString& s) const {
    const QStringList l = memo_.LineList();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].compare(s, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
// Every line gets a break after it, the last one included: "a" and "b" give "a\nb\n".
// CustomMemo::Text instead returns the text as it stands in the widget.
QString MemoLines::Text() const {
    QString out;
    for (const QString& l : memo_.LineList()) out += l + QLatin1Char('\n');
    return out;
}
void MemoLines::SetText(const QString& text) {
    memo_.SetText(text);
}
QStringList MemoLines::List() const {
    return memo_.LineList();
}
void MemoLines::Assign(const QStringList& lines) {
    memo_.SetLineList(lines);
}

CustomMemo::CustomMemo(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QPlainTextEdit, name) {
    InitColor(clWindow);
    SetTabStop(true);
    TextEdit()->setTabChangesFocus(true);
    widget_->resize(185, 89);
    // Unlike a line edit's textEdited, textChanged also fires when code replaces the text.
    // settingText_ tells the two apart, so SetText does not also pass through UserChanged.
    connect(TextEdit(), &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_) Guarded([this] { UserChanged(); });
    });
    if (parent) SetParent(parent);
}

QPlainTextEdit* CustomMemo::TextEdit() const {
    return static_cast<QPlainTextEdit*>(widget_.data());
}

QString CustomMemo::Text() const {
    if (!widget_) return QString();
    QString t = TextEdit()->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Line breaks are brought to a single form before comparing, so the same text with "\r\n" breaks
// counts as unchanged and calls nothing. The flag is lowered before Changed, so that edits made
// during that call are seen again.
void CustomMemo::SetText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t == Text() || !widget_) return;
    settingText_ = true;
    TextEdit()->setPlainText(t);
    settingText_ = false;
    Changed();
}

QStringList CustomMemo::LineList() const {
    QString t = Text();
    if (t.isEmpty()) return {};
    // One closing break ends the last line and does not start another: "a\nb\n" is two lines,
    // while "a\n\n" is "a" and an empty line.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    const QStringList paragrafos = t.split(QLatin1Char('\n'));
    if (larguraLinha_ <= 0) return paragrafos;
    QStringList linhas;
    for (QString p : paragrafos) {
        // Cuts a long paragraph after the last blank within the width, or at the width itself when
        // there is none. With a width of 10, "alpha beta gamma" has its last blank at 5, so the
        // cut is 6: "alpha " and then "beta gamma", which fits. The blank stays with the line
        // before it. A cut takes at least one character, so the loop ends.
        while (p.size() > larguraLinha_) {
            const int branco = p.left(larguraLinha_).lastIndexOf(QLatin1Char(' '));
            const int corte = branco >= 0 ? branco + 1 : larguraLinha_;
            linhas << p.left(corte);
            p.remove(0, corte);
        }
        linhas << p;
    }
    return linhas;
}

void CustomMemo::SetLineList(const QStringList& lines) {
    SetText(lines.join(QLatin1Char('\n')));
}

void CustomMemo::UserChanged() {
    Changed();
}

void CustomMemo::SetReadOnly(bool v) {
    readOnly_ = v;
    if (widget_) TextEdit()->setReadOnly(v);
}

void CustomMemo::SetWordWrap(bool v) {
    wordWrap_ = v;
    if (widget_) TextEdit()->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void CustomMemo::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    if (!widget_) return;
    TextEdit()->setHorizontalScrollBarPolicy((s == ssHorizontal || s == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAsNeeded);
    TextEdit()->setVerticalScrollBarPolicy((s == ssVertical || s == ssBoth) ? Qt::ScrollBarAlwaysOn
                                                                            : Qt::ScrollBarAsNeeded);
}

void CustomMemo::SetBorderNone() {
    if (widget_) TextEdit()->setFrameStyle(QFrame::NoFrame);
}

void CustomMemo::SelectAll() {
    if (widget_) TextEdit()->selectAll();
}

// The base sees the key first and its true is passed on. After that, Enter is answered with true
// when the memo does not take returns.
bool CustomMemo::DoKeyPress(QChar& key) {
    if (Control::DoKeyPress(key)) return true;
    if (key == QChar(13) && !wantReturns_) return true;
    return false;
}

// ---- CheckBox ----

CheckBox::CheckBox(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QCheckBox, name) {
    InitColor(clBtnFace);
    SetTabStop(true);
    widget_->resize(97, 17);
    connect(CheckWidget(), &QCheckBox::clicked, this, [this] {
        // The classic cycle: unchecked goes to grayed only when grayed is allowed, grayed goes to
        // checked. Qt turns a box tri-state once it shows grayed, so its own next state is not used.
        const TCheckBoxState wanted = state_ == cbUnchecked ? (allowGrayed_ ? cbGrayed : cbChecked)
                                      : state_ == cbChecked ? cbUnchecked
                                                            : cbChecked;
        // Qt has already moved the box on when clicked arrives, so the old state is drawn back
        // first. If UserToggled then refuses the click, as for a read-only box, the box already
        // shows the right thing. With grayed allowed, repeated clicks go from unchecked to grayed,
        // checked and unchecked again.
        ShowState();  // the box shows the new state once it is taken
        Guarded([this, wanted] { UserToggled(wanted); });
    });
    if (parent) SetParent(parent);
}

QCheckBox* CheckBox::CheckWidget() const {
    return static_cast<QCheckBox*>(widget_.data());
}

void CheckBox::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) CheckWidget()->setText(caption);
}

TCheckBoxState CheckBox::State() const {
    return state_;
}

void CheckBox::ShowState() {
    if (!widget_) return;
    // The widget merely mirrors state_, so drawing it must not send signals back.
    QSignalBlocker block(CheckWidget());
    CheckWidget()->setCheckState(state_ == cbChecked  ? Qt::Checked
                                 : state_ == cbGrayed ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
}

// Clicks and code share this path: state_ changes first, then the box, then StateChanged runs,
// which therefore finds both in agreement. Setting the present state again calls nothing.
void CheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    ShowState();
    StateChanged();
}

void CheckBox::SetAllowGrayed(bool v) {
    allowGrayed_ = v;
    if (widget_) CheckWidget()->setTristate(v);
}

void CheckBox::UserToggled(TCheckBoxState wanted) {
    if (readOnly_) return;  // a read-only box keeps its state
    SetState(wanted);
}

// ---- RadioButton ----

RadioButton::RadioButton(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QRadioButton, name) {
    InitColor(clBtnFace);
    SetTabStop(true);
    widget_->resize(113, 17);
    connect(static_cast<QRadioButton*>(widget_.data()), &QRadioButton::toggled, this, [this](bool on) {
        // Qt also sends toggled to the button that goes off when another is picked, and to one set
        // by code. The click event is fired here just for a button switched on by the user;
        // SetChecked fires its own.
        if (on && !setting_) Guarded([this] { Fire(OnClick, *this); });
    });
    if (parent) SetParent(parent);
}

void RadioButton::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) static_cast<QRadioButton*>(widget_.data())->setText(caption);
}

bool RadioButton::Checked() const {
    return widget_ && static_cast<QRadioButton*>(widget_.data())->isChecked();
}

// Checking by code fires OnClick as a click would, while unchecking fires nothing. The event is
// fired after setting_ is lowered and outside Guarded.
void RadioButton::SetChecked(bool checked) {
    if (!widget_ || checked == Checked()) return;
    setting_ = true;
    auto* rb = static_cast<QRadioButton*>(widget_.data());
    // An auto-exclusive button that is the checked one of its group refuses to be unchecked, so
    // the rule is lifted for the moment of the change and restored after it.
    if (!checked) rb->setAutoExclusive(false);
    rb->setChecked(checked);
    rb->setAutoExclusive(true);
    setting_ = false;
    if (checked) Fire(OnClick, *this);
}

// ---- GroupBox ----

GroupBox::GroupBox(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QGroupBox, name) {
    InitColor(clBtnFace);
    widget_->resize(185, 105);
    if (parent) SetParent(parent);
}

void GroupBox::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) static_cast<QGroupBox*>(widget_.data())->setTitle(StripAccelerator(caption));
}

// ---- RadioGroup ----

CustomRadioGroup::CustomRadioGroup(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QGroupBox, name) {
    InitColor(clBtnFace);
    SetTabStop(true);
    widget_->resize(185, 105);
    group_ = new QButtonGroup(widget_);
    group_->setExclusive(true);
    // The items share the box's body evenly, as the classic group spreads them, without Qt's wide margins.
    auto* layout = new QGridLayout(widget_);
    layout->setContentsMargins(6, 0, 4, 0);
    layout->setSpacing(0);
    // The id is the item's index, which Rebuild gives each button when adding it to the group.
    // idClicked comes from clicks, not from setChecked, so ApplyIndex does not lead back here.
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { Guarded([this, id] { UserSelected(id); }); });
    if (parent) SetParent(parent);
}

void CustomRadioGroup::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) static_cast<QGroupBox*>(widget_.data())->setTitle(StripAccelerator(caption));
}

// The selected index survives when the new list is long enough, even if another item now stands
// there. Otherwise it falls back to -1. Neither case calls IndexChanged.
void CustomRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    if (itemIndex_ >= items_.size()) itemIndex_ = -1;
    Rebuild();
}

void CustomRadioGroup::AddItem(const QString& item) {
    items_ << item;
    Rebuild();
}

void CustomRadioGroup::SetColumns(int n) {
    columns_ = std::max(1, n);
    Rebuild();
}

// Throws away the old buttons and makes one for each item, then shows itemIndex_ on them. Pointers
// obtained earlier from ItemButton are no longer valid after this. Deleting a button also takes it
// out of the layout.
void CustomRadioGroup::Rebuild() {
    if (!widget_) return;
    for (QAbstractButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    auto* layout = static_cast<QGridLayout*>(widget_->layout());
    // Rounded up, so that a last, partly filled column has its place. Items run down the columns:
    // 5 items in 2 columns make 3 rows, and item 3 goes to row 0 of column 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* rb = new QRadioButton(items_[i], widget_);
        // The buttons take no keyboard focus themselves; the group as a whole is the tab stop.
        rb->setFocusPolicy(Qt::NoFocus);
        group_->addButton(rb, i);
        buttons_.push_back(rb);
        layout->addWidget(rb, rows ? i % rows : 0, rows ? i / rows : 0);
        // Shown at once: the layout alone would show an item added to a shown group only later.
        rb->setVisible(true);
    }
    ApplyIndex();
}

void CustomRadioGroup::ApplyIndex() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        QSignalBlocker block(buttons_[i]);
        buttons_[i]->setChecked(int(i) == itemIndex_);
    }
    // An exclusive group does not let its checked button go off by itself. To show no selection,
    // the rule is lifted while every button is cleared and then put back.
    if (itemIndex_ < 0) {
        group_->setExclusive(false);
        for (QAbstractButton* b : buttons_) {
            QSignalBlocker block(b);
            b->setChecked(false);
        }
        group_->setExclusive(true);
    }
}

// An index outside the list counts as -1, no selection. IndexChanged runs after the buttons show
// the new index, and not at all when the index stays the same.
void CustomRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= items_.size()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    ApplyIndex();
    IndexChanged();
}

void CustomRadioGroup::UserSelected(int index) {
    // Qt has already checked the clicked button, so a read-only group has to put the mark back on
    // the item of itemIndex_.
    if (readOnly_) {
        ApplyIndex();
        return;
    }
    // Clicking the item that is already selected changes nothing and is not reported.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    IndexChanged();
}

QAbstractButton* CustomRadioGroup::ItemButton(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

// ---- ComboBox ----

namespace {

// Draws each item of an owner-drawn list in the colours its combo's OnDrawItem gives.
class ComboItemDelegate : public QStyledItemDelegate {
  public:
    ComboItemDelegate(CustomComboBox* combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // DrawItem supplies the text and colours and lets the combo's handler alter them before
        // anything is painted. Of the font, the colour, bold and italic are used here; the rest
        // comes from the option Qt passes.
        ComboDrawItemArgs a = combo_->DrawItem(index.row(), option.state & QStyle::State_Selected);
        // Save and restore keep this item's font and pen from leaking into what the view paints
        // next with the same painter.
        painter->save();
        painter->fillRect(option.rect, ToQColor(a.Brush.Color));
        QFont fonte = option.font;
        fonte.setBold(a.Font.Style & fsBold);
        fonte.setItalic(a.Font.Style & fsItalic);
        painter->setFont(fonte);
        painter->setPen(ToQColor(a.Font.Color));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
        painter->restore();
    }

  private:
    CustomComboBox* combo_;
};

}  // namespace

CustomComboBox::CustomComboBox(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QComboBox, name) {
    InitColor(clWindow);
    SetTabStop(true);
    widget_->resize(145, 21);
    SetStyle(csDropDown);
    connect(Combo(), &QComboBox::activated, this, [this] { Guarded([this] { UserSelected(); }); });
    if (parent) SetParent(parent);
}

QComboBox* CustomComboBox::Combo() const {
    return static_cast<QComboBox*>(widget_.data());
}

void CustomComboBox::SetStyle(TComboBoxStyle s) {
    style_ = s;
    if (!widget_) return;
    // The delegate the combo starts with is remembered before it can be replaced, so that leaving
    // an owner-drawn style puts the ordinary drawing back. The owner-drawing delegate is made
    // once, when first needed, and reused.
    if (!listDelegate_) listDelegate_ = Combo()->itemDelegate();
    if (OwnerDrawn()) {
        if (!ownerDrawDelegate_) ownerDrawDelegate_ = new ComboItemDelegate(this, Combo());
        if (Combo()->itemDelegate() != ownerDrawDelegate_) Combo()->setItemDelegate(ownerDrawDelegate_);
    } else if (listDelegate_ && Combo()->itemDelegate() != listDelegate_) {
        Combo()->setItemDelegate(listDelegate_);
    }
    const bool editable = (s == csDropDown || s == csSimple);
    Combo()->setEditable(editable);
    // Keeps Qt from adding a typed text to the list when the user presses Enter.
    Combo()->setInsertPolicy(QComboBox::NoInsert);
    if (editable && Combo()->lineEdit()) {
        // Qt makes a new line edit each time the combo becomes editable; connect each one once.
        if (editConnected_ != Combo()->lineEdit()) {
            editConnected_ = Combo()->lineEdit();
            connect(editConnected_, &QLineEdit::textEdited, this,
                    [this] { Guarded([this] { UserEdited(); }); });
        }
        Combo()->lineEdit()->setReadOnly(readOnly_);
    }
}

QStringList CustomComboBox::Items() const {
    QStringList out;
    if (!widget_) return out;
    for (int i = 0; i < Combo()->count(); ++i) out << Combo()->itemText(i);
    return out;
}

// Replaces the list without events. The text is read before clear wipes it, and an editable combo
// gets it back even if no item matches. A pure list ends with nothing selected, so a caller that
// wants a selection has to set it afterwards.
void CustomComboBox::SetItems(const QStringList& items) {
    if (!widget_) return;
    QSignalBlocker block(Combo());
    QString text = Text();
    Combo()->clear();
    QStringList sortedItems = items;
    if (sorted_) sortedItems.sort(Qt::CaseInsensitive);
    Combo()->addItems(sortedItems);
    if (IsList())
        Combo()->setCurrentIndex(-1);
    else
        Combo()->setEditText(text);
}

// Goes through SetItems, so the new item is sorted in when sorted_ is set, and a pure list loses
// its selection.
void CustomComboBox::AddItem(const QString& item) {
    QStringList l = Items();
    l << item;
    SetItems(l);
}

void CustomComboBox::ClearItems() {
    SetItems({});
}

int CustomComboBox::ItemIndex() const {
    if (!widget_) return -1;
    if (!IsList()) {
        // An edited text that is not an item means no item.
        int i = Combo()->currentIndex();
        if (i >= 0 && Combo()->itemText(i) != Combo()->currentText()) return -1;
        return i;
    }
    return Combo()->currentIndex();
}

// Selects without events. An index outside the list counts as -1, which also empties the text of
// an editable combo.
void CustomComboBox::SetItemIndex(int index) {
    if (!widget_) return;
    QSignalBlocker block(Combo());
    if (index < -1 || index >= Combo()->count()) index = -1;
    Combo()->setCurrentIndex(index);
    if (index < 0 && Combo()->isEditable()) Combo()->setEditText(QString());
}

// Starts from the default look, or the highlight colours for a selected item, and lets the handler
// change it. An index with no item gives an empty text.
ComboDrawItemArgs CustomComboBox::DrawItem(int index, bool selected) {
    ComboDrawItemArgs a;
    a.Index = index;
    a.Text = widget_ && index >= 0 && index < Combo()->count() ? Combo()->itemText(index) : QString();
    a.Selected = selected;
    if (selected) {
        a.Font.Color = clHighlightText;
        a.Brush.Color = clHighlight;
    }
    if (OwnerDrawn() && OnDrawItem) {
        // Called through a copy, so a handler that assigns OnDrawItem anew does not destroy the
        // function that is still running.
        auto handler = OnDrawItem;
        Guarded([&] { handler(*this, a); });
    }
    return a;
}

QString CustomComboBox::Text() const {
    return widget_ ? Combo()->currentText() : QString();
}

void CustomComboBox::SetText(const QString& text) {
    if (!widget_) return;
    QSignalBlocker block(Combo());
    // Matches the whole text without regard to case, so "abc" finds an item "ABC". A pure list
    // selects that item, or nothing when none matches.
    const int i = Combo()->findText(text, Qt::MatchFixedString);
    if (style_ == csDropDownList) {
        Combo()->setCurrentIndex(i);
    } else if (text != Combo()->currentText() || (i >= 0 && i != Combo()->currentIndex())) {
        // The same text is left alone, so that what the user selected or where the cursor stands
        // survives a reload (the dataset entering edit mode as the first key is typed).
        if (i >= 0) Combo()->setCurrentIndex(i);
        // Set after the index, because choosing the item puts the item's own text in the edit;
        // this way the caller's spelling is what shows.
        Combo()->setEditText(text);
    }
}

void CustomComboBox::SetDropDownCount(int n) {
    dropDownCount_ = n;
    // Qt gets at least 1, while the field keeps the number as it was given.
    if (widget_) Combo()->setMaxVisibleItems(std::max(1, n));
}

void CustomComboBox::SetSorted(bool v) {
    sorted_ = v;
    // Passing the items through SetItems sorts them at once. Switching sorting off leaves them in
    // their present order.
    if (v) SetItems(Items());
}

void CustomComboBox::SetReadOnly(bool v) {
    readOnly_ = v;
    if (widget_ && Combo()->lineEdit()) Combo()->lineEdit()->setReadOnly(v);
}

// Handlers run in this order, so one on OnSelect or OnClick can count on what the OnChange handler
// did.
void CustomComboBox::UserSelected() {
    Fire(OnChange, *this);
    Fire(OnSelect, *this);
    Fire(OnClick, *this);
}

// Does for the combo's edit what CustomEdit::UserChanged does: the text is converted in place and
// the cursor returns to where the user was typing. OnChange is fired after that, so its handler
// reads the converted text.
void CustomComboBox::UserEdited() {
    if (charCase_ != ecNormal && Combo()->lineEdit()) {
        QLineEdit* e = Combo()->lineEdit();
        QString t = charCase_ == ecUpperCase ? e->text().toUpper() : e->text().toLower();
        if (t != e->text()) {
            int pos = e->cursorPosition();
            QSignalBlocker block(e);
            e->setText(t);
            e->setCursorPosition(pos);
        }
    }
    Fire(OnChange, *this);
}

// ---- ListBox ----

ListBox::ListBox(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QListWidget, name) {
    InitColor(clWindow);
    SetTabStop(true);
    widget_->resize(121, 97);
    connect(List(), &QListWidget::itemClicked, this, [this] { Guarded([this] { Fire(OnClick, *this); }); });
    connect(List(), &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { Fire(OnDblClick, *this); }); });
    if (parent) SetParent(parent);
}

QListWidget* ListBox::List() const {
    return static_cast<QListWidget*>(widget_.data());
}

QStringList ListBox::Items() const {
    QStringList out;
    if (!widget_) return out;
    for (int i = 0; i < List()->count(); ++i) out << List()->item(i)->text();
    return out;
}

// Loads the list without signals; clearing it also drops the selection. Sorting happens once,
// after all items are in.
void ListBox::SetItems(const QStringList& items) {
    if (!widget_) return;
    QSignalBlocker block(List());
    List()->clear();
    List()->addItems(items);
    if (sorted_) List()->sortItems();
}

void ListBox::AddItem(const QString& item) {
    if (!widget_) return;
    QSignalBlocker block(List());
    // Added directly instead of reloading the list, so the items already there keep their
    // selection.
    List()->addItem(item);
    if (sorted_) List()->sortItems();
}

void ListBox::ClearItems() {
    SetItems({});
}
int ListBox::Count() const {
    return widget_ ? List()->count() : 0;
}
int ListBox::ItemIndex() const {
    return widget_ ? List()->currentRow() : -1;
}

void ListBox::SetItemIndex(int index) {
    if (!widget_) return;
    QSignalBlocker block(List());
    List()->setCurrentRow(index);
}

void ListBox::SetMultiSelect(bool v) {
    multiSelect_ = v;
    if (widget_)
        List()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const {
    return widget_ && index >= 0 && index < List()->count() && List()->item(index)->isSelected();
}

void ListBox::SetSelected(int index, bool selected) {
    if (widget_ && index >= 0 && index < List()->count()) List()->item(index)->setSelected(selected);
}

int ListBox::SelCount() const {
    return widget_ ? int(List()->selectedItems().size()) : 0;
}

void ListBox::SetSorted(bool v) {
    sorted_ = v;
    if (v && widget_) List()->sortItems();
}

// ---- Buttons ----

Button::Button(Component* owner, const QString& name, Control* parent)
    : Button(owner, name, parent, new QPushButton) {}

// Derived buttons pass in their own kind of Qt button here; the colour, size and click connection
// are shared.
Button::Button(Component* owner, const QString& name, Control* parent, QAbstractButton* widget)
    : WinControl(owner, widget, name) {
    InitColor(clBtnFace);
    SetTabStop(true);
    widget_->resize(75, 25);
    connect(widget, &QAbstractButton::clicked, this, [this] { Guarded([this] { Click(); }); });
    if (parent) SetParent(parent);
}

void Button::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) static_cast<QAbstractButton*>(widget_.data())->setText(caption);
}

void Button::SetDefault(bool v) {
    default_ = v;
    // Just a QPushButton knows the default mark. With another kind of button the wish is kept in
    // default_ alone.
    if (auto* pb = qobject_cast<QPushButton*>(widget_.data())) pb->setDefault(v);
}

// The form gets its modal result before the base's Click runs, so code run by that call can still
// replace it. With mrNone the form is not touched.
void Button::Click() {
    if (modalResult_ != mrNone)
        if (Form* f = ParentForm()) f->SetModalResult(modalResult_);
    Control::Click();
}

// A kind overwrites the caption, so a caption of one's own has to be set afterwards. Close and
// Help set no modal result, and bkCustom leaves the button as it is.
void BitBtn::SetKind(TBitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
        case bkOK:
            SetModalResult(mrOk);
            SetCaption(QStringLiteral("OK"));
            SetDefault(true);
            break;
        case bkCancel:
            SetModalResult(mrCancel);
            SetCaption(QStringLiteral("Cancelar"));
            SetCancel(true);
            break;
        case bkYes:
            SetModalResult(mrYes);
            SetCaption(QStringLiteral("&Sim"));
            break;
        case bkNo:
            SetModalResult(mrNo);
            SetCaption(QStringLiteral("&Não"));
            break;
        case bkClose:
            SetCaption(QStringLiteral("&Fechar"));
            break;
        case bkAbort:
            SetModalResult(mrAbort);
            SetCaption(QStringLiteral("Abortar"));
            break;
        case bkRetry:
            SetModalResult(mrRetry);
            SetCaption(QStringLiteral("&Repetir"));
            break;
        case bkIgnore:
            SetModalResult(mrIgnore);
            SetCaption(QStringLiteral("&Ignorar"));
            break;
        case bkAll:
            SetModalResult(mrAll);
            SetCaption(QStringLiteral("&Todos"));
            break;
        case bkHelp:
            SetCaption(QStringLiteral("A&juda"));
            break;
        case bkCustom:
            break;
    }
}

SpeedButton::SpeedButton(Component* owner, const QString& name, Control* parent)
    : SpeedButton(owner, name, parent, true) {}

// The unnamed bool carries no value; it just tells this constructor from the other, and ToolButton
// builds on it.
SpeedButton::SpeedButton(Component* owner, const QString& name, Control* parent, bool)
    : Control(owner, new QToolButton, name) {
    InitColor(clBtnFace);
    ToolButtonWidget()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    widget_->resize(23, 22);
    connect(ToolButtonWidget(), &QToolButton::clicked, this, [this] { Guarded([this] { Click(); }); });
    ApplyFocusPolicy();
    if (parent) SetParent(parent);
}

QToolButton* SpeedButton::ToolButtonWidget() const {
    return static_cast<QToolButton*>(widget_.data());
}

void SpeedButton::SetCaption(const QString& caption) {
    Control::SetCaption(caption);
    if (widget_) ToolButtonWidget()->setText(caption);
    // While the glyph follows the caption, it is chosen anew here. ApplyGlyph comes after both, as
    // it decides by the glyph and by whether there is a caption.
    if (glyphFromCaption_) ShowGlyph(ActionOfCaption(caption));
    ApplyGlyph();
    // A bar's own button renamed may need more room for its glyph and new caption: the bar lines its
    // buttons up again, as it does when one is added. Buttons a screen places on the bar by hand are
    // placed by the screen.
    if (auto* bar = dynamic_cast<ToolBar*>(Parent()); bar && glyphFromCaption_ && Visible() && Width() < FitWidth())
        bar->Arrange();
}

void SpeedButton::SetGlyph(ButtonAction action) {
    // From here on the caption no longer chooses the glyph, and a later caption does not make the
    // tool bar line up again.
    glyphFromCaption_ = false;
    ShowGlyph(action);
    ApplyGlyph();
}

void SpeedButton::SetGlyphFromCaption() {
    glyphFromCaption_ = true;
    ShowGlyph(ActionOfCaption(Caption()));
    ApplyGlyph();
}

void SpeedButton::ShowGlyph(ButtonAction action) {
    // Skips the work when the glyph is already shown. An action whose icon is still empty is tried
    // again.
    if (action == glyph_ && (action == ButtonAction::None || (widget_ && !ToolButtonWidget()->icon().isNull()))) return;
    glyph_ = action;
    if (widget_) ToolButtonWidget()->setIcon(ActionIcon(action));
}

void SpeedButton::ApplyGlyph() {
    QToolButton* b = ToolButtonWidget();
    if (!b) return;
    if (glyph_ == ButtonAction::None) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    b->setIconSize(QSize(16, 16));
    if (Caption().isEmpty()) {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return;
    }
    // Above the caption needs the glyph, a gap and a line of text inside the frame.
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // With a frame of 1 and a text height of 13 this is 2 + 16 + 4 + 13 = 35 pixels. A button 22
    // high therefore puts its caption beside the glyph, and one 40 high puts it under.
    const int above = 2 * frame + 16 + 4 + b->fontMetrics().height();
    // Qt has no style with the text above the icon, so both vertical layouts show the glyph on
    // top.
    const bool top = (layout_ == blGlyphTop || layout_ == blGlyphBottom) && b->height() >= above;
    b->setToolButtonStyle(top ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
}

// The least width that shows the glyph and caption uncut. With a frame of 1 and a caption 30 wide
// it is 2 + 16 + 4 + 30 = 52; without a glyph it is 32, and for a glyph alone 18.
int SpeedButton::FitWidth() const {
    QToolButton* b = ToolButtonWidget();
    if (!b) return 0;
    const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    // A bar is arranged again on every scroll of some lists: the caption is measured once per caption
    // and font, not each time.
    const QString caption = Caption();
    if (fitText_ < 0 || caption != fitCaption_ || b->font() != fitFont_) {
        fitCaption_ = caption;
        fitFont_ = b->font();
        // Measured with TextShowMnemonic, so the ampersand of an accelerator adds no width.
        fitText_ = caption.isEmpty() ? 0 : b->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
    }
    const int text = fitText_;
    if (glyph_ == ButtonAction::None) return 2 * frame + text;
    return 2 * frame + 16 + (text ? 4 + text : 0);
}

bool SpeedButton::eventFilter(QObject* watched, QEvent* event) {
    // The height decides whether the caption fits under the glyph, so the style is chosen again
    // after a resize. The event still goes on to the base.
    if (watched == widget_ && event->type() == QEvent::Resize && glyph_ != ButtonAction::None) ApplyGlyph();
    return Control::eventFilter(watched, event);
}

void SpeedButton::SetFlat(bool v) {
    flat_ = v;
    if (widget_) ToolButtonWidget()->setAutoRaise(v);
}

void SpeedButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    ApplyGlyph();
}

void SpeedButton::SetDown(bool v) {
    down_ = v;
    if (!widget_) return;
    // Qt holds a button down just when it is checkable, so this comes before setChecked. A button
    // outside any group is checkable for as long as it is down.
    ToolButtonWidget()->setCheckable(groupIndex_ != 0 || v);
    ToolButtonWidget()->setChecked(v);
}

ToolButton::ToolButton(Component* owner, const QString& name, Control* parent)
    : SpeedButton(owner, name, parent, true) {
    SetFlat(true);
}

// A separator or divider becomes an empty, disabled strip 8 pixels wide, which pushes the next
// buttons along.
void ToolButton::SetStyle(TToolButtonStyle s) {
    style_ = s;
    if (s == tbsSeparator || s == tbsDivider) {
        SetCaption(QString());
        SetEnabled(false);
        SetWidth(8);
    }
}

ToolBar::ToolBar(Component* owner, const QString& name, Control* parent)
    : WinControl(owner, new QFrame, name) {
    InitColor(clBtnFace);
    widget_->resize(185, 29);
    if (parent) SetParent(parent);
}

SpeedButton* ToolBar::AddButton(const QString& name, const QString& caption, const QString& hint) {
    // The bar's owner also owns the new button; a bar without an owner owns it itself.
    auto* b = new ToolButton(Owner() ? Owner() : this, name, nullptr);
    int right = 0;
    // The new button starts where the rightmost visible control ends. Hidden ones take no room.
    for (Control* c : Controls())
        if (c->Visible()) right = std::max(right, c->Left() + c->Width());
    b->SetBounds(right, 0, buttonWidth_, buttonHeight_);
    b->SetParent(this);
    b->SetCaption(caption);
    b->SetGlyphFromCaption();
    // Our font is wider than the classic one: a caption beside its glyph may need more than the bar's
    // button width. The button grows while it still ends inside the bar.
    if (right + b->FitWidth() <= Width()) b->SetWidth(std::max(buttonWidth_, b->FitWidth()));
    b->SetHint(hint);
    b->SetShowHint(!hint.isEmpty());
    b->SetFlat(flat_);
    return b;
}

// Lines the visible controls up from the left edge without gaps, in the order of their present
// positions. Hidden ones are left where they are.
void ToolBar::Arrange() {
    std::vector<Control*> list = Controls();
    // The sort is stable, so controls that share a left edge keep the order in which Controls
    // lists them.
    std::stable_sort(list.begin(), list.end(), [](Control* a, Control* b) { return a->Left() < b->Left(); });
    // Buttons narrower than their glyph and caption grow, when the whole row still fits the bar. A row
    // that does not fit even so has more buttons than the bar's width holds in our wider font: every
    // button then takes what its glyph and caption need and no more, as long as that row fits.
    enum Fit { Grow, Tight, Keep };
    int pad = 0;
    // Grow widens a button but does not narrow it. Tight brings it between its fitting width and
    // that width plus pad. Controls that are not speed buttons keep their width in each case.
    auto width = [&pad](Control* c, Fit fit) {
        auto* b = dynamic_cast<SpeedButton*>(c);
        if (!b || fit == Keep) return c->Width();
        if (fit == Grow) return std::max(c->Width(), b->FitWidth());
        return std::max(b->FitWidth(), std::min(c->Width(), b->FitWidth() + pad));
    };
    auto total = [&](Fit fit) {
        int sum = 0;
        for (Control* c : list)
            if (c->Visible()) sum += width(c, fit);
        return sum;
    };
    // Tight buttons keep up to 6 pixels beside their glyph and caption, less where the bar is short.
    int buttons = 0;
    for (Control* c : list)
        if (c->Visible() && dynamic_cast<SpeedButton*>(c)) ++buttons;
    // The width function reads pad by reference, so it must be 0 while the tight row is measured.
    // With a bar of 300, a tight row of 270 and 10 buttons, 30 pixels are spare and each gets 3.
    // The division rounds down, so the padded row still fits.
    pad = 0;
    const int spare = Width() - total(Tight);
    if (buttons > 0 && spare > 0) pad = std::min(6, spare / buttons);
    // When not even the tight row fits, the widths stay as they are and the row runs past the
    // bar's end.
    const Fit fit = total(Grow) <= Width() ? Grow : total(Tight) <= Width() ? Tight : Keep;
    int x = 0;
    for (Control* c : list) {
        if (!c->Visible()) continue;
        c->SetBounds(x, 0, width(c, fit), c->Height());
        // The width is read back from the control after SetBounds, so the next one starts where
        // this one really ends.
        x += c->Width();
    }
}

bool ToolBar::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = WinControl::eventFilter(watched, event);
    // The buttons are lined up again just when the resized bar leaves a visible control past its
    // right edge. A bar that still holds them keeps the positions a screen has given them.
    if (watched == widget_ && event->type() == QEvent::Resize) {
        bool past = false;
        for (Control* c : Controls())
            if (c->Visible() && c->Left() + c->Width() > Width()) past = true;
        if (past) Arrange();
    }
    return handled;
}

}  // namespace ui
