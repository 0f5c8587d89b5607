#include "platform/vehicle/PedalInput.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalButton.hpp"

#include <algorithm>

namespace drovix {

void PedalInput::onInput(Scene& scene) {
    if (!keyboard_) keyboard_ = scene.runtime().system<Keyboard>();
    auto* live = scene.extensions().find<Live>();
    if (!keyboard_ || !live) return;
    for (PedalButton* pedal : std::vector(live->pedals)) {
        const bool down = std::any_of(pedal->keys.begin(), pedal->keys.end(),
                                      [&](const std::string& key) { return keyboard_->held(key); });
        if (down == pedal->keysDown_) continue;
        pedal->keysDown_ = down;
        // A key is a finger on the on-screen button: the game's In / Out handlers run as for a touch.
        auto* button = pedal->gameObject().get<Button>();
        const auto& handler = button ? (down ? button->onPointerDown : button->onPointerUp) : nullptr;
        if (handler) {
            handler();
        } else {
            pedal->pressed = down;
        }
    }
}

} // namespace drovix
