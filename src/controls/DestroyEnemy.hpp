#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Runtime.hpp"

namespace drovix {

// Shared by every DestroyEnemy (and DestroyEnemy2), kept across scene loads.
struct DestroyEnemyFlags {
    bool Enemy = false;
};
struct DestroyEnemy2Flags {
    bool Enemy = false;
};

// A signal of the finish and lose triggers that lasts at most one frame: cleared at start and on the
// next frame it is seen set.
template <class Flags> class EnemySignal : public Component {
  public:
    GameObject* EnemyCar = nullptr;

    void start() override { runtime().template state<Flags>().Enemy = false; }
    void update() override {
        bool& enemy = runtime().template state<Flags>().Enemy;
        if (enemy) enemy = false;
    }
};

class DestroyEnemy : public EnemySignal<DestroyEnemyFlags> {};
class DestroyEnemy2 : public EnemySignal<DestroyEnemy2Flags> {};

} // namespace drovix
