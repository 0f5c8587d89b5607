/*
 * Runs Bullet for one scene: it moves poses between game objects and bodies, steps the simulation,
 * turns contacts into listener calls and answers ray queries. A step syncs objects, applies
 * forces, simulates and runs actions in each substep, then writes poses back and delivers contact
 * events. Entries are sorted by collider id, and ids are how contacts refer to colliders. A shared
 * revision number, raised when colliders enter, leave, change layer or a static one moves, tells
 * the ray caches and the sweep cache when their stored results are out of date.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace drovix {

namespace {

// Contact points closer than this count as touching; Bullet keeps points up to its breaking threshold.
constexpr float kTouchDistance = 0.01f;

// Bit n stands for layer n, taken modulo 32: layer 3 gives 8, and layer 33 gives 2, the same as
// layer 1. The shift is unsigned because layer 31 uses the top bit.
int layerGroup(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

// Closest-hit ray with its own filter: the layer mask is tested against the object's group in
// place of Bullet's group and mask test. `skip` may be null, which leaves out nothing.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, unsigned mask, bool triggers,
                const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers), ignore(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignore || (!hitTriggers && !object->hasContactResponse())) return false;
        return (static_cast<unsigned>(proxy->m_collisionFilterGroup) & layerMask) != 0;
    }
    unsigned layerMask;
    bool hitTriggers;
    const btCollisionObject* ignore;
};

// Two static colliders never touch anything that moves, so the broadphase keeps no pair of them.
struct SkipStaticPairs : btOverlapFilterCallback {
    // This callback replaces Bullet's own group and mask test, so the test is repeated here for
    // the remaining pairs. Because a static pair is dropped, a static trigger gets no events from
    // static colliders.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (static_cast<const btCollisionObject*>(a->m_clientObject)->isStaticObject() &&
            static_cast<const btCollisionObject*>(b->m_clientObject)->isStaticObject())
            return false;
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// Collects the objects whose broadphase bounds meet a box, without testing their shapes. Triggers
// have no contact response and are left out, so ray batches do not hit them.
struct Gather : btBroadphaseAabbCallback {
    Gather(std::vector<const btCollisionObject*>& found, const btCollisionObject* skip, unsigned layers)
        : out(found), ignore(skip), mask(layers) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object != ignore && object->hasContactResponse() &&
            (static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask) != 0)
            out.push_back(object);
        return true;
    }
    std::vector<const btCollisionObject*>& out;
    const btCollisionObject* ignore;
    unsigned mask;
};

// The hit is left untouched on a miss. The distance is right if the ray's ends are maxDistance
// apart: a fraction of 0.25 on a ray of 20 gives 5.
bool report(const btCollisionWorld::ClosestRayResultCallback& callback, float maxDistance, RaycastHit& hit) {
    if (!callback.hasHit()) return false;
    hit.collider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
    hit.point = toGlm(callback.m_hitPointWorld);
    hit.normal = toGlm(callback.m_hitNormalWorld.normalized());
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return true;
}

// A body and a stationary compound whose parts it is nowhere near: Bullet's test of the pair would find
// no part and change nothing, as long as no part's contact is left over from before.
bool apart(const btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Puts the compound in `a`, whichever side of the pair it was on. If both are compounds, `b`
    // still is one and the test below gives up.
    if (b->getCollisionShape()->isCompound()) std::swap(a, b);
    const auto* compound = static_cast<const Collider*>(a->getUserPointer());
    // Part bounds are cached for stationary colliders alone, so others go to Bullet. A rotated
    // compound does too: Bullet compares parts in the compound's own axes, which match the world
    // axes used here just when it is unrotated.
    if (!a->getCollisionShape()->isCompound() || b->getCollisionShape()->isCompound() || !compound ||
        !compound->stationary || !(a->getWorldTransform().getBasis() == btMatrix3x3::getIdentity()))
        return false;
    if (pair.m_algorithm) {
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        // A manifold from an earlier step needs Bullet's own test to refresh or drop it; skipping
        // the pair would leave an old contact in place.
        if (manifolds.size() > 0) return false;
    }
    constexpr float kSlack = 0.05f;
    const btBroadphaseProxy* proxy = b->getBroadphaseHandle();
    // Bounds of the body as the broadphase holds them, grown by 0.05 on each side so that a part
    // just outside still counts as near.
    const Vec3 low = toGlm(proxy->m_aabbMin) - Vec3(kSlack), high = toGlm(proxy->m_aabbMax) + Vec3(kSlack);
    const auto& parts = compound->partBounds();
    return std::none_of(parts.begin(), parts.end(), [&](const Collider::Bounds& part) {
        return glm::all(glm::lessThanEqual(part.low, high)) && glm::all(glm::lessThanEqual(low, part.high));
    });
}

// Bullet calls this for each overlapping pair. Returning without the default callback leaves the
// pair as it was, with no new algorithm or contacts.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (!apart(pair)) btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's world, skipping the swept-sphere tests of fast bodies whose sweep comes near nothing (the
// tests would find nothing, so the step is the same).
class SweepingWorld final : public btDiscreteDynamicsWorld {
  public:
    SweepingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const std::uint64_t& revision)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), revision_(revision) {}

  protected:
    // The thresholds are changed just for the base call. They must be put back, or the bodies
    // would lose their sweep in later steps.
    void createPredictiveContacts(btScalar dt) override {
        const auto skipped = skipClearSweeps(dt);
        btDiscreteDynamicsWorld::createPredictiveContacts(dt);
        restore(skipped);
    }
    // The check is made a second time because the solver has changed velocities since the
    // predictive contacts were made, so a sweep that was clear then may not be clear now.
    void integrateTransforms(btScalar dt) override {
        const auto skipped = skipClearSweeps(dt);
        btDiscreteDynamicsWorld::integrateTransforms(dt);
        restore(skipped);
    }

  private:
    // How much further than the swept sphere anything counts as near: covers the broadphase's fattened
    // bounds of moving objects.
    static constexpr float kSlack = 0.15f;
    static constexpr float kNearby = 8.0f; // metres around a sweep whose still colliders a body keeps

    // What the static surroundings of one body looked like when last gathered. It can be used
    // again while the revision is the same and the new sweep fits inside low and high.
    struct Nearby {
        const btRigidBody* body;
        btVector3 low, high;
        std::uint64_t revision;
        std::vector<std::pair<btVector3, btVector3>> still; // bounds of the still colliders' parts
    };

    // Finds bodies that Bullet would sweep but whose path is clear, and sets their motion
    // threshold to 0, which turns the sweep off. Returns each one with its old threshold for
    // restore().
    std::vector<std::pair<btRigidBody*, btScalar>> skipClearSweeps(btScalar dt) {
        std::vector<std::pair<btRigidBody*, btScalar>> skipped;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            const btScalar threshold = body->getCcdMotionThreshold();
            if (threshold <= 0.0f || !body->isActive() || body->isStaticOrKinematicObject()) continue;
            // Where Bullet's prediction puts the centre of mass.
            const btVector3& from = body->getWorldTransform().getOrigin();
            const btVector3 to = from + body->getLinearVelocity() * dt;
            // Bullet sweeps a body just when it moves further than its threshold in the step, so
            // slower ones need no check. At 40 m/s and a step of 0.01 s the motion is 0.4 m.
            if ((to - from).length2() <= body->getCcdSquareMotionThreshold()) continue;
            // The radius grows with the angle turned in the step. A radius of 0.3 spinning at 50
            // rad/s for 0.01 s gives 0.3 * 1.5 + 0.15 = 0.6.
            const btScalar reach =
                body->getCcdSweptSphereRadius() * (1.0f + body->getAngularVelocity().length() * dt) + kSlack;
            // The box around both ends of the path, widened by the reach on each side.
            btVector3 low = from, high = from;
            low.setMin(to);
            high.setMax(to);
            low -= btVector3(reach, reach, reach);
            high += btVector3(reach, reach, reach);
            if (!clear(body, low, high)) continue;
            skipped.emplace_back(body, threshold);
            body->setCcdMotionThreshold(0.0f);
        }
        return skipped;
    }

    static void restore(const std::vector<std::pair<btRigidBody*, btScalar>>& skipped) {
        for (const auto& [body, threshold] : skipped)
            body->setCcdMotionThreshold(threshold);
    }

    // A moving object's bounds from the broadphase (they stay put while Bullet moves the bodies).
    static bool near(const btCollisionObject* object, const btVector3& low, const btVector3& high) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        return TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax);
    }

    // Whether nothing but the body itself lies near the box. Static parts come from a list cached
    // per body, so most of the world is not scanned at each step; other bodies are checked afresh
    // because they move. The cache is keyed by body address, which is why it is emptied as soon as
    // the revision changes.
    bool clear(const btRigidBody* body, const btVector3& low, const btVector3& high) {
        if (seen_ != revision_) nearby_.clear(); // bodies may have gone
        seen_ = revision_;
        Nearby* cached = nullptr;
        for (Nearby& n : nearby_)
            if (n.body == body) cached = &n;
        // The new entry's box is a single point, and a sweep is at least 0.15 wide on each side,
        // so it cannot fit and the list is filled below.
        if (!cached)
            cached = &nearby_.emplace_back(Nearby{body, btVector3(0, 0, 0), btVector3(0, 0, 0), 0, {}});
        // Gathers again when the sweep leaves the cached box. A body that moves 0.4 m a step can
        // go on for many steps within the 8 m margin before that happens.
        if (cached->revision != revision_ ||
            !(low.x() >= cached->low.x() && low.y() >= cached->low.y() && low.z() >= cached->low.z() &&
              high.x() <= cached->high.x() && high.y() <= cached->high.y() && high.z() <= cached->high.z())) {
            cached->low = low - btVector3(kNearby, kNearby, kNearby);
            cached->high = high + btVector3(kNearby, kNearby, kNearby);
            cached->revision = revision_;
            cached->still.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                const btCollisionObject* object = m_collisionObjects[i];
                const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
                if (!object->isStaticObject() ||
                    !TestAabbAgainstAabb2(cached->low, cached->high, proxy->m_aabbMin, proxy->m_aabbMax))
                    continue;
                const auto* collider = static_cast<const Collider*>(object->getUserPointer());
                // Anything but a compound is kept as one box, a mesh included, so a body inside a
                // mesh's overall bounds is not clear. A compound is split into its parts, which
                // lets a body pass between them.
                if (!object->getCollisionShape()->isCompound() || !collider) {
                    cached->still.emplace_back(proxy->m_aabbMin, proxy->m_aabbMax);
                    continue;
                }
                for (const Collider::Bounds& part : collider->partBounds())
                    if (const btVector3 a = toBt(part.low), b = toBt(part.high);
                        TestAabbAgainstAabb2(cached->low, cached->high, a, b))
                        cached->still.emplace_back(a, b);
            }
        }
        for (const auto& [a, b] : cached->still)
            if (TestAabbAgainstAabb2(low, high, a, b)) return false;
        // The body is left out of the check, or it would be found near its own path and the sweep
        // would not be skipped.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i] != body && near(m_nonStaticRigidBodies[i], low, high)) return false;
        return true;
    }

    // A reference to the world's own counter, so changes show here without a call.
    const std::uint64_t& revision_;
    std::uint64_t seen_ = 0;
    std::vector<Nearby> nearby_;
};

} // namespace

// Gathers once for many rays. The rays should stay inside the box, because an object outside it is
// not among the candidates.
RayBatch::RayBatch(const PhysicsWorld& world, const Vec3& low, const Vec3& high, const Collider* ignore,
                   unsigned layerMask)
    : candidates_(own_) {
    // candidates_ refers to own_, so filling own_ here fills the batch.
    Gather gather(own_, ignore ? ignore->collisionObject() : nullptr, layerMask);
    world.broadphase_->aabbTest(toBt(low), toBt(high), gather);
}

namespace {
// How far the box of a cached batch reaches beyond the one asked for.
constexpr float kCacheMargin = 8.0f;
} // namespace

// The batch reads the cache's list instead of copying it, so the cache has to outlive the batch,
// and using it for a second batch changes what the first one sees.
RayBatch::RayBatch(const PhysicsWorld& world, const Vec3& low, const Vec3& high, const Collider* ignore,
                   unsigned layerMask, Cache& cache)
    : candidates_(cache.candidates) {
    const btCollisionObject* skip = ignore ? ignore->collisionObject() : nullptr;
    // A list is kept just when no layer in the mask holds a rigidbody. Bodies move without raising
    // the revision, so a stored list could miss them.
    const bool keep = (layerMask & world.movingLayers_) == 0;
    // The stored list covers the new box if that lies inside the cached one. A box from 0 to 10 on
    // one axis is stored as -8 to 18, so 5 to 15 is served from the cache and 9 to 19 is gathered
    // again.
    if (keep && cache.revision == world.revision_ && cache.ignore == skip && cache.layerMask == layerMask &&
        glm::all(glm::greaterThanEqual(low, cache.low)) && glm::all(glm::lessThanEqual(high, cache.high)))
        return;
    const Vec3 margin(keep ? kCacheMargin : 0.0f);
    cache.low = low - margin;
    cache.high = high + margin;
    cache.revision = keep ? world.revision_ : 0;
    cache.ignore = skip;
    cache.layerMask = layerMask;
    cache.candidates.clear();
    Gather gather(cache.candidates, skip, layerMask);
    world.broadphase_->aabbTest(toBt(cache.low), toBt(cache.high), gather);
}

namespace {

// Remembers which triangle of a mesh the nearest hit was on.
struct TriangleRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Bullet reports a hit here when it is closer than the last one accepted, so the index stored
    // last belongs to the nearest hit. It is -1 when the shape gives no triangle information.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

} // namespace

// Tests the hinted triangle and a few around it directly, without Bullet's tree. Takes the first
// one the ray meets, moves the hint to it and fills the hit. The direction must have length 1,
// because t is used as the distance.
bool RayBatch::onHintedTriangle(const Vec3& origin, const Vec3& direction, float maxDistance, Hint& hint,
                                RaycastHit& hit) const {
    // The object is looked up among the candidates before it is read, so a hint to an object
    // outside this batch is not followed.
    if (!hint.mesh || std::find(candidates_.begin(), candidates_.end(), hint.object) == candidates_.end())
        return false;
    const auto* owner = static_cast<const Collider*>(hint.object->getUserPointer());
    const std::vector<Collider::Triangle>* placed = owner->stationary ? &owner->worldTriangles() : nullptr;
    const btTransform& pose = hint.object->getWorldTransform();
    const int triangles = static_cast<int>(hint.mesh->indices.size() / 3);
    // The triangle of the last hit, then its neighbours in the mesh, where a rolling wheel goes next.
    for (const int step : {0, 1, -1, 2, -2, 3, -3}) {
        // Neighbours are taken by position in the index list. From triangle 10 the order is 10,
        // 11, 9, 12, 8, 13, 7, and numbers outside the mesh are passed over.
        const int triangle = hint.triangle + step;
        if (triangle < 0 || triangle >= triangles) continue;
        const auto [a, ab, ac] = placed ? (*placed)[static_cast<std::size_t>(triangle)]
                                        : Collider::Triangle::of(*hint.mesh, pose, triangle);
        // Moller-Trumbore.
        const Vec3 p = glm::cross(direction, ac);
        const float det = glm::dot(ab, p);
        // A value near 0 means the ray runs along the triangle's plane, and dividing by it would
        // give useless numbers.
        if (std::abs(det) < 1e-9f) continue;
        const Vec3 ao = origin - a;
        const float u = glm::dot(ao, p) / det;
        const Vec3 q = glm::cross(ao, ab);
        const float v = glm::dot(direction, q) / det;
        const float t = glm::dot(ac, q) / det;
        // u and v are the shares of the two edges at the hit point. With u = 0.7 and v = 0.4 the
        // sum is 1.1, so the point is past the third edge.
        if (u < 0.0f || v < 0.0f || u + v > 1.0f || t < 0.0f || t > maxDistance) continue;
        Vec3 normal = glm::normalize(glm::cross(ab, ac));
        // Turned to face the ray's start, so triangles count from both sides.
        if (glm::dot(normal, direction) > 0.0f) normal = -normal;
        hint.triangle = triangle;
        hit.collider = const_cast<Collider*>(owner);
        hit.point = origin + direction * t;
        hit.normal = normal;
        hit.distance = t;
        return true;
    }
    return false;
}

namespace {

// Whether a ray within these bounds may hit a part of a stationary collider (a little beyond its parts'
// bounds, for the tolerance of Bullet's tests).
bool mayHit(const btCollisionObject& object, const btVector3& low, const btVector3& high) {
    const auto* collider = static_cast<const Collider*>(object.getUserPointer());
    if (!collider || !collider->stationary) return true;
    const auto& parts = collider->partBounds();
    if (parts.empty()) return true;
    const Vec3 a = toGlm(low) - Vec3(0.05f), b = toGlm(high) + Vec3(0.05f);
    return std::any_of(parts.begin(), parts.end(), [&](const Collider::Bounds& part) {
        return glm::all(glm::lessThanEqual(part.low, b)) && glm::all(glm::lessThanEqual(a, part.high));
    });
}

} // namespace

// The direction may have any length but zero. With a hint, the result of its triangle is filled in
// first and the other candidates are then searched up to that distance; a closer one replaces it.
bool RayBatch::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                       unsigned layerMask, Hint* hint) const {
    const Vec3 along = glm::normalize(direction);
    // The hinted triangle is hit again: only what may stand in front of it needs a search.
    const bool hinted = hint && hint->object && onHintedTriangle(origin, along, maxDistance, *hint, hit);
    // Shortening the ray makes a hit beyond the hinted triangle impossible. If that triangle is at
    // 6 of 10, the search covers 6, and a hit at fraction 0.5 is at distance 3.
    const float reach = hinted ? hit.distance : maxDistance;
    const btVector3 from = toBt(origin), to = toBt(origin + along * reach);
    TriangleRay callback(from, to);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    const btVector3 low(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z()));
    const btVector3 high(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z()));
    for (const btCollisionObject* object : candidates_) {
        // The mask is tested again because a ray may ask for fewer layers than the batch was
        // gathered with.
        if ((hinted && object == hint->object) ||
            (static_cast<unsigned>(object->getBroadphaseHandle()->m_collisionFilterGroup) & layerMask) == 0)
            continue;
        if (const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax) && mayHit(*object, low, high))
            btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(),
                                            callback);
    }
    // With no closer object the hinted hit stands, and its hint has been moved already. A plain
    // miss clears the hint, so the next ray makes a full search.
    if (!callback.hasHit()) {
        if (!hinted && hint) *hint = Hint{};
        return hinted;
    }
    report(callback, reach, hit);
    if (hint) {
        const Mesh* mesh = hit.collider->triangles();
        *hint = mesh && callback.triangle >= 0 ? Hint{callback.m_collisionObject, mesh, callback.triangle}
                                               : Hint{};
    }
    return true;
}

GameObject& RaycastHit::object() const { return collider->gameObject(); }

// Bullet keeps plain pointers to the parts passed in, so this class owns them. The sweeping world
// also gets a reference to revision_, not its present value.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweepingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get(), revision_)) {
    world_->setGravity(toBt(gravity_));
    dispatcher_->setNearCallback(nearCallback);
    // Kept as a member because the pair cache stores a plain pointer to it.
    filter_ = std::make_unique<SkipStaticPairs>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders update their bounds themselves when their object moves.
    world_->setForceUpdateAllAabbs(false);
}

// The colliders own the Bullet objects, so these are taken out and not deleted. Colliders still
// listed must be alive here.
PhysicsWorld::~PhysicsWorld() {
    for (const Entry& e : entries_)
        world_->removeCollisionObject(e.collider->collisionObject());
}

// Makes the world if the scene has none yet, so a caller that merely wants to look should use
// find() on the extensions.
PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.extensions().get<PhysicsWorld>(); }

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
}

void PhysicsWorld::add(Collider& collider) {
    // Ids grow and entries are appended, so the list stays sorted by id, which entry() relies on.
    // An id is not given out twice.
    collider.id_ = nextId_++;
    btCollisionObject* object = collider.collisionObject();
    const int layer = collider.gameObject().layer();
    if (auto* body = btRigidBody::upcast(object)) {
        // The mask of -1 has all bits set, so layers do not stop contacts; they matter for rays.
        world_->addRigidBody(body, layerGroup(layer), -1);
    } else {
        world_->addCollisionObject(object, layerGroup(layer), -1);
    }
    const Transform& t = collider.transform();
    Rigidbody* rb = collider.gameObject().get<Rigidbody>();
    if (rb && rb->body() != object) rb = nullptr;
    const bool dynamic = rb && !rb->isKinematic();
    // A dynamic body is remembered by its local pose and others by their world pose.
    // syncFromObjects() must compare the same kind, or it would see moves that did not happen.
    entries_.push_back(Entry{collider.id_, &collider, rb, dynamic ? t.localPosition() : t.position(),
                             dynamic ? t.localRotation() : t.rotation(), layer});
    changed();
}

// Call after a change to the entries or their layers. The moving layers are rebuilt from the list,
// since another rigidbody may still use the layer of one that left.
void PhysicsWorld::changed() {
    ++revision_;
    movingLayers_ = 0;
    for (const Entry& e : entries_)
        if (e.rigidbody) movingLayers_ |= static_cast<unsigned>(layerGroup(e.layer));
}

// Binary search by id. Null means that the collider has left the world. The pointer holds until
// entries_ next changes.
PhysicsWorld::Entry* PhysicsWorld::entry(std::uint64_t id) {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, std::uint64_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void PhysicsWorld::remove(Collider& collider) {
    Entry* e = entry(collider.id_);
    if (!e) return;
    entries_.erase(entries_.begin() + (e - entries_.data()));
    // Dropped at once so that touching() stops reporting the pairs before the next step.
    std::erase_if(contacts_, [&](const auto& c) {
        return c.first.first == collider.id_ || c.first.second == collider.id_;
    });
    world_->removeCollisionObject(collider.collisionObject());
    changed();
}

void PhysicsWorld::removeAction(PhysicsAction& action) { std::erase(actions_, &action); }

// With a dt of 0.02 and 4 substeps, h is 0.005.
void PhysicsWorld::step(float dt) {
    const float h = dt / static_cast<float>(substeps_);
    for (int i = 0; i < substeps_; ++i) {
        syncFromObjects(i);
        // Repeated in each substep because Bullet clears the forces on its bodies at the end of
        // stepSimulation().
        applyForces();
        // A maximum of 0 substeps makes Bullet take one step of exactly h, with no time carried
        // over.
        world_->stepSimulation(h, 0, h);
        // Goes by index and reads the size anew, so it stays in range if an action changes the
        // list.
        for (std::size_t a = 0; a < actions_.size(); ++a)
            actions_[a]->physicsStep(h);
    }
    // Cleared after the last substep, so a force set by the game acts over the whole step.
    for (const Entry& e : entries_)
        if (e.rigidbody) e.rigidbody->force_ = e.rigidbody->torque_ = Vec3(0.0f);
    // Comes before the events, so that listeners find the objects at their new poses.
    writeBack();
    dispatchContacts();
}

// Kinematic bodies move to their objects over the substeps; static colliders jump; a dynamic body
// whose object was moved by the game is teleported there.
void PhysicsWorld::syncFromObjects(int substep) {
    for (Entry& entry : entries_) {
        Collider& collider = *entry.collider;
        // Passes over layer changes as well as moves; refresh() makes the world read both again.
        if (collider.stationary) continue;
        btCollisionObject* object = collider.collisionObject();
        const Transform& t = collider.transform();
        if (const int layer = collider.gameObject().layer(); layer != entry.layer) {
            entry.layer = layer;
            // The group is changed in the proxy directly, without taking the object out of the
            // world.
            object->getBroadphaseHandle()->m_collisionFilterGroup = layerGroup(layer);
            changed();
        }
        Rigidbody* rb = entry.rigidbody;
        if (rb && !rb->isKinematic()) {
            // Checked in the first substep alone, because later the body has moved and its object
            // has not. Comparing local poses means that moving just the parent does not teleport
            // the body.
            if (substep == 0 &&
                (t.localPosition() != entry.position || t.localRotation() != entry.rotation)) {
                const btTransform pose = toBt(t.position(), t.rotation());
                rb->body()->setWorldTransform(pose);
                // Both poses are set, or Bullet would keep the old one for interpolation.
                rb->body()->setInterpolationWorldTransform(pose);
                // Needed since Bullet no longer refreshes the bounds of sleeping objects by
                // itself.
                world_->updateSingleAabb(object);
                entry.position = t.localPosition();
                entry.rotation = t.localRotation();
            }
            continue;
        }
        if (substep == 0) {
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            if (p == entry.position && q == entry.rotation) continue;
            if (!rb) {
                object->setWorldTransform(toBt(p, q));
                world_->updateSingleAabb(object);
                // Cached lists hold static bounds, so they must be gathered again. The moving
                // layers are unchanged, and changed() is not needed.
                ++revision_;
                entry.position = p;
                entry.rotation = q;
                continue;
            }
        }
        if (!rb) continue;
        // Kinematic: step the remaining way in equal parts.
        const float f = 1.0f / static_cast<float>(substeps_ - substep);
        const btTransform& from = object->getWorldTransform();
        const Vec3 p = glm::mix(toGlm(from.getOrigin()), t.position(), f);
        const Quat q = glm::slerp(toGlm(from.getRotation()), t.rotation(), f);
        object->setWorldTransform(toBt(p, q));
        if (substep == substeps_ - 1) {
            entry.position = t.position();
            entry.rotation = t.rotation();
        }
    }
}

void PhysicsWorld::applyForces() {
    for (const Entry& entry : entries_) {
        Rigidbody* rb = entry.rigidbody;
        if (!rb || rb->isKinematic() || (rb->force_ == Vec3(0.0f) && rb->torque_ == Vec3(0.0f))) continue;
        rb->body()->applyCentralForce(toBt(rb->force_));
        rb->body()->applyTorque(toBt(rb->torque_));
    }
}

void PhysicsWorld::writeBack() {
    for (Entry& entry : entries_) {
        Rigidbody* rb = entry.rigidbody;
        if (!rb || rb->isKinematic()) continue;
        const btTransform& pose = rb->body()->getWorldTransform();
        Transform& t = entry.collider->transform();
        // Written in world space and then read back as a local pose, so the next sync does not
        // take this write for a move by the game.
        t.setPosition(toGlm(pose.getOrigin()));
        t.setRotation(toGlm(pose.getRotation()));
        entry.position = t.localPosition();
        entry.rotation = t.localRotation();
    }
}

// Pairs in contact now, sorted and without duplicates, with whether either collider is a trigger.
// The lower id comes first, so a pair has one form whichever body Bullet lists first.
std::vector<std::pair<PhysicsWorld::Pair, bool>> PhysicsWorld::touchingPairs() const {
    std::vector<std::pair<Pair, bool>> out;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const auto* a = static_cast<const Collider*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Collider*>(m->getBody1()->getUserPointer());
        if (!a || !b) continue;
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() < kTouchDistance;
        if (!touching) continue;
        out.push_back({std::minmax(a->id_, b->id_), a->isTrigger || b->isTrigger});
    }
    std::sort(out.begin(), out.end());
    // A compound or a mesh can have several manifolds with the same body; one entry per pair is
    // kept.
    out.erase(
        std::unique(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
        out.end());
    return out;
}

// Walks the old and new pairs together, both in ascending order. If 1-2 and 2-5 touched before and
// 1-2 and 3-4 touch now, then 1-2 stays, 2-5 exits and 3-4 enters. Solid pairs that stay make no
// event.
void PhysicsWorld::dispatchContacts() {
    const auto now = touchingPairs();
    std::vector<std::pair<Pair, Kind>> events;
    auto before = contacts_.begin();
    for (const auto& [pair, trigger] : now) {
        for (; before != contacts_.end() && before->first < pair; ++before)
            events.push_back({before->first, before->second ? Kind::TriggerExit : Kind::CollisionExit});
        if (before != contacts_.end() && before->first == pair) {
            if (trigger) events.push_back({pair, Kind::TriggerStay});
            ++before;
        } else {
            events.push_back({pair, trigger ? Kind::TriggerEnter : Kind::CollisionEnter});
        }
    }
    for (; before != contacts_.end(); ++before)
        events.push_back({before->first, before->second ? Kind::TriggerExit : Kind::CollisionExit});
    // Replaced before delivery, so a listener that calls touching() sees the new state, and a
    // collider that leaves in a handler is erased from the new list.
    contacts_.clear();
    for (const auto& [pair, trigger] : now)
        contacts_.emplace(pair, trigger);
    for (const auto& [pair, kind] : events)
        deliver(pair, kind);
}

// Tells both objects, the one with the lower id first. The entries are looked up again for the
// second, because the first one's handlers may have removed a collider.
void PhysicsWorld::deliver(const Pair& pair, Kind kind) {
    const auto notify = [&](std::uint64_t self, std::uint64_t other) {
        const Entry* a = entry(self);
        const Entry* b = entry(other);
        if (!a || !b) return; // left the world in an earlier handler
        GameObject& object = a->collider->gameObject();
        GameObject& with = b->collider->gameObject();
        const auto& components = object.components();
        // Fixed before the calls, so components appended by a handler do not hear this event; the
        // second condition covers a list that has shrunk.
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            auto* listener = dynamic_cast<CollisionListener*>(components[i].get());
            if (!listener) continue;
            switch (kind) {
            case Kind::TriggerEnter:
                listener->onTriggerEnter(with);
                break;
            case Kind::TriggerStay:
                listener->onTriggerStay(with);
                break;
            case Kind::TriggerExit:
                listener->onTriggerExit(with);
                break;
            case Kind::CollisionEnter:
                listener->onCollisionEnter(with);
                break;
            case Kind::CollisionExit:
                listener->onCollisionExit(with);
                break;
            }
        }
    };
    notify(pair.first, pair.second);
    notify(pair.second, pair.first);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           unsigned layerMask, Triggers triggers, const Collider* ignore) const {
    const float length = glm::length(direction);
    // Written this way so that NaN is refused along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const Vec3 to = origin + direction / length * maxDistance;
    RayCallback callback(toBt(origin), toBt(to), layerMask, triggers == Triggers::Hit,
                         ignore ? ignore->collisionObject() : nullptr);
    world_->rayTest(toBt(origin), toBt(to), callback);
    return report(callback, maxDistance, hit);
}

// Tells the state at the last step's contact check, for triggers and solid pairs alike. The order
// of the arguments does not matter.
bool PhysicsWorld::touching(const Collider& a, const Collider& b) const {
    return contacts_.count(std::minmax(a.id_, b.id_)) != 0;
}

} // namespace drovix
