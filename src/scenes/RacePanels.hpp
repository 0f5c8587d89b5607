#pragma once

#include "platform/core/Math.hpp"

#include <string>
#include <vector>

namespace drovix {

class Button;
class GameObject;
class Scene;
class Text;
class UiKit;

// The end of a race on screen: the banners, and the end panel with its board of finishers (row 0 the
// player, then the opponents) and, on a win, the result board that counts out the points.
struct EndPanel {
    GameObject* YouWin;
    GameObject* YouLose;
    GameObject* LevelComplete; // the panel (a full-screen scrim over its card)
    GameObject* card;          // where the kind builders add the panel's buttons
    Text* LevelComplete_Text;
    GameObject* Win;  // heading of a win, holding the result board
    GameObject* Loose; // heading of a loss
    std::vector<Text*> Name;
    std::vector<Text*> ShowTime;
    GameObject* ResultBoard; // under Win: starts when the panel opens on a win
    Text* Position_Points;
    Text* Distance_Points;
    Text* Drift_Points;
    Text* Time_Points;
    Text* Position_Score;
    Text* Distance_Score;
    Text* Drift_Score;
    Text* Time_Score;
    Text* Total_Points;
    Text* Total_Score;
    GameObject* Double_Score;
    GameObject* AdnotAvailable;
};

// A strip across the middle of the race screen with one big line, NAME+"_Text"; inactive.
GameObject& banner(UiKit& ui, GameObject& canvas, const char* name, const char* text, Vec4 colour);

// `rows`: the player and the opponents.
EndPanel buildEndPanel(Scene& scene, UiKit& ui, GameObject& canvas, int rows);

// A panel over the race before the countdown: the level's title and rules, and one button
// (`buttonName`, after its handler) that starts the countdown.
struct PrePanel {
    GameObject* panel;
    Button* button;
};
PrePanel buildPrePanel(UiKit& ui, GameObject& canvas, const std::string& name, const std::string& title,
                       const std::string& rules, const std::string& buttonName, const std::string& caption);

class DriftManager;

// The drift display of the drift levels on `panel` (the level's drift canvas): the banked total from
// the release, the running drift with its multiplier while the car slides, the spoiled-drift banner,
// and the tyre smoke under `car`. Returns the scorer, on `panel`, and the total's object.
struct DriftDisplay {
    DriftManager* scorer;
    GameObject* DriftPoints;
};
DriftDisplay buildDriftDisplay(Scene& scene, UiKit& ui, GameObject& panel, GameObject& car);

// The five-star dialog of the drift levels.
struct RateDialog {
    GameObject* RateUS_Pannel;
};
RateDialog buildRateDialog(UiKit& ui, GameObject& canvas, GameObject& levelComplete);

} // namespace drovix
