/*
 * Pins down when the engine calls a component's hooks and how frame time is scaled. A recording
 * component appends each hook with its frame number to a trace, and the tests compare whole
 * traces, so a missing, extra or reordered call fails. The remaining tests check the clock and the
 * number of physics steps. The trace must be declared before the fixture, because locals are
 * destroyed in reverse order and teardown still writes to it.
 */
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Writes every hook it receives to a shared trace, with the frame it came in.
class Recorder : public Component {
public:
    // Keeps a reference to the trace, not a copy, so several recorders can share one list and
    // their relative order is kept. The id tells them apart.
    explicit Recorder(std::vector<std::string>& trace, std::string id = "R") : trace_(trace), id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }
    // Public so that a delayed call can add its own entry between the hooks.
    void note(const std::string& what) {
        trace_.push_back(std::to_string(time().frameCount()) + ":" + id_ + "." + what);
    }

private:
    std::vector<std::string>& trace_;
    std::string id_;
};

using Trace = std::vector<std::string>;

// Default frames are shorter than a physics step, so some frames carry a step and some do not.
// Dropping those entries lets the other hooks be compared exactly.
Trace withoutPhysics(Trace t) {
    std::erase_if(t, [](const std::string& s) { return s.ends_with("fixedUpdate"); });
    return t;
}

TEST(Lifecycle, FirstFramesRunInTheContractOrder) {
    Trace trace; // outlives the fixture, whose teardown still calls the hooks
    RuntimeFixture f;
    Recorder* r = nullptr;
    f.build([&](Scene& s) { r = &s.create("A").add<Recorder>(trace); });
    // Building happens at frame 0: awake and onEnable run during the build, while start waits for
    // the first frame.
    EXPECT_EQ(trace, (Trace{"0:R.awake", "0:R.onEnable"}));
    trace.clear();
    // A delay of 0 still does not run at once; the call comes in the next frame, between update
    // and lateUpdate.
    r->invoke("Later", 0.0f, [&] { r->note("invoke"); });
    // 0.02 s frames give exactly one physics step per frame.
    f.frames(2, 0.02f);
    EXPECT_EQ(trace, (Trace{"1:R.start", "1:R.update", "1:R.invoke", "1:R.lateUpdate", "2:R.fixedUpdate",
                            "2:R.update", "2:R.lateUpdate"}));
}

TEST(Lifecycle, StartRunsOnceInTheFirstActiveFrameAndAwakeWaitsForActivation) {
    Trace trace; // outlives the fixture, whose teardown still calls the hooks
    RuntimeFixture f;
    GameObject* late = nullptr;
    GameObject* trigger = nullptr;
    f.build([&](Scene& s) {
        late = &s.create("Late");
        late->add<Recorder>(trace, "L");
        late->setActive(false);
        trigger = &s.create("Trigger");
    });
    f.frames(2);
    EXPECT_TRUE(trace.empty()) << "an inactive object's components must not wake";
    // Activated from a delayed call in frame 3: awake and onEnable at once, start in frame 4.
    trigger->add<Recorder>(trace, "T");
    // Gives T its own start before the trace is cleared, so that only L's start can appear below.
    f.frames(1);
    trace.clear();
    trigger->get<Recorder>()->invoke("On", 0.0f, [&] { late->setActive(true); });
    // L wakes between T's update and lateUpdate, but gets no lateUpdate in that frame because it
    // has not started yet.
    f.frames(2);
    // Components run in the order their objects were made: L before T.
    EXPECT_EQ(withoutPhysics(trace), (Trace{"4:T.update", "4:L.awake", "4:L.onEnable", "4:T.lateUpdate", "5:L.start", "5:L.update",
                            "5:T.update", "5:L.lateUpdate", "5:T.lateUpdate"}));
    trace.clear();
    // Both hooks run inside setActive, outside any frame, so they still carry frame number 5.
    late->setActive(false);
    late->setActive(true);
    f.frames(1);
    EXPECT_EQ(withoutPhysics(trace), (Trace{"5:L.onDisable", "5:L.onEnable", "6:L.update", "6:T.update",
                                            "6:L.lateUpdate", "6:T.lateUpdate"}))
        << "awake and start run once per component";
}

TEST(Lifecycle, ChildrenFollowTheirParentsActiveFlag) {
    Trace trace; // outlives the fixture, whose teardown still calls the hooks
    RuntimeFixture f;
    GameObject *parent = nullptr, *child = nullptr;
    f.build([&](Scene& s) {
        parent = &s.create("P");
        child = &s.create("C", parent);
        child->add<Recorder>(trace, "C");
    });
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state changes, and with
    // it come onDisable and onEnable.
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    EXPECT_EQ(trace, (Trace{"0:C.awake", "0:C.onEnable", "0:C.onDisable", "0:C.onEnable"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Trace trace; // outlives the fixture, whose teardown still calls the hooks
    RuntimeFixture f;
    GameObject* doomed = nullptr;
    Recorder* killer = nullptr;
    f.build([&](Scene& s) {
        doomed = &s.create("Doomed");
        doomed->add<Recorder>(trace, "D");
        killer = &s.create("Killer").add<Recorder>(trace, "K");
    });
    f.frames(1);
    const Ref<GameObject> ref = doomed->ref();
    const Ref<Recorder> componentRef = doomed->get<Recorder>()->ref<Recorder>();
    // Due after 0.1 s, about six frames, so it would fall well inside the 20 frames run after the
    // object is gone.
    doomed->get<Recorder>()->invoke("Never", 0.1f, [&] { trace.push_back("never"); });
    killer->invoke("Kill", 0.0f, [&] {
        f.runtime.scene().destroy(*doomed);
        EXPECT_NE(f.runtime.scene().find("Doomed"), nullptr) << "still there until the end of the frame";
    });
    trace.clear();
    f.frames(1);
    // Destroyed during frame 2, the object still gets that frame's lateUpdate; onDisable and
    // onDestroy follow after all late updates.
    EXPECT_EQ(withoutPhysics(trace), (Trace{"2:D.update", "2:K.update", "2:D.lateUpdate", "2:K.lateUpdate", "2:D.onDisable",
                            "2:D.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(f.runtime.scene().find("Doomed"), nullptr);
    f.frames(20);
    // Six entries from the frame above plus update and lateUpdate of K for 20 frames make 46. A
    // surviving delayed call would add one more.
    EXPECT_EQ(withoutPhysics(trace).size(), 6u + 40u) << "the destroyed object's delayed call died with it";
}

TEST(Lifecycle, RealFrameTimeIsClampedAndScaled) {
    RuntimeFixture f;
    f.build([](Scene&) {});
    f.frames(1, 2.0f);
    // A 2 s frame counts as a third of a second, so a long stall cannot move the game far in one
    // step.
    EXPECT_FLOAT_EQ(f.runtime.time().deltaTime(), 1.0f / 3.0f);
    f.runtime.setTimeScale(0.5f);
    f.frames(1, 0.1f);
    EXPECT_FLOAT_EQ(f.runtime.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(f.runtime.time().unscaledDeltaTime(), 0.1f);
    // Both clocks include the clamped first frame; only the second frame differs, adding 0.05
    // scaled and 0.1 unscaled.
    EXPECT_NEAR(f.runtime.time().time(), 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_NEAR(f.runtime.time().unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
}

TEST(Lifecycle, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    Trace trace; // outlives the fixture, whose teardown still calls the hooks
    RuntimeFixture f;
    Recorder* r = nullptr;
    f.build([&](Scene& s) { r = &s.create("A").add<Recorder>(trace); });
    // Gets start out of the way, so that the counted frames are ordinary ones.
    f.frames(1);
    const auto steps = [&] { return std::count_if(trace.begin(), trace.end(), [](const std::string& t) {
                                 return t.ends_with("fixedUpdate");
                             }); };
    trace.clear();
    f.frames(60); // one second: 50 steps of 0.02 s
    EXPECT_EQ(steps(), 50);
    trace.clear();
    f.runtime.setTimeScale(0.0f);
    f.frames(60);
    EXPECT_EQ(steps(), 0);
    f.runtime.setTimeScale(2.0f);
    trace.clear();
    // 30 frames are half a second of real time, doubled to one second of game time, hence 50 steps
    // again.
    f.frames(30);
    EXPECT_EQ(steps(), 50);
    (void)r;
}

} // namespace
} // namespace drovix::test
