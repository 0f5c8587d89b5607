#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"

#include <functional>

namespace drovix {

class VehicleController;

// A nitro pickup (with an audio source, a box trigger and a mesh renderer on its object): the player
// driving through it tops up the car's nitro level by 50, to at most 100, once per pickup cycle.
class Get_NOS : public Component, public CollisionListener {
  public:
    static constexpr float kTopUp = 50.0f;
    static constexpr float kFull = 100.0f;
    static constexpr float kEffectSeconds = 4.0f;

    VehicleController* playerCar = nullptr;
    GameObject* Nitro1 = nullptr;
    GameObject* Nitro2 = nullptr;
    bool Nitro_Check = false;
    // Makes a new copy of the pickup effect in the scene.
    std::function<GameObject&(Scene&)> NosPickupEffect;

    void start() override;
    void onTriggerEnter(GameObject& other) override;

    void T1();
    void T2();

  private:
    void spawnEffect();
};

// Switches the pickups of `Nitro1` for those of `Nitro2` when the player passes.
class NOS_Release : public Component, public CollisionListener {
  public:
    GameObject* Nitro1 = nullptr;
    GameObject* Nitro2 = nullptr;

    void onTriggerEnter(GameObject& other) override;
};

// Takes the pickups of `Nitro1` away when an opponent passes.
class NOS_Enemy : public Component, public CollisionListener {
  public:
    GameObject* Nitro1 = nullptr;

    void onTriggerEnter(GameObject& other) override;
};

} // namespace drovix
