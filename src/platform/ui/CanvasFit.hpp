#pragma once

#include "platform/core/Math.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

// Insets of a screen's safe area from its edges, in the screen's units.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The canvas over a screen: scaled uniformly until the reference canvas just fits, then grown along the
// screen's long side to cover it all, so nothing is cut off and nothing is barred; anchors spread the
// layout over the extra room. Drawing, pointer input and layout all use it.
struct CanvasFit {
    float scale = 1;                            // screen units per canvas unit
    Vec2 size{kCanvasWidth, kCanvasHeight};     // the whole screen in canvas units
    Rect safe{0, 0, kCanvasWidth, kCanvasHeight}; // the safe area in canvas units

    Vec2 toCanvas(Vec2 screen) const { return screen / scale; }
    Vec2 toScreen(Vec2 canvas) const { return canvas * scale; }
    Rect toScreen(const Rect& r) const { return {r.x * scale, r.y * scale, r.w * scale, r.h * scale}; }
    CanvasArea area(float minTouch = 0) const { return {size, safe, minTouch}; }
};

// `screen` and `safeArea` in any one unit (pixels for drawing, window coordinates for pointers); an
// empty screen gives a tiny positive scale so nothing divides by zero. Insets that leave no room are
// ignored.
CanvasFit fitCanvas(Vec2 screen, const Insets& safeArea = {});

// A screen taller than wide: the game, made to be held sideways, asks to be turned.
inline bool portrait(Vec2 screen) { return screen.y > screen.x; }

// The least side of a touch target, 9 mm, in canvas units, for a screen of `dpi` dots per inch of the
// screen's units; at most a big button's side.
float minTouchSide(const CanvasFit& fit, float dpi);

} // namespace drovix
