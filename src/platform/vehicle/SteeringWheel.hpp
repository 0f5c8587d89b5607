#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The on-screen steering wheel: a Slider from -1 (full left) to 1 (full right) on the same object,
// turned by dragging across it. It springs back to the centre once no finger is down.
class SteeringWheel : public Component {
  public:
    float returnRate = 4.0f;      // per second
    float maxWheelAngle = 135.0f; // degrees the drawn wheel turns at full lock

    float value() const;
    float wheelAngle() const { return value() * maxWheelAngle; }

    void update() override;
};

} // namespace drovix
