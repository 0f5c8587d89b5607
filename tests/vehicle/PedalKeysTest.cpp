/*
 * Checks that keyboard keys work pedals, with and without a Button on the same object. Key states
 * are set on the Keyboard system, and a frame then lets PedalInput carry them to the pedals, so
 * every change of keys is followed by a frame before the checks.
 */
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/PedalInput.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// A key on a pedal acts as a finger on its on-screen button, so the game's handlers run for it too.
TEST(PedalKeys, RunTheButtonsHandlersLikeATouch) {
    RuntimeFixture f;
    Keyboard& keyboard = f.runtime.addSystem<Keyboard>();
    f.runtime.addSystem<PedalInput>();
    std::vector<std::string> calls;
    PedalButton* handbrake = nullptr;
    PedalButton* bare = nullptr;
    f.build([&](Scene& s) {
        GameObject& hb = s.create("HandBrake");
        auto& button = hb.add<Button>();
        button.onPointerDown = [&] { calls.push_back("In"); };
        button.onPointerUp = [&] { calls.push_back("Out"); };
        handbrake = &hb.add<PedalButton>();
        handbrake->keys = {"Space"};
        // Has no Button, so the key must set `pressed` without any handler to run.
        bare = &s.create("Gas").add<PedalButton>();
        bare->keys = {"Up", "W"};
    });
    keyboard.set("Space", true);
    keyboard.set("W", true);
    f.frames(1);
    EXPECT_TRUE(handbrake->pressed);
    EXPECT_TRUE(bare->pressed);
    EXPECT_EQ(calls, std::vector<std::string>{"In"});
    // Up goes down in the same frame as W comes up, so the pedal passes from one key to the other
    // without a release.
    keyboard.set("Up", true);
    keyboard.set("W", false);
    f.frames(1);
    EXPECT_TRUE(bare->pressed) << "held while any of its keys is down";
    keyboard.set("Space", false);
    keyboard.set("Up", false);
    f.frames(1);
    EXPECT_FALSE(handbrake->pressed);
    EXPECT_FALSE(bare->pressed);
    EXPECT_EQ(calls, (std::vector<std::string>{"In", "Out"}));
}

} // namespace
} // namespace drovix::test
