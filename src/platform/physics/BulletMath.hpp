/*
 * Converts vectors, rotations and poses by value between glm and Bullet; a pose carries no scale.
 */
#pragma once

#include "platform/core/Math.hpp"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace drovix {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline Vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet stores w last but this constructor takes it first: identity (0, 0, 0, 1) becomes {1, 0,
// 0, 0}.
inline Quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace drovix
