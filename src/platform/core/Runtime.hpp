#pragma once

#include "platform/core/Routine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeMap.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace drovix {

class EventLog;
class Services;
class Store;

// A subsystem of the runtime (UI, physics, audio, rendering) that takes part in the frame.
class System {
public:
    virtual ~System() = default;
    virtual void onInput(Scene&) {}
    virtual void onFixedStep(Scene&, float /*dt*/) {}
    virtual void onRender(Scene&) {}
    virtual void onSceneUnloading(Scene&) {}
    virtual void onSceneLoaded(Scene&) {}
};

using SceneBuilder = std::function<void(Scene&)>;

// One run of the game: the loaded scene, time, delayed calls and routines, saved state, services.
//
// The frame, in order:
//   1. input and UI dispatch (systems' onInput)
//   2. physics: per full 0.02 s of scaled time, fixedUpdate of every started live component, then one
//      physics step and its events (systems' onFixedStep); nothing at time scale 0
//   3. start of the components that need it, then update
//   4. delayed calls, repeating calls and routines whose time has come
//   5. lateUpdate
//   6. rendering (systems' onRender)
//   7. deferred destroys, a requested scene load, the saved-state flush
class Runtime {
public:
    Runtime(Store& store, Services& services, EventLog& log, std::uint32_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Takes effect at the end of the frame (or at once before the first frame).
    void loadScene(std::string name);
    void keepAcrossLoads(GameObject& root);

    void frame(float realDeltaTime);

    Scene& scene() { return *scene_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale_ = scale < 0.0f ? 0.0f : scale; }
    Store& store() const { return store_; }
    Services& services() const { return services_; }
    EventLog& log() const { return log_; }

    // Uniform integer in [min, maxExclusive), from the run's seeded generator.
    int randomRange(int min, int maxExclusive);

    // The per-run state block: the game's class-level flags, one struct per component class.
    template <class T> T& state() { return state_.get<T>(); }

    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *system;
        systems_.push_back(std::move(system));
        return result;
    }
    template <class T> T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void quit();
    bool quitRequested() const { return quit_; }

private:
    friend class Component;
    friend class Scene;
    struct Timer {
        Component* owner;
        std::string name;
        double due;
        float interval; // < 0: once
        std::uint64_t frame;
        std::uint64_t seq;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct RoutineSlot {
        Component* owner;
        std::string name;
        Routine routine;
        double due = 0.0;
        std::uint64_t frame = 0;
        bool stopped = false;
    };

    void schedule(Component& owner, std::string name, float delay, float interval, std::function<void()> call);
    void cancel(const Component& owner, std::string_view name, bool all);
    bool isScheduled(const Component& owner, std::string_view name) const;
    void startRoutine(Component& owner, std::string name, Routine routine);
    void stopRoutines(const Component& owner, std::string_view name, bool all);
    void forget(const Component& owner);
    void runTimers();
    void runRoutines();
    void advance(RoutineSlot& slot);
    bool isDue(double due, std::uint64_t frame) const;
    void performLoad();
    template <class F> void forLive(Scene::Hook hook, F&& f);

    Store& store_;
    Services& services_;
    EventLog& log_;
    std::mt19937 random_;
    Time time_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
    std::uint64_t timerSeq_ = 0;
    TypeMap state_;
    bool quit_ = false;
};

} // namespace drovix
