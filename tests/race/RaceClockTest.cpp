/*
 * Checks the race clocks: how a count becomes text, how a second of game time becomes one step,
 * and what the countdown does when it runs out. ClockRun puts one clock of a chosen type and its
 * text on an object, and a shared function takes count-up and countdown types through the same
 * steps. Countdown adds the objects that a lost race switches. A tick shows the count and then
 * steps it, so the text stays one step behind Seconds.
 */
#include "race/RaceClock.hpp"
#include "race/GameTime.hpp"

#include "RaceFixture.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/ui/Widgets.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Minutes and seconds are split with a quotient and a remainder that both round toward zero: -61
// gives -1 and -1, so both parts carry a sign, while -1 gives 0 minutes and only the seconds carry
// it.
TEST(ClockText, MinutesAndSecondsEachKeepTheSignOfTheCount) {
    const struct {
        int seconds;
        const char* text;
    } kCases[] = {{0, "00:00"},     {5, "00:05"},   {59, "00:59"},  {75, "01:15"},   {600, "10:00"},
                  {6000, "100:00"}, {-1, "00:-01"}, {-2, "00:-02"}, {-61, "-01:-01"}};
    for (const auto& c : kCases)
        EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

// Frames of a quarter second add up to whole seconds exactly.
constexpr float kQuarter = 0.25f;
// The frame count is cut to a whole number, so pass multiples of a quarter second: 0.75 gives 3
// frames.
void run(RaceFixture& f, float seconds) { f.frames(static_cast<int>(seconds / kQuarter), kQuarter); }

template <class Clock> struct ClockRun : RaceFixture {
    Clock* clock = nullptr;
    Text* display = nullptr;

    explicit ClockRun(int start = 0) {
        level([&](Scene& s) {
            GameObject& o = s.create("Clock");
            display = &o.add<Text>();
            clock = &o.add<Clock>();
            clock->DisplayTime = display;
            clock->Seconds = start;
        });
    }
};

// The count-up clocks and the countdown follow one tick rule.
template <class Clock> void expectTicksOncePerSecondOfGameTime(int start, int step) {
    SCOPED_TRACE(typeid(Clock).name());
    ClockRun<Clock> r(start);
    // The clock has to start before the pause, because a starting clock can set the time scale
    // back to 1. This quarter second also counts: with the 0.75 s run after the pause it makes up
    // the first full second.
    run(r, 0.25f);
    r.runtime.setTimeScale(0.0f);
    run(r, 5.0f);
    EXPECT_EQ(r.clock->Seconds, start) << "paused";
    EXPECT_EQ(r.display->text, "");

    r.runtime.setTimeScale(1.0f);
    run(r, 0.5f);
    EXPECT_EQ(r.clock->Seconds, start);
    run(r, 0.25f);
    EXPECT_EQ(r.clock->Seconds, start + step) << "one second of game time";
    EXPECT_EQ(r.display->text, clockText(start)) << "the value before the step is shown";

    // A frame of 2.5 s of game time counts for one second and leaves nothing over.
    r.runtime.setTimeScale(7.5f);
    r.runtime.frame(Time::kMaxFrameTime);
    EXPECT_EQ(r.clock->Seconds, start + 2 * step);
    r.runtime.setTimeScale(1.0f);
    // If the spare 1.5 s of the long frame were carried over, the clock would tick within these
    // three quarters.
    run(r, 0.75f);
    EXPECT_EQ(r.clock->Seconds, start + 2 * step);
    run(r, 0.25f);
    EXPECT_EQ(r.clock->Seconds, start + 3 * step);

    // Switched off, the clock keeps its last text.
    r.clock->gameObject().setActive(false);
    run(r, 3.0f);
    EXPECT_EQ(r.clock->Seconds, start + 3 * step);
    EXPECT_EQ(r.display->text, clockText(start + 2 * step));
}

TEST(RaceClocks, TickOncePerSecondOfGameTime) {
    expectTicksOncePerSecondOfGameTime<AITime5>(0, 1);
    // Starting at 58 takes the text across the minute, from 00:58 to 01:00.
    expectTicksOncePerSecondOfGameTime<AITime6>(58, 1);
    expectTicksOncePerSecondOfGameTime<CompleteTime>(3, 1);
    // The countdown starts far from zero, since ClockRun sets none of the objects it would switch
    // on running out.
    expectTicksOncePerSecondOfGameTime<GameTime>(100, -1);
}

TEST(RaceClocks, CountUpClocksAndTheCountdownStartTheGameAgain) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        RaceFixture f;
        f.runtime.setTimeScale(0.0f);
        f.level([&](Scene& s) {
            GameObject& o = s.create("Clock");
            RaceClock* clock = nullptr;
            if (kind == 0) clock = &o.add<AITime5>();
            if (kind == 1) clock = &o.add<AITime6>();
            if (kind == 2) clock = &o.add<GameTime>();
            clock->DisplayTime = &o.add<Text>();
            clock->Seconds = 100;
        });
        f.frames(1);
        EXPECT_EQ(f.runtime.time().timeScale(), 1.0f);
    }
}

TEST(RaceClocks, ACountUpClockStandsUntilItsOwnStart) {
    ClockRun<AITime5> r(0);
    r.clock->setEnabled(false);
    run(r, 2.0f);
    // Here timestop is false while the clock stands, so a false value means not counting.
    EXPECT_FALSE(r.clock->timestop);
    EXPECT_EQ(r.clock->Seconds, 0);
}

// A level whose countdown starts at `start`: its controls, panel, car and track.
struct Countdown : RaceFixture {
    GameTime* clock = nullptr;
    Text* display = nullptr;

    explicit Countdown(int start) {
        level([&](Scene& s) {
            GameObject& o = s.create("G_Time");
            display = &o.add<Text>();
            clock = &o.add<GameTime>();
            clock->DisplayTime = display;
            clock->Seconds = start;
            clock->ControlButtons = object("ControlButtons");
            clock->GameOver = object("GameOver", false);
            clock->Track1 = object("Track1");
            clock->Track_Env = object("Track_Env");
            clock->Vantor = &floatingCar(s, "Player");
        });
    }
    // Covers the panel, controls, track and sound. The car is left out and checked separately by
    // the test that needs it.
    bool lost() {
        return clock->GameOver->activeSelf() && !clock->ControlButtons->activeSelf() &&
               !clock->Track1->activeSelf() && !clock->Track_Env->activeSelf() && Audio::of(runtime).paused();
    }
};

TEST(GameTime, DefaultsToFiveSeconds) { EXPECT_EQ(GameTime().Seconds, 5); }

TEST(GameTime, RunsOutOneSecondAfterShowingZeroAndSwitchesTheCarOffWithTheTrack) {
    for (int start : {0, 3}) {
        SCOPED_TRACE(start);
        Countdown r(start);
        EXPECT_NO_THROW(r.clock->requireReferences());
        // From 0, the first second shows 00:00 and leaves Seconds at -1; the next shows 00:-01,
        // leaves -2 and loses the race.
        for (int shown = start; shown >= 0; --shown) {
            run(r, 1.0f);
            EXPECT_EQ(r.display->text, clockText(shown));
            EXPECT_FALSE(r.lost());
        }
        run(r, 1.0f);
        EXPECT_EQ(r.display->text, "00:-01");
        EXPECT_EQ(r.clock->Seconds, -2);
        EXPECT_TRUE(r.lost());
        EXPECT_FALSE(r.clock->Vantor->activeSelf()) << "the car does not drive on behind the panel";
        EXPECT_FALSE(r.clock->CheckSound);
        EXPECT_EQ(r.videosAsked(), 0);
        // The video is asked for a frame after the loss, not in the same one.
        run(r, 0.25f);
        EXPECT_EQ(r.videosAsked(), 1);

        // Handled once: the clock runs on below -2 and asks nothing more.
        r.clock->GameOver->setActive(false);
        run(r, 3.0f);
        EXPECT_FALSE(r.clock->GameOver->activeSelf());
        EXPECT_EQ(r.videosAsked(), 1);
    }
}

TEST(GameTime, NoVideoIsAskedForOffline) {
    Countdown r(0);
    r.network().set(Reachability::None);
    // The loss comes at 2 s, and the remaining half second covers the frame in which a request
    // would be made online.
    run(r, 2.5f);
    EXPECT_TRUE(r.lost());
    EXPECT_EQ(r.videosAsked(), 0);
}

TEST(GameTime, EveryCountdownStopsWithTheSharedFlag) {
    Countdown r(10);
    run(r, 0.25f);
    // False stops the count and true lets it go on, the reverse of what the name suggests.
    r.runtime.state<GameTimeFlags>().timestop = false;
    run(r, 3.0f);
    EXPECT_EQ(r.clock->Seconds, 10);
    r.runtime.state<GameTimeFlags>().timestop = true;
    // By now 3.5 s have passed since the start, yet Seconds drops by one only: a late tick counts
    // a single second.
    run(r, 0.25f);
    EXPECT_EQ(r.clock->Seconds, 9) << "the second that passed while stopped counts at once";
}

} // namespace
} // namespace drovix::test
