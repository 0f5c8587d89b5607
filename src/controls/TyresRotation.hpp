#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Turns this object with `Wheel` every frame (a display wheel following a physics wheel).
class TyresRotation : public Component {
  public:
    GameObject* Wheel = nullptr;

    void update() override;
};

} // namespace drovix
