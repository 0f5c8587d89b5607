/*
 * Derives the visible control from the shared settings every frame, so a scheme change needs no
 * notification; the wheel setting also hides the buttons.
 */
#include "controls/SteeringControls.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/vehicle/SteeringSettings.hpp"

namespace drovix {

void SteeringControls::update() {
    const auto& steering = runtime().state<SteeringSettings>();
    const bool buttons = !steering.accelerometerSteering && !steering.steeringWheelSteering;
    Left->setActive(buttons);
    Right->setActive(buttons);
    Wheel->setActive(steering.steeringWheelSteering);
}

} // namespace drovix
