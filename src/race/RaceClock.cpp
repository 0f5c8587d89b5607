/*
 * Keeps the race clocks: frame time gathers until a full second, then the count is printed and
 * only afterwards stepped, so the starting value is shown too.
 */
#include "race/RaceClock.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/ui/Widgets.hpp"

#include <cstdio>

namespace drovix {

namespace {

// At least two digits, the sign before them: -1 is "-01".
std::string twoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", value < 0 ? -value : value);
    return text;
}

} // namespace

// 75 gives "01:15"; 5 gives "00:05".
std::string clockText(int seconds) { return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60); }

void RaceClock::requireReferences() const {
    References().need("DisplayTime", DisplayTime).check(*this, "clock");
}

void RaceClock::update() {
    at += time().deltaTime();
    // Time gathers even while not ticking, so a clock let go later may print at once.
    if (at < 1.0f || !ticking()) return;
    DisplayTime->text = clockText(Seconds);
    Seconds += step_;
    at = 0.0f;
}

void CountUpClock::start() {
    timestop = true;
    runtime().setTimeScale(1.0f);
}

} // namespace drovix
