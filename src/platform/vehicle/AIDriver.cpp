#include "platform/vehicle/AIDriver.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

namespace drovix {

namespace {
constexpr float kThinkInterval = 0.04f;
} // namespace

void AIDriver::start() {
    if (!route)
        if (auto* found = scene().findObjectOfType<WaypointRoute>()) route = found->ref<WaypointRoute>();
    for (VehicleController* car : scene().findObjectsOfType<VehicleController>(true))
        driving.traffic.push_back(car->ref<VehicleController>());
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

void AIDriver::onDisable() {
    DriverInput stop;
    stop.handbrake = true;
    if (auto* car = gameObject().get<VehicleController>()) car->setDriverInput(stop);
}

} // namespace drovix
