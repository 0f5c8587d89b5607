/*
 * Chains the pressed flag onto the handlers already bound to the object's Button, and lists the
 * pedal for PedalInput's key polling while enabled.
 */
#include "platform/vehicle/PedalButton.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalInput.hpp"

#include <algorithm>

namespace drovix {

void PedalButton::awake() {
    auto* button = gameObject().get<Button>();
    if (!button) return;
    button->onPointerDown = [this, bound = std::move(button->onPointerDown)] {
        if (bound) bound();
        // Tested after the bound handler, which may itself switch this pedal off.
        if (isActiveAndEnabled()) pressed = true;
    };
    button->onPointerUp = [this, bound = std::move(button->onPointerUp)] {
        if (bound) bound();
        // No live check here, so a release arriving while the pedal is disabled still clears the
        // flag.
        pressed = false;
    };
}

void PedalButton::onEnable() { scene().extensions().get<PedalInput::Live>().pedals.push_back(this); }

void PedalButton::onDisable() { std::erase(scene().extensions().get<PedalInput::Live>().pedals, this); }

} // namespace drovix
