#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// A steering button of the buttons scheme (the steering itself is its pedal button): while it is held
// the four rays of the steering assist are out, and letting go arms the reset of the steer angles.
class SteeringAssistPress : public Component {
  public:
    GameObject* L_Raycast = nullptr;
    GameObject* R_Raycast = nullptr;
    GameObject* L2_Raycast = nullptr;
    GameObject* R2_Raycast = nullptr;

    void In();
    void Out();

  private:
    void showRays(bool shown);
};

class LeftPress : public SteeringAssistPress {};
class RightPress : public SteeringAssistPress {};

// Touch handlers of a steering control that adds no rule to its pedal button.
class SteeringPress : public Component {
  public:
    void In() {}
    void Out() {}
};

} // namespace drovix
