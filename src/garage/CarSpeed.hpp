#pragma once

#include "platform/core/Component.hpp"

#include <optional>

namespace drovix {

// Shared by every CarSpeed, kept across scene loads.
struct CarSpeedFlags {
    bool Check = false;     // apply the chosen car's speed on the next frame
    bool Check_NOS = false; // nitro is burning
};

// Top speed and engine torque of the player car chosen in the garage ("Choose_Cars" 1..5); none for any
// other value.
std::optional<float> chosenCarSpeed(int chooseCars);

// Gives the player's car the chosen car's top speed and engine torque whenever its flag is set: at
// start, and each frame the nitro is not burning.
class CarSpeed : public Component {
  public:
    GameObject* Vantor = nullptr; // the player car with its vehicle controller

    void start() override;
    void update() override;
};

} // namespace drovix
