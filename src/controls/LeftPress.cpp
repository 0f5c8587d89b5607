/*
 * Holding the button switches four ray objects on and letting go switches them off, and both write
 * the shared flags from which Raycast_L::update decides when to reset the steer angles.
 */
#include "controls/LeftPress.hpp"

#include "controls/Raycast_L.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"

namespace drovix {

void SteeringAssistPress::showRays(bool shown) {
    for (GameObject* ray : {L_Raycast, R_Raycast, L2_Raycast, R2_Raycast})
        ray->setActive(shown);
}

void SteeringAssistPress::In() {
    showRays(true);
    auto& flags = runtime().state<Raycast_LFlags>();
    flags.Check_Right1 = true;
    flags.Check_Right2 = true;
    flags.Check_Right3 = false;
}

void SteeringAssistPress::Out() {
    showRays(false);
    auto& flags = runtime().state<Raycast_LFlags>();
    // With Check_Right2 false, Raycast_L::update does not clear Check_Right1, so the reset stays
    // armed.
    flags.Check_Right1 = true;
    flags.Check_Right2 = false;
    flags.Check_Right3 = true;
}

} // namespace drovix
