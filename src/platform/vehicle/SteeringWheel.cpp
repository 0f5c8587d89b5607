/*
 * Reads steering from the Slider on its object and, while no finger is down, eases it to zero in
 * unscaled time.
 */
#include "platform/vehicle/SteeringWheel.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

float SteeringWheel::value() const {
    const auto* slider = gameObject().get<Slider>();
    return slider ? std::clamp(slider->value(), -1.0f, 1.0f) : 0.0f;
}

void SteeringWheel::update() {
    auto* slider = gameObject().get<Slider>();
    const auto* ui = runtime().system<UiSystem>();
    if (!slider || !ui || ui->fingersDown() > 0 || slider->value() == 0.0f) return;
    const float step = returnRate * time().unscaledDeltaTime();
    const float v = slider->value();
    // The last step lands on zero instead of overshooting: with a step of 0.08, 0.05 becomes 0.
    slider->setValue(std::abs(v) <= step ? 0.0f : v - std::copysign(step, v));
}

} // namespace drovix
