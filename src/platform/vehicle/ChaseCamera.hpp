#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

#include <functional>

namespace drovix {

// Follows a car from behind and above, easing after it; on the object of the view's Camera. On the
// grid it may swing round the waiting car first, from a low view of its front quarter to behind it.
class ChaseCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 6.5f;
    float height = 2.4f;
    float lookHeight = 0.9f;
    float sharpness = 6.0f; // how quickly it catches up, per second
    // How much of the swing is still to go, 1 at its start and 0 once behind; none: no swing.
    std::function<float()> swing;
    static constexpr float kSwingDegrees = 150.0f; // round from behind at the swing's start

    void start() override { snap(); }
    void lateUpdate() override;
    // Jumps to its place behind the target at once.
    void snap();

  private:
    Vec3 wanted(const GameObject& car, float swung) const;
    float swung() const; // eased, 0 behind
    void place(const GameObject& car, Vec3 position);
};

} // namespace drovix
