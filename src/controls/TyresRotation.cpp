/*
 * Copies the wheel's rotation outright each frame and leaves the position alone.
 */
#include "controls/TyresRotation.hpp"

#include "platform/core/GameObject.hpp"

namespace drovix {

void TyresRotation::update() { transform().setRotation(Wheel->transform().rotation()); }

} // namespace drovix
