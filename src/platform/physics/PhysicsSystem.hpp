#pragma once

#include "platform/core/Runtime.hpp"

namespace drovix {

// Steps the physics world of the loaded scene once per fixed step, after the components' fixedUpdate.
class PhysicsSystem : public System {
  public:
    void onFixedStep(Scene& scene, float dt) override;
};

} // namespace drovix
