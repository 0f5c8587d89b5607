#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// Shared by every Raycast_L and the steering buttons, kept across scene loads.
struct Raycast_LFlags {
    bool Check_Right1 = false;
    bool Check_Right2 = false;
    bool Check_Right3 = false;
    bool Steer_Speed = false;
};

// A forward ray of the steering assist: while it touches an obstacle it holds the `KEY` pedal button
// and steers the car with the sharper angles `S_Angle_A` / `S_Angle_B`; after the steering buttons are
// let go the car's angles go back to 40 degrees once no ray hits.
class Raycast_L : public Component {
  public:
    static constexpr float kDefaultSteerAngle = 40.0f;

    float RayCastValue = 10.0f;
    unsigned layerMask = ~0u;
    GameObject* Car = nullptr;
    GameObject* KEY = nullptr;
    float S_Angle_A = 40.0f;
    float S_Angle_B = 40.0f;

    void fixedUpdate() override;
    void update() override;
};

} // namespace drovix
