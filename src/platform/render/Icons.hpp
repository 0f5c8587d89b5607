#pragma once

#include "platform/core/Math.hpp"

#include <span>
#include <string_view>

namespace drovix {

// One stroke of an icon, in a unit box (x right, y down): a line with round ends from `a` to `b`, a dot
// (a line of no length), or a ring about `a` of `radius`, whole or an arc of `sweep` degrees from
// `from` (clockwise from the right). `width` is in the box's units; `shade` darkens its colour.
struct Stroke {
    Vec2 a, b;
    float radius = 0;
    float width = 0;
    float from = 0, sweep = 360;
    float shade = 1;
};

// The strokes of the named icon (pedal "gas", "brake", "handbrake", "nitro", "pause", "gear",
// "speaker", "mute", "coin", "star", "padlock", "flag", "stopwatch", "swords", "elimination",
// "drift", "back", "left", "right", "close", "power", "restart", "home", "next", "car", "shield",
// "more", "cone", "turn"); empty for any other name.
std::span<const Stroke> iconStrokes(std::string_view name);

} // namespace drovix
