/*
 * Drives a simulated car through scripted manoeuvres and checks the resulting physics: speed,
 * braking, grip, drifting, nitro, resets, wheel poses, drift reports and wall hits. Each test
 * builds its own CarFixture, so no state passes from one to the next. Inputs set with drive stay
 * held while frames or seconds advance the simulation, and the results are then read from the
 * controller, the transform or the recorded events. Peaks that a final reading would miss are
 * gathered by stepping one kStep at a time. Most limits are bands, so moderate retuning passes
 * while a change in behaviour fails.
 */
#include "platform/vehicle/DriftScorer.hpp"
#include "platform/vehicle/VehicleTuning.hpp"
#include "platform/vehicle/Wheel.hpp"
#include "scenes/TrackBuilder.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace drovix::test {
namespace {

// A dot product above 0.9 allows a lean of up to about 25 degrees, so body roll in a corner still
// counts as upright.
bool upright(const GameObject& car) { return glm::dot(car.transform().up(), kUp) > 0.9f; }
// Maps an angle from the 0 to 360 range to a signed one, so 354 becomes -6 and can be compared
// with a small negative camber.
float signedDegrees(float a) { return a > 180.0f ? a - 360.0f : a; }

TEST(Vehicle, TheGamesNumbersBecomeSpeedsAndPushesThatShareARace) {
    EXPECT_NEAR(tuning::reachableSpeedKmh(780), 186.2f, 0.1f);
    EXPECT_NEAR(tuning::reachableSpeedKmh(1400), 249.4f, 0.1f);
    // The starting values let the first setting pass both comparisons; the second must then be
    // faster at the top and quicker to 100 than the first.
    float previousTop = 0.0f, previousTime = 1e9f;
    for (const float setting : {780.0f, 1400.0f}) {
        SCOPED_TRACE(setting);
        CarFixture f({}, setting);
        f.drive(1.0f);
        float toHundred = 0.0f;
        for (float t = 0.0f; t < 40.0f; t += CarFixture::kStep) {
            f.frames(1, CarFixture::kStep);
            // Zero doubles as "not reached yet", so only the first crossing is kept. A car that
            // never got to 100 would leave 0 here and pass the time limit, but it would fail the
            // top speed check below.
            if (toHundred == 0.0f && f.speed() >= 100.0f) toHundred = t;
        }
        EXPECT_NEAR(f.speed(), tuning::reachableSpeedKmh(setting),
                    tuning::reachableSpeedKmh(setting) * 0.03f);
        EXPECT_GT(f.speed(), previousTop);
        EXPECT_LT(toHundred, previousTime);
        EXPECT_LT(toHundred, 5.0f) << "seconds to 100 km/h";
        previousTop = f.speed();
        previousTime = toHundred;
    }
}

TEST(Vehicle, TheBrakeStopsTheCarAndThenBacksItUpSlowly) {
    CarFixture f;
    f.drive(1.0f);
    f.seconds(15.0f);
    ASSERT_GT(f.speed(), 170.0f);
    // The car drives towards negative z, so the distance covered is the starting z minus the
    // current one.
    const float from = f.car->transform().position().z;
    // The arguments are gas, steering, brake, handbrake and nitro, in that order.
    f.drive(0.0f, 0.0f, 1.0f);
    float stopped = 0.0f;
    // The loop ends at the first step below 1 km/h. If the car never gets that slow, stopped stays
    // 0 and the lower distance limit fails.
    for (int i = 0; i < 500 && stopped == 0.0f; ++i) {
        f.frames(1, CarFixture::kStep);
        if (f.speed() < 1.0f) stopped = from - f.car->transform().position().z;
    }
    // From 180 km/h, which is 50 m/s, speed squared over twice the distance puts the average
    // deceleration between about 9.6 and 20.8 m/s².
    EXPECT_GT(stopped, 60.0f);
    EXPECT_LT(stopped, 130.0f) << "metres from 180 km/h";
    // The brake is still held, so the same pedal now drives the car backwards. Velocity along the
    // forward axis is in m/s: -4 to -8.5 is roughly 14 to 31 km/h in reverse.
    f.seconds(6.0f);
    EXPECT_GT(glm::dot(f.velocity(), f.car->transform().forward()), -8.5f);
    EXPECT_LT(glm::dot(f.velocity(), f.car->transform().forward()), -4.0f) << "reversing";
}

TEST(Vehicle, GripHoldsAtSpeedAndFullLockNeverSpinsTheCar) {
    CarFixture f;
    f.drive(1.0f);
    f.seconds(12.0f);
    f.drive(1.0f, 1.0f);
    float worstSlide = 0.0f;
    for (int i = 0; i < 250; ++i) {
        f.frames(1, CarFixture::kStep);
        // The slide is sampled after every step, because a brief loss of grip could be over again
        // by the end of the loop.
        worstSlide = std::max(worstSlide, std::abs(f.controller->rearRightSlide()));
        ASSERT_TRUE(upright(*f.car));
    }
    const Vec3 v = f.velocity();
    const float speed = glm::length(v);
    // Yaw rate in radians per second. Multiplied by speed it gives the sideways acceleration of a
    // steady turn: 50 m/s at 0.2 rad/s is 10 m/s², about 1 g. The lower limit proves the car
    // really turns, the upper one that its grip is not unlimited.
    const float turning = std::abs(glm::dot(f.car->get<Rigidbody>()->angularVelocity(), kUp));
    EXPECT_LT(worstSlide, 0.1f);
    EXPECT_FALSE(f.controller->drifting());
    EXPECT_GT(speed * turning, 0.6f * 9.81f) << "sideways acceleration";
    EXPECT_LT(speed * turning, 1.3f * 9.81f);
}

TEST(Vehicle, AHeldHandbrakeSlidesTheRearAndTheCarSteersOutOfIt) {
    CarFixture f;
    f.drive(1.0f);
    f.seconds(7.0f);
    f.drive(1.0f, 1.0f);
    f.seconds(1.0f);
    f.drive(1.0f, 1.0f, 0.0f, true);
    float worst = 0.0f;
    bool drifted = false, angleFollowsSlide = false;
    for (int i = 0; i < 75; ++i) {
        // The state before the step matters because the angle comes from the previous slide. On
        // the first drifting step it may still be zero, so only steps that were drifting both
        // before and after count.
        const bool was = f.controller->drifting();
        f.frames(1, CarFixture::kStep);
        const float s = f.controller->rearRightSlide();
        worst = std::max(worst, std::abs(s));
        drifted = drifted || f.controller->drifting();
        if (was && f.controller->drifting() && f.controller->driftAngle() != 0.0f) angleFollowsSlide = true;
    }
    EXPECT_GT(worst, 0.25f);
    EXPECT_TRUE(drifted);
    EXPECT_TRUE(angleFollowsSlide);
    // Steering is centred and some gas is kept on. The car must regain grip by itself within 2.5
    // seconds and still carry more than 80 km/h.
    f.drive(0.6f, 0.0f);
    f.seconds(2.5f);
    EXPECT_FALSE(f.controller->drifting());
    EXPECT_LT(std::abs(f.controller->rearRightSlide()), 0.15f);
    EXPECT_GT(f.speed(), 80.0f);
    EXPECT_TRUE(upright(*f.car));
}

TEST(Vehicle, TheDriftAngleIsTheSlideTimesAThreeEighth) {
    CarFixture f;
    f.drive(1.0f);
    f.seconds(7.0f);
    f.drive(1.0f, 1.0f, 0.0f, true);
    f.seconds(1.0f);
    ASSERT_TRUE(f.controller->drifting());
    // The angle is taken from the slide before the new one is read, one step later.
    const float slide = f.controller->rearRightSlide();
    f.frames(1, CarFixture::kStep);
    // The sign carries over with the size: a slide of 0.4 gives an angle of 0.15, and -0.4 gives
    // -0.15.
    EXPECT_FLOAT_EQ(f.controller->driftAngle(), slide * 0.375f);
}

TEST(Vehicle, WithoutControlOrDisabledTheCarTakesNoInput) {
    CarFixture f;
    f.drive(1.0f, 1.0f, 0.0f, false, true);
    // Gas, steering and nitro are already held when control is taken away, so the zeros below show
    // that the flag overrides held input. The full nitro level shows that none was burnt
    // meanwhile.
    f.controller->canControl = false;
    f.seconds(2.0f);
    EXPECT_EQ(f.controller->input().gas, 0.0f);
    EXPECT_EQ(f.controller->input().steer, 0.0f);
    EXPECT_FALSE(f.controller->input().nitro);
    EXPECT_LT(f.speed(), 1.0f);
    EXPECT_EQ(f.controller->nitroLevel(), 100.0f);
    // Control is given back before the controller is disabled, so that the disabled state alone
    // keeps the car still.
    f.controller->canControl = true;
    f.controller->setEnabled(false);
    f.seconds(2.0f);
    EXPECT_LT(f.speed(), 1.0f);
    EXPECT_TRUE(upright(*f.car)) << "a disabled car still stands on its wheels";
    EXPECT_NEAR(f.car->transform().position().y, 0.72f, 0.05f);
    // Nothing is pressed again: the input held since the start of the test must take effect once
    // the controller is enabled.
    f.controller->setEnabled(true);
    f.seconds(2.0f);
    EXPECT_GT(f.speed(), 30.0f);
}

TEST(Vehicle, AutoRaceGivesGasWhileTheBrakeIsUp) {
    CarFixture f;
    f.controller->AutoRace = true;
    f.drive(0.0f);
    EXPECT_EQ(f.controller->input().gas, 1.0f);
    f.seconds(3.0f);
    EXPECT_GT(f.speed(), 50.0f);
    // Half brake cancels the automatic gas, while a 0.05 touch does not. The switch-over point
    // lies somewhere between the two and is not pinned down here.
    f.drive(0.0f, 0.0f, 0.5f);
    EXPECT_EQ(f.controller->input().gas, 0.0f);
    f.drive(0.0f, 0.0f, 0.05f);
    EXPECT_EQ(f.controller->input().gas, 1.0f);
    f.controller->canControl = false;
    // No step runs after the flag is cleared, so the flag must already apply when the input is
    // read.
    EXPECT_EQ(f.controller->input().gas, 0.0f) << "the can-control flag clears it afterwards";
}

TEST(Vehicle, SettingTheCurrentSpeedScalesTheVelocity) {
    CarFixture f;
    // Slight steering gives a curved path, so the velocity need not line up with a world axis or
    // with the car's nose.
    f.drive(1.0f, 0.3f);
    f.seconds(5.0f);
    const Vec3 before = glm::normalize(f.velocity());
    f.controller->setCurrentSpeed(50.0f);
    EXPECT_NEAR(f.speed(), 50.0f, 0.01f);
    // A dot product of 0.9999 allows less than one degree of change in direction.
    EXPECT_GT(glm::dot(glm::normalize(f.velocity()), before), 0.9999f);
}

TEST(Vehicle, NitroBurnsWhileHeldAndPushesPastTheTopSpeed) {
    CarFixture f;
    f.drive(1.0f);
    f.seconds(15.0f);
    const float top = f.speed();
    f.drive(1.0f, 0.0f, 0.0f, false, true);
    f.seconds(1.0f);
    // One second burns 20 of the 100 units, so a full tank lasts five seconds. The 4.1 seconds
    // that follow bring the total to 5.1, just past empty.
    EXPECT_NEAR(f.controller->nitroLevel(), 80.0f, 0.5f);
    EXPECT_TRUE(f.controller->nitroBurning());
    f.seconds(4.1f);
    EXPECT_GT(f.speed(), top * 1.12f);
    EXPECT_EQ(f.controller->nitroLevel(), 0.0f);
    EXPECT_FALSE(f.controller->nitroBurning());
    // The nitro input is still held here, so an empty tank must give no push.
    f.seconds(10.0f);
    EXPECT_NEAR(f.speed(), top, top * 0.03f) << "back to the top speed once the nitro is out";

    // Values outside 0 to 100 are clamped to the nearer end, and a value inside is stored as it
    // is.
    const struct { float set, level; } levels[] = {{150.0f, 100.0f}, {-5.0f, 0.0f}, {42.5f, 42.5f}};
    for (const auto& l : levels) {
        f.controller->setNitroLevel(l.set);
        EXPECT_EQ(f.controller->nitroLevel(), l.level);
    }
}

TEST(Vehicle, BadSettingsAreRefusedAndTheCarStaysFinite) {
    CarFixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    VehicleController& c = *f.controller;
    for (const float bad : {nan, inf, -1.0f, 1e9f}) {
        c.setTopSpeed(bad);
        c.setEngineTorque(bad);
        c.setSteerAngle(bad);
        c.setHighSpeedSteerAngle(bad);
        c.setCurrentSpeed(bad);
    }
    c.setNitroLevel(nan);
    // Four bad values through five setters make 20 warnings, and the NaN nitro level adds one.
    // Out-of-range nitro is clamped, but NaN has no nearest limit and is refused.
    EXPECT_EQ(f.countEvents("warning"), 21);
    EXPECT_EQ(c.topSpeed(), 780.0f);
    EXPECT_EQ(c.engineTorque(), 780.0f);
    EXPECT_EQ(c.steerAngle(), 40.0f);
    EXPECT_EQ(c.highSpeedSteerAngle(), 40.0f);
    EXPECT_EQ(c.nitroLevel(), 100.0f);
    // Driving afterwards shows that no refused value reached the physics, where a single NaN would
    // spread into the position.
    f.drive(1.0f, 1.0f, 0.0f, false, true);
    f.seconds(5.0f);
    const Vec3 p = f.car->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(f.speed(), 40.0f);
}

TEST(Vehicle, ACarOnItsRoofIsPutBackAfterThreeSecondsAndAFallingCarIsCaught) {
    CarFixture f;
    f.car->transform().setPosition({0.0f, 1.5f, 0.0f});
    // A half turn about the z axis puts the car on its roof. The checks at 2.5 and 3.5 seconds
    // enclose the three-second delay.
    f.car->transform().setEulerAngles({0.0f, 0.0f, 180.0f});
    f.seconds(2.5f);
    EXPECT_EQ(f.countEvents("vehicle_reset"), 0);
    f.seconds(1.0f);
    ASSERT_EQ(f.countEvents("vehicle_reset"), 1);
    EXPECT_EQ(f.events.back()["reason"], "upside down");
    f.seconds(1.0f);
    EXPECT_TRUE(upright(*f.car));

    f.car->transform().setPosition({500.0f, -40.0f, 0.0f});
    // A fall is caught within a tenth of a second, without the delay used for a car on its roof.
    f.seconds(0.1f);
    ASSERT_EQ(f.countEvents("vehicle_reset"), 2);
    EXPECT_EQ(f.events.back()["reason"], "fell");
    // The start point is 1.2 high and the car rests at about 0.72, so after a reset it drops a
    // little onto its wheels.
    EXPECT_LT(glm::length(f.car->transform().position() - Vec3(0.0f, 1.2f, 0.0f)), 0.5f)
        << "back at its start";
}

TEST(Vehicle, WheelsShowTheSuspensionTheSteeringAndTheCamber) {
    CarFixture f;
    Wheel& left = *f.controller->wheel(WheelPlace::FrontLeft);
    Wheel& right = *f.controller->wheel(WheelPlace::FrontRight);
    // Both wheels get the same camber, but the roll shown is mirrored: -6 on the left and +6 on
    // the right, so both tops lean inwards.
    left.camberAngle = right.camberAngle = -6.0f;
    f.frames(1, CarFixture::kStep);
    // At rest the springs carry the car's weight: about 8 cm up from full extension.
    EXPECT_NEAR(left.transform().localPosition().y - (-0.46f), 0.08f, 0.02f);
    EXPECT_NEAR(signedDegrees(left.transform().localEulerAngles().z), -6.0f, 0.1f) << "top tilted inwards";
    EXPECT_NEAR(signedDegrees(right.transform().localEulerAngles().z), 6.0f, 0.1f);
    EXPECT_GT(left.load(), 2500.0f);
    f.drive(0.0f, -1.0f);
    f.seconds(0.5f);
    EXPECT_NEAR(left.steerAngle(), -40.0f, 0.5f) << "full lock at a standstill";
    // The rear wheels do not steer, so this is an exact zero and needs no tolerance.
    EXPECT_EQ(f.controller->wheel(WheelPlace::RearLeft)->steerAngle(), 0.0f);
}

// Listens to the drift feed.
class FeedLog : public Component, public DriftScorer {
  public:
    // Counters grow over the whole life of the log, while the fields below hold just the latest
    // report. Tests that need a count for a period must subtract an earlier reading.
    int starts = 0, stops = 0, feeds = 0;
    bool drifting = false, border = false;
    float speed = 0.0f;
    // The spelling has to match the base class, since override makes any difference a compile
    // error.
    void StartDrfit() override { ++starts; }
    void StopDrift() override { ++stops; }
    void feedDrift(bool d, float kmh) override {
        ++feeds;
        drifting = d;
        speed = kmh;
    }
    void feedBorderContact(bool touching) override { border = touching; }
};

TEST(Vehicle, TheDriftFeedReachesTheScorer) {
    FeedLog* log = nullptr;
    // The callback fills in log while the fixture is being built, so the pointer is usable only
    // after this statement.
    CarFixture f([&](Scene& s) {
        log = &s.create("DriftManager").add<FeedLog>();
        GameObject& border = s.create("Border");
        border.setTag("border");
        // The box is 2 deep and centred at -40, so its near face is at z -39, straight ahead of
        // the car.
        border.transform().setPosition({0.0f, 0.75f, -40.0f});
        border.add<BoxCollider>().size = {30.0f, 1.5f, 2.0f};
    });
    f.controller->setDriftManager(log);
    // Reports may have arrived before this point, so the check uses the difference. Exactly 50 in
    // one second means one report for each 0.02 second step.
    const int framesBefore = log->feeds;
    f.drive(0.4f);
    f.seconds(1.0f);
    EXPECT_EQ(log->feeds - framesBefore, 50);
    EXPECT_GE(log->stops, 50) << "one call per physics step";
    EXPECT_EQ(log->starts, 0);
    EXPECT_NEAR(log->speed, f.speed(), 1.0f);
    f.seconds(8.0f);
    EXPECT_TRUE(log->border) << "ran into the border";
    f.drive(0.0f, 0.0f, 1.0f);
    f.seconds(3.0f);
    EXPECT_FALSE(log->border) << "backed away from it";

    f.drive(1.0f);
    f.seconds(1.0f);
    f.car->transform().setPosition({0.0f, 0.72f, 0.0f});
    f.drive(1.0f);
    f.seconds(6.0f);
    f.drive(1.0f, 1.0f, 0.0f, true);
    f.seconds(1.0f);
    EXPECT_GT(log->starts, 0);
    EXPECT_TRUE(log->drifting);
}

// Into a wall at the fastest car's top speed, head-on and glancing: the hit takes the speed towards the
// wall (all of it head-on), the car stays on its side of the wall and is not thrown into the air.
TEST(Vehicle, AWallHitAtTopSpeedSlowsTheCarOnItsSideWithoutLaunchingIt) {
    // At 35 degrees the part of the speed along the wall is sin 35, about 57 percent, so a
    // glancing hit may keep far more than a head-on one. From 249.4 km/h the limits are about 75
    // and 224 km/h.
    const struct { float angle, keptAtMost; } cases[] = {{0.0f, 0.3f}, {35.0f, 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        CarFixture f(
            [](Scene& s) {
                GameObject& wall = s.create("Wall");
                wall.setTag("Wall");
                wall.setLayer(TrackBuilder::kBarrierLayer);
                // With a depth of 5, the near face lies at z -60, the plane used by the checks
                // below.
                wall.transform().setPosition({0.0f, 1.3f, -62.5f});
                // Modest boxes, as the track's: Bullet's rays miss the faces of boxes hundreds of metres
                // long.
                auto& boxes = wall.add<CompoundCollider>();
                // Eleven boxes, each 20 wide and centred 20 apart, join edge to edge from x -110
                // to 110.
                for (float x = -100.0f; x <= 100.0f; x += 20.0f)
                    boxes.boxes.push_back({{x, 0, 0}, {20, 2.6f, 5}});
            },
            1400.0f);
        f.car->transform().setEulerAngles({0.0f, c.angle, 0.0f});
        f.frames(1, CarFixture::kStep);
        f.drive(1.0f);
        const float entry = tuning::reachableSpeedKmh(1400.0f);
        f.controller->setCurrentSpeed(entry);
        float highest = 0.0f, deepest = 0.0f, slowest = entry;
        // At about 69 m/s the wall is reached in roughly 0.9 seconds head-on and 1.1 at an angle.
        // The 150 steps last three seconds, which leaves time to see a late bounce or climb.
        for (int i = 0; i < 150; ++i) {
            f.frames(1, CarFixture::kStep);
            const Vec3 p = f.car->transform().position();
            highest = std::max(highest, p.y);
            deepest = std::min(deepest, p.z);
            // The gas stays on after the hit and can win speed back, so the lowest speed is
            // tracked instead of the final one.
            slowest = std::min(slowest, f.speed());
        }
        // The car's origin may pass the face by up to 0.6 during the impact, but by the end it
        // must be back in front of it.
        EXPECT_GT(deepest, -60.0f - 0.6f) << "inside the wall";
        EXPECT_GT(f.car->transform().position().z, -60.0f);
        EXPECT_LT(highest, 1.2f) << "launched";
        EXPECT_LT(slowest, entry * c.keptAtMost);
        EXPECT_TRUE(upright(*f.car));
    }
}

} // namespace
} // namespace drovix::test
