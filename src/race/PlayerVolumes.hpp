#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/References.hpp"

namespace drovix {

class Transform;

// Below the road: 2 s after the player's car falls in, the cars go and the game-over panel shows.
// Every fall schedules the panel again; only the first asks for a video.
class GameOverPlayerFall : public Component, public CollisionListener, public RequiresReferences {
  public:
    GameObject* Player_Car = nullptr;
    GameObject* Enemy_Car = nullptr;
    GameObject* GameOver = nullptr;
    bool CheckAds = false;

    void start() override;
    void onTriggerEnter(GameObject& other) override;
    void T1();
    void requireReferences() const override;
};

// Turns the player's car to the heading `Rotation_Y` (degrees), keeping its pitch and roll.
class Hit : public Component, public CollisionListener, public RequiresReferences {
  public:
    Transform* Car = nullptr;
    float Rotation_Y = 0.0f;

    void onTriggerEnter(GameObject& other) override;
    void requireReferences() const override;
};

// The player's car switches off the finish-point set on `thirdpositionobejct`: its result board, its
// lose line, the watchers of the first two opponents and its volume.
class level1secondnoset : public Component, public CollisionListener, public RequiresReferences {
  public:
    GameObject* thirdpositionobejct = nullptr;

    void onTriggerEnter(GameObject& other) override;
    void requireReferences() const override;
};

} // namespace drovix
