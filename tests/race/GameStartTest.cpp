/*
 * Checks the timed start of a race: what is held during the countdown, what is let go at the
 * release, and when the launch ends. StartRun builds a level that is switched off, wires the start
 * to a real car, its buttons and held opponents, and switches the level on last, so a test's time
 * counts from there. The tests step game time to just before and just after an expected moment and
 * compare objects, buttons, flags and analytics events. The last test does the same for an intro
 * panel.
 */
#include "race/GameStart.hpp"

#include "RaceFixture.hpp"
#include "controls/NOS_Boost.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "platform/render/Camera.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace drovix::test {
namespace {

// A level object with the player's real car, its gas and nitro buttons and four held opponents; the
// level is switched on once the car stands on its wheels.
struct StartRun : CarFixture {
    // Set by the scene, which the base builds before these members would be initialised.
    GameStart* start;
    // Neither pointer may be given a default initialiser: it would run after the base constructor
    // and wipe out what the scene stored.
    GameObject* levelObject;

    StartRun()
        : CarFixture([this](Scene& s) {
              levelObject = &s.create("Level");
              // Kept off while it is wired, so that GameStart does not begin before its references
              // are set.
              levelObject->setActive(false);
              start = &levelObject->add<GameStart>();
              const auto object = [&](const std::string& name, bool active) {
                  GameObject& o = s.create(name, levelObject);
                  o.setActive(active);
                  return &o;
              };
              for (std::size_t i = 0; i < start->NOS_Effect.size(); ++i)
                  start->NOS_Effect[i] = object("NOS_Effect" + std::to_string(i), true);
              start->Gas = object("Gas", true);
              start->Gas->add<PedalButton>();
              start->NOS = object("NOS", true);
              start->NOS->add<PedalButton>();
              start->NOS_Script = object("NOS_Script", true);
              start->NOS_Script->add<NOS_Boost>().setEnabled(false);
              start->Control = object("Control", false);
              auto& buttons = start->Control->add<MobileButtons>();
              // The car's controller is given these same two buttons, so a button pressed by the
              // start drives the car as if the player held it.
              buttons.gasButton = start->Gas->get<PedalButton>()->ref<PedalButton>();
              buttons.nitroButton = start->NOS->get<PedalButton>()->ref<PedalButton>();
              car->get<VehicleController>()->buttons = buttons.ref<MobileButtons>();
              start->Car = car;
              start->Start321 = object("Start321", false);
              start->G_Time = object("G_Time", false);
              start->ChaseCameraObject = object("ChaseCameraObject", false);
              start->ChaseCameraView = object("ChaseCameraView", true);
              // The object is on but its Camera is off, because the release is expected to enable
              // the component.
              start->ChaseCameraView->add<Camera>().setEnabled(false);
              start->MapCamera = object("MapCamera", false);
              start->Next = object("Next", false);
              for (auto& lap : start->Laps)
                  lap = object("Lap", false);
              // The second lap object begins switched on, so that the test can see the start turn
              // it off while turning the first one on.
              start->Laps[1]->setActive(true);
              const char* tags[] = {"Enemy", "Enemy2", "Enemy3", "Enemy4"};
              for (std::size_t i = 0; i < start->AICars.size(); ++i) {
                  GameObject& opponent = floatingCar(s, tags[i], {10.0f * static_cast<float>(i + 1), 0, 0});
                  opponent.setActive(false);
                  // Object, controller and driver are switched off separately, since the start
                  // brings them back at different times: the object early in the countdown, the
                  // driver only by the release.
                  opponent.get<VehicleController>()->setEnabled(false);
                  opponent.add<AIDriver>().setEnabled(false);
                  start->AICars[i] = &opponent;
              }
              // Four different values, so that a speed handed to the wrong opponent would show.
              start->AICars_Speed1 = 210;
              start->AICars_Speed2 = 220;
              start->AICars_Speed3 = 230;
              start->AICars_Speed4 = 240;
          }) {
        store.setInt("CLevel", 7);
        car->setActive(false);
        // A kinematic body is not moved by forces, so the car stays on the line until the release
        // clears the flag.
        car->get<Rigidbody>()->setKinematic(true);
        levelObject->setActive(true);
    }
    bool pressed(GameObject* button) const { return button->get<PedalButton>()->pressed; }
    // True only when the whole release has happened: the body is simulated again and all four
    // objects are on. A partial release also reads as false.
    bool released() const {
        bool all = car->get<Rigidbody>()->isKinematic() == false;
        for (GameObject* o : {start->MapCamera, start->Control, start->G_Time, start->Next})
            all = all && o->activeSelf();
        return all;
    }
    // Counts only events whose name and complete parameters match; the level_index of 7 is the
    // CLevel stored by the constructor.
    int startEvents() const {
        int n = 0;
        for (const auto& e : events)
            n += e["type"] == "analytics" && e["name"] == "level_start_V28" &&
                 e["params"] == nlohmann::json({{"level_index", 7}});
        return n;
    }
};

// Timeline in seconds since the level went on: by 0.15 the cars are in place, at about 4 the start
// event is sent, at about 5.5 the cars are released with gas and nitro pressed, at about 9 both
// are let go, and by 9.6 the boost effect flag is set.
TEST(GameStart, HoldsTheCarsThroughTheCountdownAndLaunchesThePlayerWithGasAndNitro) {
    StartRun r;
    EXPECT_NO_THROW(r.start->requireReferences());
    r.seconds(0.05f);
    EXPECT_TRUE(r.runtime.state<GameStartFlags>().CarBoost);
    EXPECT_TRUE(r.start->ChaseCameraObject->activeSelf());
    EXPECT_TRUE(r.start->Start321->activeSelf());
    EXPECT_FALSE(r.car->activeSelf());

    r.seconds(0.1f);
    EXPECT_TRUE(r.car->activeSelf());
    EXPECT_TRUE(r.start->Laps[0]->activeSelf());
    EXPECT_FALSE(r.start->Laps[1]->activeSelf());
    for (GameObject* opponent : r.start->AICars) {
        EXPECT_TRUE(opponent->activeSelf());
        EXPECT_FALSE(opponent->get<AIDriver>()->enabled());
    }

    // The player holds the gas through the countdown: the car stays on the line.
    const Vec3 line = r.car->transform().position();
    r.start->Gas->get<PedalButton>()->pressed = true;
    r.seconds(3.8f); // 3.95 s
    EXPECT_EQ(r.startEvents(), 0);
    r.seconds(0.1f);
    EXPECT_EQ(r.startEvents(), 1);
    EXPECT_TRUE(r.start->Check);

    r.seconds(1.4f); // 5.45 s
    EXPECT_FALSE(r.released());
    EXPECT_EQ(r.car->transform().position(), line);
    // The test lets go first, so a gas button found pressed after the release can only have been
    // pressed by the start.
    r.start->Gas->get<PedalButton>()->pressed = false;
    r.seconds(0.1f);
    EXPECT_TRUE(r.released());
    EXPECT_TRUE(r.pressed(r.start->Gas));
    EXPECT_TRUE(r.pressed(r.start->NOS));
    EXPECT_FALSE(r.start->Start321->activeSelf());
    EXPECT_TRUE(r.start->ChaseCameraView->get<Camera>()->enabled());
    const float speeds[] = {210, 220, 230, 240};
    for (std::size_t i = 0; i < r.start->AICars.size(); ++i) {
        GameObject* opponent = r.start->AICars[i];
        EXPECT_EQ(opponent->get<VehicleController>()->topSpeed(), speeds[i]);
        EXPECT_TRUE(opponent->get<VehicleController>()->enabled());
        EXPECT_TRUE(opponent->get<AIDriver>()->enabled());
    }

    r.seconds(3.35f); // 8.9 s
    EXPECT_TRUE(r.pressed(r.start->Gas));
    EXPECT_TRUE(r.pressed(r.start->NOS));
    EXPECT_GT(r.speed(), 60.0f) << "the launch drives the car";
    EXPECT_TRUE(r.start->NOS_Effect[0]->activeSelf());

    r.seconds(0.2f); // 9.1 s
    EXPECT_FALSE(r.pressed(r.start->Gas));
    EXPECT_FALSE(r.pressed(r.start->NOS));
    for (GameObject* effect : r.start->NOS_Effect)
        EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(r.start->NOS_Script->get<NOS_Boost>()->enabled());
    EXPECT_FALSE(r.runtime.state<Press_Gas_BrakeFlags>().BoostEffect);

    r.seconds(0.5f); // 9.6 s
    EXPECT_TRUE(r.runtime.state<Press_Gas_BrakeFlags>().BoostEffect);
    EXPECT_EQ(r.startEvents(), 1);
}

TEST(GameStart, WithTheBoostFlagClearedTheLaunchOnlyLetsGoOfTheNitro) {
    StartRun r;
    r.seconds(5.6f);
    // Cleared after the release, while the launch is under way. At 9.1 s, where the test above
    // finds gas, nitro and effects all ended, only the nitro button has been let go.
    r.runtime.state<GameStartFlags>().CarBoost = false;
    r.seconds(3.5f); // 9.1 s
    EXPECT_TRUE(r.pressed(r.start->Gas));
    EXPECT_FALSE(r.pressed(r.start->NOS));
    EXPECT_TRUE(r.start->NOS_Effect[4]->activeSelf());
    EXPECT_FALSE(r.start->NOS_Script->get<NOS_Boost>()->enabled());
}

TEST(GameStart, TheSelectionsSpeedOverrideReachesEveryOpponent) {
    StartRun r;
    // Given before the release, the override has to win over the four separate speeds set by the
    // fixture.
    r.start->speedOverrideTarget()(333.0f);
    r.seconds(5.6f);
    for (GameObject* opponent : r.start->AICars)
        EXPECT_EQ(opponent->get<VehicleController>()->topSpeed(), 333.0f);
}

TEST(GameStart, APausedGameIsStartedAgain) {
    StartRun r;
    // At scale 0 game time stands still, so the start has to undo the pause without waiting for
    // game time to pass.
    r.runtime.setTimeScale(0.0f);
    r.seconds(0.02f);
    EXPECT_EQ(r.runtime.time().timeScale(), 1.0f);
}

TEST(StartPannel, ShowsTheIntroForItsTimeThenTheControls) {
    for (float shown : {0.0f, 2.0f}) {
        SCOPED_TRACE(shown);
        RaceFixture f;
        f.store.setInt("CLevel", 4);
        StartPannel* start = nullptr;
        f.level([&](Scene& s) {
            start = &s.create("Level").add<StartPannel>();
            start->Start_Pannel = f.object("Start_Pannel", false);
            start->Start_Point = f.object("Start_Point", false);
            start->Next = f.object("Next", false);
            start->ControlButtons = f.object("ControlButtons", false);
            start->Time_Pannel = f.object("Time_Pannel", false);
            start->Time = shown;
        });
        f.frames(1, kPhysicsFrame);
        EXPECT_TRUE(start->Next->activeSelf());
        EXPECT_TRUE(start->Start_Point->activeSelf());
        // For 2 s this adds 1.95 s to the first frame and stops just short of the end; for 0 the
        // difference would be negative, so max() turns it into no further time.
        f.seconds(std::max(shown - 0.05f, 0.0f));
        EXPECT_TRUE(start->Start_Pannel->activeSelf());
        EXPECT_TRUE(f.analytics().empty());
        f.seconds(0.06f); // a zero time ends the intro at the next frame
        EXPECT_FALSE(start->Start_Pannel->activeSelf());
        EXPECT_TRUE(start->ControlButtons->activeSelf());
        EXPECT_TRUE(start->Time_Pannel->activeSelf());
        ASSERT_EQ(f.analytics().size(), 1u);
        EXPECT_EQ(f.analytics()[0]["name"], "level_start_V18");
        EXPECT_EQ(f.analytics()[0]["params"], nlohmann::json({{"level_index", 4}}));
    }
}

} // namespace
} // namespace drovix::test
