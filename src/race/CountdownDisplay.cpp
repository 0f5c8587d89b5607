/*
 * Shows 3, 2, 1 while Start321 is active, then GO once it goes inactive. A negative shown_ or go_
 * means that phase is not running.
 */
#include "race/CountdownDisplay.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {
// 1.4 times the size at the start of a step, its size after kPop; opaque, fading over the second.
void pop(Text& text, float size, float into) {
    const float t = std::clamp(into / CountdownDisplay::kPop, 0.0f, 1.0f);
    text.fontSize = size * (1.4f - 0.4f * t);
    // Alpha stays full for 0.2 s, then falls to 0.2 at one second and 0 at 1.2 s.
    text.color.w = std::clamp(1.2f - into, 0.0f, 1.0f);
}
} // namespace

void CountdownDisplay::update() {
    const float dt = time().deltaTime();
    if (Start321->activeInHierarchy()) {
        shown_ = shown_ < 0.0f ? 0.0f : shown_ + dt;
        const float since = shown_ - kFirstDigit;
        if (since < 0.0f) {
            Digit->text.clear();
        } else {
            // At since = 1.4 the step is 1, the digit "2" and its pop 0.4 s old; the cap holds "1"
            // if Start321 stays active longer.
            const int step = std::min(2, static_cast<int>(since));
            std::string digit = std::to_string(3 - step);
            // Comparing with the shown text plays the beep once per digit, not every frame.
            if (digit != Digit->text) Beep->playOneShot(DigitClip);
            Digit->text = std::move(digit);
            pop(*Digit, digitSize, since - static_cast<float>(step));
        }
    } else if (shown_ >= kFirstDigit) {
        shown_ = -1.0f;
        go_ = 0.0f;
        Go->gameObject().setActive(true);
        Beep->playOneShot(GoClip);
    } else {
        shown_ = -1.0f;
    }
    if (go_ < 0.0f) return;
    pop(*Go, digitSize, go_);
    go_ += dt;
    if (go_ >= kGoFor) {
        go_ = -1.0f;
        Go->gameObject().setActive(false);
    }
}

} // namespace drovix
