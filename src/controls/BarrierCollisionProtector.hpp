#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

namespace drovix {

class Rigidbody;

enum class CollisionSide { Left = 0, Right = 1, Center = 2 };

// A roadside barrier's trigger on a road along world Z: while the player's car is inside, it is pushed
// back towards the road and loses its sideways speed and its yaw and roll spin.
class BarrierCollisionProtector : public Component, public CollisionListener {
  public:
    static constexpr float kSidePush = 100.0f;   // m/s^2
    static constexpr float kCentrePush = 150.0f; // m/s^2

    CollisionSide collisionSide = CollisionSide::Left;
    Rigidbody* playerRigid = nullptr; // the first car that touched the barrier

    void onTriggerStay(GameObject& other) override;
};

} // namespace drovix
