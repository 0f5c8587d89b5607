#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleTuning.hpp"
#include "scenes/ProvingGround.hpp"
#include "scenes/TrackBuilder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace drovix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::array<const char*, 5> kCars = {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"};

// Metres right of the middle of the road (negative: left), from the nearest piece of the centreline.
float offsetFromMiddle(const Vec3& p) {
    const auto& middle = provingGroundTrack().centreline();
    float best = 1e9f, offset = 0.0f;
    for (std::size_t j = 0; j < middle.size(); ++j) {
        const Vec3 a = middle[j], b = middle[(j + 1) % middle.size()];
        const Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
        const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const Vec2 d = ap - ab * t;
        if (const float distance = glm::length(d); distance < best) {
            best = distance;
            offset = ab.x * d.y - ab.y * d.x > 0.0f ? distance : -distance; // (x, z): +X is right of -Z
        }
    }
    return offset;
}

struct ProvingGround : ::testing::Test {
    std::unique_ptr<Session> session;
    float halfRoad = provingGroundTrack().options().roadWidth * 0.5f;

    void SetUp() override {
        SessionOptions options;
        options.firstScene = "Proving Ground";
        options.keepEventHistory = true;
        session = std::make_unique<Session>(options);
    }
    GameObject& car(const char* name) { return *session->runtime().scene().find(name); }
    VehicleController& controller(const char* name) { return *car(name).get<VehicleController>(); }
    RouteTracker& tracker(const char* name) { return *car(name).get<RouteTracker>(); }
    void autopilot(bool on) { session->runtime().system<Autopilot>()->setEnabled(on); }
    void onlyThePlayer() {
        for (const char* name : kCars)
            if (std::string(name) != "Player") car(name).setActive(false);
    }
    int resets() const {
        int n = 0;
        for (const auto& e : session->log().history()) n += e.value("event", "") == "vehicle_reset";
        return n;
    }
};

// Everyone drives three laps: the opponents by their drivers, the player's car by the autopilot,
// which only presses the on-screen pedals. Nobody leaves the road or needs putting back on it.
TEST_F(ProvingGround, EveryCarDrivesThreeLapsOnTheRoad) {
    autopilot(true);
    std::array<float, kCars.size()> widest{};
    const int limit = static_cast<int>(300.0f / kFrame);
    bool done = false;
    for (int frame = 0; frame < limit && !done; ++frame) {
        session->frame(kFrame);
        done = true;
        for (std::size_t i = 0; i < kCars.size(); ++i) {
            if (frame % 3 == 0)
                widest[i] = std::max(widest[i], std::abs(offsetFromMiddle(car(kCars[i]).transform().position())));
            done = done && tracker(kCars[i]).lapsCompleted() >= 3;
        }
    }
    for (std::size_t i = 0; i < kCars.size(); ++i) {
        SCOPED_TRACE(kCars[i]);
        EXPECT_GE(tracker(kCars[i]).lapsCompleted(), 3);
        EXPECT_LT(widest[i], halfRoad) << "metres from the middle of the road at the widest";
    }
    EXPECT_EQ(resets(), 0);
}

// Up to speed on the long straight, the autopilot hands over; full gas, full left and the handbrake:
// the rear slides out and the car drifts.
TEST_F(ProvingGround, AHandbrakeTurnAtSpeedSlidesTheRear) {
    onlyThePlayer();
    autopilot(true);
    for (int i = 0; i < 1200 && tracker("Player").progress() < 150.0f; ++i) session->frame(kFrame);
    VehicleController& player = controller("Player");
    ASSERT_GT(player.currentSpeed(), 120.0f);
    autopilot(false);
    Keyboard& keyboard = session->keyboard();
    for (const char* key : {"Up", "Left", "Space"}) keyboard.set(key, true);
    float slide = 0;
    bool drifted = false;
    for (int i = 0; i < 60; ++i) {
        session->frame(kFrame);
        slide = std::max(slide, std::abs(player.rearRightSlide()));
        drifted = drifted || player.drifting();
    }
    EXPECT_GT(slide, 0.25f);
    EXPECT_TRUE(drifted);
}

// At the fastest car's top speed into the wall on the outside of a tight corner, head-on and glancing:
// the car stays on the track side of the wall, on the ground.
TEST_F(ProvingGround, AWallAtTopSpeedKeepsTheCarOnTheTrackSide) {
    const TrackBuilder& track = provingGroundTrack();
    const float tight = 1.0f / track.options().wallRadius;
    std::size_t corner = 0;
    while (corner < track.curvature().size() && std::abs(track.curvature()[corner]) < tight * 1.5f) ++corner;
    ASSERT_LT(corner, track.curvature().size());
    const float outside = track.curvature()[corner] > 0.0f ? -1.0f : 1.0f; // a right turn's outside is left
    const float distance = static_cast<float>(corner) * track.length() / track.centreline().size();

    for (const float angle : {90.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        SetUp();
        onlyThePlayer();
        session->frame(kFrame);
        GameObject& player = car("Player");
        VehicleController& controller = *player.get<VehicleController>();
        controller.setTopSpeed(1400.0f);
        const auto pose = track.poseAt(distance, -outside * 2.0f);
        player.transform().setPosition(pose.position + Vec3{0.0f, 0.6f, 0.0f});
        player.transform().setEulerAngles({0.0f, pose.yaw - outside * angle, 0.0f});
        session->keyboard().set("Up", true);
        session->frame(kFrame);
        const float entry = tuning::reachableSpeedKmh(1400.0f);
        controller.setCurrentSpeed(entry);
        float deepest = 0.0f, highest = 0.0f, slowest = entry;
        for (int i = 0; i < 120; ++i) {
            session->frame(kFrame);
            const Vec3 p = player.transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            deepest = std::max(deepest, offsetFromMiddle(p) * outside);
            highest = std::max(highest, p.y);
            slowest = std::min(slowest, controller.currentSpeed());
        }
        EXPECT_LT(deepest, halfRoad) << "metres towards the wall from the middle of the road";
        EXPECT_LT(highest, 3.0f) << "launched";
        EXPECT_LT(slowest, entry * 0.9f) << "the wall took no speed";
        EXPECT_EQ(resets(), 0);
    }
}

} // namespace
} // namespace drovix::test
