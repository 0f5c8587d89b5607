#include "levels/SelectLevel.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/ui/Widgets.hpp"
#include "support/SessionFixture.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace drovix::test {
namespace {

// A race level entered through Next, as after a restart: its pre-race panel, its button, the countdown,
// and the built-in driver on the player's car, at the release or a minute late. On time it drives with
// automatic gas, as a player at full throttle; late, with manual gas, so that the car waits for it.
struct RaceLevel : SessionFixture, ::testing::WithParamInterface<int> {
    int level() const { return GetParam(); }
    std::string key() const { return level() < 15 ? "Lock" + std::to_string(level() + 1) : "Finish"; }

    void race(float lateBy, Autopilot::Style style = Autopilot::Style::Race) {
        start([&](Store& s) {
            s.setInt("CLevel", level());
            s.setInt("next_level", 1);
            s.setInt("Choose_Cars", level() <= 3 ? 1 : 5);
            s.setString("TutorialWatched", "true");
            s.setInt("RateUs", 1);
            s.setInt("Controls", 1);
            s.setInt("Control3", 1);
            s.setInt("Auto_Control", lateBy > 0.0f ? 0 : 1);
        });
        seconds(2.5f);
        if (level() != 1) tap("Continue"); // level 1 starts at once once its tutorial is seen
        seconds(5.5f + lateBy);
        session->runtime().system<Autopilot>()->setEnabled(true, style);
        seconds(150.0f);
    }
    int completions() const {
        int n = 0;
        for (const auto& event : session->log().history())
            if (event.value("name", "") == "level_complete_V35") ++n;
        return n;
    }
};

TEST_P(RaceLevel, TheBuiltInDriverWinsFromTheRelease) {
    race(0.0f);
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(session->store().getInt(key()), 1);
    EXPECT_GT(session->store().getInt("Coins"), 0);
    EXPECT_GT(session->store().getInt("Score"), 0);
}

TEST_P(RaceLevel, StartingAMinuteLateLosesAndPaysNothing) {
    race(60.0f);
    EXPECT_EQ(completions(), 0);
    EXPECT_FALSE(session->store().has(key()));
    EXPECT_EQ(session->store().getInt("Coins"), 0);
    GameObject* heading = find("LevelComplete_Text");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->get<Text>()->text, "You  Lose");
}

// The drift races: sliding through the bends scores enough and still crosses first; racing them
// crosses first with too few drift points, which loses.
using DriftLevel = RaceLevel;

TEST_P(DriftLevel, WonSlidingThroughTheBendsLostByRacingThem) {
    race(0.0f, Autopilot::Style::Drift);
    EXPECT_EQ(completions(), 1);
    EXPECT_GE(session->store().getInt("TDS"), level() == 6 ? 500 : 800);
    EXPECT_EQ(session->store().getInt(key()), 1);

    race(0.0f);
    EXPECT_EQ(completions(), 0);
    EXPECT_LT(session->store().getInt("TDS"), level() == 6 ? 500 : 800);
    EXPECT_FALSE(session->store().has(key()));
    EXPECT_EQ(find("LevelComplete_Text")->get<Text>()->text, "You  Lose");
}

INSTANTIATE_TEST_SUITE_P(Drifts, DriftLevel, ::testing::Values(6, 14),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

INSTANTIATE_TEST_SUITE_P(Races, RaceLevel, ::testing::Values(1, 2, 3, 7, 9, 12, 13, 15),
                         [](const auto& param) { return "Level" + std::to_string(param.param); });

// Highlighting a level in the selection with an early car sends faster opponents: the level's start
// sequence gives them the override at the release, a head-to-head's opponent has it at once.
TEST(LevelSelection, EarlyCarsMeetFasterOpponents) {
    const struct {
        int level, car;
        float opponent; // top speed of opponent car 0 once the level is highlighted
    } kCases[] = {{9, 1, 1400}, {9, 2, 1400}, {9, 3, 880}, {9, 5, 880}, {13, 3, 1200}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", car " << c.car);
        SessionOptions options;
        options.firstScene = "Scene 1";
        Session session(options);
        session.store().setInt("Levels", 1);
        session.store().setInt("Choose_Cars", c.car);
        session.frames(3, 1.0f / 60.0f);
        Scene& scene = session.runtime().scene();
        ASSERT_NE(scene.find("LevelsPannel"), nullptr);
        scene.find("LevelsPannel")->get<SelectLevel>()->Level(c.level);
        const auto cars = scene.findAll("/Level" + std::to_string(c.level) + "/RaceWorld/Opponents/Enemy", true);
        ASSERT_EQ(cars.size(), 1u);
        EXPECT_EQ(cars[0]->get<VehicleController>()->topSpeed(), c.opponent);
    }
}

} // namespace
} // namespace drovix::test
