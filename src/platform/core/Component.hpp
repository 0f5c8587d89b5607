#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace drovix {

class GameObject;
class Runtime;
class Scene;
class Store;
class Transform;
class Time;

// Behaviour attached to an object. The runtime calls the hooks in the order of the frame (see Runtime).
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // Without an override the component leaves the frame's list for the hook.
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDestroy() {}
    // Adds what this component knows to an automation probe of its object.
    virtual void probe(nlohmann::json& /*out*/) const {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy: the component receives updates.
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;
    Store& store() const;
    const Time& time() const;

    // Delayed and repeating calls run on scaled time, keep running while the component is disabled or
    // its object inactive, and die with the component.
    void invoke(std::string name, float delay, std::function<void()> call);
    void invokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Timed routines run until their first wait at once; they stop when the component is disabled or
    // its object deactivated. Stopping a name stops every running instance of it.
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    template <class T> Ref<T> ref();

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // between onEnable and onDisable
    bool destroyed_ = false;
    unsigned char unusedHooks_ = 0; // the frame hooks whose default ran
    friend class Runtime;
    friend class Scene;
};

} // namespace drovix
