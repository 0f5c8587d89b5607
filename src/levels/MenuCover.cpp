/*
 * Switches the menu off when this component is enabled and on again when it is disabled.
 */
#include "levels/MenuCover.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

void MenuCover::onEnable() {
    if (GameObject* menu = Menu.get()) menu->setActive(false);
}

void MenuCover::onDisable() {
    if (GameObject* menu = Menu.get()) menu->setActive(true);
}

} // namespace drovix
