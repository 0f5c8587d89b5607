#pragma once

#include "platform/services/Services.hpp"

#include <optional>
#include <string>

namespace drovix {

class Store;

// A cooldown that starts at a moment kept in saved state as ISO 8601 UTC text, "2026-01-01T12:00:00Z",
// so that it reads back whatever the device's language or time zone.
class Cooldown {
  public:
    Cooldown(const char* key, int seconds) : key_(key), seconds_(seconds) {}

    void start(Store& store, const Clock& clock) const;
    // Whole seconds left, or 0 once it is over. A stamp that does not parse, or lies in the future
    // because the clock was set back, counts as over. Empty while the key is absent.
    std::optional<int> secondsLeft(const Store& store, const Clock& clock) const;

  private:
    const char* key_;
    int seconds_;
};

// The offers' countdown, "0:30" .. "0:1": minutes, then the seconds left of the minute.
std::string countdownText(int secondsLeft);

std::string isoUtcStamp(Clock::TimePoint t);
std::optional<Clock::TimePoint> parseIsoUtcStamp(const std::string& text);

} // namespace drovix
