#pragma once

#include "platform/core/Component.hpp"

#include <vector>

namespace drovix {

class Image;
class PositionManager;
class RouteTracker;
class Text;
class VehicleController;

// The race HUD's live numbers: the player's speed with its arc, the place among the cars, and the
// distance left to the finish line. It comes up with the controls at the release, and switches on the
// position calculators of the racers, where the level's start has not already.
class RaceDashboard : public Component {
  public:
    static constexpr float kArcTopKmh = 260.0f; // the speed at which the arc is full

    VehicleController* Car = nullptr;
    PositionManager* Place = nullptr; // none: no place is shown
    RouteTracker* Progress = nullptr;
    std::vector<PositionManager*> Racers;
    float RaceLength = 0.0f; // metres of the lap
    Text* Speed = nullptr;
    Image* SpeedArc = nullptr;
    Text* Position = nullptr;
    Text* Contestants = nullptr;
    Text* ToGo = nullptr;

    void start() override;
    void lateUpdate() override;
};

} // namespace drovix
