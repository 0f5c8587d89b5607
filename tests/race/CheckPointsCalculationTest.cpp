/*
 * Builds a small scene with two checkpoints, a label and a clock, then calls the trigger handler
 * by hand, so the cars need no colliders or movement. An opponent's entry must leave the clock
 * alone; the player's must show the label, add 25 seconds and hand over from the current
 * checkpoint to the next. Both calls go to the same checkpoint, so the opponent has to come first,
 * while the clock still reads 7.
 */
#include "race/CheckPointsCalculation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Joins the seconds counter to a component, so that a scene object can carry it.
struct Clock : Component, CheckpointSeconds {};

TEST(CheckPointsCalculation, PassingShowsProgressAddsTimeAndHandsOver) {
    RuntimeFixture f;
    CheckPointsCalculation* checkpoint = nullptr;
    GameObject *player = nullptr, *enemy = nullptr;
    Clock* clock = nullptr;
    f.build([&](Scene& s) {
        GameObject& label = s.create("CheckPoint_Show");
        GameObject& timer = s.create("Timer");
        clock = &timer.add<Clock>();
        clock->Seconds = 7;
        GameObject& current = s.create("Current_CheckPoint");
        GameObject& next = s.create("Next_CheckPoint");
        next.setActive(false);
        checkpoint = &current.add<CheckPointsCalculation>();
        checkpoint->ShowCheckPoints = &s.create("ShowCheckPoints", &label).add<Text>();
        checkpoint->Show = "2/5";
        checkpoint->CheckPoint_Show = &label;
        checkpoint->Timer = &timer;
        checkpoint->Current_CheckPoint = &current;
        checkpoint->Next_CheckPoint = &next;
        player = &s.create("Car");
        player->setTag("Player");
        enemy = &s.create("Opponent");
        enemy->setTag("Enemy");
    });
    Scene& s = f.runtime.scene();
    f.frames(70);
    EXPECT_EQ(s.find("CheckPoint_Show"), nullptr) << "hidden a second after start";

    checkpoint->onTriggerEnter(*enemy);
    EXPECT_EQ(clock->Seconds, 7) << "only the player's car counts";

    checkpoint->onTriggerEnter(*player);
    EXPECT_NE(s.find("CheckPoint_Show"), nullptr);
    EXPECT_EQ(s.findAll("ShowCheckPoints", true).at(0)->get<Text>()->text, "2/5");
    EXPECT_EQ(clock->Seconds, 32);
    EXPECT_EQ(s.find("Current_CheckPoint"), nullptr);
    EXPECT_NE(s.find("Next_CheckPoint"), nullptr);
    // The two waits bracket the moment the label goes: still up 50 frames after the pass, gone by
    // 70.
    f.frames(50);
    EXPECT_NE(s.find("CheckPoint_Show"), nullptr);
    f.frames(20);
    EXPECT_EQ(s.find("CheckPoint_Show"), nullptr);
}

} // namespace
} // namespace drovix::test
