#include "platform/vehicle/ChaseCamera.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

#include <cmath>

namespace drovix {

Vec3 ChaseCamera::wanted(const GameObject& car) const {
    Vec3 behind = -car.transform().forward();
    behind.y = 0.0f;
    const float l = glm::length(behind);
    behind = l > 1e-3f ? behind / l : -kForward;
    return car.transform().position() + behind * distance + kUp * height;
}

void ChaseCamera::snap() {
    const GameObject* car = target.get();
    if (!car) return;
    transform().setPosition(wanted(*car));
    transform().lookAt(car->transform().position() + kUp * lookHeight);
}

void ChaseCamera::lateUpdate() {
    const GameObject* car = target.get();
    if (!car) return;
    const float follow = 1.0f - std::exp(-sharpness * time().deltaTime());
    transform().setPosition(glm::mix(transform().position(), wanted(*car), follow));
    transform().lookAt(car->transform().position() + kUp * lookHeight);
}

} // namespace drovix
