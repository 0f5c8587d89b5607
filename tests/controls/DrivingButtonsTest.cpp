/*
 * Drives the on-screen driving buttons, the steering-assist rays and the turn zone against a
 * floating car, and reads the results back from its VehicleController, the store and the active
 * flags of objects. Button handlers are called directly, as a press and release would do, while
 * rays, zones and timers need frames to act. Those tests step kPhysicsFrame, so frame counts
 * convert straight to time: 50 frames are one second. Placement matters as much as timing, since
 * the distance between car, wall and zone decides whether a ray hits or a trigger fires.
 */
#include "ControlsFixture.hpp"
#include "controls/BrakePress.hpp"
#include "controls/LeftPress.hpp"
#include "controls/MyGasInput.hpp"
#include "controls/MyTurnZone.hpp"
#include "controls/RayCastONOFF.hpp"
#include "controls/Raycast_L.hpp"
#include "garage/CarSpeed.hpp"
#include "platform/vehicle/PedalButton.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Choices 1 to 5 have a top speed of their own. For 0, 6 and -1 the car must keep the 1234 it was
// given, which matches no entry in the table and so shows that nothing was written.
TEST(BrakePress, RestoresTheChosenCarsTopSpeedAndShowsTheHandbrake) {
    const struct {
        int chooseCars;
        float topSpeed;
    } kCases[] = {{1, 780}, {2, 820}, {3, 860}, {4, 900}, {5, 915}, {0, 1234}, {6, 1234}, {-1, 1234}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.chooseCars);
        RuntimeFixture f;
        BrakePress* brake = nullptr;
        f.build([&](Scene& s) {
            auto& car = floatingCar(s, "Player");
            car.get<VehicleController>()->setTopSpeed(1234);
            GameObject& button = s.create("Brake");
            // Starts disabled so that the check after In() proves the pedal was switched on.
            button.add<PedalButton>().setEnabled(false);
            brake = &button.add<BrakePress>();
            brake->playercar = car.get<VehicleController>();
            brake->Handbrake = &s.create("HandbrakeShown");
            brake->Handbrake->setActive(false);
        });
        f.store.setInt("Choose_Cars", c.chooseCars);
        f.frames(1);
        brake->In();
        EXPECT_EQ(brake->playercar->topSpeed(), c.topSpeed);
        EXPECT_TRUE(brake->Handbrake->activeSelf());
        EXPECT_TRUE(brake->gameObject().get<PedalButton>()->enabled());
        brake->Out();
        EXPECT_FALSE(brake->Handbrake->activeSelf());
    }
}

// Either flag makes the next frame write the chosen car's number to both top speed and engine
// torque, and the flag is then cleared. Check_NOS is raised before the first frame, Check later
// on.
TEST(CarSpeed, AppliesTheChosenCarWheneverItsFlagIsSet) {
    const struct {
        int chooseCars;
        float speed;
    } kCases[] = {{1, 780}, {4, 900}, {5, 915}, {0, 1234}, {9, 1234}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.chooseCars);
        RuntimeFixture f;
        VehicleController* car = nullptr;
        f.store.setInt("Choose_Cars", c.chooseCars);
        f.runtime.state<CarSpeedFlags>().Check_NOS = true;
        f.build([&](Scene& s) {
            GameObject& vantor = floatingCar(s, "Player");
            car = vantor.get<VehicleController>();
            car->setTopSpeed(1234);
            car->setEngineTorque(1234);
            s.create("Speed").add<CarSpeed>().Vantor = &vantor;
        });
        f.frames(1);
        auto& flags = f.runtime.state<CarSpeedFlags>();
        EXPECT_FALSE(flags.Check);
        EXPECT_FALSE(flags.Check_NOS);
        EXPECT_EQ(car->topSpeed(), c.speed);
        EXPECT_EQ(car->engineTorque(), c.speed);

        // A boost raised the speed; the next frame after the flag is set gives it back.
        car->setTopSpeed(1400);
        f.frames(1);
        EXPECT_EQ(car->topSpeed(), 1400.0f);
        flags.Check = true;
        f.frames(1);
        // An unlisted car keeps the boosted 1400, yet its flag is still used up.
        EXPECT_EQ(car->topSpeed(), c.chooseCars == 0 || c.chooseCars == 9 ? 1400.0f : c.speed);
        EXPECT_FALSE(flags.Check);
    }
}

struct GasButton : RuntimeFixture {
    MyGasInput* gas = nullptr;
    GasButton() {
        build([this](Scene& s) {
            GameObject& button = s.create("ManualGas");
            // The children start hidden, so PressedLook has to be switched on by the press, and
            // Label must simply stay off.
            for (const char* name : {"Icon", "Label", "PressedLook"})
                s.create(name, &button).setActive(false);
            gas = &button.add<MyGasInput>();
            gas->ManualIndicator = &s.create("ManualIndicator");
        });
        frames(1);
    }
    GameObject* pressedLook() const { return gas->gameObject().child("PressedLook"); }
};

// The stored mode goes 0, 1, 0 over one press. A press that is never released leaves 1 in the
// store.
TEST(MyGasInput, HoldingTheManualGasStoresAutomaticGasUntilReleased) {
    GasButton b;
    b.store.setInt("Auto_Control", 0);
    b.gas->OnInput();
    EXPECT_TRUE(b.gas->ispressing);
    EXPECT_TRUE(b.pressedLook()->activeSelf());
    EXPECT_FALSE(b.gas->gameObject().child("Label")->activeSelf());
    EXPECT_EQ(b.store.getInt("Auto_Control"), 1);
    b.gas->OnOutput();
    EXPECT_FALSE(b.gas->ispressing);
    EXPECT_FALSE(b.pressedLook()->activeSelf());
    EXPECT_EQ(b.store.getInt("Auto_Control"), 0);
}

TEST(MyGasInput, WritesNothingWhileNoManualSchemeShows) {
    GasButton b;
    b.gas->ManualIndicator->setActive(false);
    // 7 is neither gas mode, so a write of 0 or 1 by the press or the release would show.
    b.store.setInt("Auto_Control", 7);
    b.gas->OnInput();
    EXPECT_TRUE(b.pressedLook()->activeSelf());
    b.gas->OnOutput();
    EXPECT_EQ(b.store.getInt("Auto_Control"), 7);
}

// The player's car faces -Z with a ray object on its nose; a wall may stand ahead of it.
struct SteeringAssist : RuntimeFixture {
    static constexpr int kWallLayer = 3;
    GameObject* car = nullptr;
    GameObject* wall = nullptr;
    PedalButton* key = nullptr;
    std::vector<GameObject*> rays;
    LeftPress* left = nullptr;
    RightPress* right = nullptr;

    SteeringAssist() {
        build([this](Scene& s) {
            car = &floatingCar(s, "Player");
            wall = &s.create("Wall");
            wall->setLayer(kWallLayer);
            // The wall is 1 deep, so its near face is at z = -7.5. The rays start at -2.5, half a
            // unit ahead of the car's body, which leaves 5 units to the wall, within their length
            // of 10.
            wall->transform().setPosition({0, 0, -8});
            wall->add<BoxCollider>().size = {10, 4, 1};
            GameObject& rightButton = s.create("Right");
            key = &rightButton.add<PedalButton>();
            for (const char* name : {"L", "R", "L2", "R2"}) {
                GameObject& ray = s.create(name, car);
                ray.transform().setLocalPosition({0, 0, -2.5f});
                auto& cast = ray.add<Raycast_L>();
                cast.RayCastValue = 10.0f;
                cast.layerMask = 1u << kWallLayer;
                cast.Car = car;
                // A hit is reported by pressing the PedalButton on this object; the tests read it
                // through key.
                cast.KEY = &rightButton;
                cast.S_Angle_A = 60.0f;
                cast.S_Angle_B = 55.0f;
                rays.push_back(&ray);
            }
            left = &s.create("LeftButton").add<LeftPress>();
            right = &s.create("RightButton").add<RightPress>();
            // Both buttons control the same four rays, so letting go of one puts away rays that
            // the other may have put out.
            for (SteeringAssistPress* press : std::initializer_list<SteeringAssistPress*>{left, right}) {
                press->L_Raycast = rays[0];
                press->R_Raycast = rays[1];
                press->L2_Raycast = rays[2];
                press->R2_Raycast = rays[3];
            }
        });
    }
    VehicleController& vc() const { return *car->get<VehicleController>(); }
    // True when all four rays are active. False means that at least one is put away, not that all
    // of them are.
    bool raysOut() const {
        bool all = true;
        for (GameObject* r : rays)
            all = all && r->activeSelf();
        return all;
    }
};

TEST(SteeringAssist, EachSteeringButtonPutsTheRaysOutThatSteerHarderAtAnObstacle) {
    // A new fixture for each button keeps the angles and the held state of the first from reaching
    // the second.
    for (bool useLeft : {true, false}) {
        SCOPED_TRACE(useLeft ? "LeftPress" : "RightPress");
        SteeringAssist a;
        SteeringAssistPress& press = useLeft ? static_cast<SteeringAssistPress&>(*a.left) : *a.right;
        press.Out();
        EXPECT_FALSE(a.raysOut());
        press.In();
        EXPECT_TRUE(a.raysOut());
        a.frames(2, kPhysicsFrame);
        EXPECT_TRUE(a.key->pressed);
        EXPECT_EQ(a.vc().steerAngle(), 60.0f);
        EXPECT_EQ(a.vc().highSpeedSteerAngle(), 55.0f);

        // Obstacle gone while the button is held: the angles stay.
        a.wall->setActive(false);
        a.frames(2, kPhysicsFrame);
        EXPECT_FALSE(a.key->pressed);
        EXPECT_EQ(a.vc().steerAngle(), 60.0f);

        // Let go: the rays go in and keep the angles; once rays are out again (an assist zone), a
        // frame without a hit puts the angles back to 40.
        press.Out();
        EXPECT_FALSE(a.raysOut());
        a.frames(2, kPhysicsFrame);
        EXPECT_EQ(a.vc().steerAngle(), 60.0f);
        for (GameObject* ray : a.rays)
            ray->setActive(true);
        // The wall is still inactive and no button is held, which is the combination that resets
        // both angles. While a button was held, the same miss left them at 60.
        a.frames(1, kPhysicsFrame);
        EXPECT_EQ(a.vc().steerAngle(), 40.0f);
        EXPECT_EQ(a.vc().highSpeedSteerAngle(), 40.0f);
        a.wall->setActive(true);
        a.frames(2, kPhysicsFrame);
        EXPECT_TRUE(a.key->pressed);
        EXPECT_EQ(a.vc().steerAngle(), 60.0f) << "a hit in the zone steers harder again";
    }
}

// Each step changes one thing. Layer 0 is outside the mask, which has just bit 3 set. At z = -20
// the near face is 17 units from the ray start, beyond the length of 10; at z = -10 it is 7 units
// away and the ray hits.
TEST(SteeringAssist, RaysSeeOnlyTheirLayersAndTheirLength) {
    SteeringAssist a;
    a.left->In();
    a.wall->setLayer(0);
    a.frames(2, kPhysicsFrame);
    EXPECT_FALSE(a.key->pressed);
    a.wall->setLayer(SteeringAssist::kWallLayer);
    a.wall->transform().setPosition({0, 0, -20});
    a.frames(2, kPhysicsFrame);
    EXPECT_FALSE(a.key->pressed);
    a.wall->transform().setPosition({0, 0, -10});
    a.frames(2, kPhysicsFrame);
    EXPECT_TRUE(a.key->pressed);
}

TEST(RayCastONOFF, RaysAreOutWhileThePlayerIsInTheZoneAndOneSecondAfter) {
    RuntimeFixture f;
    RayCastONOFF* zone = nullptr;
    GameObject* car = nullptr;
    f.build([&](Scene& s) {
        zone = &triggerZone(s, "AssistZone", {0, 0, 0}, {20, 4, 20}).add<RayCastONOFF>();
        zone->L = &s.create("L");
        zone->R = &s.create("R");
        // The zone reaches from z = -10 to 10, so a car at 100 is well clear of it.
        car = &floatingCar(s, "Player", {0, 0, 100});
    });
    f.frames(24, kPhysicsFrame);
    EXPECT_TRUE(zone->L->activeSelf());
    f.frames(2, kPhysicsFrame);
    EXPECT_FALSE(zone->L->activeSelf() || zone->R->activeSelf()) << "put away 0.5 s after start";

    car->transform().setPosition({0, 0, 0});
    f.frames(1, kPhysicsFrame);
    EXPECT_TRUE(zone->L->activeSelf() && zone->R->activeSelf());
    car->transform().setPosition({0, 0, 100});
    f.frames(48, kPhysicsFrame);
    EXPECT_TRUE(zone->L->activeSelf());
    f.frames(3, kPhysicsFrame);
    EXPECT_FALSE(zone->L->activeSelf() || zone->R->activeSelf());
}

// The enemy stands in the zone from the start. 30 frames are 0.6 s, past the 0.5 s at which the
// rays go in, so they would still be out if the enemy counted.
TEST(RayCastONOFF, OnlyThePlayerPutsTheRaysOut) {
    RuntimeFixture f;
    RayCastONOFF* zone = nullptr;
    f.build([&](Scene& s) {
        zone = &triggerZone(s, "AssistZone", {0, 0, 0}, {20, 4, 20}).add<RayCastONOFF>();
        zone->L = &s.create("L");
        zone->R = &s.create("R");
        floatingCar(s, "Enemy", {0, 0, 0});
    });
    f.frames(30, kPhysicsFrame);
    EXPECT_FALSE(zone->L->activeSelf());
}

// Above 40 km/h the cap is the entry speed less 30, so 41 drops to 11, while exactly 40 is left
// alone.
TEST(MyTurnZone, HoldsThePlayer30BelowItsEntrySpeedAbove40) {
    const struct {
        float entryKmh, expectedKmh;
    } kCases[] = {{120, 90}, {71, 41}, {41, 11}, {40, 40}, {30, 30}, {10, 10}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.entryKmh);
        RuntimeFixture f;
        GameObject* car = nullptr;
        MyTurnZone* zone = nullptr;
        f.build([&](Scene& s) {
            // The car's nose is at z = -9.5 and the zone begins at -10, so the car starts just
            // outside and enters at the speed set below.
            car = &floatingCar(s, "Player", {0, 0, -7.5f});
            zone = &triggerZone(s, "Turn", {0, 0, -300}, {40, 4, 580}).add<MyTurnZone>();
            zone->_myPlayer = car;
        });
        f.frames(1, kPhysicsFrame);
        car->get<Rigidbody>()->setVelocity({0, 0, -c.entryKmh / 3.6f});
        // currentspeed turns non-zero once the zone has noted the entry speed. At 10 km/h the car
        // covers about 0.056 units a frame and needs some nine frames to reach the edge; the limit
        // of 300 stops the loop if the zone never reacts.
        for (int i = 0; i < 300 && zone->currentspeed == 0.0f; ++i)
            f.frames(1, kPhysicsFrame);
        ASSERT_NEAR(zone->currentspeed, c.entryKmh, 0.01f);
        f.frames(10, kPhysicsFrame);
        EXPECT_NEAR(car->get<VehicleController>()->currentSpeed(), c.expectedKmh, 0.01f);
        EXPECT_EQ(f.countEvents("warning"), 0);
    }
}

// Entering at 100 km/h gives a cap of 70. A drop to 50 must neither be undone nor lower the cap,
// so 80 is later cut back to 70 and not to 20.
TEST(MyTurnZone, LetsASpeedUpBelowTheCapGoAndCatchesItAtTheCap) {
    RuntimeFixture f;
    GameObject* car = nullptr;
    f.build([&](Scene& s) {
        car = &floatingCar(s, "Player", {0, 0, -7.5f});
        triggerZone(s, "Turn", {0, 0, -300}, {40, 4, 580}).add<MyTurnZone>()._myPlayer = car;
    });
    f.frames(1, kPhysicsFrame);
    auto* body = car->get<Rigidbody>();
    body->setVelocity({0, 0, -100 / 3.6f});
    f.frames(10, kPhysicsFrame);
    body->setVelocity({0, 0, -50 / 3.6f});
    f.frames(3, kPhysicsFrame);
    EXPECT_NEAR(car->get<VehicleController>()->currentSpeed(), 50.0f, 0.01f);
    body->setVelocity({0, 0, -80 / 3.6f});
    f.frames(2, kPhysicsFrame);
    EXPECT_NEAR(car->get<VehicleController>()->currentSpeed(), 70.0f, 0.01f);
}

// At an entry speed of 20 km/h or less, taking off 30 would give a negative cap. The car must then
// be free to reach 60 with no warning logged.
TEST(MyTurnZone, ACarThatCameInSlowerThanTheSlowdownIsNotCapped) {
    RuntimeFixture f;
    GameObject* car = nullptr;
    MyTurnZone* zone = nullptr;
    f.build([&](Scene& s) {
        car = &floatingCar(s, "Player", {0, 0, -9.5f});
        zone = &triggerZone(s, "Turn", {0, 0, -300}, {40, 4, 580}).add<MyTurnZone>();
        zone->_myPlayer = car;
    });
    f.frames(1, kPhysicsFrame);
    car->get<Rigidbody>()->setVelocity({0, 0, -20 / 3.6f});
    // Even all 300 frames are just 6 s, about 33 units at 20 km/h, so the car is still inside the
    // 580-long zone when its speed is raised.
    for (int i = 0; i < 300 && zone->currentspeed == 0.0f; ++i)
        f.frames(1, kPhysicsFrame);
    car->get<Rigidbody>()->setVelocity({0, 0, -60 / 3.6f});
    f.frames(5, kPhysicsFrame);
    EXPECT_NEAR(car->get<VehicleController>()->currentSpeed(), 60.0f, 0.01f);
    EXPECT_EQ(f.countEvents("warning"), 0);
}

} // namespace
} // namespace drovix::test
