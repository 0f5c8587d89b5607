#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

#include <string>

namespace drovix {

class DriftManager;

// On the player's car: a hit on a wall zeroes the running drift score.
class DriftCollision : public Component, public CollisionListener {
  public:
    std::string cornerTag = "Wall";
    DriftManager* driftManager = nullptr; // the scorer on an active object of the scene when not set

    void start() override;
    void onCollisionEnter(GameObject& other) override;
};

} // namespace drovix
