#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

class Transform;
class WaypointRoute;

// Follows the route's waypoints by radius: the waypoint headed for counts as passed once the car is
// nearer than `nextWaypoint_PassRadius`, and the index wraps after the last one. The race positions
// count waypoints the same way (PositionManager).
class currentwaypoint : public Component {
  public:
    Ref<WaypointRoute> waypoints_Container; // the scene's first active route when not set
    int current_Waypoint = 0;
    int nextWaypoint_PassRadius = 40;
    float currentDistance = 0.0f;
    Vec3 CurrentWayPointPosition{0.0f};
    Quat CurrentWayPointRotation{1, 0, 0, 0};
    Quat rot{1, 0, 0, 0};

    // How far the car is from waypoint `index`, measured in the car's frame at the car's own height.
    static float distanceTo(const Transform& car, const WaypointRoute& route, int index);
    // The scene's first active route: what both trackers follow when none was set.
    static Ref<WaypointRoute> sceneRoute(const Component& finder);

    void start() override;
    void lateUpdate() override;
};

} // namespace drovix
