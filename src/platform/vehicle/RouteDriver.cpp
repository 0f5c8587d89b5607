#include "platform/vehicle/RouteDriver.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {
constexpr float kStuckSpeed = 1.0f; // m/s
constexpr float kStuckSeconds = 1.5f;
constexpr float kReverseSeconds = 1.2f;
constexpr float kPlanStep = 5.0f; // metres between the curvature samples ahead
} // namespace

DriverInput RouteDriver::drive(const VehicleController& car, const WaypointRoute& route, float dt) {
    const Transform& t = car.transform();
    const Vec3 p = t.position();
    Vec3 ahead = t.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : kForward;
    const Vec3 right = glm::cross(ahead, kUp);
    const auto* body = car.gameObject().get<Rigidbody>();
    const float speed = body ? glm::dot(body->velocity(), ahead) : 0.0f;

    const auto at = route.project(p, segment_);
    segment_ = at.segment;
    const float lookAhead = std::clamp(8.0f + 0.5f * std::abs(speed), 10.0f, 45.0f);
    const float aim = at.distance + lookAhead;
    const Vec3 side = glm::cross(route.directionAt(aim), kUp);
    const Vec3 to = route.pointAt(aim) + side * laneOffset - p;
    const float x = glm::dot(to, right), z = glm::dot(to, ahead);
    const float bearing = std::atan2(x, z);

    DriverInput in;
    if (reverseTime_ > 0.0f) {
        reverseTime_ -= dt;
        in.brake = 1.0f;
        in.steer = bearing > 0.0f ? -1.0f : 1.0f;
        return in;
    }

    // Pure pursuit: the arc through the aim point.
    const float reach = std::max(glm::length(Vec2(x, z)), 1.0f);
    const float wheelAngle = std::atan(car.wheelbase() * 2.0f * std::sin(bearing) / reach);
    in.steer = std::clamp(wheelAngle / std::max(car.maxSteerAngle(), 0.05f), -1.0f, 1.0f);

    float target = car.reachableSpeed() * speedFactor;
    const float horizon = std::min(speed * speed / (2.0f * brakeDeceleration) + 25.0f, 300.0f);
    for (float d = 0.0f; d <= horizon; d += kPlanStep) {
        const float k = std::abs(route.curvatureAt(at.distance + d));
        if (k < 1e-4f) continue;
        const float corner = std::sqrt(cornerAcceleration / k);
        target = std::min(target,
                          std::sqrt(corner * corner + 2.0f * brakeDeceleration * std::max(0.0f, d - 5.0f)));
    }
    if (std::abs(bearing) > 1.6f) target = std::min(target, 6.0f); // facing the wrong way: turn round slowly
    targetSpeed_ = target;

    const float error = target - speed;
    if (error > 0.0f) {
        in.gas = std::clamp(0.3f + error * 0.5f, 0.0f, 1.0f);
    } else if (error < -1.5f) {
        in.brake = std::clamp(-error / 6.0f, 0.2f, 1.0f);
    }

    stuckTime_ = in.gas > 0.0f && std::abs(speed) < kStuckSpeed ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > kStuckSeconds) {
        stuckTime_ = 0.0f;
        reverseTime_ = kReverseSeconds;
    }
    return in;
}

} // namespace drovix
