#pragma once

#include "platform/render/GlProgram.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

namespace drovix {

class Camera;
class MeshRenderer;
class Scene;
struct RenderSettings;

// Draws what the scene's enabled cameras see, lowest depth first, each into its viewport: opaque meshes
// near to far, the sky behind them, then transparent meshes far to near. Static renderers are merged per
// area into a few large meshes, opaque ones with their material's colour baked in, rebuilt when the set
// of active static renderers or one of those colours changes. Moving renderers that share a mesh are
// drawn together, one instance each.
class SceneRenderer {
  public:
    explicit SceneRenderer(bool es);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(Scene& scene, Vec2 screen);
    void forgetStatic();
    int lastDrawCalls() const { return drawCalls_; }
    // Triangles handed to the GPU in the last frame: what a software renderer's time follows.
    long lastTriangles() const { return triangles_; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei first = 0, count = 0; // indices
        std::uint32_t revision = 0;
        Vec3 centre{0};
        float radius = 0;
    };
    struct CachedMesh {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
    };
    // The static triangles of one layer (and one material, unless the colours are baked in): one buffer,
    // its cells stored one after another in rows across the ground.
    struct Batch {
        MaterialHandle material; // null when the colours are baked in
        GpuMesh mesh;
        std::vector<GpuMesh> cells; // ranges of `mesh`
        int layer;
    };
    struct Instance {
        Mat4 model;
        Vec4 color;
    };
    // Instances [first, first + count) of the frame's instance list.
    struct Draw {
        const GpuMesh* mesh;
        std::size_t first, count;
        float distance;
    };

    const GpuMesh& gpuMesh(const MeshHandle& mesh);
    void rebuildStatic(const std::vector<MeshRenderer*>& statics);
    void drawCamera(Scene& scene, const Camera& camera, Vec2 screen,
                    const std::vector<MeshRenderer*>& dynamics, const RenderSettings& settings,
                    const Vec3& lightDirection, const Vec3& lightColor);
    // Clears the viewport, of `w` x `h` pixels at (x, y), for the camera's picture, its corners rounded.
    void clearViewport(const Camera& camera, Vec3 color, int x, int y, int w, int h);
    void drawSky(const RenderSettings& settings, const Mat4& viewProjection, const Vec3& eye,
                 const Vec3& lightDirection, const Vec3& lightColor);
    bool bakedColoursChanged() const;
    void submit(const std::vector<Draw>& draws);

    GlProgram lit_;
    GlProgram sky_;
    GlProgram sun_;
    GlProgram corners_;
    GLuint skyVao_ = 0;   // no attributes: the sky's, the sun's and the corners' vertices come from their ids
    GLuint skyCells_ = 0; // the sky grid's triangles
    GLuint clouds_ = 0;
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    std::vector<const MeshRenderer*> staticSet_;
    std::vector<Batch> batches_;
    std::vector<std::pair<MaterialHandle, Vec4>> baked_;
    GLuint instanceVbo_ = 0;
    std::vector<Instance> instances_;
    std::vector<GpuMesh> runs_; // a camera's visible neighbouring cells, each run drawn at once
    int drawCalls_ = 0;
    long triangles_ = 0;
};

} // namespace drovix
