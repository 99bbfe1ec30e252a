#pragma once
// Main and pop-up menus with their items and the classic shortcuts ("Ins", "Ctrl+Del", "Alt+Enter",
// "Esc", "F3", "Ctrl+S", "Alt+F4"). Shortcuts of the menus a form owns fire while that form is active.

#include <QPointer>
#include <QString>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"

class QAction;
class QMenu;

namespace ui {

// A shortcut: virtual key in the low byte plus these flags.
using TShortCut = int;
constexpr int scShift = 0x2000;
constexpr int scCtrl = 0x4000;
constexpr int scAlt = 0x8000;

TShortCut ShortCut(int key, TShiftState shift);
TShortCut ShortCutFromKey(int key, TShiftState shift);
// "Ctrl+Del" -> shortcut; 0 for an empty or unknown text.
TShortCut TextToShortCut(const QString& text);
QString ShortCutToText(TShortCut shortCut);

class MenuItem : public Component {
    Q_OBJECT
  public:
    explicit MenuItem(Component* owner, const QString& name = QString());
    ~MenuItem() override;
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool IsLine() const { return caption_ == QLatin1String("-"); }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    void SetShortCut(const QString& text) { SetShortCut(TextToShortCut(text)); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled here and in every parent item.
    bool EnabledChain() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    // Sub-items.
    void Add(MenuItem* item);
    void Insert(int index, MenuItem* item);
    void Remove(MenuItem* item);
    int Count() const { return int(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(size_t(index)); }
    MenuItem* ParentItem() const { return parent_; }
    MenuItem* Find(const QString& caption) const;
    MenuItem* FindShortCut(TShortCut shortCut) const;

    // Runs OnClick (exceptions reach the caller, as code calling Click expects).
    void Click();
    TNotifyEvent OnClick;

    // The Qt action that stands for this item in a shown menu.
    QAction* Action() const { return action_; }
    // Fills a Qt menu with the sub-items.
    void BuildQMenu(QMenu* menu);

  private:
    void UpdateAction();

    QString caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    QString hint_;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    QAction* action_ = nullptr;
};

class Menu : public Component {
    Q_OBJECT
  public:
    explicit Menu(Component* owner, const QString& name = QString());
    ~Menu() override;
    QString ClassName() const override { return QStringLiteral("TMenu"); }
    // The root item; its sub-items are the menu's entries.
    MenuItem& Items() { return *root_; }
    const MenuItem& Items() const { return *root_; }
    // Creates an item owned by the menu's owner (as the form designer does) and adds it.
    MenuItem* AddItem(const QString& name, const QString& caption, const QString& shortCut = QString(),
                      TNotifyEvent onClick = nullptr);
    MenuItem* FindShortCut(TShortCut shortCut) const;

  private:
    MenuItem* root_;
};

class PopupMenu : public Menu {
    Q_OBJECT
  public:
    using Menu::Menu;
    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }
    // Runs OnPopup, then shows the menu at a screen position through the dialog service.
    void Popup(int x, int y);
    TNotifyEvent OnPopup;
    // The control that opened the menu last.
    Control* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(Control* c) { popupComponent_ = c; }
    // Controls that have this menu as their pop-up menu. A menu nobody carries answers its
    // shortcuts anywhere on its form.
    int AttachCount() const { return attached_; }
    void Attach() { ++attached_; }
    void Detach() { --attached_; }

  private:
    QPointer<Control> popupComponent_;
    int attached_ = 0;
};

class MainMenu : public Menu {
    Q_OBJECT
  public:
    using Menu::Menu;
    QString ClassName() const override { return QStringLiteral("TMainMenu"); }
};

}  // namespace ui
