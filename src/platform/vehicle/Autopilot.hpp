#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/vehicle/RouteDriver.hpp"

namespace drovix {

class MobileButtons;
class PedalButton;
class SteeringWheel;
class VehicleController;
class WaypointRoute;

// A built-in driver for the player's car (the vehicle controller tagged "Player") that drives only
// through what a player reaches: the pedal buttons of its button set, and for steering whatever the
// current scheme reads (the left and right pedals, a finger on the steering wheel, or the device's
// tilt). Racing, it keeps to the racing line, and off the edges of a route with a clearance; drifting,
// it slides through the bends on the handbrake.
class Autopilot : public System {
  public:
    enum class Style { Race, Drift };
    static constexpr int kFinger = 100; // the finger it turns the steering wheel with

    bool enabled() const { return on_; }
    Style style() const { return style_; }
    void setEnabled(bool on, Style style = Style::Race);

    void onFixedStep(Scene& scene, float dt) override;
    void onSceneUnloading(Scene&) override;

  private:
    void press(const Ref<PedalButton>& pedal, bool pressed);
    void steer(Scene& scene, const VehicleController& car, const MobileButtons& set, float wanted);
    void turnWheel(Scene& scene, SteeringWheel* wheel, float wanted);
    void releaseAll();
    static bool pulse(float& owed, float wanted);
    static void driveWithin(RouteDriver& driving, float clearance);

    bool on_ = false;
    Style style_ = Style::Race;
    Scene* scene_ = nullptr;
    Ref<VehicleController> car_;
    RouteDriver driving_;
    float gasOwed_ = 0.0f, brakeOwed_ = 0.0f;
    bool wheelHeld_ = false;
};

} // namespace drovix
