/*
 * Ties a Control to its Qt widget and carries state and events between them. A registry maps
 * widgets back to controls, and an event filter turns Qt mouse and resize events into handler
 * calls and layout. Parent and child links, kept beside Qt's own widget tree, drive alignment, tab
 * order, visibility and focus checks. Setters store the value first and then apply it if there is
 * a widget, so most also work on a control without one. Handlers started from Qt events here run
 * through Guarded.
 */
#include "platform/ui/Control.h"

#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace ui {

namespace {
// Holds plain pointers and owns nothing. Entries must go when either side dies, which the
// constructor's destroyed connection and the destructor see to.
QHash<const QWidget*, Control*>& Registry() {
    static QHash<const QWidget*, Control*> registry;
    return registry;
}
}  // namespace

// Letters, digits and F1 to F12 map by offset, so Key_F3 gives VK_F1 + 2. Zero means no mapping.
int VirtualKeyFromQt(int k) {
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    switch (k) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Shift+Tab arrives from Qt as Backtab; the shift state, passed separately, tells the
        // direction.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

// Not a full inverse: VK_RETURN gives Key_Return even if the keypad's Enter was pressed, and the
// Shift, Control and Alt codes give 0.
int QtKeyFromVirtualKey(int vk) {
    if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    switch (vk) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_SPACE:
            return Qt::Key_Space;
        case VK_PRIOR:
            return Qt::Key_PageUp;
        case VK_NEXT:
            return Qt::Key_PageDown;
        case VK_END:
            return Qt::Key_End;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_UP:
            return Qt::Key_Up;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        default:
            return 0;
    }
}

// Combines the flags as bits, so Ctrl+Shift yields ssCtrl | ssShift; other modifiers, such as the
// keypad flag, are dropped.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

Control::Control(Component* owner, QWidget* widget, const QString& name)
    : Component(owner, name), widget_(widget) {
    Application::Instance();  // the guard and focus tracking live there
    if (widget_) {
        widget_->setObjectName(name);
        Registry().insert(widget_, this);
        // A widget may die with its parent widget before this control; forget it then.
        QObject::connect(widget_, &QObject::destroyed, [w = widget_.data()] { Registry().remove(w); });
        // The control is itself a QObject, so it can filter its widget's events without
        // subclassing the widget.
        widget_->installEventFilter(this);
        ApplyFocusPolicy();
    }
}

// Cuts the links to menu, form, children and parent before the widget is deleted. The order
// matters because deleting a QWidget also deletes the widgets still inside it.
Control::~Control() {
    if (auto* menu = GetPopupMenu()) menu->Detach();
    if (widget_) Registry().remove(widget_);
    // The form must not go on naming a control that is being destroyed as active or as refused
    // focus.
    if (Form* f = ParentForm(); f && f != this) {
        if (f->activeControl_ == this) f->activeControl_ = nullptr;
        if (f->refusedFocus_ == this) f->refusedFocus_ = nullptr;
    }
    // A child's widget belongs to the child control, which may outlive this one (a panel held by
    // value goes before the controls made with new inside it): take it out before ours goes.
    for (Control* c : children_) {
        c->parent_ = nullptr;
        if (c->widget_) c->widget_->setParent(nullptr);
    }
    children_.clear();
    if (parent_) parent_->RemoveChild(this);
    // The widget may already have died with its parent widget, leaving this pointer null. The
    // filter comes off first so that events sent during deletion do not reach a half-destroyed
    // control.
    if (widget_) {
        widget_->removeEventFilter(this);
        delete widget_.data();
    }
}

// Edits the list alone; the caller deals with the child's parent_ and widget.
void Control::RemoveChild(Control* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

// Sets the visual parent, which is separate from the owner that frees the component. A null parent
// leaves the widget parentless and hidden.
void Control::SetParent(Control* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        // Last in its parent's tab order (windowed controls count among themselves).
        const bool windowed = dynamic_cast<WinControl*>(this) != nullptr;
        // One above the highest sibling: windowed siblings at 0, 1 and 2 give 3. The control joins
        // the list after the loop, so its old order does not count.
        tabOrder_ = 0;
        for (Control* s : parent_->children_)
            if (!windowed || dynamic_cast<WinControl*>(s)) tabOrder_ = std::max(tabOrder_, s->tabOrder_ + 1);
        parent_->children_.push_back(this);
    }
    if (widget_) {
        // Children live in the parent's client widget, which need not be its outer widget.
        widget_->setParent(parent_ ? parent_->ClientWidget() : nullptr);
        // QWidget::setParent hides the widget, so the stored visibility has to be applied again.
        if (parent_) widget_->setVisible(visible_);
        ApplyFont();
    }
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

// The search starts at the control itself, so a form returns itself.
Form* Control::ParentForm() const {
    const Control* c = this;
    while (c) {
        if (auto* f = dynamic_cast<Form*>(const_cast<Control*>(c))) return f;
        c = c->parent_;
    }
    return nullptr;
}

// Climbs from inner widgets, such as a child that Qt makes inside a composite widget, to the
// nearest registered one. Returns null when none is found.
Control* Control::FromWidget(const QWidget* w) {
    auto& reg = Registry();
    while (w) {
        auto it = reg.constFind(w);
        if (it != reg.constEnd()) return it.value();
        w = w->parentWidget();
    }
    return nullptr;
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    // For a window without a parent control, just the flag changes here; its widget is neither
    // shown nor hidden.
    if (widget_ && (parent_ || !widget_->isWindow())) widget_->setVisible(visible);
    // Hidden controls take no room in the layout, so the aligned siblings must be placed again.
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

// Judges by the stored flags up the parent chain, not by whether Qt has the window on screen.
bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ApplyEnabled();
}

void Control::ApplyEnabled() {
    if (widget_) widget_->setEnabled(enabled_);
}

// Position and size are read from the widget and have no stored copy, so without a widget they are
// 0.
int Control::Left() const {
    return widget_ ? widget_->x() : 0;
}
int Control::Top() const {
    return widget_ ? widget_->y() : 0;
}
int Control::Width() const {
    return widget_ ? widget_->width() : 0;
}
int Control::Height() const {
    return widget_ ? widget_->height() : 0;
}
// The four single-value setters go through SetBounds to share its size clamping and realignment.
void Control::SetLeft(int v) {
    SetBounds(v, Top(), Width(), Height());
}
void Control::SetTop(int v) {
    SetBounds(Left(), v, Width(), Height());
}
void Control::SetWidth(int v) {
    SetBounds(Left(), Top(), v, Height());
}
void Control::SetHeight(int v) {
    SetBounds(Left(), Top(), Width(), v);
}

// Negative sizes become 0. On an aligned child the layout then overrides part of the request: an
// alTop child alone in a 200-wide parent, given (5, 5, 50, 30), ends at (0, 0, 200, 30).
void Control::SetBounds(int left, int top, int width, int height) {
    if (!widget_) return;
    // A shown window of fixed border keeps its size fixed: resizing it from code moves the fixed size.
    if (widget_->isWindow() && widget_->minimumSize() == widget_->maximumSize() &&
        widget_->minimumSize() != QSize(0, 0))
        widget_->setFixedSize(std::max(0, width), std::max(0, height));
    if (widget_->isWindow()) {
        // A window's Left and Top are those of its frame, as Left() and Top() read them back.
        widget_->resize(std::max(0, width), std::max(0, height));
        widget_->move(left, top);
    } else {
        widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
    }
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

// Going back to alNone leaves the control where it is, while its siblings spread into the room it
// gave up.
void Control::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->AlignControls();
}

// Cuts strips off the client area in turn. In a 200x100 area, an alTop child 20 high and an alLeft
// child 50 wide leave (50, 20, 150, 80) for alClient. Children with the same alignment stack
// inward in list order.
void Control::AlignControls() {
    // Placing a child can lead back here through a resize or SetBounds; the flag stops that
    // recursion.
    if (!widget_ || aligning_) return;
    aligning_ = true;
    QWidget* client = ClientWidget();
    QRect r = client ? client->contentsRect() : QRect();
    auto place = [&](TAlign which) {
        for (Control* c : children_) {
            if (c->align_ != which || !c->visible_ || !c->widget_) continue;
            QWidget* w = c->widget_;
            switch (which) {
                case alTop:
                    w->setGeometry(r.left(), r.top(), r.width(), w->height());
                    r.setTop(r.top() + w->height());
                    break;
                case alBottom:
                    // QRect::bottom() is top + height - 1, hence the + 1: in a height of 100, a
                    // 20-high child goes to 99 - 20 + 1 = 80 and the remaining bottom becomes 79.
                    // The alRight case works the same way.
                    w->setGeometry(r.left(), r.bottom() - w->height() + 1, r.width(), w->height());
                    r.setBottom(r.bottom() - w->height());
                    break;
                case alLeft:
                    w->setGeometry(r.left(), r.top(), w->width(), r.height());
                    r.setLeft(r.left() + w->width());
                    break;
                case alRight:
                    w->setGeometry(r.right() - w->width() + 1, r.top(), w->width(), r.height());
                    r.setRight(r.right() - w->width());
                    break;
                case alClient:
                    // The rectangle is not reduced, so several alClient children cover the same
                    // area.
                    w->setGeometry(r);
                    break;
                case alNone:
                    break;
            }
        }
    };
    // Top and bottom come first and so span the full width; left and right share the height
    // between them.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
    aligning_ = false;
}

// Returns false throughout, so the widget still handles the events itself.
bool Control::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    switch (event->type()) {
        case QEvent::Resize:
            if (!children_.empty()) AlignControls();
            break;
        case QEvent::MouseButtonRelease: {
            // A click on a child widget is the child's, even when Qt hands it on to this one.
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint pos = me->position().toPoint();
            // Qt sends the release to the widget that was pressed, so the rect test makes dragging
            // off before releasing cancel the click. Controls for which OwnClicks is true are left
            // out here.
            if (!OwnClicks() && OnClick && me->button() == Qt::LeftButton && widget_->rect().contains(pos) &&
                !widget_->childAt(pos))
                Guarded([this] { Fire(OnClick, *this); });
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (!OwnClicks() && OnDblClick && !widget_->childAt(me->position().toPoint()))
                Guarded([this] { Fire(OnDblClick, *this); });
            break;
        }
        default:
            break;
    }
    return false;
}

PopupMenu* Control::GetPopupMenu() const {
    return static_cast<PopupMenu*>(popupMenu_.data());
}

void Control::SetPopupMenu(PopupMenu* menu) {
    if (menu == GetPopupMenu()) return;
    // Must come before popupMenu_ is overwritten, as the old menu can no longer be reached through
    // it afterwards.
    if (auto* old = GetPopupMenu()) old->Detach();
    popupMenu_ = menu;
    if (!widget_) return;
    if (!menu) {
        widget_->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    menu->Attach();
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    // One connection for the control's life: it shows whichever menu the control carries then
    // (Qt refuses a unique connection to a lambda, so it is kept here instead).
    if (popupConnection_) return;
    popupConnection_ =
        connect(widget_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            if (auto* m = GetPopupMenu()) {
                // Set before the menu opens, so that its handlers can tell which control it was
                // opened on.
                m->SetPopupComponent(this);
                // The signal gives widget coordinates, while the menu is placed in screen
                // coordinates.
                const QPoint g = widget_->mapToGlobal(pos);
                Guarded([m, g] { m->Popup(g.x(), g.y()); });
            }
        });
}

void Control::SetHint(const QString& hint) {
    hint_ = hint;
    // Only the part before the bar becomes the tooltip: "Save|Writes the record" shows "Save", and
    // hint_ keeps the full text.
    if (widget_) widget_->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
}

// Only stores the text; nothing is sent to the widget here.
void Control::SetCaption(const QString& caption) {
    caption_ = caption;
}

void Control::SetColor(TColor color) {
    color_ = color;
    ApplyColor();
}

// Widgets paint their background from different palette roles, so the colour goes into three of
// them. Starting from the current palette preserves the text roles set by ApplyFont, which in turn
// preserves these.
void Control::ApplyColor() {
    if (!widget_) return;
    QPalette p = widget_->palette();
    QColor c = ToQColor(color_);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    widget_->setPalette(p);
    // Without this a plain widget would not paint the Window colour.
    widget_->setAutoFillBackground(true);
}

void Control::SetFont(const ui::Font& font) {
    font_ = font;
    ApplyFont();
}
void Control::SetFontStyle(FontStyles style) {
    font_.Style = style;
    ApplyFont();
}
void Control::SetFontColor(TColor color) {
    font_.Color = color;
    ApplyFont();
}

void Control::ApplyFont() {
    if (!widget_) return;
    widget_->setFont(font_.ToQFont());
    QPalette p = widget_->palette();
    QColor c = ToQColor(font_.Color);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget_->setPalette(p);
}

void Control::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (!widget_) return;
    // Unsetting, rather than setting an arrow, lets the widget take its parent's cursor again.
    if (cursor == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(ToQtCursor(cursor));
}

// With windowed siblings A, B, C at 0, 1, 2, moving C to 0 gives C 0, A 1, B 2. Other controls,
// and those without a parent, just store the number.
void Control::SetTabOrder(int order) {
    if (!parent_ || !dynamic_cast<WinControl*>(this)) {
        tabOrder_ = order;
        return;
    }
    // As the classic controls do: the windowed siblings keep unique places 0..n-1; the control
    // takes its place and the others move up or down around it (out of range means last).
    std::vector<Control*> list;
    for (Control* s : parent_->children_)
        if (s != this && dynamic_cast<WinControl*>(s)) list.push_back(s);
    // A stable sort keeps siblings with equal orders in list order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder_ < b->tabOrder_; });
    // The list leaves this control out, so an order equal to its size is valid and means last.
    const int at = order < 0 || order > int(list.size()) ? int(list.size()) : order;
    list.insert(list.begin() + at, this);
    for (int i = 0; i < int(list.size()); ++i) list[size_t(i)]->tabOrder_ = i;
}

void Control::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    ApplyFocusPolicy();
}

void Control::ApplyFocusPolicy() {
    if (!widget_) return;
    if (!IsFocusable())
        widget_->setFocusPolicy(Qt::NoFocus);
    else
        widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

// One hidden or disabled ancestor is enough to refuse focus, and so is the lack of a form.
bool Control::CanFocus() const {
    if (!IsFocusable() || !widget_) return false;
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return ParentForm() != nullptr;
}

// Throws rather than ignoring the request, so callers that are unsure should ask CanFocus first.
void Control::SetFocus() {
    Form* f = ParentForm();
    if (!f || !CanFocus())
        throw rtl::Exception(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
    f->FocusControl(this);
}

// Asks the form for its active control instead of asking Qt which widget has the focus.
bool Control::Focused() const {
    Form* f = ParentForm();
    return f && f->ActiveControl() == this;
}

void Control::BringToFront() {
    if (widget_) widget_->raise();
}

void Control::SendToBack() {
    if (widget_) widget_->lower();
}

// Runs the handler unguarded, so an exception reaches the code that called Click.
void Control::Click() {
    Fire(OnClick, *this);
}

void Control::Guarded(const std::function<void()>& action) {
    Application::Instance().Guard(action);
}

// The handler gets the key by reference and sets it to 0 to consume it; true tells the caller to
// stop there. DoKeyPress does the same with a null character.
bool Control::DoKeyDown(int& key, TShiftState shift) {
    if (OnKeyDown) {
        TKeyEvent copy = OnKeyDown;
        copy(*this, key, shift);
    }
    return key == 0;
}

bool Control::DoKeyPress(QChar& key) {
    if (OnKeyPress) {
        TKeyPressEvent copy = OnKeyPress;
        copy(*this, key);
    }
    return key.isNull();
}

// Walks depth first, placing a control ahead of its own children. A non-focusable panel at order 0
// holding E1 and E2, followed by a button at order 1, gives E1, E2, button. Visibility, enabled
// state and tab stop are not checked, so the caller has to filter for them.
void Control::GetTabOrderList(std::vector<Control*>& list) const {
    std::vector<Control*> sorted = children_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Control* a, const Control* b) { return a->tabOrder_ < b->tabOrder_; });
    for (Control* c : sorted) {
        if (c->IsFocusable()) list.push_back(c);
        c->GetTabOrderList(list);
    }
}

}  // namespace ui
