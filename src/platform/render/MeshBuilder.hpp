#pragma once

#include "platform/render/Mesh.hpp"

#include <functional>
#include <span>
#include <vector>

namespace drovix {

// Flat-shaded shapes appended to one mesh: every face has its own vertices and normal.
class MeshBuilder {
  public:
    MeshBuilder& box(const Vec3& centre, const Vec3& size, const Vec4& color);
    // A side profile (points in the Z-Y plane, convex, any winding) extruded across X by `width`.
    MeshBuilder& prism(const std::vector<Vec2>& profileZY, float width, float x, const Vec4& color);
    // A cylinder lying along X (a wheel), centred on `centre`.
    MeshBuilder& cylinder(const Vec3& centre, float radius, float width, int segments, const Vec4& color);
    // A flat polygon across X around `centre`, facing +X, or -X when `facing` is negative.
    MeshBuilder& disc(const Vec3& centre, float radius, int segments, float facing, const Vec4& color);
    MeshBuilder& cone(const Vec3& base, float radius, float height, int segments, const Vec4& color);
    // A strip along a path between two lateral offsets (negative = left of the direction of travel),
    // `lift` above the path. The path is closed when its ends meet.
    MeshBuilder& strip(const std::vector<Vec3>& path, float fromOffset, float toOffset, float lift,
                       const Vec4& color);
    // A vertical band along a path at a lateral offset, from `bottom` to `top` above it, seen from both
    // sides and lit on both.
    MeshBuilder& wall(const std::vector<Vec3>& path, float offset, float bottom, float top,
                      const Vec4& color);
    // A square height field of `size` metres and `cells` x `cells` quads centred on `centre`.
    MeshBuilder& terrain(const Vec3& centre, float size, int cells,
                         const std::function<float(float, float)>& height,
                         const std::function<Vec4(float, float, float)>& color);

    // A flat convex polygon with its corners counter-clockwise seen from the front, as a fan of
    // corners.size() - 2 triangles that share them.
    MeshBuilder& polygon(std::span<const Vec3> corners, const Vec4& color);
    MeshBuilder& quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color);
    MeshBuilder& triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color);

    Mesh& mesh() { return mesh_; }
    MeshHandle share() { return std::make_shared<const Mesh>(std::move(mesh_)); }

  private:
    Mesh mesh_;
};

// Unit vectors to the right of a path at each point, level with the ground.
std::vector<Vec3> pathSides(const std::vector<Vec3>& path);

} // namespace drovix

namespace drovix {

// Points along a path every `spacing` metres (the last point kept), for evenly dashed markings.
std::vector<Vec3> resamplePath(const std::vector<Vec3>& path, float spacing);

} // namespace drovix
