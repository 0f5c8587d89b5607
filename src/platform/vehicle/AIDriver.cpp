#include "platform/vehicle/AIDriver.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

namespace drovix {

void AIDriver::start() {
    if (!route)
        if (auto* found = scene().findObjectOfType<WaypointRoute>()) route = found->ref<WaypointRoute>();
}

void AIDriver::fixedUpdate() {
    auto* car = gameObject().get<VehicleController>();
    const WaypointRoute* r = route.get();
    if (car && r) car->setDriverInput(driving.drive(*car, *r, time().deltaTime()));
}

void AIDriver::onDisable() {
    DriverInput stop;
    stop.handbrake = true;
    if (auto* car = gameObject().get<VehicleController>()) car->setDriverInput(stop);
}

} // namespace drovix
