#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

// Follows a car from behind and above, easing after it; on the object of the view's Camera.
class ChaseCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 6.5f;
    float height = 2.4f;
    float lookHeight = 0.9f;
    float sharpness = 6.0f; // how quickly it catches up, per second

    void start() override { snap(); }
    void lateUpdate() override;
    // Jumps to its place behind the target at once.
    void snap();

  private:
    Vec3 wanted(const GameObject& car) const;
};

} // namespace drovix
