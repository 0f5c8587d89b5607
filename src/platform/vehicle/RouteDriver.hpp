#pragma once

#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

class WaypointRoute;

// Drives a car round a waypoint route: steers for a point ahead on the line, slows for the curves it
// sees coming within what its brakes can do, keeps under the car's top speed, and backs out when it is
// stuck. The opponents' AIDriver and the player's autopilot both drive with it.
class RouteDriver {
  public:
    float laneOffset = 0.0f;         // metres right of the route's line
    float cornerAcceleration = 7.5f; // m/s^2 sideways it takes corners with
    float brakeDeceleration = 7.0f;  // m/s^2 it plans to brake with
    float speedFactor = 1.0f;        // share of the car's top speed it drives at

    DriverInput drive(const VehicleController& car, const WaypointRoute& route, float dt);
    float targetSpeed() const { return targetSpeed_; }

  private:
    int segment_ = -1;
    float stuckTime_ = 0.0f;
    float reverseTime_ = 0.0f;
    float targetSpeed_ = 0.0f;
};

} // namespace drovix
