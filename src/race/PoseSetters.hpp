#pragma once

#include "platform/core/Component.hpp"
#include "race/References.hpp"

namespace drovix {

// Places `Object` at a fixed local position at start.
class PositionSetter : public Component, public RequiresReferences {
  public:
    Transform* Object = nullptr;
    float Position_X = 0.0f;
    float Position_Y = 0.0f;
    float Position_Z = 0.0f;

    void start() override;
    void requireReferences() const override;
};

// Places `Object` at a fixed local position and local Euler angles (degrees) at start.
class PoseSetter : public PositionSetter {
  public:
    float Rotation_X = 0.0f;
    float Rotation_Y = 0.0f;
    float Rotation_Z = 0.0f;

    void start() override;
};

class MainCameraPosition : public PoseSetter {};
class VantorPosition : public PoseSetter {};
class CheckPosition : public PoseSetter {};
class LoosePoint : public PoseSetter {};
class Check_CounterPosition : public PositionSetter {};

} // namespace drovix
