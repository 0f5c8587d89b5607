#include "scoring/DriftCollision.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "scoring/DriftManager.hpp"

namespace drovix {

void DriftCollision::start() {
    if (driftManager) return;
    // The level may switch its scorer on only after the car starts: an active object is enough.
    for (DriftManager* found : scene().findObjectsOfType<DriftManager>(true))
        if (found->gameObject().activeInHierarchy()) {
            driftManager = found;
            return;
        }
}

void DriftCollision::onCollisionEnter(GameObject& other) {
    if (driftManager && other.tag() == cornerTag) driftManager->driftScore = 0.0f;
}

} // namespace drovix
