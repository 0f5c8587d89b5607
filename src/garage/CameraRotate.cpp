/*
 * Keeps the camera on a sphere around a target. Init takes the starting angles and distance from
 * the camera; each lateUpdate then changes the wanted angles by drag or idle turning, blends the
 * rotation towards them, eases the distance and computes the position from both. The steps are per
 * frame and not scaled by frame time, so speeds follow the frame rate.
 */
#include "garage/CameraRotate.hpp"

#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {

// Degrees in (-180, 180]: a camera that starts turned left or looking down starts where it is.
float signedDegrees(float d) { return d > 180.0f ? d - 360.0f : d; }

Quat nlerp(const Quat& from, Quat to, float t) {
    // A quaternion and its negative are the same turn; flipping the sign makes the blend take the
    // shorter way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

float CameraRotate::ClampAngle(float angle, float min, float max) {
    // At most one turn is added or removed: 370 becomes 10, but 800 becomes 440 and then ends at
    // max.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void CameraRotate::onEnable() { Init(); }

void CameraRotate::Init() {
    Transform& camera = transform();
    if (targetObject == nullptr) {
        GameObject& target = scene().create("Cam Target");
        // With no offset, a target this far ahead makes lateUpdate's position formula give back
        // the present position, so the view does not jump.
        target.transform().setPosition(camera.position() + camera.forward() * averageDistance);
        targetObject = &target.transform();
    }
    currentDistance = desiredDistance = averageDistance;
    rotation_ = camera.rotation();
    const Vec3 euler = camera.eulerAngles();
    xDeg = signedDegrees(euler.y);
    yDeg = signedDegrees(euler.x);
}

void CameraRotate::setCanvas(bool on) {
    if (Canvas == nullptr) return;
    // The member Canvas hides the type of the same name, so the type must be qualified.
    if (auto* canvas = Canvas->get<drovix::Canvas>()) canvas->setEnabled(on);
}

void CameraRotate::T1() { setCanvas(false); }

void CameraRotate::slideParts(bool away) const {
    const std::pair<GameObject*, const char*> parts[] = {
        {Top, away ? "TopU" : "TopD"}, {Bottom, away ? "BottomAnimD" : "BottomAnimU"}, {CarSpec, away ? "CarSpecB" : "CarSpecF"}};
    for (const auto& [part, clip] : parts)
        if (auto* animation = part != nullptr ? part->get<Animation>() : nullptr) animation->play(clip);
}

void CameraRotate::lateUpdate() {
    const auto* axes = runtime().system<InputAxes>();
    Transform& camera = transform();
    const bool dragging = axes != nullptr && axes->pointerHeld(0);
    // With the default 5 this is 0.1, about a tenth of the remaining turn per frame; it doubles
    // once the finger is up.
    float follow = zoomDampening * 0.02f;
    if (dragging) {
        invoke("T1", 0.5f, [this] { T1(); });
        // Played once a drag: a clip played again starts again.
        if (!Check_Once) slideParts(true);
        Check_Once = true;
        xDeg += axes->axis("Mouse X") * xSpeed * 0.02f;
        yDeg -= axes->axis("Mouse Y") * ySpeed * 0.02f;
        idleTimer_ = idleSmooth_ = 0.0f;
    } else {
        // A lifted finger keeps the screen: the pending switch-off is dropped.
        cancelInvoke("T1");
        setCanvas(true);
        if (Check_Once) slideParts(false);
        Check_Once = false;
        // Grows by 5 a frame: a rotateOnOff of 1 is passed on the first released frame, one of 100
        // on the 21st.
        idleTimer_ += 5.0f;
        if (idleTimer_ > rotateOnOff && rotateOnOff > 0.0f) {
            // The first step from rest is 0.0001, and each later one is larger because the value
            // feeds its own growth. At the cap of 1 an xSpeed of 200 turns the view 0.2 degrees
            // per frame.
            idleSmooth_ = std::clamp(idleSmooth_ + (idleSmooth_ + 0.02f) * 0.005f, 0.0f, 1.0f);
            xDeg += idleSmooth_ * xSpeed * 0.001f;
        }
        follow *= 2.0f;
    }
    // Limiting the stored angle itself means a drag past the limit leaves no excess to undo when
    // it reverses.
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    rotation_ = nlerp(camera.rotation(), quatFromEuler({yDeg, xDeg, 0.0f}), follow);
    camera.setRotation(rotation_);

    const float scroll = axes != nullptr ? axes->axis("Mouse ScrollWheel") : 0.0f;
    // Scaled by distance, so zooming is finer close up: at 5 units a scroll of 0.1 moves 0.4, at 1
    // unit 0.08.
    desiredDistance -= scroll * 0.02f * static_cast<float>(zoomSpeed) * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance += (desiredDistance - currentDistance) * zoomDampening * 0.02f;
    // Uses the rotation just blended, not the wanted one, so the target stays centred while the
    // turn catches up, apart from targetOffset.
    camera.setPosition(targetObject->position() - (rotation_ * kForward * currentDistance + targetOffset));
}

} // namespace drovix
