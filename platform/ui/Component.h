#pragma once
// The owner tree every screen is made of: a component owns the components created with it as owner,
// frees them with itself, and finds them by name.

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

namespace ui {

class Component;
// Notification events; the sender is the component that raised it (a control, a form, a menu item...).
using TNotifyEvent = std::function<void(Component& sender)>;

// Calls a copy of the handler: a handler may detach itself (or be replaced) while it runs.
inline void FireEvent(const TNotifyEvent& event, Component& sender) {
    if (event) {
        TNotifyEvent copy = event;
        copy(sender);
    }
}

class Component : public QObject {
    Q_OBJECT
  public:
    // The owner may be null (a free-standing object). The name becomes the object name.
    explicit Component(Component* owner = nullptr, const QString& name = QString());
    ~Component() override;

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }

    Component* Owner() const { return owner_; }
    // Owned components in creation order.
    const std::vector<Component*>& Components() const { return components_; }
    int ComponentCount() const { return int(components_.size()); }
    Component* ComponentAt(int index) const { return components_.at(size_t(index)); }
    int ComponentIndex() const;
    // Owned component with that name (case-insensitive, as the classic lookup); nullptr when none.
    Component* FindComponent(const QString& name) const;
    template <class T>
    T* Find(const QString& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    // Moves this component to another owner.
    void SetOwner(Component* owner);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Class name as the system compares it ("TSpeedButton", "TMenuItem", "TDBGrid", ...).
    virtual QString ClassName() const { return QStringLiteral("TComponent"); }

    // Frees the component. Forms run their destroy handler first; prefer this over delete.
    // A component held by value (a member of a screen, a local) only leaves its owner: its holder
    // destroys it.
    virtual void Free();
    // Made with new (and so freed by its owner).
    bool HeapAllocated() const { return heap_; }

    // Marks the components made with new, so that an owner never deletes one held by value.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    // Built in storage someone else holds: not the owner's to delete.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}
    // Frees every owned component, last created first.
    void DestroyComponents();
    bool Destroying() const { return destroying_; }

  protected:
    // Called before any part of the object is destroyed (derived classes still alive).
    virtual void BeforeDestruction() {}
    bool destroying_ = false;

  private:
    void InsertComponent(Component* c);
    void RemoveComponent(Component* c);

    Component* owner_ = nullptr;
    std::vector<Component*> components_;
    int tag_ = 0;
    bool heap_ = false;
};

}  // namespace ui
