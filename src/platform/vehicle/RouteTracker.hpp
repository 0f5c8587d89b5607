#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

class WaypointRoute;

// A car's progress along the scene's waypoint route: distance driven along it, completed laps and the
// waypoint ahead. Driving backwards takes progress away, so cutting back across the line earns nothing.
// Laps count from the first time the car crosses waypoint 0.
class RouteTracker : public Component {
  public:
    Ref<WaypointRoute> route; // the scene's first route when not set

    int lapsCompleted() const;
    int lap() const { return lapsCompleted() + 1; }
    int waypoint() const { return waypoint_; }   // index of the next waypoint
    float progress() const { return progress_; } // metres along the route since the start of lap 1
    float offset() const { return offset_; }     // metres right of the route's line

    void start() override;
    void fixedUpdate() override;
    void probe(nlohmann::json& out) const override;

  private:
    void track();

    int segment_ = -1;
    float along_ = 0.0f;
    float progress_ = 0.0f;
    float offset_ = 0.0f;
    int waypoint_ = 0;
};

} // namespace drovix
