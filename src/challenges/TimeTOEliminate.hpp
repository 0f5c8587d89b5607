#pragma once

#include "race/EndScene.hpp"
#include "race/RaceClock.hpp"

#include <array>
#include <string>

namespace drovix {

class Text;

// The elimination clock: 20-second stages, after each of which the last car in the race order is
// knocked out. It writes the elimination board as the lost screen would show it, announces each stage,
// and after the fourth knockout wins the level: the next level's lock, the win banner and end camera,
// then the score tally, the completion event and the end panel.
class TimeTOEliminate : public RaceClock, public RaceTrack {
  public:
    // The trackers knock out the last car this long after each stage the clock ends, so the stage and
    // the knockout always agree.
    static constexpr float kKnockoutAfter = 1.0f;

    TimeTOEliminate() : RaceClock(-1) { Seconds = 20; }

    bool Level5 = false, Level8 = false, Level11 = false; // which level: lock 5, 9 or 12 opens on a win
    int SecondsReset = 20;
    bool Position_Check = false;
    bool Check_Seconds = false;
    bool ScoreAdd = false;
    bool timestop = false; // the clock runs; only switching its object off stops it
    std::array<Text*, 5> Name{};
    std::array<Text*, 5> Eliminated{};
    Text* LevelComplete_Text = nullptr;
    GameObject* Eliminated_Player = nullptr;
    Text* Eliminated_Player_Text = nullptr;
    GameObject* Eliminated_Player2 = nullptr;
    GameObject* GameOverPannel = nullptr;
    GameObject* Win = nullptr;
    GameObject* Loose = nullptr;
    GameObject* YouWin_Pannel = nullptr;
    GameObject* EndCamera = nullptr;
    GameObject* ChaseCameraObject = nullptr;
    GameObject* ControlButtons = nullptr;
    GameObject* MapCamera = nullptr;
    GameObject* Opponents = nullptr;
    GameObject* Challenge4 = nullptr; // the level's world, switched off at the very end

    void start() override;
    void update() override;
    void requireReferences() const override;

    std::string formateTime() const { return clockText(Seconds); }
    void T1();
    void YouWin();
    void Active();
    void eliminated();
    void over();
    void Last();
    void ShowAds();
    // Every live tracker checks whether its car is last; the last one goes.
    void Knockout();

  protected:
    bool ticking() const override { return timestop; }

  private:
    void writeBoard(int stage);

};

} // namespace drovix
