#pragma once

#include "scenes/LevelTable.hpp"
#include "scenes/RaceHud.hpp"
#include "scenes/Tracks.hpp"

#include <vector>

namespace drovix {

class GameObject;
class Scene;
class UiKit;
class WaypointRoute;

// What every race level is made of, built from its row: the circuit, the player's car and the
// opponents on the grid, the cameras, the race screen and the finish line. The builders of the level
// kinds put their controller and triggers on these.
struct RaceLevel {
    const LevelRow* row;
    GameObject* level;
    GameObject* world;                // the track, the cars, the cameras and the lines
    CircuitObjects circuit;
    WaypointRoute* route;
    GameObject* Vantor;               // the player's car, tag "Player"
    GameObject* Opponents;            // holds the opponents' cars
    std::vector<GameObject*> AICars;  // "Enemy", "Enemy2", ...
    GameObject* ChaseCamera;          // the chase camera, its view off until the start sequence turns it on
    GameObject* StartCam;             // looks down the grid while a pre-race panel is up
    GameObject* End_Camera;           // beside the finish line
    GameObject* MapCamera;            // the minimap
    GameObject* Arrows;               // chevron boards on the outside of the bends, shown at the entry
    RaceHud hud;
    GameObject* Finsih_Point;         // the finish line's volume, live from the start
    GameObject* Next_Point;           // the lose line's volume at the same place, off until an opponent crosses
    GameObject* Finish_Particle;      // confetti over the line for a win
};

// The chosen car (the saved "Choose_Cars" 1 .. 5; any other value is car 1), 0-based.
int chosenCarModel(int chooseCars);

RaceLevel buildRaceLevel(Scene& scene, UiKit& ui, GameObject& level, GameObject& canvas, const LevelRow& row);

} // namespace drovix
