/*
 * Joins one mesh onto another, moving its vertices and shifting its indices past those already
 * present.
 */
#include "platform/render/Mesh.hpp"

namespace drovix {

void Mesh::append(const Mesh& other, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale; it needs an invertible
    // transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        // Vertices without a colour become white, which leaves the material's colour unchanged.
        colors.push_back(i < other.colors.size() ? other.colors[i] : Vec4(1.0f));
    }
    for (const std::uint32_t index : other.indices)
        indices.push_back(base + index);
}

} // namespace drovix
