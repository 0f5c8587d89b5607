#pragma once

#include "race/EndScene.hpp"
#include "race/RaceClock.hpp"

namespace drovix {

class Text;

// The checkpoint trial's countdown: red in its last ten seconds, and at zero the lost screen. It stops
// there, so the lost board never shows a time below zero.
class CheckPoints_Time : public RaceClock, public RaceTrack {
  public:
    static constexpr int kRedFrom = 10;

    CheckPoints_Time() : RaceClock(-1) { Seconds = 25; }

    bool Check_Seconds = false; // the time-out is still to come
    bool timestop = false;      // the clock runs
    Text* Name = nullptr;       // the player's cells of the lost board
    Text* Loose = nullptr;
    Text* Level_Complete_Text = nullptr;
    GameObject* GameOver = nullptr;
    GameObject* Lose = nullptr;
    GameObject* Win = nullptr;
    GameObject* ChaseCameraObject = nullptr;

    void start() override;
    void update() override;
    void requireReferences() const override;
    void ShowAds();

  protected:
    bool ticking() const override { return timestop; }
    // The board, the headings and the end panel of a loss; the clock stops.
    virtual void showLost();
    virtual void timedOut();
};

// Shared by the time trial's clock and its fence, kept across scene loads: the fence's fourth hit asks
// the clock for the lost screen.
struct CheckPoints_Time_C10Flags {
    bool Check_GameOver = false;
};

// The time trial's countdown: the same clock, which also ends the level at the fence's fourth hit, and
// which stops the lap time beside it. Each start is a new attempt, with no hits counted yet.
class CheckPoints_Time_C10 : public CheckPoints_Time {
  public:
    void start() override;
    void update() override;

  protected:
    void showLost() override;
    void timedOut() override { showLost(); }
};

} // namespace drovix
