/*
 * Reacts to one tagged opponent passing through a trigger volume. Entering raises a shared removal
 * flag and starts the timer that halts the car; leaving swaps the finish objects. The two events
 * work independently, so the swap does not wait for T1.
 */
#include "race/EnemyFinish.hpp"

#include "controls/DestroyEnemy.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

bool OpponentFinish::watched(const GameObject& other) const { return enabled() && other.tag() == tag_; }

void OpponentFinish::requireReferences() const {
    References()
        .need("EnemyCar", EnemyCar)
        .need("Finsih_Point", Finsih_Point)
        .need("Next_Point", Next_Point)
        .check(*this, std::string("the finish watcher of ") + tag_);
}

void OpponentFinish::onTriggerEnter(GameObject& other) {
    if (!watched(other)) return;
    // Only the watcher built with Flag::First raises DestroyEnemyFlags; the other three share
    // DestroyEnemy2Flags, which therefore does not tell which of them was crossed.
    if (flag_ == Flag::First) {
        runtime().state<DestroyEnemyFlags>().Enemy = true;
    } else {
        runtime().state<DestroyEnemy2Flags>().Enemy = true;
    }
    invoke("T1", Time, [this] { T1(); });
}

void OpponentFinish::onTriggerExit(GameObject& other) {
    if (!watched(other)) return;
    Next_Point->setActive(true);
    Finsih_Point->setActive(false);
}

void OpponentFinish::T1() {
    // The driver, the physics body and the vehicle controller are each halted, so neither steering
    // nor forces move the car on.
    EnemyCar->get<AIDriver>()->setEnabled(false);
    EnemyCar->get<Rigidbody>()->setKinematic(true);
    EnemyCar->get<VehicleController>()->setEnabled(false);
}

} // namespace drovix
