/*
 * Drives the player's car through the physics and checks that its looped sounds follow what the
 * car does. Each test sets the controls with drive, steps time on and then reads the audio
 * sources' state and volume. One car lives through a whole test, so each phase starts from the
 * speed and slide the last one left, and their order matters.
 */
#include "platform/audio/Audio.hpp"
#include "platform/audio/LoopCue.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

struct PlayerCar : CarFixture {
    // The callback dereferences the base's car, so CarFixture has to set car before it runs this.
    PlayerCar() : CarFixture([this](Scene& s) { addPlayerSounds(s, *car); }) {}
    const AudioSource& loop(const char* name) const { return *car->child(name)->get<AudioSource>(); }
    // The skid's volume over the next steps, each against how hard the tyres slide.
    float loudestSkid(float seconds, bool& followsTheSlide) {
        const AudioSource& skid = loop("SkidSound");
        const float loudness = car->child("SkidSound")->get<LoopCue>()->loudness;
        float loudest = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            frames(1, kStep);
            // Only ever turns false: one step out of line stays recorded across later calls that
            // share the flag.
            followsTheSlide = followsTheSlide && skid.volume == loudness * controller->skidding();
            // A stopped source counts as silent, whatever volume it still carries.
            loudest = std::max(loudest, skid.isPlaying() ? skid.volume : 0.0f);
        }
        return loudest;
    }
};

TEST(PlayerCarSounds, TheSkidIsSilentWhileTheTyresGripAndFollowsTheSlide) {
    PlayerCar f;
    bool follows = true;
    f.drive(1.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(f.loudestSkid(1.0f, follows), 0.0f) << "a handbrake at rest does not skid";
    f.drive(1.0f);
    f.seconds(7.0f);
    f.drive(1.0f, 1.0f);
    EXPECT_EQ(f.loudestSkid(4.0f, follows), 0.0f) << "full lock at speed grips";
    EXPECT_FALSE(f.loop("SkidSound").isPlaying());

    f.drive(1.0f, 1.0f, 0.0f, true);
    // Reaching the cue's full loudness means skidding() got to 1.
    EXPECT_FLOAT_EQ(f.loudestSkid(1.5f, follows), f.car->child("SkidSound")->get<LoopCue>()->loudness)
        << "a locked rear at speed skids in full";
    f.drive(0.6f, 0.0f);
    const float settling = f.loudestSkid(0.4f, follows);
    EXPECT_GT(settling, 0.0f) << "the slide settling is heard";
    // Called to step time and go on checking the volume; the loudest value is not needed.
    f.loudestSkid(2.5f, follows);
    EXPECT_FALSE(f.loop("SkidSound").isPlaying()) << "straight again";
    EXPECT_TRUE(follows);
    EXPECT_EQ(f.car->get<AudioSource>()->clip, "engine");
}

TEST(PlayerCarSounds, TheNitroLoopPlaysWhileTheNitroBurns) {
    PlayerCar f;
    const AudioSource& nitro = f.loop("NitroSound");
    f.drive(1.0f);
    f.seconds(2.0f);
    EXPECT_FALSE(nitro.isPlaying());
    f.drive(1.0f, 0.0f, 0.0f, false, true);
    f.seconds(1.0f);
    EXPECT_TRUE(nitro.isPlaying());
    EXPECT_GT(nitro.volume, 0.0f);
    f.seconds(4.5f); // the bottle is empty, the button still held
    EXPECT_FALSE(f.controller->nitroBurning());
    EXPECT_FALSE(nitro.isPlaying());

    // The button is still held, so refilling alone must restart the loop.
    f.controller->setNitroLevel(100.0f);
    f.seconds(0.5f);
    EXPECT_TRUE(nitro.isPlaying());
    // No step follows, so switching the car off must stop all three sources at once.
    f.car->setActive(false);
    for (const char* loop : {"SkidSound", "NitroSound"})
        EXPECT_FALSE(f.loop(loop).isPlaying()) << loop;
    EXPECT_FALSE(f.car->get<AudioSource>()->isPlaying()) << "the engine";
}

} // namespace
} // namespace drovix::test
