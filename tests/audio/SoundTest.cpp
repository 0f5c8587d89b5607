/*
 * Checks the game's sounds at three levels: the raw clip samples, the SDL audio device that turns
 * playing sources into voices, and the components that steer a source's pitch and volume. The
 * device tests run on SDL's dummy driver, so they need no sound hardware. The components are
 * tested without a device: a lambda feeds them a speed or a level, a frame runs, and the
 * AudioSource on the same object is read back.
 */
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/EngineNote.hpp"
#include "platform/audio/LoopCue.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace drovix::test {
namespace {

TEST(Synth, EveryGameSoundExistsAndLoopsJoinUp) {
    for (const char* name : {"click", "engine", "nitro", "skid", "beep", "beep_go", "fanfare"}) {
        const Clip* clip = findClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->seconds(), 0.02f) << name;
        float peak = 0;
        for (const float s : clip->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << name << " is audible";
        EXPECT_LE(peak, 1.0f) << name << " does not clip";
        // A looping clip jumps from its last sample to its first. That jump may not exceed the
        // largest step between neighbours inside the clip: with a largest inner step of 0.1, a
        // seam of 0.3 fails.
        if (!clip->seamless) continue;
        float step = 0;
        for (std::size_t i = 1; i < clip->samples.size(); ++i)
            step = std::max(step, std::abs(clip->samples[i] - clip->samples[i - 1]));
        EXPECT_LE(std::abs(clip->samples.back() - clip->samples.front()), step)
            << name << " clicks at the seam";
    }
    for (const char* loop : {"engine", "nitro", "skid"})
        EXPECT_TRUE(findClip(loop)->seamless) << loop;
    EXPECT_EQ(findClip("horn"), nullptr);
}

// The driver variable is set before the device is built, so that SDL finds it when audio opens.
// The device works on the Audio system owned by the runtime, so TearDown drops it while the
// runtime is still alive.
struct Device : ::testing::Test {
    RuntimeFixture f;
    std::unique_ptr<AudioDevice> device;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = std::make_unique<AudioDevice>(*f.runtime.system<Audio>());
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    AudioSource& source(Scene& scene, const std::string& clip, bool loop) {
        auto& s = scene.create(clip).add<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // The runtime goes first, so the device sees the sources as this frame left them.
    void frame() {
        f.frames(1);
        device->onRender(f.runtime.scene());
    }
    // The device takes sound at its own pace: run frames until the voices are down to `count`.
    bool voicesDownTo(std::size_t count) {
        // 200 rounds of 10 ms give the sound about two seconds of real time to end. Falling below
        // `count` also ends the loop but returns false, so losing the engine along with the click
        // is caught.
        for (int i = 0; i < 200 && device->voiceCount() > count; ++i) {
            SDL_Delay(10);
            frame();
        }
        return device->voiceCount() == count;
    }
};

TEST_F(Device, OpensTheDummyDriverAndRegistersClipLengths) {
    EXPECT_TRUE(device->open());
    const Audio& audio = *f.runtime.system<Audio>();
    EXPECT_FLOAT_EQ(audio.clipLength("fanfare"), findClip("fanfare")->seconds());
    EXPECT_FLOAT_EQ(audio.clipLength("click"), findClip("click")->seconds());
}

TEST_F(Device, PlaysOneShotsAndFollowsLoopsButNotWhilePaused) {
    AudioSource* click = nullptr;
    AudioSource* engine = nullptr;
    f.build([&](Scene& scene) {
        click = &source(scene, "click", false);
        engine = &source(scene, "engine", true);
    });
    frame();
    Audio& audio = *f.runtime.system<Audio>();
    audio.setPaused(true);
    click->play();
    frame();
    EXPECT_EQ(device->voiceCount(), 0u) << "a sound started during the pause is never heard";

    audio.setPaused(false);
    engine->play();
    click->play();
    frame();
    EXPECT_EQ(device->voiceCount(), 2u);
    EXPECT_TRUE(voicesDownTo(1)) << "the click is over, the engine goes on";

    audio.setPaused(true);
    frame();
    EXPECT_EQ(device->voiceCount(), 1u) << "a loop waits out the pause";
    audio.setPaused(false);
    engine->stop();
    frame();
    EXPECT_EQ(device->voiceCount(), 0u);
}

TEST(EngineNote, PitchAndLoudnessFollowTheSpeed) {
    RuntimeFixture f;
    float kmh = 0;
    EngineNote* note = nullptr;
    f.build([&](Scene& scene) {
        note = &scene.create("Player").add<EngineNote>();
        note->speed = [&kmh] { return kmh; };
    });
    f.frames(1);
    AudioSource* source = note->gameObject().get<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying() && source->loop);
    EXPECT_EQ(source->clip, "engine");
    EXPECT_FLOAT_EQ(source->pitch, note->idlePitch);
    // Pitch rises in a straight line with the speed. 100 km/h has to lie below the cap, since the
    // result is compared with the uncapped sum.
    kmh = 100;
    f.frames(1);
    EXPECT_FLOAT_EQ(source->pitch, note->idlePitch + 100 * note->pitchPerKmh);
    EXPECT_GT(source->volume, note->idleVolume);
    // The size of the speed counts, not its sign: taken as it is, -1000 would pull the pitch below
    // idle instead of up to the cap.
    kmh = -1000; // reversing flat out
    f.frames(1);
    EXPECT_FLOAT_EQ(source->pitch, note->maxPitch);
    EXPECT_FLOAT_EQ(source->volume, note->fullVolume);
}

TEST(EngineNote, HeardFromAnotherCarItFadesWithTheDistance) {
    RuntimeFixture f;
    EngineNote* note = nullptr;
    GameObject* ear = nullptr;
    f.build([&](Scene& scene) {
        ear = &scene.create("Player");
        note = &scene.create("Enemy").add<EngineNote>();
        note->heardFrom = ear->ref();
    });
    // The three points fit 1 / (1 + (d / 12)²): 12 m gives 1 / 2 and 36 m gives 1 / (1 + 9) = 0.1.
    const struct { float metres, share; } kCases[] = {{0, 1.0f}, {12, 0.5f}, {36, 0.1f}};
    for (const auto& c : kCases) {
        note->transform().setPosition({0, 0, c.metres});
        f.frames(1);
        EXPECT_NEAR(note->gameObject().get<AudioSource>()->volume, c.share * note->idleVolume, 1e-5f)
            << c.metres;
    }
    // With the listener gone the note returns to its full idle volume instead of keeping the tenth
    // it had at 36 m.
    f.runtime.scene().destroy(*ear);
    f.frames(2);
    EXPECT_FLOAT_EQ(note->gameObject().get<AudioSource>()->volume, note->idleVolume)
        << "heard as loud everywhere";
}

TEST(LoopCue, HeardAsLoudAsItsLevelAndStoppedOnceItStaysAtZero) {
    RuntimeFixture f;
    float level = 0;
    LoopCue* cue = nullptr;
    GameObject* car = nullptr;
    f.build([&](Scene& scene) {
        car = &scene.create("Car");
        cue = &scene.create("SkidSound", car).add<LoopCue>();
        cue->clip = "skid";
        cue->loudness = 0.5f;
        cue->level = [&level] { return level; };
    });
    f.frames(1);
    const AudioSource& source = *cue->gameObject().get<AudioSource>();
    EXPECT_FALSE(source.isPlaying()) << "silent at level 0";
    EXPECT_EQ(f.countEvents("sound"), 0);

    // The volume is the clamped level times the loudness: 0.6 * 0.5 = 0.3, and below 2.0 counts as
    // 1, giving 0.5.
    level = 0.6f;
    f.frames(1);
    EXPECT_TRUE(source.isPlaying() && source.loop);
    EXPECT_EQ(source.clip, "skid");
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    level = 2.0f;
    f.frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.5f) << "the level is clamped to 1";

    level = 0;
    f.frames(1);
    EXPECT_FLOAT_EQ(source.volume, 0.0f);
    level = 0.2f;
    f.frames(1);
    EXPECT_EQ(f.countEvents("sound"), 1) << "a flicker to 0 does not restart the loop";

    level = 0;
    // At 60 frames a second this stops two frames short of the hold time, and the three frames
    // after it end one past it. The margin keeps rounding of the frame time from deciding the
    // test.
    f.frames(static_cast<int>(LoopCue::kHoldSeconds * 60) - 2);
    EXPECT_TRUE(source.isPlaying());
    f.frames(3);
    EXPECT_FALSE(source.isPlaying());

    level = 1;
    f.frames(1);
    EXPECT_EQ(f.countEvents("sound"), 2);
    // No frame runs before the check, so switching off the parent has to stop the child's loop at
    // once.
    car->setActive(false);
    EXPECT_FALSE(source.isPlaying()) << "the loop stops with its car";
}

} // namespace
} // namespace drovix::test
