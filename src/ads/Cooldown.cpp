/*
 * Turns a moment into fixed-width UTC text and back, and works out from a stored stamp how much of
 * a cooldown remains. start writes the stamp and secondsLeft compares it with the clock on each
 * call, so no timer runs and nothing but the store has to remember the cooldown.
 */
#include "ads/Cooldown.hpp"

#include "platform/store/Store.hpp"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace drovix {

using namespace std::chrono;

std::string isoUtcStamp(Clock::TimePoint t) {
    // Fractions are dropped: a cooldown started at 12:00:00.9 counts from 12:00:00 and so ends up
    // to a second early.
    const auto seconds = floor<std::chrono::seconds>(t);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<Clock::TimePoint> parseIsoUtcStamp(const std::string& text) {
    // A d stands for a digit, anything else must match exactly. After this check the fixed offsets
    // below are in range and number meets digits only.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kShape[i])
            return std::nullopt;
    const auto number = [&text](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    // The shape alone would let 2026-02-30 or 24:00:00 through.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::string countdownText(int secondsLeft) {
    return std::to_string(secondsLeft / 60) + ":" + std::to_string(secondsLeft % 60);
}

void Cooldown::start(Store& store, const Clock& clock) const {
    store.setString(key_, isoUtcStamp(clock.now()));
}

std::optional<int> Cooldown::secondsLeft(const Store& store, const Clock& clock) const {
    if (!store.has(key_)) return std::nullopt;
    const auto started = parseIsoUtcStamp(store.getString(key_));
    if (!started) return 0;
    // With a 10 s cooldown, 9.9 s elapsed floors to 9 and leaves 1, so 0 appears only when the
    // full time is over.
    const auto elapsed = floor<seconds>(clock.now() - *started).count();
    if (elapsed < 0 || elapsed >= seconds_) return 0;
    return static_cast<int>(seconds_ - elapsed);
}

} // namespace drovix
