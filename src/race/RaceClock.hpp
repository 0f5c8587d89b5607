#pragma once

#include "platform/core/Component.hpp"
#include "race/CheckPointsCalculation.hpp"
#include "race/References.hpp"

#include <string>

namespace drovix {

class Text;

// "mm:ss" of a whole-second count, each part at least two digits; the parts keep the count's sign
// ("00:-01" for -1).
std::string clockText(int seconds);

// A clock in whole seconds of scaled game time. Each full second it prints the value it has and then
// moves it by one; time beyond the second is dropped, so a long frame never counts for more than one.
// Its `Seconds` are what a checkpoint adds to.
class RaceClock : public Component, public RequiresReferences, public CheckpointSeconds {
  public:
    Text* DisplayTime = nullptr;
    float at = 0.0f;

    void update() override;
    void requireReferences() const override;

  protected:
    explicit RaceClock(int step) : step_(step) {}
    virtual bool ticking() const = 0;

  private:
    int step_;
};

// The count-up clocks of the race screens: they run from their start.
class CountUpClock : public RaceClock {
  public:
    bool timestop = false;

    void start() override;

  protected:
    CountUpClock() : RaceClock(1) {}
    bool ticking() const override { return timestop; }
};

class AITime5 : public CountUpClock {};
class AITime6 : public CountUpClock {};

// Counts up whenever its object is live.
class CompleteTime : public RaceClock {
  public:
    CompleteTime() : RaceClock(1) {}

  protected:
    bool ticking() const override { return true; }
};

} // namespace drovix
