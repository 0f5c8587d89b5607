/*
 * Builds the matrix a camera draws with from its settings and its object's transform, and projects
 * world points through that same matrix so they match the picture. When a UI frame is followed,
 * lateUpdate refits the viewport to it.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace drovix {

void Camera::lateUpdate() {
    if (!viewportFrame) return;
    const Vec2 screen = runtime().state<CanvasArea>().size;
    const Rect r = viewportFrame->rect();
    // A frame 200 wide on a canvas 1600 wide gives 0.125.
    viewport = {r.x / screen.x, r.y / screen.y, r.w / screen.x, r.h / screen.y};
    if (const auto* image = viewportFrame->gameObject().get<Image>(); image && r.h > 0)
        cornerRadius = image->cornerRadius / r.h;
}

Mat4 Camera::viewProjection(float aspect) const {
    const Mat4 projection = orthographic
                                ? glm::ortho(-orthographicSize * aspect, orthographicSize * aspect,
                                             -orthographicSize, orthographicSize, nearClip, farClip)
                                : glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
    const Transform& eye = transform();
    // Only position and rotation go in, so scaling the object does not distort the view.
    const Mat4 view =
        glm::inverse(glm::translate(Mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    return projection * view;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec4 clip = viewProjection(screen.x / screen.y) * Vec4(world, 1.0f);
    // Behind a perspective camera w is negative and the point comes out mirrored, so callers must
    // check the sign of z before using x and y.
    const Vec2 ndc = Vec2(clip) / clip.w;
    const float ahead = -transform().inverseTransformPoint(world).z;
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, ahead};
}

} // namespace drovix
