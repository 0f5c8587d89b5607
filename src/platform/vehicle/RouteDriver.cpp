#include "platform/vehicle/RouteDriver.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {
constexpr float kStuckSpeed = 1.0f; // m/s
constexpr float kStuckSeconds = 1.5f;
constexpr float kReverseSeconds = 1.2f;
constexpr float kBrakingMargin = 5.0f; // metres early it finishes braking
constexpr float kStraight = 1e-4f;     // curvature (1/m) below which the road counts as straight
constexpr float kCarLength = 4.4f;
constexpr float kPassingGap = 2.8f; // metres between the middles of two cars side by side
constexpr float kSeeAhead = 8.0f;   // metres, plus kSeeTime seconds of its speed, it looks for cars
constexpr float kSeeTime = 1.5f;
constexpr float kSlideSpeed = 3.0f;     // m/s from which it steers by the travel of the rear axle
constexpr float kFollowGain = 0.5f;     // m/s faster than the car ahead per metre of gap
constexpr float kLaneChangeRate = 2.5f; // m/s sideways
// The car answers the pedals late (the driver thinks every few steps, brakes take hold, the speed
// error has to build up): it plans its braking for where it will be this many seconds from now.
constexpr float kAnticipation = 0.35f;
constexpr float kCoastBand = 0.5f; // m/s over the target it only lifts off the gas
constexpr float kBrakeGain = 0.3f; // brake pedal per m/s over the target
// Beyond this the tyres are at their limit and the rear lets go; only a car in the way is worth it.
constexpr float kFirmBrake = 0.55f;
constexpr float kEmergency = 5.0f; // m/s over the target
// Drifting: in a bend (curving more than kDriftBend within the next kBendLook seconds of driving) above
// kDriftEntry, the handbrake is pulled for kDriftPull of every kDriftPulse seconds, on full gas with the
// steering flicked into the bend, until the tail is out kDriftSlide or the car kDriftInside inside its
// line; between the pulls the pursuit above steers into the slide. The bends are planned on less grip
// than when racing, as the slide gives some away.
constexpr float kDriftBend = 1.0f / 170.0f;
constexpr float kBendLook = 0.6f;
constexpr float kDriftEntry = 10.0f; // m/s
constexpr float kDriftPull = 0.25f;  // seconds
constexpr float kDriftPulse = 0.6f;  // seconds
constexpr float kDriftFlick = 0.5f;  // of full steering
constexpr float kDriftGrip = 0.75f;  // share of the racing line's sideways acceleration
constexpr float kDriftSlide = 0.6f;  // radians of slide it stops pulling at
constexpr float kDriftInside = 2.0f; // metres inside its line it stops pulling at
} // namespace

void RouteDriver::watchTraffic(const Scene& scene) {
    traffic.clear();
    for (VehicleController* car : scene.findObjectsOfType<VehicleController>(true))
        if (car->gameObject().activeInHierarchy()) traffic.push_back(car->ref<VehicleController>());
}

float RouteDriver::cornering() const { return drift ? cornerAcceleration * kDriftGrip : cornerAcceleration; }

float RouteDriver::cornerSpeed(const WaypointRoute& route, float distance) const {
    const float k = std::abs(route.curvatureAt(distance));
    return k < kStraight ? 1e6f : std::sqrt(cornering() / k);
}

void RouteDriver::plan(const WaypointRoute& route) {
    if (planned_ == &route && plannedFor_[0] == cornering() && plannedFor_[1] == brakeDeceleration) return;
    planned_ = &route;
    plannedFor_[0] = cornering();
    plannedFor_[1] = brakeDeceleration;
    const int n = route.count();
    profile_.assign(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i)
        profile_[static_cast<std::size_t>(i)] = cornerSpeed(route, route.distanceAt(i));
    // Twice round backwards, so that the braking for waypoint 0 reaches the end of the loop.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = n - 1; i >= 0; --i) {
            const int next = (i + 1) % n;
            const float gap =
                route.distanceAt(next) - route.distanceAt(i) + (next == 0 ? route.length() : 0.0f);
            const float v = profile_[static_cast<std::size_t>(next)];
            float& here = profile_[static_cast<std::size_t>(i)];
            here = std::min(here, std::sqrt(v * v + 2.0f * brakeDeceleration * gap));
        }
    }
}

void RouteDriver::slideThrough(const WaypointRoute& route, const WaypointRoute::Projection& at, float slide,
                               float speed, float dt, DriverInput& in) {
    float sharpest = 0.0f, turn = 0.0f;
    for (float d = 0.0f; d <= kBendLook * speed; d += 4.0f) {
        const float k = route.curvatureAt(at.distance + d);
        if (std::abs(k) > sharpest) {
            sharpest = std::abs(k);
            turn = k;
        }
    }
    if (sharpest < kDriftBend || speed < kDriftEntry) {
        bendTime_ = 0.0f;
        return;
    }
    const bool pulling = std::fmod(bendTime_, kDriftPulse) < kDriftPull;
    bendTime_ += dt;
    const float inside = (at.offset - lane_) * (turn > 0.0f ? 1.0f : -1.0f);
    if (!pulling || std::abs(slide) > kDriftSlide || inside > kDriftInside) return;
    in.handbrake = true;
    in.gas = 1.0f;
    in.brake = 0.0f;
    in.steer = std::clamp(in.steer + std::copysign(kDriftFlick, turn), -1.0f, 1.0f);
}

void RouteDriver::giveWay(const VehicleController& car, float offset, float speed, float& lane,
                          float& cap) const {
    const Transform& t = car.transform();
    Vec3 ahead = t.forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    const Vec3 right = glm::cross(ahead, kUp);
    const float range = kSeeAhead + kSeeTime * std::max(speed, 0.0f);
    for (const Ref<VehicleController>& ref : traffic) {
        const VehicleController* other = ref.get();
        if (!other || other == &car || !other->gameObject().activeInHierarchy() || !other->rigidbody())
            continue;
        const Vec3 d = other->transform().position() - t.position();
        const float z = glm::dot(d, ahead), x = glm::dot(d, right);
        const float at = offset + x; // their place across the road
        if (z < kCarLength * 0.5f || z > range ||
            std::min(std::abs(at - lane_), std::abs(at - laneOffset)) > kPassingGap)
            continue;
        const float theirs = glm::dot(other->rigidbody()->velocity(), ahead);
        if (theirs >= speed - 0.5f && z > kCarLength * 2.0f) continue; // no slower than us: no matter
        // Pass on the side we are already on if it has room, else the other; follow when neither has.
        const float leftRoom = at + roadHalfWidth, rightRoom = roadHalfWidth - at;
        float side = lane_ >= at ? 1.0f : -1.0f;
        if ((side > 0.0f ? rightRoom : leftRoom) < kPassingGap) side = -side;
        if ((side > 0.0f ? rightRoom : leftRoom) >= kPassingGap) {
            lane = std::clamp(at + side * kPassingGap, -roadHalfWidth, roadHalfWidth);
        } else {
            const float gap = std::max(0.0f, z - kCarLength * 1.5f);
            cap = std::min(cap, std::max(0.0f, theirs) + gap * kFollowGain);
        }
    }
}

DriverInput RouteDriver::drive(const VehicleController& car, const WaypointRoute& route, float dt) {
    const Transform& t = car.transform();
    const Vec3 p = t.position();
    Vec3 ahead = t.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : kForward;
    const Vec3 right = glm::cross(ahead, kUp);
    const auto* body = car.rigidbody();
    const float speed = body ? glm::dot(body->velocity(), ahead) : 0.0f;

    const auto at = route.project(p, segment_);
    segment_ = at.segment;
    if (!laneSet_) {
        lane_ = laneOffset;
        laneSet_ = true;
    }
    float wantedLane = laneOffset, cap = 1e6f;
    giveWay(car, at.offset, speed, wantedLane, cap);
    lane_ += std::clamp(wantedLane - lane_, -kLaneChangeRate * dt, kLaneChangeRate * dt);

    const float lookAhead = std::clamp(8.0f + 0.5f * std::abs(speed), 10.0f, 45.0f);
    const float aim = at.distance + lookAhead;
    const Vec3 side = glm::cross(route.directionAt(aim), kUp);
    const float aimLane = lane_ - laneGain * (at.offset - lane_);
    const Vec3 to = route.pointAt(aim) + side * aimLane - p;
    const float x = glm::dot(to, right), z = glm::dot(to, ahead);
    const float bearing = std::atan2(x, z);

    DriverInput in;
    if (reverseTime_ > 0.0f) {
        reverseTime_ -= dt;
        in.brake = 1.0f;
        in.steer = bearing > 0.0f ? -1.0f : 1.0f;
        return in;
    }

    // Pure pursuit: the arc through the aim point, drawn from where the rear axle travels rather than
    // where the nose points, so that a tail stepping out is caught by steering into the slide.
    float slide = 0.0f;
    if (body && speed > kSlideSpeed) {
        const Vec3 v =
            body->velocity() + glm::cross(body->angularVelocity(), -ahead * (car.wheelbase() * 0.5f));
        slide = std::atan2(glm::dot(v, right), glm::dot(v, ahead));
    }
    const float reach = std::max(glm::length(Vec2(x, z)), 1.0f);
    const float wheelAngle = slide + std::atan(car.wheelbase() * 2.0f * std::sin(bearing - slide) / reach);
    in.steer = std::clamp(wheelAngle / std::max(car.maxSteerAngle(), 0.05f), -1.0f, 1.0f);

    plan(route);
    const int next = (at.segment + 1) % route.count();
    const float early = kAnticipation * std::max(speed, 0.0f);
    const float left = std::max(0.0f, route.distanceAt(next) - at.distance +
                                          (next == 0 ? route.length() : 0.0f) - kBrakingMargin - early);
    const float v = profile_[static_cast<std::size_t>(next)];
    float target = std::min({car.reachableSpeed() * speedFactor, cornerSpeed(route, at.distance),
                             cornerSpeed(route, at.distance + early),
                             std::sqrt(v * v + 2.0f * brakeDeceleration * left), cap});
    if (std::abs(bearing) > 1.6f) target = std::min(target, 6.0f); // facing the wrong way: turn round slowly
    targetSpeed_ = target;

    const float error = target - speed;
    if (error > 0.0f) {
        in.gas = std::clamp(0.3f + error * 0.5f, 0.0f, 1.0f);
    } else if (error < -kCoastBand) {
        in.brake = std::clamp(-error * kBrakeGain, 0.1f, error < -kEmergency ? 1.0f : kFirmBrake);
    }

    if (drift) slideThrough(route, at, slide, speed, dt, in);

    stuckTime_ = in.gas > 0.0f && std::abs(speed) < kStuckSpeed ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > kStuckSeconds) {
        stuckTime_ = 0.0f;
        reverseTime_ = kReverseSeconds;
    }
    return in;
}

} // namespace drovix
