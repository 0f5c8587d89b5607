/*
 * Advances the game one frame at a time and swaps scenes at a frame's end. A frame moves the
 * clocks first, then passes the scene through systems and live components in a set order, and
 * objects created in one phase are woken before a later one. Delayed calls and routines are kept
 * here by owning component, not in the scene, so they carry on when their owner is kept across a
 * load. Stopping one only flags it, and the run passes erase flagged entries at their end.
 */
#include "platform/core/Runtime.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/store/Store.hpp"

#include <algorithm>

namespace drovix {

namespace {
// Scheduled times compare with a little slack, so that six frames of 1/60 s reach a 0.1 s delay.
constexpr double kTimeSlack = 1e-6;
} // namespace

Runtime::Runtime(Store& store, Services& services, EventLog& log, std::uint32_t seed)
    : store_(store), services_(services), log_(log), random_(seed),
      scene_(std::make_unique<Scene>(*this, "")) {
    log_.bind(&time_);
    scene_->wake();
}

Runtime::~Runtime() {
    // The objects go first: their onDestroy may still save, log and talk to the systems. What they save
    // is written before the systems go, newest first, since a system may use an older one up to its end
    // (the sound card feeds from Audio). The log outlives the runtime and must not read its time.
    scene_.reset();
    timers_.clear();
    routines_.clear();
    store_.flush();
    while (!systems_.empty()) systems_.pop_back();
    log_.bind(nullptr);
}

void Runtime::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Runtime::loadScene(std::string name) {
    if (!hasScene(name)) {
        log_.write("error", {{"message", "no scene named \"" + name + "\""}});
        return;
    }
    pendingScene_ = std::move(name);
    if (time_.frameCount_ == 0) performLoad();
}

void Runtime::keepAcrossLoads(GameObject& root) { root.keepAcrossLoads_ = true; }

void Runtime::quit() {
    if (quit_) return;
    quit_ = true;
    log_.write("quit");
}

int Runtime::randomRange(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(random_);
}

// A component switched off earlier in the pass is skipped, and one not yet started waits until its
// start() has run.
template <class F> void Runtime::forLive(Scene::Hook hook, F&& f) {
    // Hooks that switch components on or off mark the lists for a rebuild; this pass keeps its list.
    for (Component* c : scene_->liveComponents(hook))
        if (c->live_ && c->started_) f(*c);
}

void Runtime::frame(float realDeltaTime) {
    // Refers to the current scene until performLoad replaces it, so nothing after that call may
    // use it.
    Scene& scene = *scene_;
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = std::clamp(realDeltaTime, 0.0f, Time::kMaxFrameTime);
    time_.deltaTime_ = time_.unscaledDeltaTime_ * time_.timeScale_;
    time_.unscaledTime_ += time_.unscaledDeltaTime_;
    time_.time_ += time_.deltaTime_;
    scene.flushPending();

    for (auto& s : systems_) s->onInput(scene);
    scene.flushPending();

    time_.fixedAccumulator_ += time_.deltaTime_;
    // At 1/60 s per frame the first adds 0.0167 and runs no step; the second reaches 0.0333, runs
    // one and carries 0.0133 over. Six frames make 0.1 s and five steps, the slack letting the
    // fifth through despite rounding.
    while (time_.fixedAccumulator_ + kTimeSlack >= Time::kFixedDeltaTime) {
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        forLive(Scene::kFixedUpdate, [](Component& c) { c.fixedUpdate(); });
        for (auto& s : systems_) s->onFixedStep(scene, Time::kFixedDeltaTime);
        time_.inFixedStep_ = false;
        scene.flushPending();
    }

    for (Component* c : scene.unstartedComponents()) {
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->start();
    }
    // Components that came alive during the loop are not lost: they left the lists dirty, and the
    // rebuild before update gathers them for the next frame's start.
    scene.clearUnstarted();
    forLive(Scene::kUpdate, [](Component& c) { c.update(); });
    scene.flushPending();

    runTimers();
    runRoutines();
    scene.flushPending();

    forLive(Scene::kLateUpdate, [](Component& c) { c.lateUpdate(); });
    scene.flushPending();

    for (auto& s : systems_) s->onRender(scene);

    scene.collectGarbage();
    if (!pendingScene_.empty()) performLoad();
    store_.flush();
}

void Runtime::performLoad() {
    const std::string name = std::move(pendingScene_);
    // Emptied before any scene code runs, so a load requested from inside this one is not wiped.
    pendingScene_.clear();
    for (auto& s : systems_) s->onSceneUnloading(*scene_);

    std::vector<std::shared_ptr<GameObject>> survivors;
    for (const auto& root : std::vector(scene_->roots_))
        if (root->keepAcrossLoads_) survivors.push_back(scene_->extract(*root));
    scene_.reset();

    scene_ = std::make_unique<Scene>(*this, name);
    // Survivors join before the builder runs, which puts their components ahead of the new ones in
    // update order.
    for (auto& survivor : survivors) scene_->adopt(std::move(survivor));
    builders_.at(name)(*scene_);
    scene_->wake();
    for (auto& s : systems_) s->onSceneLoaded(*scene_);
    log_.write("scene", {{"name", name}});
}

// --- delayed and repeating calls ---

bool Runtime::isDue(double due, std::uint64_t frame) const {
    // Work queued in this frame waits for a later one, so a call that reschedules itself with
    // delay 0 cannot loop here.
    return frame != time_.frameCount_ && due <= time_.time_ + kTimeSlack;
}

void Runtime::schedule(Component& owner, std::string name, float delay, float interval, std::function<void()> call) {
    timers_.push_back(std::make_shared<Timer>(Timer{&owner, std::move(name), time_.time_ + std::max(0.0f, delay),
                                                    interval, time_.frameCount_, timerSeq_++, std::move(call)}));
}

void Runtime::cancel(const Component& owner, std::string_view name, bool all) {
    for (auto& t : timers_)
        if (t->owner == &owner && (all || t->name == name)) t->cancelled = true;
}

bool Runtime::isScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->cancelled && t->owner == &owner && t->name == name; });
}

void Runtime::runTimers() {
    std::vector<std::shared_ptr<Timer>> due;
    for (const auto& t : timers_)
        if (!t->cancelled && isDue(t->due, t->frame)) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (const auto& t : due) {
        if (t->cancelled) continue;
        if (t->interval < 0.0f) {
            // Both branches update the timer before the call, so a one-shot no longer counts as
            // scheduled while its own call runs.
            t->cancelled = true;
        } else {
            // Counted from the due time, not from now, so lateness does not add up: a 0.5 s repeat
            // due at 1.0 but run at 1.01 is next due at 1.5. A late timer catches up by one call
            // per frame.
            t->due += t->interval;
            t->frame = time_.frameCount_;
        }
        t->call();
    }
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

// --- timed routines ---

void Runtime::startRoutine(Component& owner, std::string name, Routine routine) {
    auto slot = std::make_shared<RoutineSlot>(RoutineSlot{&owner, std::move(name), std::move(routine)});
    if (!slot->routine.valid()) return;
    // Listed before its first step, which runs right here, so that the step can already stop the
    // routine by name.
    routines_.push_back(slot);
    advance(*slot);
}

void Runtime::advance(RoutineSlot& slot) {
    if (!slot.routine.resume()) slot.stopped = true;
    // Counted from the resuming frame, unlike a repeating timer: resumed at 1.01, wait(0.1) is due
    // at 1.11.
    slot.due = time_.time_ + std::max(0.0f, slot.routine.waitSeconds());
    slot.frame = time_.frameCount_;
}

void Runtime::stopRoutines(const Component& owner, std::string_view name, bool all) {
    // Flagged, not erased, since a routine may stop itself and a coroutine must not be destroyed
    // while it runs.
    for (auto& r : routines_)
        if (r->owner == &owner && (all || r->name == name)) r->stopped = true;
}

void Runtime::runRoutines() {
    std::vector<std::shared_ptr<RoutineSlot>> due;
    for (const auto& r : routines_)
        if (!r->stopped && isDue(r->due, r->frame)) due.push_back(r);
    for (const auto& r : due)
        if (!r->stopped) advance(*r);
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

void Runtime::forget(const Component& owner) {
    cancel(owner, {}, true);
    stopRoutines(owner, {}, true);
}

} // namespace drovix
