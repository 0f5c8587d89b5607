#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class VehicleController;

// The brake button: holding it shows `Handbrake` and gives the player's car back the chosen car's top
// speed.
class BrakePress : public Component {
  public:
    GameObject* Handbrake = nullptr;
    VehicleController* playercar = nullptr;

    void In();
    void Out();
};

} // namespace drovix
