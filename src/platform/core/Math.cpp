/*
 * Converts between Euler degrees and quaternions using one shared rotation order, so both
 * functions must change together.
 */
#include "platform/core/Math.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace drovix {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so roll comes before pitch and yaw.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, Vec3{0, 0, 1});
}

Vec3 eulerFromQuat(const Quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
    Vec3 d = glm::degrees(Vec3{pitch, yaw, roll});
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0.0f) d[i] += 360.0f;
    return d;
}

} // namespace drovix
