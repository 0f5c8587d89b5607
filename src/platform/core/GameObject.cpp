/*
 * Maintains the object tree and carries activation down it. A change of the active flag or the
 * parent leads to refreshActive, which recomputes the effective state, wakes or refreshes the
 * components and then recurses into the children. Until the scene has attached an object, such
 * changes are only recorded.
 */
#include "platform/core/GameObject.hpp"

#include "platform/core/Scene.hpp"

#include <algorithm>

namespace drovix {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A root counts as having an active parent.
    if (attached_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = active_ && parentActive && !destroyed_;
    // The first call passes even for an inactive object, so that attached_ gets set throughout the
    // subtree.
    if (now == activeInHierarchy_ && attached_) return;
    attached_ = true;
    activeInHierarchy_ = now;
    if (now) {
        wakeComponents();
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) scene_->refreshLive(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void GameObject::wakeComponents() {
    // awake may add components or deactivate this object, so the loop uses an index and checks the
    // size and the active state each round.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) {
            // Set before the call so that a nested activation cannot run awake twice.
            c.awoken_ = true;
            c.awake();
        }
        scene_->refreshLive(c);
    }
}

GameObject* GameObject::child(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ == head) {
            if (slash == std::string_view::npos) return c.get();
            // On failure the search goes on, as a later sibling may have the same name.
            if (GameObject* found = c->child(path.substr(slash + 1))) return found;
        }
    }
    // A single name prefers direct children, then searches depth-first; a path must start at a
    // direct child.
    if (slash == std::string_view::npos)
        for (const auto& c : children_)
            if (GameObject* found = c->child(path)) return found;
    return nullptr;
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // Holds the object alive while neither list owns it.
    std::shared_ptr<GameObject> self =
        parent_ ? scene_->detachChild(*parent_, *this) : scene_->release(*this);
    parent_ = parent;
    transform_.moved();
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (attached_) refreshActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    scene_->registerComponent(*component);
    components_.push_back(std::move(component));
    // Otherwise wakeComponents reaches the component when the object becomes active.
    if (attached_ && activeInHierarchy_) scene_->pending_.push_back(ref());
}

} // namespace drovix
