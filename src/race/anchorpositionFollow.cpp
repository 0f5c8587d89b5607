/*
 * Moves a UI marker after a tagged object on screen. Enabling looks the object up and takes the
 * marker's present place as the starting point; each late update eases `temp` towards the
 * projected target and then shifts the rectangle onto it. `temp` has y up while the rectangle has
 * y down, so y is flipped on the way in and out.
 */
#include "race/anchorpositionFollow.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>

namespace drovix {

namespace {

// The first active match wins; null when there is none.
GameObject* firstTagged(const Scene& scene, const std::string& tag) {
    GameObject* found = nullptr;
    scene.forEachActive([&](GameObject& o) {
        if (!found && o.tag() == tag) found = &o;
    });
    return found;
}

const Camera* mainCamera(const Scene& scene) {
    for (const Camera* camera : scene.findObjectsOfType<Camera>())
        if (camera->gameObject().tag() == "MainCamera") return camera;
    return nullptr;
}

} // namespace

Vec2 anchorpositionFollow::screenPosition() const {
    const Vec2 kScreen = runtime().state<CanvasArea>().size;
    const Vec2 centre = gameObject().get<RectTransform>()->rect().centre();
    return {centre.x, kScreen.y - centre.y};
}

void anchorpositionFollow::onEnable() {
    GameObject* followed = firstTagged(scene(), "fol");
    Player = followed ? followed->ref() : nullptr;
    // Starting from the marker's own place avoids a jump on the first frame.
    temp = screenPosition();
}

void anchorpositionFollow::lateUpdate() {
    const Vec2 kScreen = runtime().state<CanvasArea>().size;
    const Camera* camera = mainCamera(scene());
    if (const GameObject* followed = Player.get(); followed && camera) {
        const Vec3 seen = camera->worldToScreenPoint(followed->transform().position(), kScreen);
        // On a canvas 1000 high, the target is followed below y = 600; otherwise `temp` holds.
        if (seen.y < kFollowedBelow * kScreen.y) {
            const Vec2 jitter(runtime().randomRange(-kJitter, kJitter),
                              runtime().randomRange(-kJitter, kJitter));
            const Vec2 target = Vec2(seen) + jitter + Vec2(xDeviation, yDeviation) * kScreen;
            // With a 0.02 s frame and a Delay of 5 the marker covers a tenth of the gap; the clamp
            // stops a long frame from overshooting.
            temp = glm::mix(temp, target, std::clamp(time().deltaTime() * Delay, 0.0f, 1.0f));
        }
    }
    RectTransform& marker = *gameObject().get<RectTransform>();
    const Vec2 move = Vec2(temp.x, kScreen.y - temp.y) - marker.rect().centre();
    // Both corners move by the same amount, which keeps the marker's size.
    marker.offsetMin += move;
    marker.offsetMax += move;
}

} // namespace drovix
