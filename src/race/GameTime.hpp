#pragma once

#include "race/EndScene.hpp"
#include "race/RaceClock.hpp"

namespace drovix {

// Shared by every GameTime, kept across scene loads.
struct GameTimeFlags {
    bool timestop = false;
};

// The race countdown: when it has shown 00:-01 the level is lost. The game-over panel comes up, the
// controls go, and the car and the track are switched off under the panel.
class GameTime : public RaceClock, public RaceTrack {
  public:
    GameTime() : RaceClock(-1) { Seconds = 5; }

    GameObject* ControlButtons = nullptr;
    GameObject* GameOver = nullptr;
    bool CheckSound = true;

    void start() override;
    void update() override;
    void ShowAds();
    void requireReferences() const override;

  protected:
    bool ticking() const override;
};

} // namespace drovix
