#include "platform/vehicle/ChaseCamera.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

float ChaseCamera::swung() const {
    const float s = swing ? std::clamp(swing(), 0.0f, 1.0f) : 0.0f;
    return s * s * (3.0f - 2.0f * s);
}

// Behind the car, or `swung` of the way round to its front quarter, closer and lower.
Vec3 ChaseCamera::wanted(const GameObject& car, float swung) const {
    Vec3 behind = -car.transform().forward();
    behind.y = 0.0f;
    const float l = glm::length(behind);
    behind = l > 1e-3f ? behind / l : -kForward;
    const float turn = glm::radians(kSwingDegrees) * swung;
    const Vec3 from = behind * std::cos(turn) + glm::cross(kUp, behind) * std::sin(turn);
    return car.transform().position() + from * distance * (1.0f - 0.3f * swung) +
           kUp * height * (1.0f - 0.45f * swung);
}

void ChaseCamera::place(const GameObject& car, Vec3 position) {
    transform().setPosition(position);
    transform().lookAt(car.transform().position() + kUp * lookHeight);
}

void ChaseCamera::snap() {
    if (const GameObject* car = target.get()) place(*car, wanted(*car, swung()));
}

void ChaseCamera::lateUpdate() {
    const GameObject* car = target.get();
    if (!car) return;
    // The swing is a shot of its own: the camera keeps to it exactly, and eases after the car once behind.
    if (const float s = swung(); s > 0.0f) return place(*car, wanted(*car, s));
    const float follow = 1.0f - std::exp(-sharpness * time().deltaTime());
    place(*car, glm::mix(transform().position(), wanted(*car, 0.0f), follow));
}

} // namespace drovix
