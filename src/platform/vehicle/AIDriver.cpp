#include "platform/vehicle/AIDriver.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <cmath>

namespace drovix {

namespace {
constexpr float kThinkInterval = 0.04f;
constexpr float kStopBrake = 1.0f;
constexpr float kStoppedSpeed = 1.0f; // m/s below which the car holds itself without pedals
constexpr const char* kStopping = "BrakeToAStop";
} // namespace

void AIDriver::start() {
    if (!route)
        if (auto* found = scene().findObjectOfType<WaypointRoute>()) route = found->ref<WaypointRoute>();
    driving.watchTraffic(scene());
}

// It thinks 25 times a second; the car smooths its steering in between.
void AIDriver::fixedUpdate() {
    sinceThought_ += time().deltaTime();
    if (sinceThought_ < kThinkInterval - 1e-4f) return;
    auto* car = gameObject().get<VehicleController>();
    const WaypointRoute* r = route.get();
    if (car && r) car->setDriverInput(driving.drive(*car, *r, sinceThought_));
    sinceThought_ = 0.0f;
}

void AIDriver::onEnable() { cancelInvoke(kStopping); }

// Delayed calls keep running while the driver is off: the brake stays down until the car stands, then
// comes up, since the brake pedal of a standing car reverses it.
void AIDriver::onDisable() {
    invokeRepeating(kStopping, 0.0f, Time::kFixedDeltaTime, [this] { brakeToAStop(); });
}

void AIDriver::brakeToAStop() {
    auto* car = gameObject().get<VehicleController>();
    const Rigidbody* body = car ? car->rigidbody() : nullptr;
    const bool rolling = body && car->isActiveAndEnabled() && !body->isKinematic() &&
                         std::abs(glm::dot(body->velocity(), car->transform().forward())) > kStoppedSpeed;
    DriverInput in;
    if (rolling) {
        in.brake = kStopBrake;
    } else {
        cancelInvoke(kStopping);
    }
    if (car) car->setDriverInput(in);
}

} // namespace drovix
