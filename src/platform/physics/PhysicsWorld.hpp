#pragma once

#include "platform/core/Math.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace drovix {

class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Scene;
struct Mesh;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject& object() const;
};

// Many short rays cast into one small region (a car's wheels): the colliders there are gathered once.
class RayBatch {
  public:
    // The mesh triangle a ray hit last time; rays that land on it again skip the mesh's search.
    struct Hint {
        const btCollisionObject* object = nullptr;
        const Mesh* mesh = nullptr;
        int triangle = -1;
    };

    // The colliders of a box around the last one asked for, kept by its owner (a car) while its boxes stay
    // inside, nothing in the world was added, removed or moved, and no moving body is on its layers.
    struct Cache {
        Vec3 low{0.0f}, high{-1.0f};
        std::uint64_t revision = 0;
        const btCollisionObject* ignore = nullptr;
        unsigned layerMask = 0;
        std::vector<const btCollisionObject*> candidates;
    };

    RayBatch(const PhysicsWorld& world, const Vec3& low, const Vec3& high, const Collider* ignore,
             unsigned layerMask = ~0u);
    RayBatch(const PhysicsWorld& world, const Vec3& low, const Vec3& high, const Collider* ignore,
             unsigned layerMask, Cache& cache);
    // The nearest solid collider along the ray whose object's layer is in `layerMask`.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 unsigned layerMask = ~0u, Hint* hint = nullptr) const;

  private:
    bool onHintedTriangle(const Vec3& origin, const Vec3& direction, float maxDistance, Hint& hint,
                          RaycastHit& hit) const;

    std::vector<const btCollisionObject*> own_;
    const std::vector<const btCollisionObject*>& candidates_;
};

// Something that acts on bodies inside every physics substep, after it has been integrated (vehicles).
class PhysicsAction {
  public:
    virtual void physicsStep(float dt) = 0;

  protected:
    ~PhysicsAction() = default;
};

// The Bullet world of one scene (a scene extension). One step: kinematic bodies and moved static
// colliders take their objects' transforms, forces are applied, Bullet steps, actions run, dynamic
// bodies write their transforms back, then contact events go out in a fixed order.
class PhysicsWorld {
  public:
    static constexpr unsigned kAllLayers = ~0u;
    enum class Triggers { Ignore, Hit };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& of(Scene& scene);

    void setGravity(const Vec3& g);
    Vec3 gravity() const { return gravity_; }
    // Bullet steps per fixed step.
    void setSubsteps(int substeps) { substeps_ = substeps < 1 ? 1 : substeps; }
    int substeps() const { return substeps_; }

    void step(float dt);

    // The nearest collider along the ray whose object's layer is in `layerMask`.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 unsigned layerMask = kAllLayers, Triggers triggers = Triggers::Ignore,
                 const Collider* ignore = nullptr) const;
    bool touching(const Collider& a, const Collider& b) const;

    void add(Collider& collider);
    void remove(Collider& collider);
    void addAction(PhysicsAction& action) { actions_.push_back(&action); }
    void removeAction(PhysicsAction& action);
    btDiscreteDynamicsWorld& bullet() { return *world_; }

  private:
    friend class RayBatch;
    struct Entry {
        std::uint64_t id;
        Collider* collider;
        Rigidbody* rigidbody; // the body the collider shapes, if any
        Vec3 position;
        Quat rotation;
        int layer;
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

    void syncFromObjects(int substep);
    void applyForces();
    void writeBack();
    std::vector<std::pair<Pair, bool>> touchingPairs() const;
    void dispatchContacts();
    void deliver(const Pair& pair, Kind kind);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    int substeps_ = 1;
    std::uint64_t nextId_ = 1;
    std::uint64_t revision_ = 1; // counts changes of what is in the world, other than bodies moving
    unsigned movingLayers_ = 0;  // layer bits of the dynamic and kinematic bodies
    Entry* entry(std::uint64_t id);
    void changed();

    std::vector<Entry> entries_;    // in the order the colliders entered the world, so by id
    std::map<Pair, bool> contacts_; // touching pairs, true for a trigger pair
    std::vector<PhysicsAction*> actions_;
};

} // namespace drovix
