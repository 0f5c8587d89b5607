/*
 * Ends the level once the inherited clock has run past its last shown second. `Seconds` comes from
 * RaceClock, and CheckSound makes the ending run a single time.
 */
#include "race/GameTime.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"

namespace drovix {

// True lets the clock run, despite the flag's name.
bool GameTime::ticking() const { return runtime().state<GameTimeFlags>().timestop; }

void GameTime::requireReferences() const {
    References references;
    need(references);
    references.need("DisplayTime", DisplayTime)
        .need("ControlButtons", ControlButtons)
        .need("GameOver", GameOver)
        .check(*this, "GameTime");
}

void GameTime::start() {
    runtime().setTimeScale(1.0f);
    // The flag survives scene loads, so each race sets it again.
    runtime().state<GameTimeFlags>().timestop = true;
}

void GameTime::update() {
    RaceClock::update();
    // At -1 this still returns; the ending waits for -2.
    if (Seconds > -2 || !CheckSound) return;
    clearTrack(runtime());
    ControlButtons->setActive(false);
    GameOver->setActive(true);
    invoke("ShowAds", 0.2f, [this] { ShowAds(); });
    CheckSound = false;
}

void GameTime::ShowAds() { requestVideo(runtime(), true); }

} // namespace drovix
