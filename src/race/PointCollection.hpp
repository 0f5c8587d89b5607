#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "race/References.hpp"

#include <vector>

namespace drovix {

// Shared by every PointCollection, kept across scene loads.
struct PointCollectionFlags {
    int Index = 0;
    Ref<GameObject> ArrowTarget; // the point the arrow aims at; empty after the last
};

// A chain of points collected in order: one shows at a time, and the guidance arrow aims at it.
class PointCollection : public Component, public RequiresReferences {
  public:
    std::vector<GameObject*> Points;

    void awake() override;
    // The player reached point `index`: the next one shows, or after the last the arrow has no target.
    void collected(int index);
    void requireReferences() const override;
};

// A point of a chain: the collection is on the root of its hierarchy.
class PointCollission : public Component, public CollisionListener {
  public:
    int index = 0;

    void onTriggerEnter(GameObject& other) override;
};

// Turns its object to face the arrow target.
class ArrowRotation : public Component {
  public:
    void update() override;
};

} // namespace drovix
