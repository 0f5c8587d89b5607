#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/vehicle/RouteDriver.hpp"

namespace drovix {

class WaypointRoute;

// The opponents' driver: drives the vehicle controller of its object round the waypoint route while
// enabled; disabled, it brakes the car to a stop and leaves it standing.
class AIDriver : public Component {
  public:
    Ref<WaypointRoute> route; // the scene's first route when not set
    RouteDriver driving;

    void start() override;
    void fixedUpdate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void brakeToAStop();

    float sinceThought_ = 0.0f;
};

} // namespace drovix
