#include "platform/ui/CanvasFit.hpp"

#include <algorithm>

namespace drovix {

CanvasFit fitCanvas(Vec2 screen) {
    constexpr float kMinScale = 1e-4f;
    CanvasFit fit;
    fit.scale = std::max(kMinScale, std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight));
    fit.offset = (screen - Vec2(kCanvasWidth, kCanvasHeight) * fit.scale) * 0.5f;
    return fit;
}

} // namespace drovix
