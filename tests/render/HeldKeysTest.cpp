/*
 * Checks that a key held by several named sources goes up only when the last of them lets go,
 * singly or by a release of sources by prefix.
 */
#include "platform/ui/HeldKeys.hpp"
#include "platform/ui/Keyboard.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

TEST(HeldKeys, AKeyStaysDownUntilEverySourceLetsGo) {
    Keyboard keyboard;
    HeldKeys held(keyboard);
    held.hold("Up", "keyboard", true);
    held.hold("Up", "pad3:trigger", true);
    held.hold("N", "pad3:button", true);
    held.hold("Up", "keyboard", false);
    EXPECT_TRUE(keyboard.held("Up")) << "the trigger still holds it";

    held.hold("Up", "keyboard", true);
    held.release("pad3:");
    EXPECT_TRUE(keyboard.held("Up")) << "unplugging the gamepad keeps the keyboard's key";
    EXPECT_FALSE(keyboard.held("N"));

    held.hold("Space", "keyboard", true);
    // The empty prefix matches each source, so it lets go of everything.
    held.release("");
    EXPECT_FALSE(keyboard.held("Up"));
    EXPECT_FALSE(keyboard.held("Space"));
}

} // namespace
} // namespace drovix::test
