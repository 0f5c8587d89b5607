/*
 * Handles press and release of the brake button. In() enables the pedal on its own object and
 * restores the top speed if the saved car choice yields one; Out() only hides Handbrake, leaving
 * pedal and speed as they are.
 */
#include "controls/BrakePress.hpp"

#include "garage/CarSpeed.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/Store.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

void BrakePress::In() {
    gameObject().get<PedalButton>()->setEnabled(true);
    if (const auto speed = chosenCarSpeed(store().getInt("Choose_Cars"))) playercar->setTopSpeed(*speed);
    Handbrake->setActive(true);
}

void BrakePress::Out() { Handbrake->setActive(false); }

} // namespace drovix
