/*
 * Turns the stored car choice into a single number used as both top speed and engine torque, and
 * puts it on the vehicle in the first update() after the shared Check flag is raised.
 */
#include "garage/CarSpeed.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/vehicle/VehicleController.hpp"

#include <array>

namespace drovix {

std::optional<float> chosenCarSpeed(int chooseCars) {
    static constexpr std::array<float, 5> kSpeeds = {780.0f, 820.0f, 860.0f, 900.0f, 915.0f};
    if (chooseCars < 1 || chooseCars > static_cast<int>(kSpeeds.size())) return std::nullopt;
    return kSpeeds[static_cast<std::size_t>(chooseCars - 1)];
}

void CarSpeed::start() {
    auto& flags = runtime().state<CarSpeedFlags>();
    flags.Check_NOS = false;
    flags.Check = true;
}

void CarSpeed::update() {
    auto& flags = runtime().state<CarSpeedFlags>();
    if (!flags.Check) return;
    // An out-of-range choice leaves the vehicle as it was, yet the flag is still lowered, so
    // nothing is retried until Check is raised again.
    if (const auto speed = chosenCarSpeed(store().getInt("Choose_Cars"))) {
        auto* car = Vantor->get<VehicleController>();
        car->setTopSpeed(*speed);
        car->setEngineTorque(*speed);
    }
    flags.Check = false;
}

} // namespace drovix
