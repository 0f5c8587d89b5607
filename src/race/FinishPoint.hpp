#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/EndScene.hpp"

namespace drovix {

// The finish line of a plain race: the player's first crossing pays `Score` coins, the end camera shows
// the win banner, and 4 s later the level-complete panel replaces the race.
class FinishPoint : public Component, public CollisionListener, public EndScene, public RequiresReferences {
  public:
    int Score = 0;
    GameObject* Finsih_Point = nullptr;
    GameObject* Finish_Particle = nullptr;
    GameObject* YouWin = nullptr;
    GameObject* LevelComplete = nullptr;
    bool Score_Check = false;

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    void T1();
    void T2();
    void ShowAds();
    void requireReferences() const override;
};

// The line the player meets after an opponent has crossed: lose banner, then the game-over panel.
class LosePoint : public Component, public CollisionListener, public RaceTrack, public RequiresReferences {
  public:
    GameObject* Lose_Point = nullptr;
    GameObject* MapCamera = nullptr;
    GameObject* ControlPannel = nullptr;
    GameObject* YouLose = nullptr;
    GameObject* GameOver = nullptr;

    void onTriggerEnter(GameObject& other) override;
    void T1();
    void T2();
    void ShowAds();
    void requireReferences() const override;
};

} // namespace drovix
