/*
 * Forwards a component's requests to its object, scene and runtime, keeping only its own flags
 * here. Everything reached through the object needs object_, which GameObject::attach sets, so a
 * component's constructor cannot use these accessors.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"

namespace drovix {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is attached only the flag changes; the object's first activation takes it
    // into account.
    if (object_->attached_) scene().refreshLive(*this);
}

bool Component::isActiveAndEnabled() const { return live_; }

// These defaults run only when a class has no override, and then take it off that hook's list. An
// override that calls the base version would drop itself the same way.
void Component::fixedUpdate() { object_->scene().dropHook(*this, Scene::kFixedUpdate); }
void Component::update() { object_->scene().dropHook(*this, Scene::kUpdate); }
void Component::lateUpdate() { object_->scene().dropHook(*this, Scene::kLateUpdate); }

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }
Store& Component::store() const { return runtime().store(); }
const Time& Component::time() const { return runtime().time(); }

void Component::invoke(std::string name, float delay, std::function<void()> call) {
    // The interval of -1 marks a call that does not repeat.
    runtime().schedule(*this, std::move(name), delay, -1.0f, std::move(call));
}

void Component::invokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    runtime().schedule(*this, std::move(name), delay, interval, std::move(call));
}

// The last argument chooses between the calls of one name and all calls of this component.
void Component::cancelInvoke(std::string_view name) { runtime().cancel(*this, name, false); }
void Component::cancelInvoke() { runtime().cancel(*this, {}, true); }
bool Component::isInvoking(std::string_view name) const { return runtime().isScheduled(*this, name); }

void Component::startRoutine(std::string name, Routine routine) {
    // The routine is discarded, not kept for the next enable.
    if (!live_) return; // as a disabled component cannot run routines
    runtime().startRoutine(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) { runtime().stopRoutines(*this, name, false); }
void Component::stopAllRoutines() { runtime().stopRoutines(*this, {}, true); }

} // namespace drovix
