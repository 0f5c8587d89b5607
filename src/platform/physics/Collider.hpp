#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Mesh.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btTriangleIndexVertexArray;

namespace drovix {

class PhysicsWorld;
class Rigidbody;

// The shape of an object in its scene's physics world, solid or a trigger. It is in the world while it
// is active and enabled; leaving the world ends its contacts without events. With a Rigidbody on the
// same object it is that body's shape; otherwise it is static and follows its object when moved.
// Fields are read when the collider enters the world (refresh() applies later changes); sizes are in
// the object's own units, its scale does not resize them.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    float friction = 0.5f;
    float restitution = 0.0f;
    // A static collider that never moves once in the world: the world skips its per-step check.
    bool stationary = false;

    void onEnable() override;
    void onDisable() override;
    void refresh();

    bool inWorld() const { return object_ != nullptr; }
    btCollisionObject* collisionObject() const { return object_.get(); }
    // The mesh whose triangles are in the world as this collider's shape, if it is one.
    const Mesh* triangles() const { return shape_.mesh.get(); }
    // A triangle of that mesh in the world: a corner and the edges from it to the next two.
    struct Triangle {
        Vec3 a, ab, ac;
        static Triangle of(const Mesh& mesh, const btTransform& pose, int index);
    };
    // All of them, worked out once for a stationary collider.
    const std::vector<Triangle>& worldTriangles() const;
    // The world bounds of each part: the children of a compound shape, the triangles of a mesh; worked
    // out once for a stationary collider.
    struct Bounds {
        Vec3 low, high;
    };
    const std::vector<Bounds>& partBounds() const;
    // The shape sits in a body whose origin is the object's origin.
    struct Shape {
        Shape();
        Shape(Shape&&) noexcept;
        Shape& operator=(Shape&&) noexcept;
        ~Shape();
        std::unique_ptr<btCollisionShape> root;
        std::vector<std::unique_ptr<btCollisionShape>> parts;
        std::unique_ptr<btTriangleIndexVertexArray> triangles;
        MeshHandle mesh; // the vertices the triangles point into
    };

  protected:
    // `dynamic`: the shape moves with a dynamic body, so it must be convex or a compound of convex parts.
    virtual Shape makeShape(bool dynamic) const = 0;

  private:
    friend class PhysicsWorld;
    void enterWorld();
    void leaveWorld();

    Shape shape_;
    mutable std::vector<Triangle> worldTriangles_;
    mutable std::vector<Bounds> partBounds_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

class BoxCollider : public Collider {
  public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

  protected:
    Shape makeShape(bool dynamic) const override;
};

// Triangles of a mesh; on a dynamic body their convex hull.
class MeshCollider : public Collider {
  public:
    MeshHandle mesh;

  protected:
    Shape makeShape(bool dynamic) const override;
};

// Several boxes forming one shape.
class CompoundCollider : public Collider {
  public:
    struct Box {
        Vec3 center{0.0f};
        Vec3 size{1.0f};
        Quat rotation{1, 0, 0, 0};
    };
    std::vector<Box> boxes;

  protected:
    Shape makeShape(bool dynamic) const override;
};

} // namespace drovix
