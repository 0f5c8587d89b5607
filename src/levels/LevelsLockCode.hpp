#pragma once

#include "levels/SelectLevel.hpp"
#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

// Removes the locks of the unlocked levels each time the selection panel comes up.
class LevelsLockCode : public Component {
  public:
    // Element i is the lock of level i + 2; the last one only "Finish" removes.
    std::array<GameObject*, kLevelCount> Lock{};
    bool checkLevels = false;

    void start() override;
    void update() override;
};

} // namespace drovix
