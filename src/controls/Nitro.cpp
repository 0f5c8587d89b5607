/*
 * Pushes cars with acceleration forces, so their mass does not matter: Nitrous pushes once per
 * call, the trigger zone on each step the player stays inside.
 */
#include "controls/Nitro.hpp"

#include "controls/CarBody.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace drovix {

void Nitro::Key() { Nitrous(); }

void Nitro::Nitrous() {
    isReady = false;
    vehicle->get<Rigidbody>()->addForce(transform().forward() * kPush, ForceMode::Acceleration);
    isReady = true;
}

void ADD_Force_R::onTriggerStay(GameObject& other) {
    if (other.tag() != "Player") return;
    // Looked up on each step, so playerRigid holds the body pushed last.
    playerRigid = carBodyOf(other);
    playerRigid->addForce({-kPush, 0.0f, 0.0f}, ForceMode::Acceleration);
}

} // namespace drovix
