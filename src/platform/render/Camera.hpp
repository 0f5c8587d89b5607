#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/Widgets.hpp"

#include <array>

namespace drovix {

enum class CameraClear { Sky, SolidColor, DepthOnly };

// A view of the scene from its object (looking down -Z). Enabled cameras are drawn in depth order,
// lowest first, each into its viewport.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect viewport{0, 0, 1, 1}; // fractions of the window, y down from the top-left corner
    // A UI rectangle the viewport follows, every frame, on any aspect (a minimap's frame), rounding its
    // corners as the frame's image does.
    const RectTransform* viewportFrame = nullptr;
    float cornerRadius = 0; // of the viewport's corners, a fraction of its height
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 50.0f; // half the view's height in world units
    unsigned cullingMask = ~0u;     // bit per object layer
    // Per layer, how far its objects are drawn; 0 draws them out to the far clip plane.
    std::array<float, 32> layerCullDistances{};

    void lateUpdate() override;
    // `aspect`: width over height of the viewport it draws into.
    Mat4 viewProjection(float aspect) const;
    // Where a world point shows on a screen of `screen` size drawn whole by this camera: x from the
    // left, y up from the bottom, z the distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screen) const;
};

} // namespace drovix
