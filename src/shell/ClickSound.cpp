/*
 * Click switches the object on, and a delayed T1 switches it off.
 */
#include "shell/ClickSound.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

void ClickSound::Click() {
    Sound->setActive(true);
    invoke("T1", 0.3f, [this] { T1(); });
}

void ClickSound::T1() { Sound->setActive(false); }

} // namespace drovix
