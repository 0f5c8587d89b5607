#pragma once

#include "scenes/RacePanels.hpp"
#include "scenes/RaceLevel.hpp"

#include <functional>

namespace drovix {

class Text;

// What the level's own screens give the kind builders: the pause menu's description lines, the
// game-over panel and the drift display's canvas.
struct LevelScreens {
    GameObject* canvas;
    Text* pauseTitle;
    Text* pauseRules;
    GameObject* GameOver;
    GameObject* Drift_Canvas;
};

// Puts a level's controller, finish and lose lines, key trigger and result board on a race level, as
// its kind wants. Returns the call that takes the level selection's speed override for this level.
std::function<void(float)> buildChallenge(Scene& scene, UiKit& ui, const RaceLevel& race, const EndPanel& end,
                                          const LevelScreens& screens);

} // namespace drovix
