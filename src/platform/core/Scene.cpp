/*
 * Owns the object tree and derives from it the component lists that the frame walks. Creation and
 * destruction are both queued: new objects wake in flushPending, and doomed ones go in
 * collectGarbage, so the tree does not lose objects in mid-phase. The component list, in creation
 * order, is the source of the others; a change marks the live lists dirty and raises a generation
 * number that tells the lists by type whether they are current. Objects kept across a load leave
 * through extract and enter the next scene through adopt.
 */
#include "platform/core/Scene.hpp"

#include "platform/core/Runtime.hpp"

#include <algorithm>

namespace drovix {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

// destroyNow takes each root out of the list, which is what ends the loop; a root added by an
// onDestroy is destroyed too.
Scene::~Scene() {
    // Objects go before the extensions their components may still talk to.
    while (!roots_.empty())
        destroyNow(*roots_.back());
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& result = *object;
    result.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    // Before wake() there is no need to queue, as wake() goes down from the roots itself.
    if (awake_) pending_.push_back(result.ref());
    return result;
}

void Scene::destroy(GameObject& object) { toDestroy_.push_back(object.ref()); }

namespace {

// "a/b" names b under a; a leading "/" anchors the first name at the scene root.
bool matchesPath(const GameObject& object, std::string_view path) {
    const bool anchored = path.starts_with('/');
    if (anchored) path.remove_prefix(1);
    // Names are compared from the end of the path upwards. For "Level4/PausePannel/Resume" the
    // object must be Resume, its parent PausePannel and the next one up Level4, which may itself
    // have a parent unless the path began with a slash.
    const GameObject* at = &object;
    while (true) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->name() != last) return false;
        if (slash == std::string_view::npos) return !anchored || !at->parent();
        path = path.substr(0, slash);
        at = at->parent();
    }
}

} // namespace

std::vector<GameObject*> Scene::findAll(std::string_view nameOrPath, bool includeInactive) const {
    std::vector<GameObject*> found;
    walk(!includeInactive, [&](GameObject& object) {
        if (matchesPath(object, nameOrPath)) found.push_back(&object);
    });
    return found;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    const auto all = findAll(nameOrPath);
    return all.empty() ? nullptr : all.back();
}

// The visitor must not add or remove roots or children, since their vectors are being iterated.
void Scene::walk(bool activeOnly, const std::function<void(GameObject&)>& visit) const {
    const std::function<void(GameObject&)> down = [&](GameObject& object) {
        if (activeOnly && !object.activeInHierarchy()) return;
        visit(object);
        for (const auto& child : object.children_)
            down(*child);
    };
    for (const auto& root : roots_)
        down(*root);
}

void Scene::forEachActive(const std::function<void(GameObject&)>& visit) const { walk(true, visit); }

void Scene::rebuildLive() {
    unstarted_.clear();
    for (auto& list : hooked_)
        list.clear();
    for (Component* c : components_) {
        if (!c->live_) continue;
        if (!c->started_) unstarted_.push_back(c);
        // A set bit leaves the component out of that hook's list: with bits 101 it joins only
        // kUpdate, whose value is 1. Unstarted components are listed too, so callers check
        // started_.
        for (int h = 0; h < kHooks; ++h)
            if (!(c->unusedHooks_ & 1u << h)) hooked_[h].push_back(c);
    }
    liveDirty_ = false;
}

const std::vector<Component*>& Scene::unstartedComponents() {
    if (liveDirty_) rebuildLive();
    return unstarted_;
}

const std::vector<Component*>& Scene::liveComponents(Hook hook) {
    if (liveDirty_) rebuildLive();
    return hooked_[hook];
}

void Scene::dropHook(Component& c, Hook hook) {
    c.unusedHooks_ |= static_cast<unsigned char>(1u << hook);
    liveDirty_ = true;
}

void Scene::refreshLive(Component& c) {
    const bool live = !c.destroyed_ && c.enabled_ && c.object_->activeInHierarchy_;
    // Acting only on a real change keeps onEnable and onDisable alternating. The new state is
    // stored before either is called, so a nested call compares against it.
    if (live == c.live_) return;
    c.live_ = live;
    liveDirty_ = true;
    if (live) {
        c.onEnable();
    } else {
        runtime_.stopRoutines(c, {}, true);
        c.onDisable();
    }
}

void Scene::wake() {
    awake_ = true;
    // Indexed, with the size read afresh each time, because waking components may add roots and
    // move the vector's storage.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->refreshActive(true);
}

void Scene::flushPending() {
    while (!pending_.empty()) {
        // Objects created while this batch wakes land in the emptied list and are taken by the
        // next round, so the queue is empty on return.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& ref : batch) {
            GameObject* object = ref.get();
            if (!object) continue;
            if (object->attached_) {
                object->wakeComponents();
            } else {
                object->refreshActive(object->parent_ ? object->parent_->activeInHierarchy_ : true);
            }
        }
    }
}

void Scene::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    const std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.push_back(&o);
        for (const auto& child : o.children_)
            collect(*child);
    };
    collect(object);
    // The whole subtree is marked and disabled before the first onDestroy runs, so no component is
    // still live when that stage begins.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_)
            refreshLive(*c);
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_) {
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
            // Comes after onDestroy so that a timer or routine started there is dropped as well.
            runtime_.forget(*c);
        }
    }
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    for (auto& [type, typed] : byType_)
        if (typed.generation == generation_) {
            std::erase_if(typed.components, [](const auto& entry) { return entry.first->destroyed_; });
            // Keeps a pruned list current: with both numbers at 7, the list goes to 8 here and
            // generation_ follows in componentsChanged, so no new search is needed. A list already
            // behind stays behind.
            ++typed.generation;
        }
    componentsChanged();
    // Last, because dropping the owning pointer may free the object, and by now no component list
    // points into it.
    if (object.parent_) {
        detachChild(*object.parent_, object);
    } else {
        release(object);
    }
}

void Scene::collectGarbage() {
    while (!toDestroy_.empty()) {
        // An onDestroy may request further destroys, which the outer loop handles in the same
        // frame. An object queued twice reads as null the second time.
        auto batch = std::move(toDestroy_);
        toDestroy_.clear();
        for (auto& ref : batch)
            if (GameObject* object = ref.get()) destroyNow(*object);
    }
}

void Scene::adopt(std::shared_ptr<GameObject> root) {
    const std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = this;
        for (const auto& c : o.components_)
            registerComponent(*c);
        for (const auto& child : o.children_)
            move(*child);
    };
    move(*root);
    roots_.push_back(std::move(root));
}

// Moves a root out without disabling or destroying it. The lists by type are not pruned here, so
// each is searched afresh at its next use.
std::shared_ptr<GameObject> Scene::extract(GameObject& root) {
    std::vector<const Component*> moving;
    const std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (const auto& c : o.components_)
            moving.push_back(c.get());
        for (const auto& child : o.children_)
            collect(*child);
    };
    collect(root);
    std::erase_if(components_, [&](const Component* c) {
        return std::find(moving.begin(), moving.end(), c) != moving.end();
    });
    componentsChanged();
    return release(root);
}

std::shared_ptr<GameObject> Scene::release(GameObject& root) {
    const auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// Returns null if the child is not found. The child's parent_ is left as it was, for the caller to
// deal with.
std::shared_ptr<GameObject> Scene::detachChild(GameObject& parent, GameObject& child) {
    auto& kids = parent.children_;
    const auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == &child; });
    if (it == kids.end()) return nullptr;
    auto owned = std::move(*it);
    kids.erase(it);
    return owned;
}

} // namespace drovix
