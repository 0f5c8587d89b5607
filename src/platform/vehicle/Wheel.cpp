/*
 * Starts the suspension fully extended, its mount one suspensionLength above the wheel's local
 * position.
 */
#include "platform/vehicle/Wheel.hpp"

#include "platform/core/Transform.hpp"

namespace drovix {

void Wheel::awake() {
    extension_ = suspensionLength;
    mount_ = transform().localPosition() + Vec3(0.0f, suspensionLength, 0.0f);
}

} // namespace drovix
