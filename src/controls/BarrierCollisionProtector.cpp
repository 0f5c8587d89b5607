/*
 * Pushes the player's car sideways along world X for as long as it stays in the trigger, and
 * cancels its sideways speed and unwanted spin. The body is looked up through carBodyOf() on the
 * first contact and reused afterwards.
 */
#include "controls/BarrierCollisionProtector.hpp"

#include "controls/CarBody.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace drovix {

void BarrierCollisionProtector::onTriggerStay(GameObject& other) {
    if (other.tag() != "Player") return;
    if (!playerRigid) playerRigid = carBodyOf(other);
    float push = 0.0f;
    switch (collisionSide) {
    case CollisionSide::Left:
        push = kSidePush;
        break;
    case CollisionSide::Right:
        push = -kSidePush;
        break;
    case CollisionSide::Center:
        // A centre barrier pushes away from world x = 0: a car at x = 2 gets +150, one at x = -2
        // gets -150, and exactly 0 counts as the negative side.
        push = other.transform().position().x > 0.0f ? kCentrePush : -kCentrePush;
        break;
    }
    playerRigid->addForce({push, 0.0f, 0.0f}, ForceMode::Acceleration);
    const Vec3 v = playerRigid->velocity();
    playerRigid->setVelocity({0.0f, v.y, v.z});
    playerRigid->setAngularVelocity({playerRigid->angularVelocity().x, 0.0f, 0.0f});
}

} // namespace drovix
