#pragma once

#include "platform/core/Math.hpp"

namespace drovix {

class GameObject;

// Position and rotation of an object relative to its parent (local) and to the world. The world values
// are worked out when first asked for and kept until the object or one of its parents moves: objects
// deep in a level's tree are read many times a frame and move rarely.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = quatFromEuler(degrees);
        moved();
    }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Turns the object so that forward points at `target` and up is as close to `worldUp` as possible.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    const Mat4& localToWorld() const;

    GameObject& gameObject() const { return owner_; }
    // The world values of this object and everything under it are out of date (it moved, or its parent
    // changed).
    void moved();

private:
    const Transform* parent() const;
    const Mat4& worldToLocal() const;

    // Which kept world values are up to date. A descendant's are worked out from its parent's, so an
    // object with none kept has none kept below it.
    enum Kept : unsigned char { kMatrix = 1, kInverse = 2, kRotation = 4 };

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    mutable unsigned char kept_ = 0;
    mutable Mat4 localToWorld_{1.0f};
    mutable Mat4 worldToLocal_{1.0f};
    mutable Quat rotation_{1, 0, 0, 0};
};

} // namespace drovix
