/*
 * Checks when a component's delayed calls and routines run, by logging runs with their frame
 * number or by counting them. Every test runs one frame first, so scheduling starts at frame 1,
 * and time then advances in sixtieths of a second. at() and ticker() append to the same list, so
 * its order also shows which of two runs in one frame came first.
 */
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

class Host : public Component {
public:
    std::vector<std::string> calls;
    // The id is taken by value because the coroutine outlives the expression that starts it; a
    // reference to the temporary string would dangle after the first wait. The entry is written
    // before the wait, so a started routine logs step 0 in the very frame that starts it.
    Routine ticker(std::string id, int steps, float every) {
        for (int i = 0; i < steps; ++i) {
            calls.push_back(id + std::to_string(i) + "@" + std::to_string(time().frameCount()));
            co_await wait(every);
        }
    }
};

struct Scheduling : ::testing::Test {
    RuntimeFixture f;
    Host* host = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        f.build([&](Scene& s) {
            object = &s.create("Host");
            host = &object->add<Host>();
        });
    }
    // The callback keeps the bare pointer, so the name must outlive the delay, as string literals
    // do.
    void at(const char* name, float delay) {
        host->invoke(name, delay, [this, name] {
            host->calls.push_back(std::string(name) + "@" + std::to_string(f.runtime.time().frameCount()));
        });
    }
};

TEST_F(Scheduling, DelayedCallsRunOnceWhenTheirScaledTimeHasCome) {
    f.frames(1);
    at("Zero", 0.0f);
    at("Tenth", 0.1f);
    at("Half", 0.5f);
    EXPECT_TRUE(host->isInvoking("Tenth"));
    f.frames(60);
    // Scheduled at t = 1/60: zero runs next frame, 0.1 s six frames later, 0.5 s after thirty.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Zero@2", "Tenth@7", "Half@31"}));
    EXPECT_FALSE(host->isInvoking("Tenth"));
}

TEST_F(Scheduling, ADelayedCallNeverRunsInTheFrameThatScheduledIt) {
    f.frames(1);
    host->invoke("Chain", 0.0f, [this] {
        host->calls.push_back("first@" + std::to_string(f.runtime.time().frameCount()));
        host->invoke("Chain2", 0.0f, [this] {
            host->calls.push_back("second@" + std::to_string(f.runtime.time().frameCount()));
        });
    });
    f.frames(3);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"first@2", "second@3"}));
}

TEST_F(Scheduling, TimeScaleZeroFreezesDelayedCallsAndRoutines) {
    f.frames(1);
    at("Call", 0.1f);
    host->startRoutine("Tick", host->ticker("t", 3, 0.1f));
    f.runtime.setTimeScale(0.0f);
    f.frames(120);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"t0@1"}));
    f.runtime.setTimeScale(1.0f);
    f.frames(20);
    // The 120 frozen frames bring the counter to 121 while scaled time stands still. The 0.1 s
    // then take six frames, 121 + 6 = 127, and the next tick comes six later at 133.
    EXPECT_EQ(host->calls, (std::vector<std::string>{"t0@1", "Call@127", "t1@127", "t2@133"}));
}

TEST_F(Scheduling, DelayedCallsSurviveDeactivationAndCancelByName) {
    f.frames(1);
    at("Kept", 0.1f);
    at("Cancelled", 0.1f);
    host->setEnabled(false);
    object->setActive(false);
    host->cancelInvoke("Cancelled");
    EXPECT_FALSE(host->isInvoking("Cancelled"));
    f.frames(10);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"Kept@7"}));
}

TEST_F(Scheduling, RepeatingCallsKeepTheirIntervalUntilCancelled) {
    f.frames(1);
    int count = 0;
    host->invokeRepeating("Check", 0.5f, 0.25f, [&] { ++count; });
    f.frames(30); // t = 31/60: the first call at 0.5 + 1/60
    EXPECT_EQ(count, 1);
    f.frames(30); // t = 61/60: 0.75 and 1.0 (+1/60)
    EXPECT_EQ(count, 3);
    host->cancelInvoke("Check");
    f.frames(60);
    EXPECT_EQ(count, 3);
}

TEST_F(Scheduling, RoutinesStopByNameEveryInstanceAndOnDeactivation) {
    f.frames(1);
    host->startRoutine("A", host->ticker("a", 100, 0.0f));
    host->startRoutine("A", host->ticker("b", 100, 0.0f));
    host->startRoutine("C", host->ticker("c", 100, 0.0f));
    f.frames(1);
    // Both routines named A end here after two steps each; only c reaches frame 3, which makes
    // seven entries.
    host->stopRoutine("A");
    f.frames(1);
    EXPECT_EQ(host->calls, (std::vector<std::string>{"a0@1", "b0@1", "c0@1", "a1@2", "b1@2", "c1@2", "c2@3"}));
    object->setActive(false);
    object->setActive(true);
    f.frames(5);
    EXPECT_EQ(host->calls.size(), 7u) << "deactivation stops routines for good";
    host->setEnabled(false);
    // A started routine would log d0 at once, so the unchanged count needs no further frame.
    host->startRoutine("D", host->ticker("d", 1, 0.0f));
    EXPECT_EQ(host->calls.size(), 7u) << "a disabled component starts no routine";
}

TEST_F(Scheduling, ARoutineMayStopItselfMidStep) {
    f.frames(1);
    struct Self : Component {
        int steps = 0;
        Routine run() {
            while (true) {
                // The stop comes from inside the running body, which still goes on to the wait but
                // is not resumed from it. Without the stop, one step at the start and ten frames
                // would make 11.
                if (++steps == 3) stopRoutine("Run");
                co_await wait(0.0f);
            }
        }
    };
    auto& self = object->add<Self>();
    f.frames(1);
    self.startRoutine("Run", self.run());
    f.frames(10);
    EXPECT_EQ(self.steps, 3);
}

} // namespace
} // namespace drovix::test
