#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The race screen shows the steering control of the steering in force: the wheel for wheel steering,
// nothing for tilt, else the left and right buttons.
class SteeringControls : public Component {
  public:
    GameObject* Left = nullptr;
    GameObject* Right = nullptr;
    GameObject* Wheel = nullptr;

    void update() override;
};

} // namespace drovix
