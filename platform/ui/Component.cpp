#include "platform/ui/Component.h"

#include <algorithm>

namespace ui {

namespace {
// Blocks handed out by Component's operator new whose Component part is not built yet. The part
// may sit inside the block rather than at its start (a class with another base first).
struct Block {
    const char* begin;
    std::size_t size;
};
thread_local std::vector<Block> g_unbuilt;

bool TakeBlock(const void* p) {
    const char* c = static_cast<const char*>(p);
    for (auto it = g_unbuilt.rbegin(); it != g_unbuilt.rend(); ++it)
        if (c >= it->begin && c < it->begin + it->size) {
            g_unbuilt.erase(std::next(it).base());
            return true;
        }
    return false;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    void* p = ::operator new(size);
    g_unbuilt.push_back({static_cast<const char*>(p), size});
    return p;
}

void Component::operator delete(void* p) noexcept {
    TakeBlock(p);  // a constructor that threw before the Component part was built
    ::operator delete(p);
}

Component::Component(Component* owner, const QString& name) : heap_(TakeBlock(this)) {
    setObjectName(name);
    if (owner) owner->InsertComponent(this);
}

Component::~Component() {
    destroying_ = true;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

int Component::ComponentIndex() const {
    if (!owner_) return -1;
    auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
    return it == owner_->components_.end() ? -1 : int(it - owner_->components_.begin());
}

Component* Component::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (Component* c : components_)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void Component::SetOwner(Component* owner) {
    if (owner == owner_) return;
    if (owner_) owner_->RemoveComponent(this);
    if (owner) owner->InsertComponent(this);
}

void Component::Free() {
    if (!heap_) {
        if (owner_) owner_->RemoveComponent(this);
        return;
    }
    if (!destroying_) {
        destroying_ = true;
        BeforeDestruction();
    }
    delete this;
}

void Component::DestroyComponents() {
    while (!components_.empty()) {
        Component* c = components_.back();
        c->Free();  // removes itself from the list
        if (!components_.empty() && components_.back() == c) components_.pop_back();
    }
}

void Component::InsertComponent(Component* c) {
    components_.push_back(c);
    c->owner_ = this;
    c->setParent(this);
}

void Component::RemoveComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) components_.erase(it);
    c->owner_ = nullptr;
    c->setParent(nullptr);
}

}  // namespace ui
