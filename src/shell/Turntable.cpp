/*
 * Advances its own angle by the frame time and overwrites the local rotation with it.
 */
#include "shell/Turntable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace drovix {

void Turntable::update() {
    angle_ += degreesPerSecond * time().deltaTime();
    transform().setLocalEulerAngles({0, angle_, 0});
}

} // namespace drovix
