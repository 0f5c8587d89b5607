#pragma once

#include <string>

#include "race/References.hpp"

namespace drovix {

class GameObject;
class Runtime;
class Store;

// The player's car and the track, cleared away under an end panel.
struct RaceTrack {
    GameObject* Vantor = nullptr;
    GameObject* Track1 = nullptr;
    GameObject* Track_Env = nullptr;

    // Pauses all audio and switches the car and the track off.
    void clearTrack(Runtime& runtime) const;
    void need(References& references) const;
};

// What the finish lines switch when the player's car crosses: the end camera and its listener take
// over from the chase camera, and the minimap and the driving controls go.
struct EndScene : RaceTrack {
    GameObject* AudioListener1 = nullptr;
    GameObject* AudioListener2 = nullptr;
    GameObject* ChaseCamera = nullptr;
    GameObject* End_Camera = nullptr;
    GameObject* MapCamera = nullptr;
    GameObject* ControlPannel = nullptr;

    void showEndCamera() const;
    void need(References& references) const;
    // The car stops where it is: the end panel comes up whatever the player does.
    void stopCar() const;
};

// Every start of a level with a finish line is one more attempt ("deathCount").
void countAttempt(Store& store);
// The coins of a won race, into "Coins".
void payCoins(Store& store, int coins);
// The completion event: "level_index" = "CLevel", "deaths" = "deathCount".
void sendLevelComplete(Runtime& runtime, const std::string& event);
// Asks the ad manager for a video; `onlyOnline`: not when the device has no network.
void requestVideo(Runtime& runtime, bool onlyOnline);

} // namespace drovix
