#pragma once

#include "platform/core/Component.hpp"
#include "race/References.hpp"

#include <array>
#include <functional>

namespace drovix {

// Shared by every GameStart, kept across scene loads.
struct GameStartFlags {
    bool CarBoost = false;
};

// A race's start: chase camera and countdown, the cars switched on but held, and at 5.5 s the release:
// the player's car launches with gas and nitro held by the game until 9 s, and the opponents drive off
// at their level's top speeds.
class GameStart : public Component, public RequiresReferences {
  public:
    std::array<GameObject*, 5> NOS_Effect{};
    GameObject* Gas = nullptr;        // carries the gas pedal button
    GameObject* NOS = nullptr;        // carries the nitro pedal button
    GameObject* NOS_Script = nullptr; // carries the player's NOS_Boost
    GameObject* Car = nullptr;        // kinematic until the release
    GameObject* Start321 = nullptr;
    GameObject* G_Time = nullptr;
    GameObject* ChaseCameraObject = nullptr;
    GameObject* ChaseCameraView = nullptr; // carries the chase camera's Camera
    GameObject* MapCamera = nullptr;
    GameObject* Control = nullptr;
    std::array<GameObject*, 4> AICars{};
    std::array<GameObject*, 2> Laps{};
    float AICars_Speed1 = 0.0f;
    float AICars_Speed2 = 0.0f;
    float AICars_Speed3 = 0.0f;
    float AICars_Speed4 = 0.0f;
    GameObject* Next = nullptr;
    bool Check = false;

    void start() override;
    void AI_Check();
    void T1();
    void T2();
    void CameraShift();
    void T3();
    void Boost_ON();
    void requireReferences() const override;

    // What the level selection's speed override of this level reaches: every opponent's top speed.
    std::function<void(float)> speedOverrideTarget();
};

// A short start: an intro panel for `Time` seconds, then the controls and the clock.
class StartPannel : public Component, public RequiresReferences {
  public:
    GameObject* Start_Pannel = nullptr;
    GameObject* Start_Point = nullptr;
    GameObject* Next = nullptr;
    GameObject* ControlButtons = nullptr;
    GameObject* Time_Pannel = nullptr;
    float Time = 0.0f;

    void start() override;
    void T1();
    void requireReferences() const override;
};

// The start event of a level: "level_index" = "CLevel".
void sendLevelStart(Runtime& runtime, const std::string& event);

} // namespace drovix
