#include "platform/core/Animation.hpp"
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
    EXPECT_NEAR(anim->transform().localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f);
    anim->play("Grow");
    EXPECT_NEAR(anim->transform().localPosition().y, 0.0f, 1e-4f) << "play restarts the clip";
    f.frames(5, 0.25f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "Grow");
    EXPECT_NEAR(anim->transform().localPosition().y, 10.0f, 1e-4f) << "ends on its last key";

    anim->play("Pulse");
    f.frames(3, 0.25f); // 0.75 s: a quarter into the second loop
    EXPECT_TRUE(anim->isPlaying("Pulse"));
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f);

    anim->setEnabled(false);
    f.frames(1, 0.25f);
    EXPECT_NEAR(anim->transform().localScale().x, 1.5f, 1e-4f) << "a disabled animation holds still";
}

} // namespace
} // namespace drovix::test
