#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace drovix {

// The scene's sun: shines along its object's forward direction. The renderer uses the first enabled one.
class Light : public Component {
  public:
    Vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

} // namespace drovix
