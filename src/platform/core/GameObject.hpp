/*
 * Defines the tree node that owns its components and children, and the templates that add and find
 * components by type. Ownership runs downwards: a parent shares ownership of its children and
 * holds its components alone, while links upwards are plain pointers. Outside holders use a Ref,
 * built on a weak pointer, so they do not keep an object alive.
 */
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace drovix {

class Scene;

// A named node of the scene tree with a tag, an active flag, a transform and components.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Leaves the object parentless and unattached; objects must be owned by a shared_ptr for ref()
    // and setParent to work.
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Full path from the root, "Level4/PausePannel/Resume".
    std::string path() const;

    // The object's own flag, which can be true while an inactive ancestor keeps
    // activeInHierarchy() false.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // A direct or indirect child by name or path relative to this object ("PausePannel/Resume").
    GameObject* child(std::string_view path) const;
    void setParent(GameObject* parent);

    // Builds the component from the arguments and hands it to attach. The returned reference
    // survives later additions, since the vector stores pointers and growth moves only those.
    template <class T, class... Args> T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    // Returns the first match in the order of addition, also for a base class of the component;
    // destroyed ones are skipped and null means none.
    template <class T> T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T> T* getInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Tracks the object through its shared ownership, so the weak part is empty for an object no
    // shared_ptr owns.
    Ref<GameObject> ref() { return {weak_from_this(), this}; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void wakeComponents();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    // Cached result of the own flag, the ancestors' state and destroyed_; refreshActive keeps it
    // current.
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool attached_ = false; // woken by its scene: activation now runs the life cycle
    bool keepAcrossLoads_ = false;
    Transform transform_{*this};
    // Null for a root. Not owning, which avoids an ownership cycle with children_.
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    // Declared last, so components are destroyed before the children and the transform.
    std::vector<std::unique_ptr<Component>> components_;
};

// An inactive object still counts as live.
inline bool isLive(const GameObject& object) { return !object.destroyed(); }

// Looks at this object first, then depth-first through the children, inactive ones included.
template <class T> T* GameObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (const auto& c : children_)
        if (auto* t = c->getInChildren<T>()) return t;
    return nullptr;
}

// Defined here because it needs the complete GameObject. It watches the owning object's lifetime,
// as a component has no shared ownership of its own.
template <class T> Ref<T> Component::ref() {
    return {object_->weak_from_this(), static_cast<T*>(this)};
}

} // namespace drovix
