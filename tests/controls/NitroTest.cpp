/*
 * Covers the nitro pickups, the zones that swap pickup sets, the boost buttons, the zones and keys
 * that push the car, and the top-speed field. The car floats without gravity, so a change in its
 * velocity comes from the component under test. Tests place it in a zone by hand and then run a
 * frame, because the trigger is noticed during a physics step and not when the position is set.
 * Timed effects are checked a few frames before and after they fall due.
 */
#include "controls/Nitro.hpp"
#include "ControlsFixture.hpp"
#include "controls/Get_NOS.hpp"
#include "controls/NOS_Boost.hpp"
#include "controls/SpeedLifter.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalButton.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// A pickup 20 m ahead of the player's car, which is moved through it by hand.
struct PickupRun : RuntimeFixture {
    GameObject* car = nullptr;
    Get_NOS* pickup = nullptr;
    int effectsMade = 0;

    PickupRun() {
        build([this](Scene& s) {
            car = &floatingCar(s, "Player", {0, 0, 0});
            GameObject& object = triggerZone(s, "Pickup", {0, 0, -20}, {4, 4, 2});
            object.add<AudioSource>().setEnabled(false);
            object.add<MeshRenderer>();
            pickup = &object.add<Get_NOS>();
            pickup->playerCar = car->get<VehicleController>();
            pickup->Nitro1 = &s.create("Nitro1");
            pickup->Nitro2 = &s.create("Nitro2");
            pickup->Nitro2->setActive(false);
            // The pickup gets its effect from this factory, so the count shows how many times it
            // collected. The lambda keeps the fixture's address, so a PickupRun must stay where it
            // was built.
            pickup->NosPickupEffect = [this](Scene& scene) -> GameObject& {
                ++effectsMade;
                return scene.create("NosPickupEffect");
            };
        });
        frames(1, kPhysicsFrame);
    }
    // Takes two frames, 0.04 s, which counts towards the pickup's timers. The second frame lets
    // the zone see the car leave, so that the next pass is a new entry.
    void driveThrough() {
        car->transform().setPosition({0, 0, -20});
        frames(1, kPhysicsFrame);
        car->transform().setPosition({0, 0, 0});
        frames(1, kPhysicsFrame);
    }
    float nitro() const { return car->get<VehicleController>()->nitroLevel(); }
    BoxCollider& collider() const { return *pickup->gameObject().get<BoxCollider>(); }
    MeshRenderer& renderer() const { return *pickup->gameObject().get<MeshRenderer>(); }
    AudioSource& sound() const { return *pickup->gameObject().get<AudioSource>(); }
};

// The new level is the smaller of level + 50 and 100: 49.5 gives 99.5, 50 lands exactly on 100,
// and 75 would give 125 but stops at 100.
TEST(Get_NOS, TopsUpBy50ButNeverBeyond100) {
    const struct {
        float level, after;
    } kCases[] = {{0, 50}, {30, 80}, {49.5f, 99.5f}, {50, 100}, {75, 100}, {100, 100}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        PickupRun r;
        r.car->get<VehicleController>()->setNitroLevel(c.level);
        r.driveThrough();
        EXPECT_EQ(r.nitro(), c.after);
    }
}

TEST(Get_NOS, APickupCyclesBackAfterTwoAndAHalfSeconds) {
    PickupRun r;
    r.car->get<VehicleController>()->setNitroLevel(0);
    r.driveThrough();
    EXPECT_EQ(r.nitro(), 50.0f);
    EXPECT_FALSE(r.pickup->Nitro_Check);
    EXPECT_FALSE(r.collider().enabled());
    EXPECT_FALSE(r.renderer().enabled());
    EXPECT_TRUE(r.sound().enabled());
    EXPECT_EQ(r.effectsMade, 1);
    // Looked up by name while it still exists; the same lookup must find nothing once the effect's
    // four seconds are over.
    GameObject* effect = r.runtime.scene().find("NosPickupEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vec3(0, 0, -20));

    // Collected: passing again does nothing until the pickup is armed again.
    r.driveThrough();
    EXPECT_EQ(r.nitro(), 50.0f);
    EXPECT_EQ(r.effectsMade, 1);

    r.frames(120, kPhysicsFrame); // 2.44 s after the pickup
    EXPECT_FALSE(r.collider().enabled());
    EXPECT_TRUE(r.pickup->Nitro1->activeSelf());
    // Five more frames, 0.1 s, carry the time past 2.5 s. Arming the pickup and swapping the sets
    // must both have happened by then.
    r.frames(5, kPhysicsFrame);
    EXPECT_TRUE(r.collider().enabled());
    EXPECT_FALSE(r.sound().enabled());
    EXPECT_FALSE(r.renderer().enabled()) << "the renderer stays off: the next set shows the pickup";
    EXPECT_TRUE(r.pickup->Nitro_Check);
    EXPECT_FALSE(r.pickup->Nitro1->activeSelf());
    EXPECT_TRUE(r.pickup->Nitro2->activeSelf());

    r.frames(80, kPhysicsFrame); // 4 s after the pickup its effect is gone
    EXPECT_EQ(r.runtime.scene().find("NosPickupEffect"), nullptr);

    // The armed pickup collects again although its renderer is still off, and the level goes from
    // 50 to 100.
    r.driveThrough();
    EXPECT_EQ(r.nitro(), 100.0f);
    EXPECT_EQ(r.effectsMade, 2);
}

// The same car at the same place, with another tag: the tag alone must stop the pickup, and it
// stays armed for the player.
TEST(Get_NOS, OpponentsDoNotCollect) {
    PickupRun r;
    r.car->setTag("Enemy");
    r.car->get<VehicleController>()->setNitroLevel(10);
    r.driveThrough();
    EXPECT_EQ(r.nitro(), 10.0f);
    EXPECT_TRUE(r.collider().enabled());
}

// The release zone answers to "Player" and shows Set2 in place of Set1. The enemy zone answers to
// "Enemy" and "Enemy2" to "Enemy4", and just hides Set3. "Enemy5" and the lower-case "enemy" must
// do nothing, so the match is exact and not by prefix.
TEST(PickupSwitches, PlayerSwapsTheSetsAndOpponentsOnlyRemoveTheFirst) {
    const struct {
        const char* tag;
        bool releaseSwaps, enemyRemoves;
    } kCases[] = {{"Player", true, false}, {"Enemy", false, true},    {"Enemy2", false, true},
                  {"Enemy3", false, true}, {"Enemy4", false, true},   {"Enemy5", false, false},
                  {"enemy", false, false}, {"Untagged", false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.tag);
        RuntimeFixture f;
        GameObject* car = nullptr;
        NOS_Release* release = nullptr;
        NOS_Enemy* enemy = nullptr;
        f.build([&](Scene& s) {
            car = &floatingCar(s, c.tag, {0, 0, 50});
            release = &triggerZone(s, "Release", {0, 0, 0}, {10, 4, 2}).add<NOS_Release>();
            release->Nitro1 = &s.create("Set1");
            release->Nitro2 = &s.create("Set2");
            release->Nitro2->setActive(false);
            enemy = &triggerZone(s, "EnemyZone", {0, 0, -20}, {10, 4, 2}).add<NOS_Enemy>();
            enemy->Nitro1 = &s.create("Set3");
        });
        f.frames(1, kPhysicsFrame);
        // The zones are 20 units apart and the car is 4 long, so it touches one at a time and each
        // result belongs to one zone.
        for (float z : {0.0f, -20.0f}) {
            car->transform().setPosition({0, 0, z});
            f.frames(1, kPhysicsFrame);
        }
        EXPECT_EQ(!release->Nitro1->activeSelf(), c.releaseSwaps);
        EXPECT_EQ(release->Nitro2->activeSelf(), c.releaseSwaps);
        EXPECT_EQ(!enemy->Nitro1->activeSelf(), c.enemyRemoves);
    }
}

// Go by the checks, not the names: after Boost_In both pedals are unpressed and both markers
// hidden, and it is Boost_Out that presses the pedals and shows Start_. End_ stays hidden after
// both.
TEST(NitroButtonEffects, HintHidesWhileHeldAndBoostButtonDrivesBothPedals) {
    RuntimeFixture f;
    NOS_Boost* hint = nullptr;
    NOS_Boost2* boost = nullptr;
    f.build([&](Scene& s) {
        hint = &s.create("NitroButton").add<NOS_Boost>();
        hint->Boost_Effect = &s.create("Hint");
        boost = &s.create("BoostButton").add<NOS_Boost2>();
        boost->Race = &s.create("Gas");
        boost->Race->add<PedalButton>();
        boost->Nos = &s.create("Nitro");
        boost->Nos->add<PedalButton>();
        boost->Start_ = &s.create("Start");
        boost->End_ = &s.create("End");
    });
    f.frames(1);
    hint->In();
    EXPECT_FALSE(hint->Boost_Effect->activeSelf());
    hint->Out();
    EXPECT_TRUE(hint->Boost_Effect->activeSelf());

    boost->Boost_In();
    EXPECT_FALSE(boost->Race->get<PedalButton>()->pressed || boost->Nos->get<PedalButton>()->pressed);
    EXPECT_FALSE(boost->Start_->activeSelf() || boost->End_->activeSelf());
    boost->Boost_Out();
    EXPECT_TRUE(boost->Race->get<PedalButton>()->pressed && boost->Nos->get<PedalButton>()->pressed);
    EXPECT_TRUE(boost->Start_->activeSelf());
    EXPECT_FALSE(boost->End_->activeSelf());
}

// The pusher faces across the car, so a push along the car's own forward would show up in z and
// not in x. The expected speed is kPush times one step, with no division by the 1200 kg mass: the
// push acts as an acceleration.
TEST(Nitro, KeyPushesTheCarAlongThePushersForwardForOneStep) {
    RuntimeFixture f;
    GameObject* car = nullptr;
    Nitro* nitro = nullptr;
    f.build([&](Scene& s) {
        car = &floatingCar(s, "Player");
        GameObject& pusher = s.create("Pusher");
        pusher.transform().setEulerAngles({0, -90, 0}); // facing +X, across the car
        nitro = &pusher.add<Nitro>();
        nitro->vehicle = car;
    });
    f.frames(1, kPhysicsFrame);
    nitro->Key();
    // Key() just marks the push as due; the car is moved by the physics step in the next frame.
    EXPECT_TRUE(nitro->isReady);
    f.frames(1, kPhysicsFrame);
    const Vec3 v = car->get<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, Nitro::kPush * kPhysicsFrame, 0.01f);
    EXPECT_NEAR(v.z, 0.0f, 0.01f);
    f.frames(5, kPhysicsFrame);
    EXPECT_NEAR(car->get<Rigidbody>()->velocity().x, v.x, 0.01f) << "one step only";
}

// Three headings tell a push along the world axis from one along the car's own side, as x must
// come out the same for all of them and z must stay at 0.
TEST(ADD_Force_R, PushesThePlayerTowardsWorldMinusXWhateverItsHeading) {
    for (float heading : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(heading);
        RuntimeFixture f;
        GameObject* car = nullptr;
        ADD_Force_R* zone = nullptr;
        f.build([&](Scene& s) {
            car = &floatingCar(s, "Player", {0, 0, 50});
            car->transform().setEulerAngles({0, heading, 0});
            zone = &triggerZone(s, "Push", {0, 0, 0}, {30, 6, 30}).add<ADD_Force_R>();
        });
        f.frames(1, kPhysicsFrame);
        car->transform().setPosition({0, 0, 0});
        f.frames(1, kPhysicsFrame); // enter
        EXPECT_EQ(glm::length(car->get<Rigidbody>()->velocity()), 0.0f);
        // Entering adds no speed yet, and the pushes reach the velocity one frame late, so 11
        // frames yield ten of them: 10 * kPush * 0.02 towards -X.
        f.frames(11, kPhysicsFrame); // ten pushes delivered
        const Vec3 v = car->get<Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, -10 * ADD_Force_R::kPush * kPhysicsFrame, 0.05f);
        EXPECT_NEAR(v.z, 0.0f, 0.01f);
        EXPECT_EQ(zone->playerRigid, car->get<Rigidbody>());
    }
}

// Spaces around the number and a leading plus are accepted, and 0 is a valid speed. Empty text,
// trailing letters, fractions, exponents, double signs and inner spaces leave the 900 in place. So
// do 99999999999, which does not fit in 32 bits, and -40, which is whole but negative.
TEST(SpeedLifter, SetsTheTopSpeedFromWholeNumbersOnly) {
    const struct {
        const char* text;
        float topSpeed;
    } kCases[] = {{"1200", 1200}, {" 950 ", 950},       {"+800", 800}, {"0", 0},
                  {"", 900},      {"   ", 900},         {"12a", 900},  {"abc", 900},
                  {"3.5", 900},   {"1e3", 900},         {"+-5", 900},  {"-", 900},
                  {"1 2", 900},   {"99999999999", 900}, {"-40", 900}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        RuntimeFixture f;
        SpeedLifter* lifter = nullptr;
        VehicleController* car = nullptr;
        f.build([&](Scene& s) {
            GameObject& folk = floatingCar(s, "Lifter");
            car = folk.get<VehicleController>();
            car->setTopSpeed(900);
            GameObject& tool = s.create("SpeedTool");
            lifter = &tool.add<SpeedLifter>();
            lifter->FolkLifter = &folk;
            lifter->Click = &tool.add<AudioSource>();
            lifter->Click->clip = "click";
            lifter->Speed = &s.create("SpeedField").add<Text>();
            lifter->Speed->text = c.text;
        });
        f.frames(1);
        lifter->Enter();
        EXPECT_EQ(car->topSpeed(), c.topSpeed);
        // The click is heard once for rejected text as well, so the sound does not tell whether
        // the speed was taken.
        EXPECT_EQ(f.countEvents("sound"), 1);
    }
}

} // namespace
} // namespace drovix::test
