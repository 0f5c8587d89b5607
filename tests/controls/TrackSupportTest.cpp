/*
 * Checks small track helpers by running them in scenes with floating cars and trigger zones: the
 * barrier that pushes a player's car back, the timed release of an opponent, the tyre that mirrors
 * a wheel, and the short-lived enemy flags. The barrier and release tests step with kPhysicsFrame,
 * so that frame counts can stand for physics steps. Objects are built first, run for a frame so
 * that they start, and then moved or changed before the frames under test.
 */
#include "ControlsFixture.hpp"
#include "controls/BarrierCollisionProtector.hpp"
#include "controls/CarAIActive.hpp"
#include "controls/DestroyEnemy.hpp"
#include "controls/TyresRotation.hpp"
#include "platform/vehicle/AIDriver.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// The player's car inside a barrier's trigger, moving sideways into it and spinning.
struct BarrierRun : RuntimeFixture {
    GameObject* car = nullptr;
    BarrierCollisionProtector* barrier = nullptr;

    // The car is built 60 units away from the zone along z and is moved in only after the first
    // frame, so the barrier sees it enter. Position and velocities are set after that frame too,
    // so the tested steps begin from exactly these values.
    BarrierRun(CollisionSide side, float carX) {
        build([&](Scene& s) {
            car = &floatingCar(s, "Player", {carX, 0, 60});
            barrier = &triggerZone(s, "Barrier", {carX, 0, 0}, {6, 4, 60}).add<BarrierCollisionProtector>();
            barrier->collisionSide = side;
        });
        frames(1, kPhysicsFrame);
        auto* body = car->get<Rigidbody>();
        car->transform().setPosition({carX, 0, 0});
        body->setVelocity({-7, 1, -30});
        body->setAngularVelocity({0.5f, 2, 3});
    }
    Rigidbody& body() const { return *car->get<Rigidbody>(); }
};

TEST(BarrierCollisionProtector, PushesBackAndTakesAwaySidewaysSpeedAndSpin) {
    // Barrier and car share the same x, so the centre cases differ only in their world x: +0.5 is
    // pushed towards +x, while -0.5 and 0 are pushed towards -x. The side barriers push towards
    // the middle of the track.
    const struct {
        const char* name;
        CollisionSide side;
        float x;
        float push; // signed, m/s^2
    } kCases[] = {{"left", CollisionSide::Left, -5, 100},
                  {"right", CollisionSide::Right, 5, -100},
                  {"centre, +x", CollisionSide::Center, 0.5f, 150},
                  {"centre, -x", CollisionSide::Center, -0.5f, -150},
                  {"centre, x = 0", CollisionSide::Center, 0, -150}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BarrierRun r(c.side, c.x);
        r.frames(2, kPhysicsFrame); // enter, then the first stay
        EXPECT_EQ(r.barrier->playerRigid, &r.body());
        for (int step = 0; step < 5; ++step) {
            // Each step moves the car by one step of the push, then the barrier clears it again.
            const float x0 = r.car->transform().position().x;
            r.frames(1, kPhysicsFrame);
            EXPECT_EQ(r.body().velocity().x, 0.0f);
            EXPECT_NEAR(r.body().velocity().z, -30.0f, 0.01f);
            EXPECT_EQ(r.body().angularVelocity().y, 0.0f);
            EXPECT_EQ(r.body().angularVelocity().z, 0.0f);
            // The spin about x starts at 0.5; the limit of 0.4 leaves room for damping but would
            // catch a barrier that cleared all three axes.
            EXPECT_GT(r.body().angularVelocity().x, 0.4f) << "the pitch spin is kept";
            const float moved = r.car->transform().position().x - x0;
            // Sideways speed is zero at the start of a step, so the push a gives a speed of a*dt
            // and a move of a*dt*dt. With 0.02 s steps, 100 moves the car 0.04 and 150 moves it
            // 0.06.
            EXPECT_NEAR(moved, c.push * kPhysicsFrame * kPhysicsFrame, 1e-3f);
        }
    }
}

TEST(BarrierCollisionProtector, KeepsPushingTheFirstPlayerCarItMet) {
    RuntimeFixture f;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    BarrierCollisionProtector* barrier = nullptr;
    f.build([&](Scene& s) {
        // The cars wait at different z values, outside the zone and clear of each other, so each
        // enters only when the test moves it.
        first = &floatingCar(s, "Player", {-5, 0, 100});
        second = &floatingCar(s, "Player", {-5, 0, 200});
        barrier = &triggerZone(s, "Barrier", {-5, 0, 0}, {6, 4, 60}).add<BarrierCollisionProtector>();
    });
    f.frames(1, kPhysicsFrame);
    first->transform().setPosition({-5, 0, 0});
    f.frames(2, kPhysicsFrame);
    // The first car leaves before the second comes in. From here on it is the second car that
    // keeps the trigger busy, yet the push goes to the body stored at the first meeting, and the
    // second car keeps its own sideways speed.
    first->transform().setPosition({-5, 0, 100});
    second->transform().setPosition({-5, 0, -10});
    second->get<Rigidbody>()->setVelocity({-3, 0, 0});
    f.frames(1, kPhysicsFrame); // the second car enters
    const float x0 = first->transform().position().x;
    f.frames(3, kPhysicsFrame);
    EXPECT_EQ(barrier->playerRigid, first->get<Rigidbody>());
    EXPECT_GT(first->transform().position().x, x0) << "the first car still gets the push";
    EXPECT_NEAR(second->get<Rigidbody>()->velocity().x, -3.0f, 0.01f);
}

TEST(BarrierCollisionProtector, IgnoresOpponents) {
    RuntimeFixture f;
    GameObject* car = nullptr;
    f.build([&](Scene& s) {
        car = &floatingCar(s, "Enemy", {-5, 0, 0});
        triggerZone(s, "Barrier", {-5, 0, 0}, {6, 4, 60}).add<BarrierCollisionProtector>();
    });
    car->get<Rigidbody>()->setVelocity({-3, 0, 0});
    // At speed 3 the car drifts only 0.3 units in five 0.02 s steps, so it is still in the zone
    // when its speed is checked.
    f.frames(5, kPhysicsFrame);
    EXPECT_NEAR(car->get<Rigidbody>()->velocity().x, -3.0f, 0.01f);
}

TEST(CarAIActive, TheOpponentWaitsOnTheGridForItsTime) {
    const struct {
        float time;
        // Frames after the start frame during which the driver must still be off. For one second,
        // the start frame plus 49 make 50 frames of 0.02 s, and the driver must be on within the
        // next two.
        int framesStill;
    } kCases[] = {{0.0f, 0}, {1.0f, 49}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.time);
        RuntimeFixture f;
        GameObject* opponent = nullptr;
        f.build([&](Scene& s) {
            opponent = &floatingCar(s, "Enemy");
            opponent->add<AIDriver>().setEnabled(false);
            // The car begins hidden with its driver off. Start must show the car at once and leave
            // the driver off until the time has passed, even when that time is 0.
            opponent->setActive(false);
            auto& release = s.create("Release").add<CarAIActive>();
            release.AICar = opponent;
            release.Time = c.time;
        });
        f.frames(1, kPhysicsFrame); // start
        EXPECT_TRUE(opponent->activeSelf());
        f.frames(c.framesStill, kPhysicsFrame);
        EXPECT_FALSE(opponent->get<AIDriver>()->enabled());
        f.frames(2, kPhysicsFrame);
        EXPECT_TRUE(opponent->get<AIDriver>()->enabled());
    }
}

TEST(TyresRotation, CopiesTheWheelsWorldRotationEveryFrame) {
    RuntimeFixture f;
    GameObject* wheel = nullptr;
    GameObject* tyre = nullptr;
    f.build([&](Scene& s) {
        GameObject& car = s.create("Car");
        car.transform().setEulerAngles({0, 30, 0});
        wheel = &s.create("Wheel", &car);
        GameObject& display = s.create("Display");
        // The two parents are turned 100 degrees apart, so copying the wheel's local rotation
        // instead of its world rotation would fail.
        display.transform().setEulerAngles({0, -70, 0});
        tyre = &s.create("Tyre", &display);
        tyre->add<TyresRotation>().Wheel = wheel;
    });
    for (float spin : {10.0f, 95.0f}) {
        wheel->transform().setLocalEulerAngles({spin, 0, 0});
        f.frames(1);
        const Quat a = tyre->transform().rotation(), b = wheel->transform().rotation();
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1 and only its size counts.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
}

TEST(DestroyEnemy, EachFlagLastsAtMostOneFrame) {
    RuntimeFixture f;
    f.runtime.state<DestroyEnemyFlags>().Enemy = true;
    f.build([&](Scene& s) {
        s.create("D1").add<DestroyEnemy>();
        s.create("D2").add<DestroyEnemy2>();
    });
    f.frames(1);
    EXPECT_FALSE(f.runtime.state<DestroyEnemyFlags>().Enemy) << "cleared at start";
    // Set after the first frame, when start has already run, so this flag has to be cleared by
    // per-frame work rather than by start.
    f.runtime.state<DestroyEnemy2Flags>().Enemy = true;
    EXPECT_FALSE(f.runtime.state<DestroyEnemyFlags>().Enemy) << "the two classes keep their own flag";
    f.frames(1);
    EXPECT_FALSE(f.runtime.state<DestroyEnemy2Flags>().Enemy);
}

} // namespace
} // namespace drovix::test
