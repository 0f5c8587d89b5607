#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace drovix {

class Transform;

// The garage camera: a finger drag turns the view around the car, the wheel zooms, and a released car
// is circled on its own, speeding up gently from rest. A drag slides three parts of the screen away
// until the finger is lifted, and one longer than half a second switches the screen's canvas off.
class CameraRotate : public Component {
  public:
    Transform* targetObject = nullptr;
    Vec3 targetOffset{0, 0, 0};
    float averageDistance = 5.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomSpeed = 40;
    float zoomDampening = 5.0f;
    float rotateOnOff = 1.0f; // 0 or less: no circling on its own
    GameObject* Canvas = nullptr;
    // Each with an Animation: "TopU" / "TopD", "BottomAnimD" / "BottomAnimU", "CarSpecB" / "CarSpecF".
    GameObject* Top = nullptr;
    GameObject* Bottom = nullptr;
    GameObject* CarSpec = nullptr;

    void onEnable() override;
    void lateUpdate() override;

    void Init();
    void T1();
    static float ClampAngle(float angle, float min, float max);

    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;

  private:
    void setCanvas(bool on);
    // The screen parts away (a drag under way) or back.
    void slideParts(bool away) const;

    bool Check_Once = false; // the parts are away

    Quat rotation_{1, 0, 0, 0};
    float idleTimer_ = 0.0f;
    float idleSmooth_ = 0.0f;
};

} // namespace drovix
