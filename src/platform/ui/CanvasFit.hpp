#pragma once

#include "platform/core/Math.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

// The reference canvas scaled uniformly to fit a screen and centred on it, with bars on the long
// sides (letterbox): text keeps its shape on every aspect. Both drawing and pointer input use it.
struct CanvasFit {
    float scale = 1;
    Vec2 offset{0, 0}; // screen position of the canvas's top-left corner

    Vec2 toCanvas(Vec2 screen) const { return (screen - offset) / scale; }
    Vec2 toScreen(Vec2 canvas) const { return offset + canvas * scale; }
    Rect toScreen(const Rect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
};

// `screen` in any unit (pixels for drawing, window coordinates for pointers); an empty screen gives a
// tiny positive scale so nothing divides by zero.
CanvasFit fitCanvas(Vec2 screen);

} // namespace drovix
