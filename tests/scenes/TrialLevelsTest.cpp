#include "challenges/CheckPoints_Time.hpp"
#include "challenges/CollisionPlayerEnter.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "scenes/LevelTable.hpp"
#include "support/SessionFixture.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace drovix::test {
namespace {

// A level against the clock entered through Next, with the built-in driver in car 5 on the player's car
// at the release, or `lateBy` seconds late with manual gas, so that the car waits for it.
struct TrialLevel : SessionFixture {
    int added = 0; // seconds a pass through a gate gave the clock
    void race(int level, float lateBy, float driveFor) {
        start([&](Store& s) {
            s.setInt("CLevel", level);
            s.setInt("next_level", 1);
            s.setInt("Choose_Cars", 5);
            s.setString("TutorialWatched", "true");
            s.setInt("Controls", 1);
            s.setInt("Control3", 1);
            s.setInt("Auto_Control", lateBy > 0.0f ? 0 : 1);
            s.setInt("CalculateHits", -7); // left from an earlier attempt, and nonsense
        });
        seconds(2.5f);
        tap(level == 4 || level == 8 || level == 11 ? "Eliminated_Press" : "CheckPoints_Press");
        seconds(5.5f + lateBy);
        session->runtime().system<Autopilot>()->setEnabled(true);
        seconds(driveFor);
    }
    int events(const std::string& name) const {
        int n = 0;
        for (const auto& event : session->log().history())
            if (event.value("name", "") == name) ++n;
        return n;
    }
    std::string text(const std::string& name) {
        GameObject* o = find(name);
        return o ? o->get<Text>()->text : "<no " + name + ">";
    }
    // Shown or not, in level `level`.
    std::string levelText(int level, const std::string& name) {
        for (GameObject* o : session->runtime().scene().findAll(name, true))
            if (o->path().rfind("Level" + std::to_string(level) + "/", 0) == 0) return o->get<Text>()->text;
        return "<no " + name + ">";
    }
    // Objects of the name in level `level`, shown or not.
    int inLevel(int level, const std::string& name) {
        int n = 0;
        for (GameObject* o : session->runtime().scene().findAll(name, true))
            n += o->path().rfind("Level" + std::to_string(level) + "/", 0) == 0;
        return n;
    }
    // Shown or not.
    std::string anyText(const std::string& path) {
        const auto all = session->runtime().scene().findAll(path, true);
        return all.size() == 1 ? all[0]->get<Text>()->text : "<not one " + path + ">";
    }
};

struct Elimination : TrialLevel, ::testing::WithParamInterface<std::pair<int, std::string>> {};

TEST_P(Elimination, FourKnockoutsAtTheStagesWinTheLevel) {
    const auto [level, lock] = GetParam();
    race(level, 0.0f, 0.0f);
    const auto opponents = [this] { return find("Opponents")->children().size(); };
    // Each stage of the clock (at 20, 40, 60, 80 s) announces the place about to be emptied and shows the
    // board as it would stand with the player out; a second later the last car goes.
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        int frame = 0;
        while (session->store().getInt("PositionCheck") < stage && frame++ < 30 * 60)
            frames(1);
        EXPECT_NEAR(session->runtime().time().time() - 8.0f, 20.0f * static_cast<float>(stage), 2.0f);
        EXPECT_EQ(text("Eliminated_Player_Text"), "Eliminated  Player  " + std::to_string(6 - stage));
        EXPECT_EQ(levelText(level, "Name" + std::to_string(6 - stage)), "You");
        EXPECT_EQ(levelText(level, "ShowTime1"), "Win");
        EXPECT_EQ(opponents(), static_cast<std::size_t>(5 - stage));
        seconds(0.9f);
        EXPECT_EQ(opponents(), static_cast<std::size_t>(5 - stage)) << "the knockout comes a second after";
        seconds(0.2f);
        EXPECT_EQ(opponents(), static_cast<std::size_t>(4 - stage));
        EXPECT_EQ(inLevel(level, "PositionSign"), 5 - stage) << "the car's place sign goes with it";
        EXPECT_EQ(inLevel(level, "MapMarker"), 5 - stage);
    }
    EXPECT_EQ(text("DisplayTime"), "00:05") << "the last stage is five seconds";
    seconds(15.0f);
    EXPECT_EQ(events("level_complete_V35"), 1) << "stage " << session->store().getInt("PositionCheck");
    EXPECT_EQ(session->store().getInt(lock), 1);
    for (const char* other : {"Lock5", "Lock9", "Lock12"})
        if (other != lock) {
            EXPECT_FALSE(session->store().has(other)) << other;
        }
    EXPECT_GT(session->store().getInt("Coins"), 0);
    EXPECT_EQ(text("LevelComplete_Text"), "You   Win");
}

// Standing still at the back, the player is last at the first knockout: the lost screen with the board
// of that stage, and nothing paid, unlocked or reported.
TEST_F(TrialLevel, LastAtTheFirstKnockoutLoses) {
    race(4, 30.0f, 10.0f);
    EXPECT_EQ(session->store().getInt("PositionCheck"), 1);
    EXPECT_EQ(events("level_complete_V35"), 0);
    EXPECT_FALSE(session->store().has("Lock5"));
    EXPECT_EQ(session->store().getInt("Coins"), 0);
    EXPECT_EQ(text("LevelComplete_Text"), "You   Lose");
    EXPECT_EQ(text("Name5"), "You");
    EXPECT_EQ(text("ShowTime1"), "Win");
    EXPECT_EQ(text("ShowTime5"), "Eliminated");
    EXPECT_EQ(find("Opponents"), nullptr) << "hidden under the end panel";
}

// Level 5 on time: every gate passed in order, each one adding 25 s, and the finish before the clock runs
// out. The clock's panel is switched off at the crossing, which stops it.
TEST_F(TrialLevel, CheckpointTrialWonThroughAllFiveGates) {
    race(5, 0.0f, 150.0f);
    EXPECT_EQ(anyText("/Level5/RaceCanvas/ControlButtons/CheckPoints_Pannel/ShowCheckPoints"), "5/5");
    EXPECT_EQ(events("level_complete_V35"), 1);
    EXPECT_EQ(session->store().getInt("Lock6"), 1);
    EXPECT_GT(session->store().getInt("Coins"), 0);
    EXPECT_EQ(text("LevelComplete_Text"), "Level  Complete");
}

// The gates count in their order, each once: driving through a later one first, or through one again,
// adds nothing.
TEST_F(TrialLevel, CheckpointsCountOnceEachAndInOrder) {
    race(5, 1.0f, 0.0f); // with the gas left to the player, the car stands where it is put
    session->runtime().system<Autopilot>()->setEnabled(false);
    GameObject* car = find("/Level5/RaceWorld/Vantor");
    ASSERT_NE(car, nullptr);
    const Vec3 grid = car->transform().position();
    const auto* clock = find("/Level5/RaceCanvas/G_Time")->get<CheckPoints_Time>();
    const auto through = [&](int gate) {
        const auto volume = session->runtime().scene().findAll(
            "/Level5/RaceWorld/CheckPoint" + std::to_string(gate) + "/CheckPointsCalculation", true);
        ASSERT_EQ(volume.size(), 1u);
        const int before = clock->Seconds;
        car->transform().setPosition(volume[0]->transform().position());
        frames(2);
        car->transform().setPosition(grid);
        frames(2);
        added = clock->Seconds - before;
    };
    const struct {
        int gate;
        const char* shown;
        int added;
    } kPasses[] = {{2, "0/5", 0}, {1, "1/5", 25}, {1, "1/5", 0}, {3, "1/5", 0}, {2, "2/5", 25}};
    for (const auto& pass : kPasses) {
        SCOPED_TRACE(pass.gate);
        through(pass.gate);
        EXPECT_EQ(text("ShowCheckPoints"), pass.shown);
        EXPECT_NEAR(added, pass.added, 1) << "a tick may fall in the pass";
    }
}

// Started late, the clock runs out before the first gate: the lost screen once, the clock stopped at
// zero and red, nothing paid or sent.
TEST_F(TrialLevel, CheckpointTrialLostByTheClock) {
    race(5, 40.0f, 5.0f);
    EXPECT_EQ(text("ShowCheckPoints"), "0/5");
    EXPECT_EQ(text("LevelComplete_Text"), "You   Lose");
    EXPECT_EQ(text("ShowTime1"), "Lose");
    EXPECT_EQ(events("level_complete_V35"), 0);
    EXPECT_FALSE(session->store().has("Lock6"));
    EXPECT_EQ(session->store().getInt("Coins"), 0);
    const std::string clock = "/Level5/RaceCanvas/G_Time/DisplayTime";
    EXPECT_EQ(anyText(clock), "00:01");
    seconds(3.0f);
    EXPECT_EQ(anyText(clock), "00:01") << "stopped at zero";
    EXPECT_EQ(session->runtime().scene().findAll(clock, true)[0]->get<Text>()->color, Vec4(1, 0, 0, 1));
}

// Level 10 on time: one lap without touching the fence, the clock stopped at the line.
TEST_F(TrialLevel, TimeTrialWonClean) {
    race(10, 0.0f, 0.0f);
    for (int frame = 0; find("/Level10/RaceCanvas/G_Time") && frame < 150 * 60; ++frame)
        frames(1);
    EXPECT_EQ(anyText("/Level10/RaceCanvas/ControlButtons/Hits_Pannel/CalculateHits"), "0/3");
    EXPECT_GT(session->runtime().time().time(), 40.0f) << "a lap driven";
    EXPECT_LT(session->runtime().time().time(), 8.0f + static_cast<float>(levelRow(10).countdown))
        << "on time";
    seconds(10.0f);
    EXPECT_EQ(events("level_complete_V35"), 1);
    EXPECT_EQ(session->store().getInt("Lock11"), 1);
    EXPECT_GT(session->store().getInt("Coins"), 0);
    EXPECT_EQ(text("LevelComplete_Text"), "Level  Complete");
}

// The fence's counting, on the level's own pieces touched by the player's car: a left-over count is
// cleared by the attempt's start; one piece counts once per contact and again only 5 s after it ends;
// the fourth hit loses, with no completion event.
TEST_F(TrialLevel, TimeTrialLostAtTheFourthFenceHit) {
    race(10, 0.0f, 3.0f);
    GameObject* car = find("/Level10/RaceWorld/Vantor");
    ASSERT_NE(car, nullptr);
    std::vector<CollisionPlayerEnter*> fence;
    for (GameObject* piece : session->runtime().scene().findAll("Fence"))
        fence.push_back(piece->get<CollisionPlayerEnter>());
    ASSERT_GT(fence.size(), 4u);
    const std::string hits = "/Level10/RaceCanvas/ControlButtons/Hits_Pannel/CalculateHits";
    fence[0]->onCollisionEnter(*car);
    fence[0]->onCollisionExit(*car);
    fence[0]->onCollisionEnter(*car);
    frames(1);
    EXPECT_EQ(anyText(hits), "1/3") << "one count per contact";
    seconds(4.5f);
    fence[0]->onCollisionEnter(*car);
    EXPECT_EQ(anyText(hits), "1/3") << "within 5 s of leaving";
    fence[0]->onCollisionExit(*car);
    seconds(5.5f);
    fence[0]->onCollisionEnter(*car);
    fence[1]->onCollisionEnter(*car);
    frames(2);
    EXPECT_EQ(anyText(hits), "3/3");
    EXPECT_EQ(text("LevelComplete_Text"), "<no LevelComplete_Text>") << "three hits go on";
    fence[2]->onCollisionEnter(*car);
    frames(2);
    EXPECT_EQ(anyText(hits), "4/3");
    EXPECT_EQ(text("LevelComplete_Text"), "You   Lose");
    seconds(150.0f);
    EXPECT_EQ(events("level_complete_V35"), 0);
    EXPECT_EQ(events("level_complete_V28"), 0);
    EXPECT_FALSE(session->store().has("Lock11"));
}

// A lap started far too late: the clock's time-out loses, once, stopped at zero.
TEST_F(TrialLevel, TimeTrialLostByTheClock) {
    race(10, 100.0f, 5.0f);
    EXPECT_EQ(text("LevelComplete_Text"), "You   Lose");
    EXPECT_EQ(anyText("/Level10/RaceCanvas/G_Time/DisplayTime"), "00:01");
    EXPECT_EQ(events("level_complete_V35"), 0);
    EXPECT_FALSE(session->store().has("Lock11"));
}

INSTANTIATE_TEST_SUITE_P(Levels, Elimination,
                         ::testing::Values(std::pair<int, std::string>{4, "Lock5"},
                                           std::pair<int, std::string>{8, "Lock9"},
                                           std::pair<int, std::string>{11, "Lock12"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.first); });

} // namespace
} // namespace drovix::test
