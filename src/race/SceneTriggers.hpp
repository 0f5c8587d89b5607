#pragma once

#include "platform/core/Component.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/References.hpp"

#include <string>

namespace drovix {

// Shows the level's city and mountain scenery at the next frame.
class CheckEnvironment : public Component, public RequiresReferences {
  public:
    GameObject* City1 = nullptr;
    GameObject* Mountain = nullptr;

    void start() override;
    void T1();
    void requireReferences() const override;
};

// Chooses the level's track and what follows it: the T pair on, the F pair off.
class Check_Track : public Component, public RequiresReferences {
  public:
    GameObject* Track_T = nullptr;
    GameObject* Track_F = nullptr;
    GameObject* Next_T = nullptr;
    GameObject* Next_F = nullptr;

    void start() override;
    void requireReferences() const override;
};

// While the player's car is inside, the camera on `Cam_Far` sees far; leaving, it sees near again and
// the city scenery comes in.
class PlayerEnter : public Component, public CollisionListener, public RequiresReferences {
  public:
    static constexpr float kFar = 1000.0f;
    static constexpr float kNear = 250.0f;

    GameObject* Cam_Far = nullptr;
    GameObject* City1 = nullptr;
    GameObject* City2 = nullptr;

    void onTriggerEnter(GameObject& other) override;
    void onTriggerExit(GameObject& other) override;
    void requireReferences() const override;
};

// The player's car switches `Target` off.
class ObjectDeactivator : public Component, public CollisionListener, public RequiresReferences {
  public:
    GameObject* Target = nullptr;

    void onTriggerEnter(GameObject& other) override;
    void requireReferences() const override;
};

// The player's car writes the saved integer `Key` as 1: how a won race unlocks the next level.
class SavedKeyTrigger : public Component, public CollisionListener, public RequiresReferences {
  public:
    std::string Key;

    void onTriggerEnter(GameObject& other) override;
    void requireReferences() const override;
};

} // namespace drovix
