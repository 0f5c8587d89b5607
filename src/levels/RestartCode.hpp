#pragma once

#include "levels/SelectLevel.hpp"
#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

// While "Scene 1" starts, keeps the level named by "CLevel" the only active level object (Next, Restart).
class RestartCode : public Component {
  public:
    std::array<GameObject*, kLevelCount> Levels_Restart{};
    GameObject* AudioListener1 = nullptr;
    GameObject* AudioListener2 = nullptr;
    bool Check_Level = false;

    void start() override;
    void update() override;
    void T11();
};

} // namespace drovix
