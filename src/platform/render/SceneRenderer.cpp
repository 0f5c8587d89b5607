#include "platform/render/SceneRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace drovix {

namespace {

constexpr float kBatchCell = 256.0f; // metres: static meshes are merged per material and per cell

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec3 uFog;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor * uColor;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 toEye = normalize(uCamera - vWorld);
    float shine = pow(max(dot(reflect(uLightDirection, n), toEye), 0.0), 24.0) * 0.25;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 color = base.rgb * (ambient + diffuse * uLightColor) + shine * uLightColor;
    float fog = uFog.z * clamp((distance(uCamera, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// One triangle over the whole viewport; the direction of each pixel comes from the inverse view-projection.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uRotation;
in vec2 vNdc;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uGround, min(1.0, -up * 4.0));
    if (up > 0.02) {
        float a = radians(uRotation);
        vec2 flat2 = mat2(cos(a), -sin(a), sin(a), cos(a)) * (dir.xz / (up + 0.15));
        float cloud = noise(flat2 * 1.6) * 0.65 + noise(flat2 * 3.7) * 0.35;
        cloud = smoothstep(0.55, 0.8, cloud) * smoothstep(0.02, 0.25, up);
        color = mix(color, vec3(1.0), cloud * 0.8);
    }
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.18);
    fragColor = vec4(color, 1.0);
}
)";

struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        const auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    bool sees(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

GLuint makeBuffers(const Mesh& mesh, GLuint& vbo, GLuint& ibo) {
    struct Vertex {
        Vec3 position, normal;
        Vec4 color;
    };
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : kUp,
                       i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f)};
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(sizeof(Vec3)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(Vec3)));
    glBindVertexArray(0);
    return vao;
}

void release(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

void bounds(const Mesh& mesh, Vec3& centre, float& radius) {
    if (mesh.positions.empty()) return;
    Vec3 lo = mesh.positions.front(), hi = lo;
    for (const Vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    centre = (lo + hi) * 0.5f;
    radius = glm::length(hi - lo) * 0.5f;
}

bool layerSeen(const Camera& camera, int layer) {
    return layer < 0 || layer >= 32 || ((camera.cullingMask >> layer) & 1u) != 0;
}

} // namespace

SceneRenderer::SceneRenderer(bool es)
    : lit_("lit", kLitVertex, kLitFragment, es), sky_("sky", kSkyVertex, kSkyFragment, es) {
    glGenVertexArrays(1, &skyVao_);
}

SceneRenderer::~SceneRenderer() {
    forgetStatic();
    for (auto& [key, cached] : meshes_)
        release(cached.gpu.vao, cached.gpu.vbo, cached.gpu.ibo);
    glDeleteVertexArrays(1, &skyVao_);
}

void SceneRenderer::forgetStatic() {
    for (Batch& b : batches_)
        release(b.mesh.vao, b.mesh.vbo, b.mesh.ibo);
    batches_.clear();
    staticSet_.clear();
}

const SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const MeshHandle& mesh) {
    CachedMesh& cached = meshes_[mesh.get()];
    if (cached.source.lock() != mesh || cached.gpu.revision != mesh->revision || cached.gpu.vao == 0) {
        release(cached.gpu.vao, cached.gpu.vbo, cached.gpu.ibo);
        cached.source = mesh;
        cached.gpu.vao = makeBuffers(*mesh, cached.gpu.vbo, cached.gpu.ibo);
        cached.gpu.count = static_cast<GLsizei>(mesh->indices.size());
        cached.gpu.revision = mesh->revision;
        bounds(*mesh, cached.gpu.centre, cached.gpu.radius);
    }
    return cached.gpu;
}

void SceneRenderer::rebuildStatic(const std::vector<MeshRenderer*>& statics) {
    forgetStatic();
    staticSet_.assign(statics.begin(), statics.end());
    // Material, layer and cell: the same key merges; a cell keeps far-away merged meshes cullable.
    std::map<std::tuple<Material*, int, int, int>, Mesh> merged;
    for (const MeshRenderer* r : statics) {
        const Mat4 model = r->transform().localToWorld();
        const Vec3 at = r->transform().position();
        const auto key = std::make_tuple(r->material.get(), r->gameObject().layer(),
                                         static_cast<int>(std::floor(at.x / kBatchCell)),
                                         static_cast<int>(std::floor(at.z / kBatchCell)));
        merged[key].append(*r->mesh, model);
    }
    std::map<Material*, MaterialHandle> owners;
    for (const MeshRenderer* r : statics)
        owners[r->material.get()] = r->material;
    for (auto& [key, mesh] : merged) {
        Batch b;
        b.material = owners[std::get<0>(key)];
        const int layer = std::get<1>(key);
        b.layerBit = layer >= 0 && layer < 32 ? 1u << layer : ~0u;
        b.mesh.vao = makeBuffers(mesh, b.mesh.vbo, b.mesh.ibo);
        b.mesh.count = static_cast<GLsizei>(mesh.indices.size());
        bounds(mesh, b.mesh.centre, b.mesh.radius);
        batches_.push_back(std::move(b));
    }
}

void SceneRenderer::draw(Scene& scene, Vec2 screen) {
    drawCalls_ = 0;
    std::vector<MeshRenderer*> statics, dynamics;
    for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
        (r->isStatic ? statics : dynamics).push_back(r);
    }
    if (!std::equal(statics.begin(), statics.end(), staticSet_.begin(), staticSet_.end()))
        rebuildStatic(statics);
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired()
                 ? (release(it->second.gpu.vao, it->second.gpu.vbo, it->second.gpu.ibo), meshes_.erase(it))
                 : std::next(it);

    std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cameras.empty()) return;

    const RenderSettings& settings = scene.extensions().get<RenderSettings>();
    Vec3 lightDirection = glm::normalize(Vec3(-0.35f, -0.8f, -0.45f));
    Vec3 lightColor{1.0f};
    if (const Light* light = scene.findObjectOfType<Light>()) {
        lightDirection = light->transform().forward();
        lightColor = light->color * light->intensity;
    }
    for (const Camera* camera : cameras)
        drawCamera(scene, *camera, screen, dynamics, settings, lightDirection, lightColor);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
}

void SceneRenderer::drawCamera(Scene&, const Camera& camera, Vec2 screen,
                               const std::vector<MeshRenderer*>& dynamics, const RenderSettings& settings,
                               const Vec3& lightDirection, const Vec3& lightColor) {
    const Rect& v = camera.viewport;
    const int x = static_cast<int>(std::lround(v.x * screen.x));
    const int w = static_cast<int>(std::lround(v.w * screen.x));
    const int h = static_cast<int>(std::lround(v.h * screen.y));
    const int y = static_cast<int>(std::lround(screen.y - (v.y + v.h) * screen.y));
    if (w < 1 || h < 1) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 projection =
        camera.orthographic
            ? glm::ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                         -camera.orthographicSize, camera.orthographicSize, camera.nearClip, camera.farClip)
            : glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
    const Transform& eye = camera.transform();
    const Mat4 view =
        glm::inverse(glm::translate(Mat4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation()));
    const Mat4 viewProjection = projection * view;

    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::SolidColor) {
        glClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_BLEND);
    if (camera.clearFlags == CameraClear::Sky) {
        glDisable(GL_DEPTH_TEST);
        sky_.use();
        sky_.set("uInverseViewProjection", glm::inverse(viewProjection));
        sky_.set("uHorizon", Vec3(settings.skybox->color));
        sky_.set("uZenith", settings.zenith);
        sky_.set("uGround", settings.fogColor * 0.8f);
        sky_.set("uSunDirection", lightDirection);
        sky_.set("uSunColor", lightColor);
        sky_.set("uRotation", settings.skybox->getFloat("_Rotation"));
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit_.use();
    lit_.set("uViewProjection", viewProjection);
    lit_.set("uLightDirection", lightDirection);
    lit_.set("uLightColor", lightColor);
    lit_.set("uAmbient", settings.ambient);
    lit_.set("uCamera", eye.position());
    lit_.set("uFogColor", settings.fogColor);
    lit_.set("uFog", Vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f));

    const Frustum frustum(viewProjection);
    std::vector<Draw> opaque, transparent;
    const auto collect = [&](const GpuMesh& mesh, const Material& material, const Mat4& model) {
        const Vec3 centre = Vec3(model * Vec4(mesh.centre, 1.0f));
        if (!frustum.sees(centre, mesh.radius * maxScale(model))) return;
        (material.color.w < 0.999f ? transparent : opaque)
            .push_back({&mesh, &material, model, glm::distance(centre, eye.position())});
    };
    for (const Batch& b : batches_)
        if ((camera.cullingMask & b.layerBit) != 0) collect(b.mesh, *b.material, Mat4(1.0f));
    for (const MeshRenderer* r : dynamics)
        if (layerSeen(camera, r->gameObject().layer()))
            collect(gpuMesh(r->mesh), *r->material, r->transform().localToWorld());

    std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.mesh, a.distance) < std::tie(b.mesh, b.distance);
    });
    for (const Draw& d : opaque)
        submit(d);

    std::sort(transparent.begin(), transparent.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Draw& d : transparent)
        submit(d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SceneRenderer::submit(const Draw& d) {
    lit_.set("uModel", d.model);
    lit_.set("uColor", d.material->color);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

} // namespace drovix
