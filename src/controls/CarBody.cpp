/*
 * Climbs from a car part through its parents to find the car's body. The vehicle controller
 * decides the match, so a Rigidbody on a part without one is passed over.
 */
#include "controls/CarBody.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

Rigidbody* carBodyOf(GameObject& part) {
    for (GameObject* object = &part; object; object = object->parent())
        if (object->get<VehicleController>()) return object->get<Rigidbody>();
    return nullptr;
}

} // namespace drovix
