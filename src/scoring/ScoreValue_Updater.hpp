#pragma once

#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

// The race reward, from a fixed cycle of five kept in "ScoreUpdated1": written to "ScoreUpdated" on the
// reward object's first frame, or earlier when the result board asks for it.
class ScoreValue_Updater : public Component {
  public:
    static constexpr std::array<int, 5> kCycle = {1400, 2200, 1360, 1850, 1550};

    void start() override;
    void update() override;

    // The reward of this race. A board that starts before the reward object's first frame gets the
    // reward all the same, and the reward object then leaves it alone.
    int reward();

  private:
    void begin();
    void settle();

    enum class Step { Idle, Armed, Done };
    Step step_ = Step::Idle;
};

} // namespace drovix
