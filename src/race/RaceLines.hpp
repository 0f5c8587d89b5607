#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/References.hpp"

#include <array>

namespace drovix {

// The start line: the first car across it arms the finish line `Time` seconds later. Fires once.
class StartPoint : public Component, public CollisionListener, public RequiresReferences {
  public:
    GameObject* Start_Point = nullptr;
    GameObject* Finish_Point = nullptr;
    float Time = 0.0f;

    void onTriggerEnter(GameObject& other) override;
    void T1();
    void requireReferences() const override;
};

// The lap line: the player's crossing shows the last lap and switches on the next lap's checks. Fires
// once.
class LapCompleted : public Component, public CollisionListener, public RequiresReferences {
  public:
    std::array<GameObject*, 3> Laps{};
    std::array<GameObject*, 3> CheckCollider2{};
    float Time = 0.0f;

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    void T1();
    void requireReferences() const override;
};

} // namespace drovix
