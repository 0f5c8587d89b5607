#pragma once

#include "platform/core/Math.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace drovix {

// Triangles made in code. The vertex colour is multiplied by the renderer's material colour, so a
// body painted white takes the paint and dark trim stays dark.
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    std::vector<std::uint32_t> indices;
    // Bumped by whoever edits a mesh after it was first drawn, so the renderer uploads it again.
    std::uint32_t revision = 0;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends `other` moved by `transform` (normals follow its rotation and scale).
    void append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
};

using MeshHandle = std::shared_ptr<const Mesh>;

} // namespace drovix
