#pragma once

#include "scenes/TrackBuilder.hpp"

#include <string>

namespace drovix {

class GameObject;
class Scene;

// Where a circuit runs: each setting has its own ground, light and landmarks.
enum class Setting { City, Coast, Hills, Docks, Desert };

enum class Layout { Downtown, CoastRoad, HillPass, Docks, Desert };
inline constexpr int kLayoutCount = 5;

// A circuit of the campaign, driven one way or the other, from one of its points: the start and finish
// line stands at control point `startPoint` of the layout (the road's shape is the same from any).
struct Circuit {
    Layout layout = Layout::Downtown;
    bool reversed = false;
    int startPoint = 0;
};

const char* layoutName(Layout layout);
Setting settingOf(Layout layout);

// The circuit's road, built once per run of the program and shared by every level that drives it.
const TrackBuilder& circuitTrack(Circuit circuit);

// What a level stands on: the road with its barriers and route (`Track1`, route "Waypoints") and the
// setting around it (`Track_Env`), both under `parent`.
struct CircuitObjects {
    GameObject* track;
    GameObject* environment;
};
CircuitObjects buildCircuit(Scene& scene, GameObject& parent, Circuit circuit);

} // namespace drovix
