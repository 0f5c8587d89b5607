#pragma once

#include "levels/SelectLevel.hpp"
#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

// Removes the locks of the unlocked levels each time the selection panel comes up. A lock that opened
// since the selection last showed in this run pops open as it goes.
class LevelsLockCode : public Component {
  public:
    // The opening waits for the selection's own fade, then takes half a second.
    static constexpr float kOpeningDelay = 0.3f, kOpeningFor = 0.8f;
    // Element i is the lock of level i + 2; the last one only "Finish" removes.
    std::array<GameObject*, kLevelCount> Lock{};
    // Element i shows lock i opening (optional).
    std::array<GameObject*, kLevelCount> Opening{};
    bool checkLevels = false;

    void start() override;
    void update() override;

  private:
    void open(std::size_t i);
};

// The locks the selection has shown open in this run, one bit per lock; none before it first shows.
struct LevelsLockSeen {
    bool shown = false;
    unsigned open = 0;
};

} // namespace drovix
