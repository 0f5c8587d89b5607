#include "controls/MyTurnZone.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

void MyTurnZone::onTriggerEnter(GameObject& other) {
    if (other.tag() == "Player") currentspeed = _myPlayer->get<VehicleController>()->currentSpeed();
}

void MyTurnZone::onTriggerStay(GameObject& other) {
    if (other.tag() != "Player") return;
    auto* car = _myPlayer->get<VehicleController>();
    const float speed = car->currentSpeed();
    const float cap = currentspeed - kSlowdown;
    // A car that came in slower than the slowdown has no cap a speed can be set to.
    if (speed >= cap && speed > kFreeSpeed && cap >= 0.0f) car->setCurrentSpeed(cap);
}

} // namespace drovix
