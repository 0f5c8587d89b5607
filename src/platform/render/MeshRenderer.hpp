#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace drovix {

// Draws a mesh at its object's transform in its material's colour.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshHandle m, MaterialHandle mat, bool stationary = false)
        : mesh(std::move(m)), material(std::move(mat)), isStatic(stationary) {}

    MeshHandle mesh;
    MaterialHandle material;
    // Never moves after the scene is built: merged with the other static meshes of its material.
    bool isStatic = false;
    // A coarser version of `mesh`, drawn instead where the object is further than `farFrom` metres from
    // the camera. Static renderers always draw `mesh`.
    MeshHandle farMesh;
    float farFrom = 0.0f;
};

} // namespace drovix
