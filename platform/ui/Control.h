#pragma once
// Visual controls: a Control wraps one Qt widget and carries the classic properties and the events
// as std::function members, so a handler can be detached and put back while it runs.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Graphics.h"

class QKeyEvent;

namespace ui {

class Form;
class PopupMenu;

// Shift state of a key or mouse event.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssDouble = 32 };
using TShiftState = unsigned;

// Virtual-key codes the screens compare in their key-down handlers.
enum VirtualKey : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
};

// Qt key + modifiers -> classic virtual key and shift state (0 when the key has no classic code).
int VirtualKeyFromQt(int qtKey);
int QtKeyFromVirtualKey(int vk);
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);

class Control;
using TKeyPressEvent = std::function<void(Control& sender, QChar& key)>;
using TKeyEvent = std::function<void(Control& sender, int& key, TShiftState shift)>;

class Control : public Component {
    Q_OBJECT
  public:
    // Takes ownership of the widget. The parent control (visual container) may be set later.
    Control(Component* owner, QWidget* widget, const QString& name = QString());
    ~Control() override;

    QString ClassName() const override { return QStringLiteral("TControl"); }

    QWidget* Widget() const { return widget_; }

    // Visual container.
    Control* Parent() const { return parent_; }
    void SetParent(Control* parent);
    const std::vector<Control*>& Controls() const { return children_; }
    int ControlCount() const { return int(children_.size()); }
    // The form this control sits on (itself for a form).
    Form* ParentForm() const;
    // Walks Parent() up from the Qt widget of a child, e.g. a widget that received a key.
    static Control* FromWidget(const QWidget* widget);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to the form.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }

    // Caption for labels, buttons and containers; Text for edits. Both names reach the same text.
    virtual QString Caption() const { return caption_; }
    virtual void SetCaption(const QString& caption);
    virtual QString Text() const { return Caption(); }
    virtual void SetText(const QString& text) { SetCaption(text); }

    TColor Color() const { return color_; }
    virtual void SetColor(TColor color);
    const ui::Font& Font() const { return font_; }
    void SetFont(const ui::Font& font);
    void SetFontStyle(FontStyles style);
    void SetFontColor(TColor color);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Edit controls answer for ReadOnly; the others ignore it.
    virtual bool ReadOnly() const { return false; }
    virtual void SetReadOnly(bool) {}

    int TabOrder() const { return tabOrder_; }
    // Among windowed siblings the orders stay unique: the control takes the place given (the last
    // one when out of range) and the siblings from there on move up by one.
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    // Controls that can hold the focus at all (edits, buttons, grids); panels and labels cannot.
    virtual bool IsFocusable() const { return false; }
    // The control uses Enter itself (a grid that moves to its next cell): the shells' Enter-as-Tab leaves
    // the key to it.
    virtual bool HandlesEnter() const { return false; }
    bool CanFocus() const;
    // Focuses the control through its form (exit handler of the previous one first).
    // Raises when the control cannot take the focus, as the classic SetFocus does.
    void SetFocus();
    bool Focused() const;

    // Runs OnClick directly (as code calling Click does): exceptions reach the caller.
    virtual void Click();

    // Z order among the siblings: drawn over (BringToFront) or under (SendToBack) the others.
    void BringToFront();
    void SendToBack();

    // The pop-up menu of the control: shown on a right click; its shortcuts work while this
    // control (or a control inside it) has the focus.
    PopupMenu* GetPopupMenu() const;
    void SetPopupMenu(PopupMenu* menu);

    // Events. Dispatched from user actions inside the application's guard.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    // Calls a copy of the handler (it may detach itself while it runs).
    static void Fire(const TNotifyEvent& event, Component& sender) { FireEvent(event, sender); }
    // Runs a user action inside the application's guard.
    static void Guarded(const std::function<void()>& action);

    // Focus events as the form hands them out.
    virtual void DoEnter() { Fire(OnEnter, *this); }
    virtual void DoExit() { Fire(OnExit, *this); }
    // Key events; true when the key was consumed (zeroed).
    virtual bool DoKeyDown(int& key, TShiftState shift);
    virtual bool DoKeyPress(QChar& key);

    // Tab-order list of focusable descendants (depth-first, siblings by TabOrder).
    void GetTabOrderList(std::vector<Control*>& list) const;

    // Lays out the children with an Align other than alNone (classic order: top, bottom, left,
    // right, client).
    void AlignControls();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The widget children are put in (a page's inner area, a group box's body...).
    virtual QWidget* ClientWidget() const { return widget_; }
    // Re-applies Color to the widget's palette.
    virtual void ApplyColor();
    void ApplyFont();
    void ApplyEnabled();
    void ApplyFocusPolicy();
    // Controls whose widget reports clicks itself (buttons, boxes, lists); the others get OnClick
    // and OnDblClick from the mouse.
    virtual bool OwnClicks() const { return false; }
    // The default colour of a fresh control of this class.
    void InitColor(TColor color) { color_ = color; }
    void SetVisibleState(bool visible) { visible_ = visible; }

    QPointer<QWidget> widget_;

  private:
    void RemoveChild(Control* c);
    QPointer<QObject> popupMenu_;
    QMetaObject::Connection popupConnection_;

    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = alNone;
    QString hint_;
    bool showHint_ = false;
    QString caption_;
    TColor color_ = clBtnFace;
    ui::Font font_;
    TCursor cursor_ = crDefault;
    int tabOrder_ = 0;
    bool tabStop_ = false;
    bool aligning_ = false;
};

// A control that holds other controls (panel, group box, tab sheet, form).
class WinControl : public Control {
    Q_OBJECT
  public:
    using Control::Control;
    QString ClassName() const override { return QStringLiteral("TWinControl"); }
};

// A data grid takes Enter as "next column" (wrapping to the first) in the shells' key handling.
// The grid classes implement this.
class ColumnStepper {
  public:
    virtual ~ColumnStepper() = default;
    virtual int SelectedIndex() const = 0;
    virtual void SetSelectedIndex(int index) = 0;
    virtual int StepColumnCount() const = 0;
};

}  // namespace ui
