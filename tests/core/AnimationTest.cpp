/*
 * Plays keyframe clips by name and checks the position, scale and playing state they leave behind,
 * first on a plain object and then on a UI panel with a child. A clip is a list of keys (time,
 * position, scale), a loop flag and an optional easing. Frames of 0.25 s or 0.05 s make each
 * sample a simple fraction of the clip.
 */
#include "platform/core/Animation.hpp"
#include "platform/ui/Widgets.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

TEST(Animation, PlaysNamedClipsOfPositionAndScaleAndRestartsOnPlay) {
    RuntimeFixture f;
    Animation* anim = nullptr;
    f.build([&](Scene& s) {
        anim = &s.create("Panel").add<Animation>();
        anim->clips["Grow"] = {{{0.0f, {0, 0, 0}, {1, 1, 1}}, {1.0f, {0, 10, 0}, {3, 3, 3}}}, false};
        anim->clips["Pulse"] = {{{0.0f, {0, 0, 0}, {1, 1, 1}}, {0.5f, {0, 0, 0}, {2, 2, 2}}}, true};
    });
    f.frames(1, 0.25f);
    EXPECT_FALSE(anim->isPlaying());
    anim->play("Nope");
    EXPECT_EQ(anim->currentClip(), "");

    anim->play("Grow");
    EXPECT_TRUE(anim->isPlaying("Grow"));
    EXPECT_FALSE(anim->isPlaying("Pulse"));
    f.frames(1, 0.25f);
    // 0.25 s into a 1 s clip: a quarter of 10 is 2.5, and the scale has gone a quarter of the way
    // from 1 to 3.
    EXPECT_NEAR(anim->transform().localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f);
    anim->play("Grow");
    EXPECT_NEAR(anim->transform().localPosition().y, 0.0f, 1e-4f) << "play restarts the clip";
    // 1.25 s is past the end of the clip, so it stops there; its name stays current although it no
    // longer plays.
    f.frames(5, 0.25f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "Grow");
    EXPECT_NEAR(anim->transform().localPosition().y, 10.0f, 1e-4f) << "ends on its last key";

    anim->play("Pulse");
    f.frames(3, 0.25f); // 0.75 s: a quarter into the second loop
    EXPECT_TRUE(anim->isPlaying("Pulse"));
    // The clip is 0.5 s long, so 0.75 s is 0.25 s into the second loop, halfway from scale 1 to 2.
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f);

    anim->setEnabled(false);
    f.frames(1, 0.25f);
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f) << "a disabled animation holds still";
}

// A panel that slides in whenever it is shown: its rectangle and its children's move, fast at first.
TEST(Animation, AnEasedClipPlayedOnEnableSlidesAUiPanelAndItsChildren) {
    RuntimeFixture f;
    GameObject* panel = nullptr;
    RectTransform* child = nullptr;
    f.build([&](Scene& s) {
        panel = &s.create("Panel");
        panel->add<RectTransform>().place(100, 100, 200, 100);
        auto& slide = panel->add<Animation>();
        slide.clips["In"] = {{{0.0f, {80, 0, 0}, {1, 1, 1}}, {0.2f, {0, 0, 0}, {1, 1, 1}}}, false, Animation::Ease::Out};
        slide.playOnEnable = "In";
        child = &s.create("Child", panel).add<RectTransform>();
        child->place(10, 10, 20, 20);
        panel->setActive(false);
    });
    f.frames(1, 0.05f);
    panel->setActive(true);
    // The key's position is added to the placed rectangle: 100 + 80 for the panel, plus 10 for the
    // child. No frame has run since activation, so the first key must be applied at once.
    EXPECT_FLOAT_EQ(child->rect().x, 190.0f) << "it starts from its first key";
    f.frames(1, 0.05f); // a quarter of the way in time, more than half of it in distance
    // 0.05 s of 0.2 s is a quarter of the time, and a cubic ease-out leaves 0.75 cubed = 0.421875
    // of the 80 units still to go.
    EXPECT_NEAR(panel->get<RectTransform>()->rect().x, 100.0f + 80.0f * 0.421875f, 1e-3f);
    f.frames(4, 0.05f);
    EXPECT_FLOAT_EQ(child->rect().x, 110.0f);
    EXPECT_FLOAT_EQ(child->rect().y, 110.0f);

    panel->setActive(false);
    panel->setActive(true);
    // The slide starts again from the placed 100, so offsets do not add up from one showing to the
    // next.
    EXPECT_FLOAT_EQ(panel->get<RectTransform>()->rect().x, 180.0f) << "shown again, it slides in again";
}

} // namespace
} // namespace drovix::test
