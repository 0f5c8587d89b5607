#include "platform/ui/CanvasFit.hpp"

#include <algorithm>

namespace drovix {

CanvasFit fitCanvas(Vec2 screen, const Insets& safeArea) {
    constexpr float kMinScale = 1e-4f;
    const Insets& s = safeArea;
    const bool room = s.left >= 0 && s.top >= 0 && s.right >= 0 && s.bottom >= 0 &&
                      s.left + s.right < screen.x && s.top + s.bottom < screen.y;
    const Insets inset = room ? s : Insets{};
    // The reference canvas fits the safe area, so a layout made for it is never cut by a notch.
    const Vec2 safe{screen.x - inset.left - inset.right, screen.y - inset.top - inset.bottom};
    CanvasFit fit;
    fit.scale = std::max(kMinScale, std::min(safe.x / kCanvasWidth, safe.y / kCanvasHeight));
    fit.size = screen / fit.scale;
    fit.safe = {inset.left / fit.scale, inset.top / fit.scale, safe.x / fit.scale, safe.y / fit.scale};
    return fit;
}

float minTouchSide(const CanvasFit& fit, float dpi) {
    constexpr float kFingerMillimetres = 9.0f;
    // A screen too small for fingers gets no margins wider than a big button.
    constexpr float kMost = 0.15f * kCanvasHeight;
    return std::min(kMost, kFingerMillimetres / 25.4f * std::max(dpi, 0.0f) / fit.scale);
}

} // namespace drovix
