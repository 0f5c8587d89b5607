#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

namespace drovix {

class Rigidbody;

// A one-shot push of `vehicle` along this object's forward direction, for one physics step.
class Nitro : public Component {
  public:
    static constexpr float kPush = 1000.0f; // m/s^2

    GameObject* vehicle = nullptr;
    bool isReady = true;

    void Key();
    void Nitrous();
};

// A zone that pushes the player's car towards world -X every physics step while it is inside.
class ADD_Force_R : public Component, public CollisionListener {
  public:
    static constexpr float kPush = 100.0f; // m/s^2

    Rigidbody* playerRigid = nullptr;

    void onTriggerStay(GameObject& other) override;
};

} // namespace drovix
