/*
 * Lets the autopilot drive and measures the result from outside. One test runs a lap of a full
 * session in each driving style and compares time, drift score, sliding and resets. The other
 * builds a ring road with on-screen controls and checks that steering goes through the control the
 * chosen scheme reads while the others stay still. Both advance simulated time in fixed steps and
 * stop at a step limit, so a car that gets stuck fails the expectations instead of hanging the
 * run.
 */
#include "platform/vehicle/Autopilot.hpp"
#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/SteeringSettings.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "scoring/DriftCollision.hpp"
#include "scoring/DriftFixture.hpp"
#include "vehicle/CarFixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace drovix::test {
namespace {

using Style = Autopilot::Style;

// Counts the car's hits on the barriers and walls.
struct Hits : Component, CollisionListener {
    int count = 0;
    void onCollisionEnter(GameObject& other) override {
        // The sum of the comparisons is 0 or 1, so a collision with anything else, such as an
        // opponent, leaves the count alone.
        count += other.tag() == "Wall" || other.tag() == "border";
    }
};

// What one run measured: seconds are simulated time, and slidingShare is the fraction, 0 to 1, of
// frames in which the car was drifting.
struct Lap {
    float seconds = 0, score = 0, slidingShare = 0;
    int laps = 0, resets = 0, hits = 0;
};

// One lap of the Proving Ground among its opponents, scored as a drift level scores: a drift scorer fed
// by the player's car, borders spoiling a drift and walls zeroing it.
Lap lapOfTheProvingGround(Style style) {
    constexpr float kFrame = 1.0f / 60.0f;
    SessionOptions options;
    options.firstScene = "Proving Ground";
    // The resets are counted from the log's history after the lap, so the history has to be kept
    // from the start.
    options.keepEventHistory = true;
    Session session(options);
    // This frame runs before the scene and its player are looked up, and is not part of the lap
    // time.
    session.frame(kFrame);
    Scene& scene = session.runtime().scene();
    DriftManager& drift = driftPanel(scene);
    GameObject& player = *scene.find("Player");
    auto& car = *player.get<VehicleController>();
    // The car and the collision component are given the same scorer, so sliding and hits act on
    // one score.
    car.setDriftManager(&drift);
    player.add<DriftCollision>().driftManager = &drift;
    const auto& hits = player.add<Hits>();
    const auto& tracker = *player.get<RouteTracker>();
    session.runtime().system<Autopilot>()->setEnabled(true, style);
    Lap lap;
    int frames = 0, sliding = 0;
    // Ends at the first completed lap or after about 120 simulated seconds. In the second case
    // laps stays 0, which the test reports as a failure.
    for (; frames < static_cast<int>(120.0f / kFrame) && tracker.lapsCompleted() < 1; ++frames) {
        session.frame(kFrame);
        sliding += car.drifting();
    }
    // Has to come before the total is read, so that a drift still running when the lap ends is
    // counted.
    drift.bankNow();
    lap.seconds = static_cast<float>(frames) * kFrame;
    lap.score = drift.totalDriftScore;
    lap.slidingShare = static_cast<float>(sliding) / static_cast<float>(frames);
    lap.laps = tracker.lapsCompleted();
    lap.hits = hits.count;
    for (const auto& e : session.log().history())
        lap.resets += e.value("type", "") == "vehicle_reset";
    return lap;
}

// Drifting, the autopilot slides through the bends on the handbrake and earns a drift level's points;
// racing, it hardly slides. Either way it laps without being put back on the road.
TEST(Autopilot, DriftingSlidesThroughTheBendsAndStillLaps) {
    // The score ranges do not overlap, at most 100 for racing and at least 2000 for drifting, so a
    // style that had no effect would fail one of the rows. The 1e9 ceiling and the 0 sliding share
    // are there to leave those checks open.
    const struct {
        Style style;
        const char* name;
        float minScore, maxScore, minSliding;
    } styles[] = {
        {Style::Race, "race", 0.0f, 100.0f, 0.0f},
        {Style::Drift, "drift", 2000.0f, 1e9f, 0.2f},
    };
    for (const auto& s : styles) {
        SCOPED_TRACE(s.name);
        const Lap lap = lapOfTheProvingGround(s.style);
        // Printed before the checks, so the figures are there to compare whether the run passes or
        // fails.
        std::printf("%s: a lap in %.1f s, drift score %.0f, sliding %.0f %% of the time, %d barrier hits\n",
                    s.name, lap.seconds, lap.score, lap.slidingShare * 100.0f, lap.hits);
        EXPECT_EQ(lap.laps, 1);
        EXPECT_LT(lap.seconds, 80.0f);
        EXPECT_EQ(lap.resets, 0);
        EXPECT_GE(lap.score, s.minScore);
        EXPECT_LE(lap.score, s.maxScore);
        EXPECT_GE(lap.slidingShare, s.minSliding);
    }
}

// A ring road with the race screen's controls: the left and right pedals, the steering wheel, and the
// tilt stand-in. The autopilot steers round it through whichever the scheme reads.
struct RingControls {
    // These live in a base class listed before CarFixture, whose constructor runs the scene
    // builder that fills them. As members of Ring they would be set to null after that, and the
    // pointers would be lost.
    MobileButtons* set = nullptr;
    Slider* wheel = nullptr;
};
struct Ring : RingControls, CarFixture { // the controls first, for the scene to fill
    static constexpr float kRadius = 60.0f;
    static constexpr Vec3 kCentre{kRadius, 0.0f, 0.0f}; // a right-hander from the car's start

    Ring()
        : CarFixture([this](Scene& s) {
              std::vector<Vec3> points;
              // Thirty-six points, 10 degrees or about 10.5 m apart. The first is the origin,
              // since the centre is at x 60 and cos 0 takes 60 off; the tenth, a quarter of the
              // way round, is (60, 0, -60).
              for (int i = 0; i < 36; ++i) {
                  const float a = glm::radians(static_cast<float>(i) * 10.0f);
                  points.push_back(kCentre + Vec3{-kRadius * std::cos(a), 0.0f, -kRadius * std::sin(a)});
              }
              WaypointRoute::build(s, "Waypoints", points);
              GameObject& canvas = s.create("Controls");
              canvas.add<Canvas>();
              canvas.add<RectTransform>().fill();
              set = &canvas.add<MobileButtons>();
              // Makes a button with a pedal on it and stores a reference in the MobileButtons
              // field named by the member pointer, so one helper serves all five pedals.
              const auto pedal = [&](const char* name, Rect at, Ref<PedalButton> MobileButtons::*slot) {
                  GameObject& o = s.create(name, &canvas);
                  o.add<RectTransform>().place(at.x, at.y, at.w, at.h);
                  o.add<Image>();
                  o.add<Button>();
                  set->*slot = o.add<PedalButton>().ref<PedalButton>();
              };
              pedal("Left", {40, 600, 150, 150}, &MobileButtons::leftButton);
              pedal("Right", {210, 600, 150, 150}, &MobileButtons::rightButton);
              pedal("Handbrake", {760, 620, 130, 130}, &MobileButtons::handbrakeButton);
              pedal("Brake", {910, 620, 130, 130}, &MobileButtons::brakeButton);
              pedal("Gas", {1080, 560, 160, 190}, &MobileButtons::gasButton);
              GameObject& w = s.create("SteeringWheel", &canvas);
              w.add<RectTransform>().place(40, 420, 320, 160);
              w.add<Image>();
              wheel = &w.add<Slider>();
              // Lets the value go below zero, so the wheel can turn both ways from a centre at 0.
              wheel->minValue = -1.0f;
              set->steeringWheel = w.add<SteeringWheel>().ref<SteeringWheel>();
          }) {
        // Added after CarFixture has built the scene; the controller it provides is then pointed
        // at the on-screen buttons.
        runtime.addSystem<InputAxes>();
        runtime.addSystem<Autopilot>();
        controller->buttons = set->ref<MobileButtons>();
    }
    // Distance from the ring's line, height ignored: positive outside, negative inside. At the
    // origin the centre is 60 away, which gives 0.
    float fromTheRing() const {
        const Vec3 d = car->transform().position() - kCentre;
        return std::hypot(d.x, d.z) - kRadius;
    }
};

// Runs four control schemes in both styles. The row with tilt and visible side pedals shows that
// the settings, and not what is on screen, decide how the car is steered.
TEST(Autopilot, SteersThroughWhatEachSchemeReads) {
    enum class Reads { Pedals, Wheel, Tilt };
    const struct {
        const char* scheme;
        bool accelerometer, steeringWheel, sidePedalsShown;
        Reads reads;
    } schemes[] = {
        {"buttons", false, false, true, Reads::Pedals},
        {"tilt", true, false, false, Reads::Tilt},
        {"tilt, the side pedals shown too", true, false, true, Reads::Tilt},
        {"steering wheel", false, true, false, Reads::Wheel},
    };
    for (const auto& scheme : schemes)
        for (const Style style : {Style::Race, Style::Drift}) {
            SCOPED_TRACE(std::string(scheme.scheme) + (style == Style::Drift ? ", drifting" : ", racing"));
            // A new ring for every combination, so speed, position and held controls do not carry
            // over.
            Ring ring;
            auto& settings = ring.runtime.state<SteeringSettings>();
            settings.accelerometerSteering = scheme.accelerometer;
            settings.steeringWheelSteering = scheme.steeringWheel;
            // The side pedals are shown or hidden, and the settings written, before the autopilot
            // is switched on, so it meets the finished scheme from its first step.
            for (auto side : {&MobileButtons::leftButton, &MobileButtons::rightButton})
                (ring.set->*side)->gameObject().setActive(scheme.sidePedalsShown);
            ring.runtime.system<Autopilot>()->setEnabled(true, style);
            const auto* axes = ring.runtime.system<InputAxes>();
            float swept = 0.0f, widest = 0.0f, slide = 0.0f, wheelTurn = 0.0f, tilt = 0.0f;
            bool sidePedals = false;
            Vec3 last = ring.car->transform().position() - Ring::kCentre;
            for (int step = 0; step < 1500 && swept < glm::two_pi<float>(); ++step) {
                ring.seconds(Ring::kStep);
                const Vec3 now = ring.car->transform().position() - Ring::kCentre;
                // Adds the angle between the last two positions as seen from the centre, by atan2
                // of cross and dot product. From (-60, 0) to (0, -60) they are 3600 and 0, a
                // quarter turn. Unlike subtracting two headings, this has no jump where an angle
                // wraps from pi to -pi.
                swept +=
                    std::abs(std::atan2(last.x * now.z - last.z * now.x, last.x * now.x + last.z * now.z));
                last = now;
                // The first steps are left out, so that getting under way from the start does not
                // count as leaving the ring.
                if (step > 100) widest = std::max(widest, std::abs(ring.fromTheRing()));
                slide = std::max(slide, std::abs(ring.controller->rearRightSlide()));
                wheelTurn = std::max(wheelTurn, std::abs(ring.wheel->value()));
                tilt = std::max(tilt, std::abs(axes->acceleration().x));
                sidePedals = sidePedals || ring.set->leftButton->pressed || ring.set->rightButton->pressed;
            }
            EXPECT_GE(swept, glm::two_pi<float>()) << "round the ring within 30 s";
            EXPECT_LT(widest, 8.0f) << "metres off the ring";
            // Comparing for equality checks both directions: the control the scheme reads must
            // have moved, and the other two must not have. Values up to 0.05 count as still for
            // the wheel and the tilt.
            EXPECT_EQ(sidePedals, scheme.reads == Reads::Pedals);
            EXPECT_EQ(wheelTurn > 0.05f, scheme.reads == Reads::Wheel);
            EXPECT_EQ(tilt > 0.05f, scheme.reads == Reads::Tilt);
            if (style == Style::Drift) {
                // Checked for drifting alone; racing has no limit on how far the rear may slide.
                EXPECT_GT(slide, 0.25f) << "the rear slides";
            }
            ring.runtime.system<Autopilot>()->setEnabled(false);
            // One more step gives the autopilot the chance to release what it held before the tilt
            // and the fingers are checked.
            ring.frames(1, Ring::kStep);
            EXPECT_EQ(axes->acceleration().x, 0.0f) << "switched off, it lets go of the tilt";
            EXPECT_EQ(ring.runtime.system<UiSystem>()->fingersDown(), 0) << "and of the wheel";
        }
}

} // namespace
} // namespace drovix::test
