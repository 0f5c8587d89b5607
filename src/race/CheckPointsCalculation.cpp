/*
 * Hides the progress panel kShowFor seconds after the start and again after an object tagged
 * Player enters, which also adds kBonusSeconds to the clock: 40 seconds left become 65.
 */
#include "race/CheckPointsCalculation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

void CheckPointsCalculation::start() {
    invoke("T1", kShowFor, [this] { T1(); });
}

void CheckPointsCalculation::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    CheckPoint_Show->setActive(true);
    ShowCheckPoints->text = Show;
    Timer->get<CheckpointSeconds>()->Seconds += kBonusSeconds;
    Current_CheckPoint->setActive(false);
    Next_CheckPoint->setActive(true);
    invoke("T1", kShowFor, [this] { T1(); });
}

void CheckPointsCalculation::T1() { CheckPoint_Show->setActive(false); }

} // namespace drovix
