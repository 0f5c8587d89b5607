#pragma once

namespace drovix {

class GameObject;

// Implemented by components that want the contacts of the collider on their object. Every listener on
// the object hears them, enabled or not, for as long as the collider is in the world; `other` is the
// object of the other collider.
class CollisionListener {
  public:
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    virtual void onCollisionExit(GameObject& /*other*/) {}

  protected:
    ~CollisionListener() = default;
};

} // namespace drovix
