#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

class btRigidBody;

namespace drovix {

// How a force is applied: continuous over the next step (Force, Acceleration) or at once (Impulse,
// VelocityChange); the Acceleration and VelocityChange modes ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Motion of the collider on the same object. A dynamic body moves its object after every physics step;
// a kinematic one follows its object. Forces act for the next step only. Values that are not finite or
// are far beyond anything a game needs are refused with a warning in the event log.
class Rigidbody : public Component {
  public:
    static constexpr float kMaxSpeed = 1000.0f;         // m/s
    static constexpr float kMaxAcceleration = 10000.0f; // m/s^2

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return gravity_; }
    void setUseGravity(bool gravity);
    void setDamping(float linear, float angular);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Continuous collision for fast bodies: the radius of the sphere swept between steps, 0 = off.
    float ccdRadius = 0.0f;

    // Null while the body's collider is out of the world.
    btRigidBody* body() const { return body_; }

  private:
    friend class Collider;
    friend class PhysicsWorld;
    bool accept(const Vec3& v, float limit, const char* what) const;
    void applyProperties();

    btRigidBody* body_ = nullptr;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool gravity_ = true;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};
};

} // namespace drovix
