#include "platform/audio/Audio.hpp"
#include "support/SessionFixture.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace drovix::test {
namespace {

// Level 1 heard from the grid: the cars' engines as the level comes up, the countdown's beeps, the
// pause panel's silence.
struct RaceSound : SessionFixture {
    void SetUp() override {
        start([](Store& s) {
            s.setInt("CLevel", 1);
            s.setInt("next_level", 1);
            s.setString("TutorialWatched", "true");
        });
    }
    // The frames at which `clip` started on `object` (any object when empty).
    std::vector<int> started(const std::string& clip, const std::string& object = "") const {
        std::vector<int> frames;
        for (const auto& e : session->log().history())
            if (e["type"] == "sound" && e["clip"] == clip && (object.empty() || e["object"] == object))
                frames.push_back(e["frame"].get<int>());
        return frames;
    }
    const AudioSource& engine(const std::string& car) { return *find(car)->get<AudioSource>(); }
};

TEST_F(RaceSound, EnginesFromTheEntryThreeBeepsAndAHigherOneAtTheRelease) {
    seconds(2.5f);
    for (const char* car : {"Vantor", "Enemy", "Enemy2"}) {
        EXPECT_EQ(started("engine", car).size(), 1u) << car;
        EXPECT_TRUE(engine(car).isPlaying()) << car;
    }
    EXPECT_GT(engine("Vantor").volume, 2.0f * (engine("Enemy").volume + engine("Enemy2").volume))
        << "the pack on the grid is much quieter than the player";
    EXPECT_TRUE(started("beep").empty());

    seconds(5.0f);
    const std::vector<int> beeps = started("beep"), go = started("beep_go");
    ASSERT_EQ(beeps.size(), 3u);
    ASSERT_EQ(go.size(), 1u);
    for (std::size_t i = 1; i < beeps.size(); ++i)
        EXPECT_NEAR(beeps[i] - beeps[i - 1], 60, 1) << "one a second";
    EXPECT_NEAR(go[0] - beeps[2], 60, 1);
    EXPECT_TRUE(find("ControlButtons")->activeInHierarchy()) << "GO! comes with the release";
    EXPECT_TRUE(started("fanfare").empty());
}

TEST_F(RaceSound, ThePausePanelSilencesTheRaceAndResumeBringsTheEngineBack) {
    seconds(9.0f);
    const Audio& audio = *session->runtime().system<Audio>();
    tap("Pause");
    seconds(0.5f);
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(engine("Vantor").isPlaying()) << "the engine waits out the pause";
    tap("Resume");
    frames(1);
    EXPECT_FALSE(audio.paused());
    EXPECT_TRUE(engine("Vantor").isPlaying());
    EXPECT_EQ(started("engine", "Vantor").size(), 1u) << "the same loop goes on";
}

} // namespace
} // namespace drovix::test
