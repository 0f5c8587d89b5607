#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Turns its object about the vertical, as a showroom's turntable turns a car.
class Turntable : public Component {
  public:
    float degreesPerSecond = 12.0f;
    void update() override;

  private:
    float angle_ = 0; // degrees: read back from a rotation, an angle past 90 would come back folded
};

} // namespace drovix
