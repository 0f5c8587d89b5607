/*
 * Covers the path from waypoints to a driven lap: the route's geometry, the tracker that turns
 * positions into laps, the AI driver that follows the route, and the camera behind the car. The
 * route and tracker tests place things by hand on a 100 m square, where the expected numbers can
 * be worked out on paper. The driving tests run a simulated car on Oval and check bounds instead
 * of exact values.
 */
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/ChaseCamera.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/VehicleTuning.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "scenes/CarBuilder.hpp"
#include "scenes/TrackBuilder.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace drovix::test {
namespace {

// Given to frames() throughout, so that one frame advances 0.02 s.
constexpr float kStep = 0.02f;

TEST(Route, FewerThanTwoPointsIsAClearErrorWhenTheSceneIsBuilt) {
    RuntimeFixture f;
    // Written as try and catch because the wording of the message is checked too; FAIL() covers
    // the case where nothing is thrown.
    try {
        f.build([](Scene& s) { WaypointRoute::build(s, "Route7", {{0, 0, 0}}); });
        FAIL() << "built";
    } catch (const RouteError& e) {
        EXPECT_STREQ(e.what(), "waypoint route \"Route7\" has 1 point; a closed route needs at least 2");
    }
    // A second runtime, so this case does not depend on the one whose build has just thrown. A
    // route added bare, without points, must be refused as well.
    RuntimeFixture g;
    EXPECT_THROW(g.build([](Scene& s) { s.create("Empty").add<WaypointRoute>(); }, "Other"), RouteError);
}

TEST(Route, MeasuresItsLoopAndFindsTheNearestPoint) {
    RuntimeFixture f;
    WaypointRoute* route = nullptr;
    // Clockwise seen from above: north, east, south, west, every corner a right turn.
    f.build([&](Scene& s) {
        route = &WaypointRoute::build(s, "Route", {{0, 0, 0}, {0, 0, -100}, {100, 0, -100}, {100, 0, 0}});
    });
    EXPECT_EQ(route->count(), 4);
    EXPECT_FLOAT_EQ(route->length(), 400.0f);
    EXPECT_FLOAT_EQ(route->distanceAt(2), 200.0f);
    // Distances wrap round the loop: 450 - 400 = 50 m, halfway down the first side.
    EXPECT_EQ(route->pointAt(450.0f), Vec3(0, 0, -50));
    EXPECT_GT(route->curvatureAt(100.0f), 0.0f) << "a right turn";
    // The first side runs towards -Z, so z = -30 is 30 m along it, and x = -3 is 3 m to its left,
    // which counts as negative.
    const auto at = route->project({-3, 0, -30});
    EXPECT_EQ(at.segment, 0);
    EXPECT_FLOAT_EQ(at.distance, 30.0f);
    EXPECT_FLOAT_EQ(at.offset, -3.0f) << "left of the line";
    EXPECT_EQ(route->project({104, 0, -50}, 2).segment, 2);
}

TEST(RouteTracker, CountsLapsForwardAndTakesThemBackInReverse) {
    RuntimeFixture f;
    GameObject* runner = nullptr;
    // Where the loop of the square is `d` metres after waypoint 0.
    const auto along = [](float d) {
        // Adding a full loop first keeps the remainder positive for the grid: -10 becomes 390,
        // which is (10, 0, 0), 10 m short of waypoint 0.
        d = std::fmod(d + 400.0f, 400.0f);
        return d < 100   ? Vec3(0, 0, -d)
               : d < 200 ? Vec3(d - 100, 0, -100)
               : d < 300 ? Vec3(100, 0, d - 300)
                         : Vec3(400 - d, 0, 0);
    };
    f.build([&](Scene& s) {
        WaypointRoute::build(s, "Route", {{0, 0, 0}, {0, 0, -100}, {100, 0, -100}, {100, 0, 0}});
        runner = &s.create("Runner");
        runner->transform().setPosition(along(-10.0f)); // on the grid, before waypoint 0
        runner->add<RouteTracker>();
    });
    f.frames(1, kStep);
    auto& tracker = *runner->get<RouteTracker>();
    EXPECT_EQ(tracker.lap(), 1);
    EXPECT_EQ(tracker.lapsCompleted(), 0);
    // Progress is negative before the line, though the lap already reads 1.
    EXPECT_NEAR(tracker.progress(), -10.0f, 1e-3f);
    // Moves in 2 m steps with a frame at each, so the tracker sees a continuous path and not a
    // jump. The loop condition serves both directions: forwards it stops before `to`, backwards it
    // still visits `to`.
    const auto walk = [&](float from, float to) {
        const float step = from < to ? 2.0f : -2.0f;
        for (float d = from; (step > 0) == (d < to); d += step) {
            runner->transform().setPosition(along(d));
            f.frames(1, kStep);
        }
    };
    // The last position is 818 m, 18 m into the third lap, so two laps are done and waypoint 1 is
    // the next one ahead.
    walk(-10.0f, 820.0f);
    EXPECT_EQ(tracker.lapsCompleted(), 2);
    EXPECT_EQ(tracker.lap(), 3);
    EXPECT_EQ(tracker.waypoint(), 1);
    // Ends at 780 m, below the 800 m that completes the second lap, so that lap is taken back.
    walk(820.0f, 780.0f); // back across the line
    EXPECT_EQ(tracker.lapsCompleted(), 1);
    walk(780.0f, 830.0f);
    EXPECT_EQ(tracker.lapsCompleted(), 2) << "crossing again earns the lap only once";
}

// An oval of some 700 m with one car.
struct Oval : RuntimeFixture {
    const std::vector<Vec3> points = {{0, 0, 0},      {0, 0, -200}, {60, 0, -260},
                                      {120, 0, -200}, {120, 0, 0},  {60, 0, 60}};
    // Must stay declared after `points`, since members are initialised in order and this one is
    // built from them.
    TrackBuilder track{points};
    GameObject* car = nullptr;

    // `behind` is metres before the start of the track, so a negative value puts the car past it:
    // -100 starts 100 m along. `turn` is added to the track's heading in degrees.
    explicit Oval(float behind = 10.0f, float turn = 0.0f) {
        build([&](Scene& s) {
            track.build(s);
            const auto pose = track.poseAt(-behind, 0.0f);
            CarBuilder builder;
            builder.topSpeed = builder.engineTorque = 780.0f;
            car = &builder.build(s, "Enemy", "Enemy", pose.position, pose.yaw + turn);
            car->add<AIDriver>();
            car->add<RouteTracker>();
        });
    }
    // Rounds to the nearest step, so a division that lands just under a whole number does not lose
    // a frame.
    void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f), kStep); }
};

TEST(AIDriver, DrivesItsRouteOnTheRoadUnderItsTopSpeed) {
    Oval o;
    auto& tracker = *o.car->get<RouteTracker>();
    auto& car = *o.car->get<VehicleController>();
    float fastest = 0.0f, widest = 0.0f;
    // Gives up after 3000 steps, or 60 s, so a stuck car fails the lap check below and does not
    // hang the test.
    for (int i = 0; i < 3000 && tracker.lapsCompleted() < 2; ++i) {
        o.frames(1, kStep);
        fastest = std::max(fastest, car.currentSpeed());
        widest = std::max(widest, std::abs(tracker.offset()));
    }
    EXPECT_EQ(tracker.lapsCompleted(), 2);
    EXPECT_LT(widest, 6.0f) << "metres off the line";
    // The 1% allows for a slight overshoot of the limit.
    EXPECT_LE(fastest, tuning::reachableSpeedKmh(780.0f) * 1.01f);
    EXPECT_GT(fastest, 120.0f);
    EXPECT_EQ(o.countEvents("vehicle_reset"), 0);
}

TEST(AIDriver, DisabledItStopsTheCarAndEnabledItDrivesOn) {
    Oval o;
    // Time to get up to speed; the ASSERT makes sure there is something to stop before the driver
    // is switched off.
    o.seconds(8.0f);
    auto& car = *o.car->get<VehicleController>();
    ASSERT_GT(car.currentSpeed(), 60.0f);
    o.car->get<AIDriver>()->setEnabled(false);
    o.seconds(6.0f);
    EXPECT_LT(car.currentSpeed(), 1.0f);
    // Taken once the car has stopped, so the 50 m asked for below must come from driving after the
    // restart.
    const float at = o.car->get<RouteTracker>()->progress();
    o.car->get<AIDriver>()->setEnabled(true);
    o.seconds(5.0f);
    EXPECT_GT(o.car->get<RouteTracker>()->progress(), at + 50.0f);
}

TEST(AIDriver, BacksOutWhenItStartsAgainstAWall) {
    Oval o(-100.0f, -90.0f); // 100 m along the straight, nose to the barrier on its left
    const float start = o.car->get<RouteTracker>()->progress();
    o.seconds(15.0f);
    // Measured from the starting place, so the 15 s must cover freeing the car, turning it and 150
    // m of the route.
    EXPECT_GT(o.car->get<RouteTracker>()->progress(), start + 150.0f);
    EXPECT_LT(std::abs(o.car->get<RouteTracker>()->offset()), 6.0f);
}

TEST(ChaseCamera, FollowsTheCarFromBehindAndAbove) {
    Oval o;
    GameObject* camera = nullptr;
    // Builds a second scene under another name on the same runtime, because the Oval constructor's
    // scene has no camera. `o.car` must be pointed at the new car, or the checks would use the one
    // from the first scene.
    o.build(
        [&](Scene& s) {
            o.track.build(s);
            const auto pose = o.track.poseAt(-10.0f, 0.0f);
            o.car = &CarBuilder().build(s, "Enemy", "Enemy", pose.position, pose.yaw);
            o.car->add<AIDriver>();
            camera = &s.create("Camera");
            camera->add<ChaseCamera>().target = o.car->ref();
        },
        "With camera");
    // Gives the distance back along the car's own heading, then the height above it; the first
    // turns negative if the camera gets ahead.
    const auto behind = [&] {
        const Transform& c = o.car->transform();
        const Vec3 d = camera->transform().position() - c.position();
        return std::make_pair(glm::dot(d, -c.forward()), d.y);
    };
    o.frames(1, kStep);
    // A tight bound after a single frame: the camera starts in its place and does not have to
    // catch up. After the bends the bounds are looser.
    EXPECT_NEAR(behind().first, 6.5f, 0.1f);
    o.seconds(20.0f); // into the far bend and beyond
    EXPECT_GT(behind().first, 3.0f);
    EXPECT_NEAR(behind().second, 2.4f, 0.5f);
    // A cosine of 0.99 allows about 8 degrees between the camera's view and the car.
    EXPECT_GT(glm::dot(camera->transform().forward(),
                       glm::normalize(o.car->transform().position() - camera->transform().position())),
              0.99f)
        << "looking at the car";
}

} // namespace
} // namespace drovix::test
