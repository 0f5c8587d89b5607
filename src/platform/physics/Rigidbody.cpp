/*
 * Keeps a body's settings and motion in plain fields and mirrors them into the Bullet body while
 * there is one, so they can also be set before the collider enters the world. Setters store the
 * value first, then write it to the body directly or through applyProperties. New velocities and
 * forces must pass accept before anything changes. Continuous forces pile up in force_ and
 * torque_, while impulses change the velocity at once.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {
bool finite(float f) { return std::isfinite(f); }
} // namespace

bool Rigidbody::accept(const Vec3& v, float limit, const char* what) const {
    // A vector exactly at the limit passes. Components so large that their squares overflow give
    // an infinite length and are refused too.
    if (finite(v.x) && finite(v.y) && finite(v.z) && glm::length(v) <= limit) return true;
    runtime().log().write("warning", {{"message", gameObject().name() + ": refused a " + what +
                                                      " that is not finite or too large"}});
    return false;
}

void Rigidbody::setMass(float kilograms) {
    // Zero has to be refused because addForceAtPosition divides by the mass.
    if (!finite(kilograms) || kilograms <= 0.0f || kilograms > 1e6f) {
        runtime().log().write("warning",
                              {{"message", gameObject().name() + ": refused a mass that is not "
                                                                 "finite, positive and below 1e6 kg"}});
        return;
    }
    mass_ = kilograms;
    // The inertia depends on both shape and mass, so it is computed anew and the world-space
    // tensor refreshed after it. For a kinematic body only mass_ changes.
    if (body_ && !kinematic_) {
        btVector3 inertia(0, 0, 0);
        body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
        body_->updateInertiaTensor();
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (auto* collider = gameObject().get<Collider>()) collider->refresh();
}

void Rigidbody::setUseGravity(bool gravity) {
    gravity_ = gravity;
    applyProperties();
}

void Rigidbody::setDamping(float linear, float angular) {
    // NaN would pass through std::clamp, since every comparison with it is false, so it is caught
    // first and becomes 0; 1.5 becomes 1.
    linearDamping_ = finite(linear) ? std::clamp(linear, 0.0f, 1.0f) : 0.0f;
    angularDamping_ = finite(angular) ? std::clamp(angular, 0.0f, 1.0f) : 0.0f;
    applyProperties();
}

// Puts the component's settings into the body after it entered the world.
void Rigidbody::applyProperties() {
    if (!body_) return;
    if (kinematic_) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body_->setLinearVelocity(toBt(velocity_));
        body_->setAngularVelocity(toBt(angularVelocity_));
    }
    // Keeps Bullet from putting the body to sleep.
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setDamping(linearDamping_, angularDamping_);
    // The flag is needed besides the zero gravity below: without it, setting the world's gravity
    // would hand it to this body again.
    body_->setFlags(gravity_ ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(gravity_ ? toBt(PhysicsWorld::of(scene()).gravity()) : btVector3(0, 0, 0));
    // The radius is also the threshold: at 0.3, a body is swept once it moves more than 0.3 in one
    // Bullet step.
    body_->setCcdSweptSphereRadius(ccdRadius);
    body_->setCcdMotionThreshold(ccdRadius);
}

Vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : velocity_; }
Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!accept(v, kMaxSpeed, "velocity")) return;
    velocity_ = v;
    if (body_ && !kinematic_) body_->setLinearVelocity(toBt(v));
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!accept(w, kMaxSpeed, "angular velocity")) return;
    angularVelocity_ = w;
    if (body_ && !kinematic_) body_->setAngularVelocity(toBt(w));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    // Gives no torque when the object's position is the centre of mass; otherwise the offset turns
    // the body.
    addForceAtPosition(force, transform().position(), mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // The limit is checked per unit of mass, so it means the same in each mode: a Force of 20000
    // on a mass of 2 is an acceleration of 10000 and just passes.
    if (!accept(perMass ? force : force / mass_, instant ? kMaxSpeed : kMaxAcceleration, "force")) return;
    if (kinematic_ || !finite(worldPoint.x) || !finite(worldPoint.y) || !finite(worldPoint.z)) return;
    const Vec3 f = perMass ? force * mass_ : force;
    const Vec3 arm = body_ ? worldPoint - toGlm(body_->getCenterOfMassPosition()) : Vec3(0.0f);
    if (!instant) {
        force_ += f;
        torque_ += glm::cross(arm, f);
    } else if (body_) {
        // Bullet wants the point relative to the centre of mass, hence arm and not worldPoint.
        body_->applyImpulse(toBt(f), toBt(arm));
    } else {
        // Without a body only the linear part is kept, in velocity_: an impulse of 6 on a mass of
        // 2 adds 3.
        velocity_ += f / mass_;
    }
}

} // namespace drovix
