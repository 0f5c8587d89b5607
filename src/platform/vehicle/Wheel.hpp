#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/PhysicsWorld.hpp"

#include <limits>

namespace drovix {

class Collider;

enum class WheelPlace { FrontLeft, FrontRight, RearLeft, RearRight };

// One wheel of a car, on a child object of the car placed where the wheel hangs with its suspension
// fully extended. The car's vehicle controller casts its suspension ray, applies its tyre forces and
// moves the object with the suspension, the steering and the wheel's spin.
class Wheel : public Component {
  public:
    WheelPlace place = WheelPlace::FrontLeft;
    float radius = 0.34f;
    float suspensionLength = 0.30f; // travel from rest to full extension
    float spring = 38000.0f;        // N/m
    float damper = 3600.0f;         // N s/m
    float camberAngle = 0.0f;       // degrees; negative tilts the top of the wheel inwards

    bool front() const { return place == WheelPlace::FrontLeft || place == WheelPlace::FrontRight; }
    bool left() const { return place == WheelPlace::FrontLeft || place == WheelPlace::RearLeft; }

    // What the last physics step found.
    bool grounded() const { return grounded_; }
    const Vec3& contactPoint() const { return contactPoint_; }
    const Vec3& contactNormal() const { return contactNormal_; }
    Collider* ground() const { return ground_; }
    float load() const { return load_; } // N
    // Sideways sliding over rolling speed at the contact: about 0 while the tyre grips.
    float sidewaysSlip() const { return sidewaysSlip_; }
    float steerAngle() const { return steerAngle_; } // degrees, positive to the right

    void awake() override;

  private:
    friend class VehicleController;
    Vec3 mount_{0.0f};       // top of the suspension, in the car's frame
    float extension_ = 0.0f; // current suspension length
    float spin_ = 0.0f;      // radians
    bool grounded_ = false;
    Vec3 contactPoint_{0.0f};
    Vec3 contactNormal_{0, 1, 0};
    Collider* ground_ = nullptr;
    float load_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    float steerAngle_ = 0.0f;
    bool sliding_ = false;
    RayBatch::Hint groundHint_;
    float tiltedFor_ = std::numeric_limits<float>::quiet_NaN(); // the camber angle of tilt_
    Quat tilt_{1, 0, 0, 0};
};

} // namespace drovix
