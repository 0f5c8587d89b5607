#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/vehicle/RouteDriver.hpp"

namespace drovix {

class PedalButton;
class VehicleController;
class WaypointRoute;

// A built-in driver for the player's car (the vehicle controller tagged "Player") that drives only by
// pressing and releasing the pedal buttons of its button set, as a player's fingers would.
class Autopilot : public System {
  public:
    bool enabled() const { return on_; }
    void setEnabled(bool on);

    void onFixedStep(Scene& scene, float dt) override;
    void onSceneUnloading(Scene&) override;

  private:
    void press(const Ref<PedalButton>& pedal, bool pressed);
    void releaseAll();
    static bool pulse(float& owed, float wanted);

    bool on_ = false;
    Scene* scene_ = nullptr;
    Ref<VehicleController> car_;
    RouteDriver driving_;
    float gasOwed_ = 0.0f, brakeOwed_ = 0.0f;
};

} // namespace drovix
