#include "platform/physics/PhysicsSystem.hpp"

#include "platform/physics/PhysicsWorld.hpp"

namespace drovix {

void PhysicsSystem::onFixedStep(Scene& scene, float dt) {
    // A scene without colliders never makes a world.
    if (auto* world = scene.extensions().find<PhysicsWorld>()) world->step(dt);
}

} // namespace drovix
