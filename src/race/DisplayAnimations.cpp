/*
 * Timed object swaps and clip playback for small displays. ActiveAnim and Dots show their first
 * object at start and let an invoked T1 put the second in its place; GasAnim has no timer and
 * plays a clip when In or Out is called.
 */
#include "race/DisplayAnimations.hpp"

#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"

namespace drovix {

void ActiveAnim::start() {
    invoke("T1", Time, [this] { T1(); });
    Car1->setActive(true);
}

void ActiveAnim::T1() {
    Car2->setActive(true);
    Car1->setActive(false);
}

void Dots::start() { Dot1->setActive(true); }

void Dots::update() {
    invoke("T1", 0.2f, [this] { T1(); });
}

void Dots::T1() {
    Dot1->setActive(false);
    Dot2->setActive(true);
}

void GasAnim::In() { gameObject().get<Animation>()->play("GasAnim2"); }

void GasAnim::Out() { gameObject().get<Animation>()->play("GasAnim"); }

void ActiveAnim::requireReferences() const {
    References().need("Car1", Car1).need("Car2", Car2).check(*this, "ActiveAnim");
}

void Dots::requireReferences() const {
    References().need("Dot1", Dot1).need("Dot2", Dot2).check(*this, "Dots");
}

} // namespace drovix
