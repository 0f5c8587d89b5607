/*
 * Shakes the tapped lock if it has an animation and shows the hint line; for level 5 it names
 * level 4 as the win needed.
 */
#include "levels/LockHint.hpp"

#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"

#include <string>

namespace drovix {

void LockHint::Show(GameObject& lock, int level) {
    if (auto* shake = lock.get<Animation>()) shake->play("Shake");
    Line->text = "WIN LEVEL " + std::to_string(level - 1) + " TO OPEN LEVEL " + std::to_string(level);
    gameObject().setActive(true);
    // A second tap restarts the full display time.
    cancelInvoke("Hide");
    invoke("Hide", kShownFor, [this] { gameObject().setActive(false); });
}

} // namespace drovix
