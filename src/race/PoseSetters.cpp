/*
 * Writes the configured local pose to `Object` once, at start; PoseSetter runs the position step
 * of its base first, then sets the angles.
 */
#include "race/PoseSetters.hpp"

#include "platform/core/Transform.hpp"

namespace drovix {

void PositionSetter::start() { Object->setLocalPosition({Position_X, Position_Y, Position_Z}); }

void PoseSetter::start() {
    PositionSetter::start();
    Object->setLocalEulerAngles({Rotation_X, Rotation_Y, Rotation_Z});
}

void PositionSetter::requireReferences() const {
    References().need("Object", Object).check(*this, "pose setter");
}

} // namespace drovix
