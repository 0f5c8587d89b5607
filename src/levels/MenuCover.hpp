#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

// On a level object: while the level is up, the main menu that shares its scene is off, so that the
// race is seen and nothing of the menu takes a tap.
class MenuCover : public Component {
  public:
    Ref<GameObject> Menu;

    void onEnable() override;
    void onDisable() override;
};

} // namespace drovix
