#pragma once

#include "platform/core/Math.hpp"
#include "platform/core/Runtime.hpp"

#include <optional>
#include <string_view>

namespace drovix {

// Pointer and tilt input beyond the UI: the axes "Mouse X", "Mouse Y" (pointer movement during the
// frame, a tenth of a pixel per unit) and "Mouse ScrollWheel" (notches), the held state of pointer
// button 0 (the left button or a finger), and a tilt stand-in for the accelerometer.
class InputAxes : public System {
  public:
    float axis(std::string_view name) const {
        if (name == "Mouse X") return mouse_.x;
        if (name == "Mouse Y") return mouse_.y;
        if (name == "Mouse ScrollWheel") return scroll_;
        return 0.0f;
    }
    bool pointerHeld(int button) const { return button == 0 && held_; }
    // x: -1 tilted fully left .. 1 fully right; y, z as a phone lying face up.
    Vec3 acceleration() const { return {heldTilt_ ? *heldTilt_ : tilt_, 0.0f, -1.0f}; }
    // A hand that holds the device at a tilt (the autopilot) overrides the frame's tilt; none lets go.
    void holdTilt(std::optional<float> tilt) { heldTilt_ = tilt; }

    // The window sets the frame's input before the frame runs.
    void setFrame(Vec2 mouseDelta, float scroll, bool held, float tilt) {
        mouse_ = mouseDelta;
        scroll_ = scroll;
        held_ = held;
        tilt_ = tilt;
    }

  private:
    Vec2 mouse_{0, 0};
    float scroll_ = 0;
    bool held_ = false;
    float tilt_ = 0;
    std::optional<float> heldTilt_;
};

} // namespace drovix
