#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/TypeMap.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace drovix {

class Runtime;

// The live tree of objects of one loaded scene, plus the objects kept across loads.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // Objects made while the scene runs wake at the start of the next frame phase.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object); // at the end of the frame

    // Active objects by name or by path ("Level4/PausePannel/Resume"); the last match is topmost.
    GameObject* find(std::string_view nameOrPath) const;
    std::vector<GameObject*> findAll(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T> T* findObjectOfType() const {
        for (const auto& [c, t] : ofType<T>())
            if (c->isActiveAndEnabled()) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& [c, t] : ofType<T>())
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                out.push_back(static_cast<T*>(t));
        return out;
    }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Visits every object active in the hierarchy, in hierarchy (drawing) order; an inactive object's
    // subtree is skipped whole, so a scene's switched-off parts (the levels not being raced) cost nothing.
    void forEachActive(const std::function<void(GameObject&)>& visit) const;

    // Per-scene data of the runtime's systems (the physics world, for one).
    TypeMap& extensions() { return extensions_; }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class Component;
    // Every object in hierarchy order, or with `activeOnly` only those active in the hierarchy.
    void walk(bool activeOnly, const std::function<void(GameObject&)>& visit) const;
    // A component added to the scene joins the lists by type that are up to date.
    void registerComponent(Component& c) {
        components_.push_back(&c);
        for (auto& [type, typed] : byType_)
            if (typed.generation == generation_) {
                if (void* t = typed.cast(&c)) typed.components.emplace_back(&c, t);
                ++typed.generation;
            }
        componentsChanged();
    }
    void componentsChanged() {
        liveDirty_ = true;
        ++generation_;
    }
    // The components that are a T (each with its T), in creation order: the scene is searched once per
    // type, then again only after components are moved out of it; added ones join, destroyed ones leave.
    using TypedList = std::vector<std::pair<Component*, void*>>;
    template <class T> const TypedList& ofType() const {
        Typed& typed = byType_[std::type_index(typeid(T))];
        if (typed.generation != generation_) {
            typed.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            typed.components.clear();
            for (Component* c : components_)
                if (T* t = dynamic_cast<T*>(c)) typed.components.emplace_back(c, t);
            typed.generation = generation_;
        }
        return typed.components;
    }
    // The frame's hooks. Lists of live components in creation order, rebuilt only after a change: those
    // that may still need a start, and per hook those that override it.
    enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kHooks };
    const std::vector<Component*>& unstartedComponents();
    void clearUnstarted() { unstarted_.clear(); }
    const std::vector<Component*>& liveComponents(Hook hook);
    void dropHook(Component& c, Hook hook);
    void rebuildLive();
    void refreshLive(Component& c);
    std::shared_ptr<GameObject> detachChild(GameObject& parent, GameObject& child);
    void wake();
    void flushPending();
    void destroyNow(GameObject& object);
    void collectGarbage();
    void adopt(std::shared_ptr<GameObject> root);
    std::shared_ptr<GameObject> extract(GameObject& root);
    std::shared_ptr<GameObject> release(GameObject& root);

    Runtime& runtime_;
    std::string name_;
    bool awake_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> hooked_[kHooks];
    bool liveDirty_ = true;
    struct Typed {
        std::uint64_t generation = ~std::uint64_t{0};
        TypedList components;
        void* (*cast)(Component*) = nullptr; // the component as the list's type, or null
    };
    std::uint64_t generation_ = 0; // counts the changes to `components_`
    mutable std::unordered_map<std::type_index, Typed> byType_;
    std::vector<Ref<GameObject>> pending_;
    std::vector<Ref<GameObject>> toDestroy_;
    TypeMap extensions_;
};

} // namespace drovix
