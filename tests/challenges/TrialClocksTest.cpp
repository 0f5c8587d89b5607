#include "challenges/CheckPoints_Time.hpp"
#include "platform/ui/Widgets.hpp"
#include "race/RaceClock.hpp"

#include "race/RaceFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace drovix::test {
namespace {

constexpr Vec4 kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};
constexpr float kQuarter = 0.25f; // quarter-second frames add up to whole seconds exactly

// A trial clock started at `start` seconds, with the lost board, panels, car and track it switches; the
// time trial's also has its lap time beside it.
template <class Clock> struct Trial : RaceFixture {
    Clock* clock = nullptr;

    explicit Trial(int start) {
        level([&](Scene& s) {
            GameObject& o = s.create("G_Time");
            clock = &o.add<Clock>();
            if constexpr (std::is_same_v<Clock, CheckPoints_Time_C10>)
                o.add<CompleteTime>().DisplayTime = &o.add<Text>();
            clock->Seconds = start;
            clock->DisplayTime = &object("DisplayTime")->template add<Text>();
            clock->Name = &object("Name")->template add<Text>();
            clock->Loose = &object("Loose")->template add<Text>();
            clock->Level_Complete_Text = &object("Level_Complete_Text")->template add<Text>();
            clock->GameOver = object("GameOver", false);
            clock->Lose = object("Lose", false);
            clock->Win = object("Win");
            clock->ChaseCameraObject = object("ChaseCameraObject", false);
            clock->Vantor = object("Vantor");
            clock->Track1 = object("Track1");
            clock->Track_Env = object("Track_Env");
            clock->requireReferences();
        });
    }
    void run(float seconds) { frames(static_cast<int>(seconds / kQuarter + 0.5f), kQuarter); }
    std::string shown() const { return clock->DisplayTime->text; }
    bool lost() const {
        return clock->GameOver->activeSelf() && clock->Lose->activeSelf() && !clock->Win->activeSelf() &&
               !clock->Vantor->activeSelf() && clock->Level_Complete_Text->text == "You   Lose" &&
               clock->Name->text == "You" && clock->Loose->text == "Lose";
    }
    int completions() const {
        int n = 0;
        for (const auto& e : analytics())
            n += e["name"] != "level_start_V35";
        return n;
    }
};

// Both trial clocks: red from 10 s left, white again at once when a checkpoint adds 25 s, and at zero the
// lost screen, once, with the clock stopped there. The checkpoint trial asks for a video; the time trial
// run out of time asks for none and stops its lap time.
template <class Clock> void expectTheClock(int videos) {
    SCOPED_TRACE(typeid(Clock).name());
    Trial<Clock> r(13);
    const struct {
        const char* shown;
        Vec4 colour;
    } kTicks[] = {{"00:13", kWhite}, {"00:12", kWhite}, {"00:11", kRed}, {"00:10", kRed}};
    for (const auto& tick : kTicks) {
        r.run(1.0f);
        EXPECT_EQ(r.shown(), tick.shown);
        EXPECT_EQ(r.clock->DisplayTime->color, tick.colour) << tick.shown;
    }
    r.run(7.0f);
    EXPECT_EQ(r.clock->Seconds, 2);
    r.clock->Seconds += 25; // a checkpoint passed with 2 s left
    r.run(kQuarter);
    EXPECT_EQ(r.clock->DisplayTime->color, kWhite);
    r.run(1.0f);
    EXPECT_EQ(r.shown(), "00:27");
    r.run(25.0f);
    EXPECT_FALSE(r.lost());
    EXPECT_EQ(r.shown(), "00:02");
    r.run(1.0f);
    EXPECT_EQ(r.shown(), "00:01");
    EXPECT_TRUE(r.lost());
    r.clock->GameOver->setActive(false);
    r.run(5.0f);
    EXPECT_FALSE(r.clock->GameOver->activeSelf()) << "handled once";
    EXPECT_EQ(r.clock->Seconds, 0) << "stopped at zero";
    EXPECT_EQ(r.shown(), "00:01");
    EXPECT_EQ(r.videosAsked(), videos);
    EXPECT_EQ(r.completions(), 0);
    if constexpr (std::is_same_v<Clock, CheckPoints_Time_C10>) {
        EXPECT_FALSE(r.clock->gameObject().template get<CompleteTime>()->enabled());
    }
}

TEST(TrialClocks, RedNearTheEndAddedTimeAndOneTimeOut) {
    expectTheClock<CheckPoints_Time>(1);
    expectTheClock<CheckPoints_Time_C10>(0);
}

// The fence's fourth hit: the time trial shows the lost screen at its next frame and asks for a video,
// but sends no completion event; its clock stops and never times out on top of it.
TEST(TrialClocks, TheFenceEndsTheTimeTrialWithoutACompletionEvent) {
    Trial<CheckPoints_Time_C10> r(30);
    r.run(3.0f);
    r.runtime.state<CheckPoints_Time_C10Flags>().Check_GameOver = true;
    r.run(kQuarter);
    EXPECT_TRUE(r.lost());
    EXPECT_FALSE(r.runtime.state<CheckPoints_Time_C10Flags>().Check_GameOver);
    const std::string stopped = r.shown();
    r.clock->GameOver->setActive(false);
    r.run(40.0f);
    EXPECT_FALSE(r.clock->GameOver->activeSelf());
    EXPECT_EQ(r.shown(), stopped);
    EXPECT_EQ(r.videosAsked(), 1);
    EXPECT_EQ(r.completions(), 0);
    EXPECT_FALSE(r.clock->gameObject().get<CompleteTime>()->enabled());
}

// Each attempt of the time trial counts its hits from zero, whatever an earlier one left.
TEST(TrialClocks, TheTimeTrialClearsTheHitsAtItsStart) {
    for (int left : {-7, 3, 2147483647}) {
        Trial<CheckPoints_Time_C10> r(30);
        r.store.setInt("CalculateHits", left);
        r.run(kQuarter);
        EXPECT_FALSE(r.store.has("CalculateHits")) << left;
    }
}

} // namespace
} // namespace drovix::test
