#pragma once

#include "platform/core/Ref.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <vector>

namespace drovix {

class Scene;

// Drives a car round a waypoint route: steers for a point ahead on its lane, slows for the curves it
// sees coming within what its brakes can do, keeps under the car's top speed, moves over to pass a
// slower car in its way (or follows it when there is no room), and backs out when it is stuck. The
// opponents' AIDriver and the player's autopilot both drive with it.
class RouteDriver {
  public:
    float laneOffset = 0.0f;         // metres right of the route's line
    float roadHalfWidth = 4.0f;      // how far either side of the line it moves over to pass
    float cornerAcceleration = 8.0f; // m/s^2 sideways it takes corners with
    float brakeDeceleration = 7.0f;  // m/s^2 it plans to brake with
    float speedFactor = 1.0f;        // share of the car's top speed it drives at
    float laneGain = 0.0f; // aims this many times its distance off its lane beyond it, to get back quicker
    bool drift = false;    // slides through the bends on the handbrake, as a player does for drift points
    std::vector<Ref<VehicleController>> traffic; // the other cars (its own may be among them)
    // Watches the cars on the track in `scene`, held on the grid or driving; a scene's switched-off
    // levels hold many more.
    void watchTraffic(const Scene& scene);

    DriverInput drive(const VehicleController& car, const WaypointRoute& route, float dt);
    float targetSpeed() const { return targetSpeed_; }
    float lane() const { return lane_; }

  private:
    void plan(const WaypointRoute& route);
    float cornering() const; // the sideways acceleration it plans the bends with
    float cornerSpeed(const WaypointRoute& route, float distance) const;
    // The lane to take and the speed not to pass for the cars ahead.
    void giveWay(const VehicleController& car, float offset, float speed, float& lane, float& cap) const;
    void slideThrough(const WaypointRoute& route, const WaypointRoute::Projection& at, float slide,
                      float speed, float dt, DriverInput& in);

    int segment_ = -1;
    float lane_ = 0.0f;
    bool laneSet_ = false;
    float stuckTime_ = 0.0f;
    float reverseTime_ = 0.0f;
    float targetSpeed_ = 0.0f;
    float bendTime_ = 0.0f; // seconds in the bend, drifting
    // The fastest speed at each waypoint that still leaves room to brake for the curves after it.
    std::vector<float> profile_;
    const WaypointRoute* planned_ = nullptr;
    float plannedFor_[2] = {0.0f, 0.0f};
};

} // namespace drovix
