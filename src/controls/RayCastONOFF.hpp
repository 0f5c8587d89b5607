#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

namespace drovix {

// A zone where the steering-assist rays `L` and `R` are out while the player is inside, and for 1 s
// after leaving.
class RayCastONOFF : public Component, public CollisionListener {
  public:
    GameObject* L = nullptr;
    GameObject* R = nullptr;

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;

    void T1();
    void T2();

  private:
    void showRays(bool shown);
};

} // namespace drovix
