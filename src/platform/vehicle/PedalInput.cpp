#include "platform/vehicle/PedalInput.hpp"

#include "platform/ui/Keyboard.hpp"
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
        pedal->pressed = down;
    }
}

} // namespace drovix
