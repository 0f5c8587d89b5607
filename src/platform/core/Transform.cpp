/*
 * Turns local position, rotation and scale into world values and back, walking up the parents.
 * World matrix, inverse and rotation are computed on first request and flagged in kept_; working
 * one out for a child also fills in its parent's, which lets moved() stop at an object with no
 * flags set.
 */
#include "platform/core/Transform.hpp"

#include "platform/core/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace drovix {

const Transform* Transform::parent() const {
    const GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    if (!(kept_ & kRotation)) {
        const Transform* p = parent();
        rotation_ = p ? p->rotation() * localRotation_ : localRotation_;
        kept_ |= kRotation;
    }
    return rotation_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // Undoes the parent's rotation first: with the parent turned 90 degrees and the same 90 asked
    // for in the world, the local rotation becomes identity.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::moved() {
    if (kept_ == 0) return; // and so nothing below it is kept either
    kept_ = 0;
    for (const auto& child : owner_.children())
        child->transform().moved();
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    // Closer than about 1e-6 units there is no direction to normalize, so the rotation is left
    // alone.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const Vec3 f = glm::normalize(direction);
    Vec3 up = worldUp;
    // Within about 0.8 degrees of worldUp the two directions no longer fix a sideways axis, so Z
    // takes over as up.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3{0, 0, 1};
    setRotation(glm::quatLookAtRH(f, up));
}

const Mat4& Transform::localToWorld() const {
    if (!(kept_ & kMatrix)) {
        // Applied right to left: with scale 2, no rotation and position (5, 0, 0), the point (1,
        // 0, 0) ends at (7, 0, 0).
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        const Transform* p = parent();
        localToWorld_ = p ? p->localToWorld() * local : local;
        kept_ |= kMatrix;
    }
    return localToWorld_;
}

const Mat4& Transform::worldToLocal() const {
    if (!(kept_ & kInverse)) {
        worldToLocal_ = glm::inverse(localToWorld());
        kept_ |= kInverse;
    }
    return worldToLocal_;
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

} // namespace drovix
