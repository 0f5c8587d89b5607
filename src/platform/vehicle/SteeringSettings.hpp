#pragma once

namespace drovix {

// The vehicle package's global steering settings (one per run, in the run's state block). The left and
// right pedal buttons always steer; these add the device's tilt and the on-screen steering wheel.
struct SteeringSettings {
    bool accelerometerSteering = false;
    bool steeringWheelSteering = false;
};

} // namespace drovix
