/*
 * Activates an opponent at once and enables its AI driver after a delay. The driver must start out
 * disabled, since nothing here turns it off first.
 */
#include "controls/CarAIActive.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/vehicle/AIDriver.hpp"

namespace drovix {

void CarAIActive::start() {
    AICar->setActive(true);
    invoke("T1", Time, [this] { T1(); });
}

void CarAIActive::T1() { AICar->get<AIDriver>()->setEnabled(true); }

} // namespace drovix
