#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/References.hpp"

namespace drovix {

// A watcher on the finish line for one opponent. When the opponent crosses, it raises an
// opponent-removal flag and stops the car `Time` seconds later wherever it is; once the opponent has
// left the volume the line is no longer a win for the player: `Next_Point` (the lose line) replaces
// `Finsih_Point`. Disabled, it watches nothing.
class OpponentFinish : public Component, public CollisionListener, public RequiresReferences {
  public:
    GameObject* EnemyCar = nullptr;
    GameObject* Finsih_Point = nullptr;
    GameObject* Next_Point = nullptr;
    float Time = 0.0f;

    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;
    void T1();
    void requireReferences() const override;

  protected:
    enum class Flag { First, Second }; // DestroyEnemy's or DestroyEnemy2's
    OpponentFinish(const char* tag, Flag flag) : tag_(tag), flag_(flag) {}

  private:
    bool watched(const GameObject& other) const;

    const char* tag_;
    Flag flag_;
};

class EnemyFinish : public OpponentFinish {
  public:
    EnemyFinish() : OpponentFinish("Enemy", Flag::First) {}
};
class EnemyFinish2 : public OpponentFinish {
  public:
    EnemyFinish2() : OpponentFinish("Enemy2", Flag::Second) {}
};
class EnemyFinish3 : public OpponentFinish {
  public:
    EnemyFinish3() : OpponentFinish("Enemy3", Flag::Second) {}
};
class EnemyFinish4 : public OpponentFinish {
  public:
    EnemyFinish4() : OpponentFinish("Enemy4", Flag::Second) {}
};

} // namespace drovix
