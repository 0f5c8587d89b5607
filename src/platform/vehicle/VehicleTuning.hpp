#pragma once

#include <algorithm>
#include <cmath>

namespace drovix::tuning {

// The game gives every car a top speed and an engine torque as bare numbers, 780 for the first player
// car up to 1400 for the fastest opponents. This is the one place that says what they mean on the
// road. Both grow with the square root of the number, so that a car set to 1400 is faster than one set
// to 780 without leaving it behind at twice its speed:
//
//   top speed  780 -> 186 km/h   900 -> 200 km/h   1200 -> 231 km/h   1400 -> 249 km/h
//   torque     780 -> 8.4 m/s^2  900 -> 9.0 m/s^2  1200 -> 10.4 m/s^2 1400 -> 11.2 m/s^2 (push at standstill)
//
// The speed a car reads back as its current speed is its true speed in km/h.
inline constexpr float kReferenceSetting = 900.0f;
inline constexpr float kReferenceSpeedKmh = 200.0f;
inline constexpr float kReferenceAcceleration = 9.0f; // m/s^2
// Settings outside 0..kMaxSetting (or not finite) are refused where they are set.
inline constexpr float kMaxSetting = 5000.0f;

inline bool validSetting(float v) { return std::isfinite(v) && v >= 0.0f && v <= kMaxSetting; }

inline float reachableSpeedKmh(float topSpeed) {
    return kReferenceSpeedKmh * std::sqrt(std::max(0.0f, topSpeed) / kReferenceSetting);
}

inline float driveAcceleration(float engineTorque) {
    return kReferenceAcceleration * std::sqrt(std::max(0.0f, engineTorque) / kReferenceSetting);
}

inline constexpr float kmhToMs(float kmh) { return kmh / 3.6f; }
inline constexpr float msToKmh(float ms) { return ms * 3.6f; }

} // namespace drovix::tuning
