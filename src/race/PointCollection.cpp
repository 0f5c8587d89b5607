/*
 * Leads the player along a chain of points. Touching a point reads the shared Index and passes it
 * to the PointCollection on the root object, which shows the next point and moves ArrowTarget;
 * ArrowRotation follows that target every frame. awake() must run first, since it resets the
 * shared flags.
 */
#include "race/PointCollection.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"

namespace drovix {

namespace {

PointCollectionFlags& flags(Runtime& runtime) { return runtime.state<PointCollectionFlags>(); }

GameObject& rootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    return *root;
}

} // namespace

void PointCollection::awake() {
    flags(runtime()).Index = 0;
    for (GameObject* point : Points)
        point->setActive(point == Points.front());
    flags(runtime()).ArrowTarget = Points.front()->ref();
}

void PointCollection::collected(int index) {
    PointCollectionFlags& shared = flags(runtime());
    // With four points, index 3 is the last: the arrow loses its target, while the point stays
    // shown and Index stays 3.
    if (index >= static_cast<int>(Points.size()) - 1) {
        shared.ArrowTarget = nullptr;
        return;
    }
    Points[index]->setActive(false);
    Points[index + 1]->setActive(true);
    shared.ArrowTarget = Points[index + 1]->ref();
    shared.Index = index + 1;
}

void PointCollission::onTriggerEnter(GameObject& other) {
    if (other.tag() != "Player") return;
    // The index comes from the shared progress, not from the point that was touched.
    index = flags(runtime()).Index;
    rootOf(gameObject()).get<PointCollection>()->collected(index);
}

void ArrowRotation::update() {
    // Without a target the object keeps its last rotation.
    if (const GameObject* target = flags(runtime()).ArrowTarget.get())
        transform().lookAt(target->transform().position());
}

void PointCollection::requireReferences() const {
    References references;
    // An empty list is passed as null so that it counts as a missing reference.
    references.need("Points", Points.empty() ? nullptr : &Points);
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (!Points[i]) references.need(("Points[" + std::to_string(i) + "]").c_str(), nullptr);
    references.check(*this, "PointCollection");
}

} // namespace drovix
