#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

namespace drovix {

// A turn that holds the player 30 km/h below the speed they came in with, above 40 km/h.
class MyTurnZone : public Component, public CollisionListener {
  public:
    static constexpr float kSlowdown = 30.0f;
    static constexpr float kFreeSpeed = 40.0f;

    GameObject* _myPlayer = nullptr;
    float currentspeed = 0.0f;

    void onTriggerEnter(GameObject& other) override;
    void onTriggerStay(GameObject& other) override;
};

} // namespace drovix
