/*
 * Switches two ray objects on when the player enters and off one second after they leave.
 */
#include "controls/RayCastONOFF.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

void RayCastONOFF::showRays(bool shown) {
    L->setActive(shown);
    R->setActive(shown);
}

void RayCastONOFF::start() {
    // Rays that the scene starts with switched on stay out for this half second.
    invoke("T1", 0.5f, [this] { T1(); });
}

void RayCastONOFF::onTriggerEnter(GameObject& other) {
    if (other.tag() == "Player") showRays(true);
}

void RayCastONOFF::onTriggerExit(GameObject& other) {
    if (other.tag() == "Player") invoke("T2", 1.0f, [this] { T2(); });
}

void RayCastONOFF::T1() { showRays(false); }

void RayCastONOFF::T2() { showRays(false); }

} // namespace drovix
