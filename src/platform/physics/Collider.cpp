/*
 * Builds the Bullet shape and collision object of a collider and takes them down again. Enabling a
 * collider asks the concrete class for its shape through makeShape(), wraps it in a rigid body or
 * a plain static object and hands it to PhysicsWorld; disabling or destroying it runs the reverse.
 * A null object_ means the collider is out of the world. World-space triangles and part bounds are
 * worked out on request from the shape and pose, and dropped on leaving.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

namespace drovix {

// Defined here because the unique_ptr members need the complete Bullet types to delete them, and
// the header just declares those types.
Collider::Shape::Shape() = default;
Collider::Shape::Shape(Shape&&) noexcept = default;
Collider::Shape& Collider::Shape::operator=(Shape&&) noexcept = default;
Collider::Shape::~Shape() = default;

Collider::Collider() = default;
Collider::~Collider() { leaveWorld(); }

void Collider::onEnable() { enterWorld(); }
void Collider::onDisable() { leaveWorld(); }

// Re-entering gives the collider a new id and drops its contacts, so a pair that still touches
// gets an enter event again.
void Collider::refresh() {
    if (!inWorld()) return;
    leaveWorld();
    enterWorld();
}

void Collider::enterWorld() {
    if (object_) return;
    world_ = &PhysicsWorld::of(scene());
    Rigidbody* rigidbody = gameObject().get<Rigidbody>();
    shape_ = makeShape(rigidbody && !rigidbody->isKinematic());
    const btTransform pose = toBt(transform().position(), transform().rotation());
    if (rigidbody) {
        // With mass 0 Bullet treats the body as immovable, so inertia is worked out for a positive
        // mass alone.
        const float mass = rigidbody->isKinematic() ? 0.0f : rigidbody->mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape_.root->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.root.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        // A plain pointer to a body that object_ owns; leaveWorld() clears it before the body is
        // destroyed.
        rigidbody->body_ = body.get();
        object_ = std::move(body);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.root.get());
        object_->setWorldTransform(pose);
        object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // Asleep: Bullet then leaves its bounds alone; the world updates them when the object moves.
        object_->setActivationState(ISLAND_SLEEPING);
    }
    object_->setFriction(friction);
    object_->setRestitution(restitution);
    if (isTrigger)
        object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Must be set before add(): the world gets from a Bullet object back to its collider through
    // this pointer.
    object_->setUserPointer(this);
    world_->add(*this);
    if (rigidbody) rigidbody->applyProperties();
}

void Collider::leaveWorld() {
    if (!object_) return;
    // Comes first, because remove() still needs the Bullet object.
    world_->remove(*this);
    if (Rigidbody* rigidbody = gameObject().get<Rigidbody>();
        rigidbody && rigidbody->body_ == object_.get()) {
        // The velocities are saved while the body still exists, so that they outlast it.
        rigidbody->velocity_ = rigidbody->velocity();
        rigidbody->angularVelocity_ = rigidbody->angularVelocity();
        rigidbody->body_ = nullptr;
    }
    // The object points to the shape, so it is destroyed before the shape.
    object_.reset();
    shape_ = Shape();
    worldTriangles_.clear();
    partBounds_.clear();
    world_ = nullptr;
}

// Triangle 4 uses index entries 12, 13 and 14. The index must be below a third of the mesh's index
// count.
Collider::Triangle Collider::Triangle::of(const Mesh& mesh, const btTransform& pose, int index) {
    const auto first = 3 * static_cast<std::size_t>(index);
    const Vec3 a = toGlm(pose * toBt(mesh.positions[mesh.indices[first]]));
    return {a, toGlm(pose * toBt(mesh.positions[mesh.indices[first + 1]])) - a,
            toGlm(pose * toBt(mesh.positions[mesh.indices[first + 2]])) - a};
}

// Empty when out of the world or when the shape is a single box at the origin. Unless the collider
// is stationary, each call refills the same vector, so a reference from an earlier call shows the
// new values.
const std::vector<Collider::Bounds>& Collider::partBounds() const {
    if (!partBounds_.empty() && stationary) return partBounds_;
    partBounds_.clear();
    if (const auto* compound = object_ ? dynamic_cast<const btCompoundShape*>(shape_.root.get()) : nullptr)
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            btVector3 low, high;
            compound->getChildShape(i)->getAabb(object_->getWorldTransform() * compound->getChildTransform(i),
                                                low, high);
            partBounds_.push_back({toGlm(low), toGlm(high)});
        }
    else if (object_ && shape_.mesh)
        for (int i = 0; i < static_cast<int>(shape_.mesh->indices.size() / 3); ++i) {
            const auto [a, ab, ac] = stationary ? worldTriangles()[static_cast<std::size_t>(i)]
                                                : Triangle::of(*shape_.mesh, object_->getWorldTransform(), i);
            partBounds_.push_back(
                {glm::min(a, glm::min(a + ab, a + ac)), glm::max(a, glm::max(a + ab, a + ac))});
        }
    return partBounds_;
}

// Filled on the first call and kept until the collider leaves the world, so a later move does not
// show; partBounds() uses it for stationary colliders and transforms the triangles afresh for
// others.
const std::vector<Collider::Triangle>& Collider::worldTriangles() const {
    if (worldTriangles_.empty() && object_ && shape_.mesh) {
        const int count = static_cast<int>(shape_.mesh->indices.size() / 3);
        worldTriangles_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            worldTriangles_.push_back(Triangle::of(*shape_.mesh, object_->getWorldTransform(), i));
    }
    return worldTriangles_;
}

namespace {

// A shape placed off the body's origin goes into a compound.
Collider::Shape placed(std::unique_ptr<btCollisionShape> part, const Vec3& center, const Quat& rotation) {
    Collider::Shape shape;
    if (center == Vec3(0.0f) && rotation == Quat(1, 0, 0, 0)) {
        shape.root = std::move(part);
        return shape;
    }
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    // The compound keeps a plain pointer to the part, so `parts` has to own it.
    compound->addChildShape(toBt(center, rotation), part.get());
    shape.parts.push_back(std::move(part));
    shape.root = std::move(compound);
    return shape;
}

// Bullet takes half sizes. Each side is at least 0.01, so a size of (2, 0, 4) gives halves of (1,
// 0.005, 2).
std::unique_ptr<btBoxShape> box(const Vec3& size) {
    return std::make_unique<btBoxShape>(toBt(glm::max(size, Vec3(0.01f)) * 0.5f));
}

} // namespace

Collider::Shape BoxCollider::makeShape(bool) const { return placed(box(size), center, Quat(1, 0, 0, 0)); }

Collider::Shape MeshCollider::makeShape(bool dynamic) const {
    Shape shape;
    // Without one full triangle the collider still enters the world, with a shape that touches
    // nothing.
    if (!mesh || mesh->indices.size() < 3) {
        shape.root = std::make_unique<btEmptyShape>();
        return shape;
    }
    if (dynamic) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& p : mesh->positions)
            hull->addPoint(toBt(p), false);
        // The points were added without updating the bounds, so they are computed once here.
        hull->recalcLocalAabb();
        shape.root = std::move(hull);
        return shape;
    }
    // Bullet reads the mesh's arrays in place, so the shape holds the mesh for as long as it
    // lives.
    shape.mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    shape.triangles = std::make_unique<btTriangleIndexVertexArray>();
    shape.triangles->addIndexedMesh(part, PHY_INTEGER);
    shape.root = std::make_unique<btBvhTriangleMeshShape>(shape.triangles.get(), true);
    return shape;
}

// Boxes are convex, so the same compound serves static and dynamic bodies.
Collider::Shape CompoundCollider::makeShape(bool) const {
    Shape shape;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(boxes.size()));
    for (const Box& b : boxes) {
        auto part = box(b.size);
        compound->addChildShape(toBt(b.center, b.rotation), part.get());
        shape.parts.push_back(std::move(part));
    }
    shape.root = std::move(compound);
    return shape;
}

} // namespace drovix
