/*
 * Once start has raised a run-wide flag, awake destroys the object of any later instance.
 */
#include "ads/AD_IDS.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"

namespace drovix {

void AD_IDS::awake() {
    if (runtime().state<AD_IDSFlags>().once) scene().destroy(gameObject());
}

void AD_IDS::start() { runtime().state<AD_IDSFlags>().once = true; }

} // namespace drovix
