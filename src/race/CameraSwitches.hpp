#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "race/References.hpp"

#include <array>

namespace drovix {

// The camera button of the race screen: from the chase view to the five alternative cameras and back.
class ChangeCamera : public Component, public RequiresReferences {
  public:
    GameObject* ChaseCameraView = nullptr; // carries the chase camera's Camera
    std::array<GameObject*, 5> Camera{};
    int count = 0;

    void C_Camera();
    void requireReferences() const override;
};

// The level's sky, turning at `RotationSpeed` degrees per second of game time (so it stands still in
// a pause), and how far the camera on `Camera` sees.
class ChangeSkyBox : public Component, public RequiresReferences {
  public:
    GameObject* Camera = nullptr;
    int FarValue = 1000;
    MaterialHandle Skybox_Changer;
    float RotationSpeed = 3.0f;

    void start() override;
    void update() override;
    void requireReferences() const override;
};

} // namespace drovix
