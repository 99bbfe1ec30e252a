#include "platform/ui/Component.h"

#include <algorithm>

namespace ui {

Component::Component(Component* owner, const QString& name) {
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
