#include "platform/ui/Menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {
struct KeyName {
    int vk;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},    {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},  {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};
}  // namespace

TShortCut ShortCut(int key, TShiftState shift) {
    int sc = key & 0xFF;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

TShortCut ShortCutFromKey(int key, TShiftState shift) {
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == 0) return 0;
    return ShortCut(key, shift);
}

TShortCut TextToShortCut(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    int flags = 0;
    for (;;) {
        if (t.startsWith(QLatin1String("Shift+"), Qt::CaseInsensitive)) {
            flags |= scShift;
            t = t.mid(6);
        } else if (t.startsWith(QLatin1String("Ctrl+"), Qt::CaseInsensitive)) {
            flags |= scCtrl;
            t = t.mid(5);
        } else if (t.startsWith(QLatin1String("Alt+"), Qt::CaseInsensitive)) {
            flags |= scAlt;
            t = t.mid(4);
        } else {
            break;
        }
    }
    if (t.isEmpty()) return 0;
    for (const KeyName& k : kKeyNames)
        if (t.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.vk | flags;
    if (t.size() >= 2 && (t[0] == QLatin1Char('F') || t[0] == QLatin1Char('f'))) {
        bool ok = false;
        int n = t.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12) return (VK_F1 + n - 1) | flags;
    }
    if (t.size() == 1) {
        QChar c = t[0].toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return c.unicode() | flags;
    }
    return 0;
}

QString ShortCutToText(TShortCut sc) {
    if (sc == 0) return QString();
    QString out;
    if (sc & scShift) out += QStringLiteral("Shift+");
    if (sc & scCtrl) out += QStringLiteral("Ctrl+");
    if (sc & scAlt) out += QStringLiteral("Alt+");
    const int vk = sc & 0xFF;
    for (const KeyName& k : kKeyNames)
        if (k.vk == vk) return out + QLatin1String(k.name);
    if (vk >= VK_F1 && vk <= VK_F12) return out + QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return out + QChar(vk);
    return QString();
}

MenuItem::MenuItem(Component* owner, const QString& name) : Component(owner, name) {
    action_ = new QAction(this);
    // The shortcut is shown in the menu but handled by the form, so Qt must not grab it.
    action_->setShortcutContext(Qt::WidgetShortcut);
    connect(action_, &QAction::triggered, this,
            [this] { Application::Instance().Guard([this] { Click(); }); });
}

MenuItem::~MenuItem() {
    for (MenuItem* i : items_) i->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
}

void MenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    UpdateAction();
}

void MenuItem::SetShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    UpdateAction();
}

void MenuItem::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateAction();
}

bool MenuItem::EnabledChain() const {
    for (const MenuItem* i = this; i; i = i->parent_)
        if (!i->enabled_) return false;
    return true;
}

void MenuItem::SetVisible(bool visible) {
    visible_ = visible;
    UpdateAction();
}

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    UpdateAction();
}

void MenuItem::UpdateAction() {
    action_->setSeparator(IsLine());
    QString text = caption_;
    if (shortCut_) text += QLatin1Char('\t') + ShortCutToText(shortCut_);
    action_->setText(text);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

void MenuItem::Add(MenuItem* item) {
    Insert(Count(), item);
}

void MenuItem::Insert(int index, MenuItem* item) {
    if (item->parent_) item->parent_->Remove(item);
    item->parent_ = this;
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
}

void MenuItem::Remove(MenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
    item->parent_ = nullptr;
}

MenuItem* MenuItem::Find(const QString& caption) const {
    auto plain = [](QString s) { return s.remove(QLatin1Char('&')); };
    for (MenuItem* i : items_)
        if (plain(i->caption_).compare(plain(caption), Qt::CaseInsensitive) == 0) return i;
    return nullptr;
}

MenuItem* MenuItem::FindShortCut(TShortCut shortCut) const {
    for (MenuItem* i : items_) {
        if (i->shortCut_ == shortCut && !i->IsLine()) return i;
        if (MenuItem* sub = i->FindShortCut(shortCut)) return sub;
    }
    return nullptr;
}

void MenuItem::Click() {
    FireEvent(OnClick, *this);
}

void MenuItem::BuildQMenu(QMenu* menu) {
    for (MenuItem* i : items_) {
        if (!i->visible_) continue;
        if (i->items_.empty()) {
            menu->addAction(i->action_);
        } else {
            QMenu* sub = menu->addMenu(QString(i->caption_));
            sub->setEnabled(i->enabled_);
            i->BuildQMenu(sub);
        }
    }
}

Menu::Menu(Component* owner, const QString& name) : Component(owner, name) {
    root_ = new MenuItem(this);
}

Menu::~Menu() = default;

MenuItem* Menu::AddItem(const QString& name, const QString& caption, const QString& shortCut,
                        TNotifyEvent onClick) {
    auto* item = new MenuItem(Owner() ? Owner() : this, name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->OnClick = std::move(onClick);
    root_->Add(item);
    return item;
}

MenuItem* Menu::FindShortCut(TShortCut shortCut) const {
    return root_->FindShortCut(shortCut);
}

void PopupMenu::Popup(int x, int y) {
    FireEvent(OnPopup, *this);
    Dialogs().Popup(*this, QPoint(x, y));
}

}  // namespace ui
