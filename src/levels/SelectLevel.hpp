#pragma once

#include "platform/core/Component.hpp"

#include <array>
#include <functional>
#include <string>

namespace drovix {

class ScrollRect;
class Text;

inline constexpr int kLevelCount = 15;

// Cars 1 .. lastCar (the saved "Choose_Cars") race the level against faster opponents; 0: no override.
struct SpeedOverride {
    int lastCar = 0;
    float value = 0;
};

struct LevelInfo {
    const char* title;
    const char* rules;
    SpeedOverride speeds;
};

// The level-selection panel: the catalogue, the highlighted level, Start with its interstitial, Back.
class SelectLevel : public Component {
  public:
    static const LevelInfo& catalogue(int level); // 1 .. kLevelCount
    static std::string numberLine(int level);

    Text* Check_Coins = nullptr;
    Text* Check_Score = nullptr;
    Text* Level_Description_No = nullptr;
    Text* Level_Description_Title = nullptr;
    Text* Level_Description_Challenges = nullptr;
    std::string Click = "click";
    GameObject* AudioListener1 = nullptr;
    GameObject* AudioListener2 = nullptr;
    GameObject* LoadingPannel = nullptr;
    std::array<GameObject*, kLevelCount> Levels{};
    std::array<GameObject*, kLevelCount> Glow{};
    GameObject* StartRaceButton = nullptr;
    GameObject* StartRaceDummy = nullptr;
    GameObject* Pannel = nullptr;
    ScrollRect* _scroll = nullptr;
    int count = 0;
    bool OnlyOnce = false;

    // Who takes a level's speed override: its level controller (the opponents' top speeds) or, for levels 9
    // and 13, one car's vehicle controller (top speed and engine torque). They arrive with the challenge
    // levels; a level with no target here keeps its own speeds.
    std::array<std::function<void(float)>, kLevelCount> speedOverrideTargets{};

    void start() override;

    void Level(int level); // the handlers Level1 .. Level15
    void StartRace();
    void LoadLevel();
    void Load();
    void StaticAd();
    void Back();
    void LoadLevel2();

  private:
    void playClick();
};

} // namespace drovix
