/*
 * Drives a race screen's pedal and nitro controls frame by frame and checks the fill bars, the
 * effects, the stored NOS value and the flags shared through the runtime. The fixture builds the
 * whole screen and runs one frame; each test then calls the pedal handlers and steps time.
 * Releasing the handbrake starts the race bar, a full race bar charges the nitro bar, and
 * releasing the nitro button burns that bar down. The bars move by a fixed step per frame, so most
 * expected values are frame counts times a step.
 */
#include "controls/Press_Gas_Brake.hpp"
#include "challenges/ChallengeBoostFlags.hpp"
#include "garage/CarSpeed.hpp"
#include "platform/core/Animation.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// The pointers are set inside the build callback and refer to objects created in the scene, so
// they are usable only while this fixture and its scene live.
struct RaceScreen : RuntimeFixture {
    Press_Gas_Brake* bars = nullptr;
    PedalButton* handbrake = nullptr;
    PedalButton* nitro = nullptr;
    Animation* racePanel = nullptr;
    Animation* pulse = nullptr;

    RaceScreen() {
        build([this](Scene& s) {
            GameObject& screen = s.create("RaceScreen");
            auto& p = screen.add<Press_Gas_Brake>();
            const auto object = [&](const std::string& name) { return &s.create(name, &screen); };
            p.Race = &object("Race")->add<Image>();
            p.NOS = &object("NOS")->add<Image>();
            p.Speed_Particle_Effect = object("Speed");
            p.Nos_LoopSound = object("NosLoop");
            p.NOS_Lock = object("NosLock");
            p.NOS_Anim = object("NosAnim");
            pulse = &p.NOS_Anim->add<Animation>();
            for (std::size_t i = 0; i < p.NOS_Effect.size(); ++i)
                p.NOS_Effect[i] = object("Flame" + std::to_string(i));
            p.NOS_Script = object("Nitro");
            nitro = &p.NOS_Script->add<PedalButton>();
            p.HandBrake = object("Handbrake");
            handbrake = &p.HandBrake->add<PedalButton>();
            p.RacePannel = object("RacePannel");
            racePanel = &p.RacePannel->add<Animation>();
            racePanel->clips["RacingBarAnim1"] = {};
            racePanel->clips["RacingBarAnim2"] = {};
            bars = &p;
        });
        // Lets the components start and update once, so a test begins with the NOS value, the lock
        // and the pulse already set for an empty nitro bar.
        frames(1);
    }

    float race() const { return bars->Race->fillAmount(); }
    float nos() const { return bars->NOS->fillAmount(); }
    // True only if the speed particles and every flame are on. This is not the opposite of
    // anyEffectShown(): with some effects on and some off, this is false and that one is true, so
    // a hidden state must be tested with the other.
    bool effectsShown() const {
        bool all = bars->Speed_Particle_Effect->activeSelf();
        for (GameObject* e : bars->NOS_Effect)
            all = all && e->activeSelf();
        return all;
    }
    bool anyEffectShown() const {
        bool any = bars->Speed_Particle_Effect->activeSelf();
        for (GameObject* e : bars->NOS_Effect)
            any = any || e->activeSelf();
        return any;
    }
    // Stops at 1000 frames, so a bar that never fills gives a failed count instead of an endless
    // loop.
    int framesUntilFull() {
        int n = 0;
        while (race() < 1.0f && n < 1000) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST(Press_Gas_Brake, RaceBarIsIdleUntilTheFirstHandbrakeReleaseThenFillsIn200Frames) {
    RaceScreen r;
    r.bars->In();
    r.frames(50);
    EXPECT_EQ(r.race(), 0.0f);
    EXPECT_TRUE(r.handbrake->pressed);
    EXPECT_EQ(r.racePanel->currentClip(), "RacingBarAnim2");

    r.bars->Out();
    EXPECT_FALSE(r.handbrake->pressed);
    EXPECT_EQ(r.racePanel->currentClip(), "RacingBarAnim1");
    EXPECT_TRUE(r.runtime.state<Press_Gas_BrakeFlags>().BoostEffect);
    r.frames(199);
    EXPECT_LT(r.race(), 1.0f);
    // 199 frames at 0.005 each give 0.995, one step short of full.
    EXPECT_NEAR(r.race(), 0.995f, 1e-4f);
    r.frames(2); // the float sum may need one frame more to reach the clamp
    EXPECT_EQ(r.race(), 1.0f);
}

TEST(Press_Gas_Brake, NitroBarChargesOnlyWhileTheRaceBarIsExactlyFull) {
    RaceScreen r;
    r.bars->Out();
    const int toFull = r.framesUntilFull();
    EXPECT_GE(toFull, 200);
    EXPECT_LE(toFull, 201);
    EXPECT_EQ(r.nos(), Press_Gas_Brake::kBarStep) << "the frame that filled the race bar charges nitro";
    r.frames(10);
    // One step from the frame that filled the race bar plus ten more makes 11.
    EXPECT_NEAR(r.nos(), 11 * Press_Gas_Brake::kBarStep, 1e-5f);

    // Holding the handbrake drains the race bar from full: no more nitro.
    r.bars->In();
    // Read before any draining frame has run. The equality after 20 frames therefore also shows
    // that the very first draining frame adds no nitro.
    const float held = r.nos();
    r.frames(20);
    EXPECT_NEAR(r.race(), 1.0f - 20 * Press_Gas_Brake::kBarStep, 1e-4f);
    EXPECT_EQ(r.nos(), held);

    // Released again, nitro charges once the race bar is back at exactly 1.
    r.bars->Out();
    // The hold took 20 steps off and 19 frames put 19 back, so the race bar stands one step below
    // full and nitro must not move yet.
    r.frames(19);
    EXPECT_EQ(r.nos(), held);
    r.framesUntilFull();
    r.frames(5);
    EXPECT_GT(r.nos(), held);
}

TEST(Press_Gas_Brake, NosIsWrittenEveryFrameFromTheNitroBar) {
    RaceScreen r;
    EXPECT_EQ(r.store.getInt("NOS"), 1);
    EXPECT_TRUE(r.bars->NOS_Lock->activeSelf());
    EXPECT_FALSE(r.pulse->enabled());
    // Overwriting the stored value shows that it is written again each frame, not just when the
    // bar changes.
    r.store.setInt("NOS", 0);
    r.frames(1);
    EXPECT_EQ(r.store.getInt("NOS"), 1) << "an empty nitro bar writes 1 on every frame";

    r.bars->NOS->setFillAmount(0.3f);
    r.frames(1);
    EXPECT_EQ(r.store.getInt("NOS"), 0);
    EXPECT_FALSE(r.bars->NOS_Lock->activeSelf());
    EXPECT_TRUE(r.pulse->enabled());
    r.store.setInt("NOS", 1);
    r.frames(1);
    EXPECT_EQ(r.store.getInt("NOS"), 0) << "any nitro writes 0 on every frame";
}

TEST(Press_Gas_Brake, ReleasedNitroBurnsDownWithEffectsUntilEmptyOrTouchedAgain) {
    RaceScreen r;
    auto& carSpeed = r.runtime.state<CarSpeedFlags>();
    r.bars->Out(); // the boost effects may show from now on
    // The race bar is filling during this test, but the 53 frames run here are too few to fill it,
    // so nothing recharges the nitro bar and each change in it comes from burning.
    r.bars->NOS->setFillAmount(0.1f);
    r.frames(1);

    r.bars->NOS_IN();
    EXPECT_TRUE(r.nitro->pressed);
    EXPECT_FALSE(r.anyEffectShown());
    r.frames(3);
    EXPECT_GE(r.nos(), 0.1f) << "no burn while the nitro button is held";
    EXPECT_FALSE(carSpeed.Check_NOS);

    r.bars->NOS_OUT();
    EXPECT_FALSE(r.nitro->pressed);
    EXPECT_TRUE(r.runtime.state<Press_Gas_BrakeFlags>().NOSOUT);
    EXPECT_TRUE(r.effectsShown());
    const float before = r.nos();
    r.frames(2);
    EXPECT_NEAR(r.nos(), before - 2 * Press_Gas_Brake::kBarStep, 1e-5f);
    EXPECT_TRUE(r.bars->NOS_ON);
    EXPECT_TRUE(carSpeed.Check_NOS);
    EXPECT_FALSE(carSpeed.Check);

    // Touching the button stops the burn and hands the car speed back.
    r.bars->NOS_IN();
    r.frames(2);
    const float stopped = r.nos();
    EXPECT_FALSE(r.bars->NOS_ON);
    EXPECT_FALSE(carSpeed.Check_NOS);
    r.frames(5);
    EXPECT_EQ(r.nos(), stopped);

    r.bars->NOS_OUT();
    // At most about 0.09 is left, which is 18 steps, so 40 frames run well past empty and also
    // show that the bar stops at exactly 0.
    r.frames(40);
    EXPECT_EQ(r.nos(), 0.0f);
    EXPECT_FALSE(r.bars->NOS_ON);
    EXPECT_FALSE(r.anyEffectShown());
    EXPECT_TRUE(r.bars->NOS_Lock->activeSelf());
    EXPECT_EQ(r.store.getInt("NOS"), 1);
}

TEST(Press_Gas_Brake, BoostEffectsWaitForTheFirstHandbrakeRelease) {
    RaceScreen r;
    // Out() is not called here, so the race bar stays idle and the effects remain locked while the
    // burn itself works.
    r.bars->NOS->setFillAmount(0.5f);
    r.bars->NOS_IN();
    r.bars->NOS_OUT();
    EXPECT_FALSE(r.anyEffectShown());
    r.frames(2);
    EXPECT_LT(r.nos(), 0.5f) << "the bar still burns";
}

TEST(Press_Gas_Brake, HandbrakeReleaseClearsEveryChallengeStartBoost) {
    RaceScreen r;
    auto& boosts = r.runtime.state<ChallengeBoostFlags>();
    // Three flags are set, In() must leave them alone, and Out() must leave all eight false.
    boosts.Challenge_1 = boosts.Challenge3 = boosts.Challenge10 = true;
    r.bars->In();
    EXPECT_TRUE(boosts.Challenge3);
    r.bars->Out();
    EXPECT_FALSE(boosts.Challenge_1 || boosts.Challenge_2 || boosts.Challenge3 || boosts.Challenge4 ||
                 boosts.Challenge5 || boosts.Challenge6 || boosts.Challenge7 || boosts.Challenge10);
}

TEST(Press_Gas_Brake, C1ReleasesNitroAndRearmsHalfASecondLater) {
    RaceScreen r;
    r.nitro->pressed = true;
    r.bars->check = true;
    r.bars->C1();
    EXPECT_FALSE(r.nitro->pressed);
    EXPECT_FALSE(r.bars->check);
    r.frames(27); // 0.45 s
    EXPECT_FALSE(r.bars->check);
    // 31 frames in all are about 0.52 s, just past the half second.
    r.frames(4);
    EXPECT_TRUE(r.bars->check);
}

} // namespace
} // namespace drovix::test
