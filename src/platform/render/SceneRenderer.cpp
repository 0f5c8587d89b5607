/*
 * Draws a scene's meshes and sky with OpenGL, one camera after another in order of depth. Static
 * renderers are merged into shared buffers that are kept between frames, while moving ones use
 * buffers cached per mesh and are drawn instanced. For each camera the viewport is cleared, the
 * visible meshes are collected and their instances uploaded; then come the opaque draws, the sky
 * and the transparent draws, in that order. The collected draws point into the mesh cache and the
 * list of static runs, so neither may lose entries before they are submitted. Everything here
 * needs the GL context to be current.
 */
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
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace drovix {

namespace {

constexpr float kBatchCell = 96.0f; // metres: static meshes are merged per cell
constexpr float kOpaque = 0.999f;   // a material's alpha from which it is drawn without blending
// Counted in cells, so the grid has 7 x 9 corners. The index buffer built in the constructor and
// the shader's uCells must use the same numbers, because the shader works out a corner's place
// from its index alone.
constexpr int kSkyColumns = 6, kSkyRows = 8;
constexpr GLuint kInstanceAttribute = 3; // the model matrix (four columns), then the colour

// Lighting per vertex: the meshes are flat-shaded, so a face's light is the same at its corners, and the
// fragment stage (the expensive one in a software renderer) only writes the colour. The model matrix and
// the material's colour come per instance, so every car that shares a mesh is one draw.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aModel) * aNormal);
    vec4 base = aColor * aTint;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 toEye = uCamera - world.xyz;
    float eyeDistance = length(toEye);
    float shine = max(dot(reflect(uLightDirection, n), toEye / max(eyeDistance, 1e-6)), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine * shine; // the 24th power
    shine *= 0.2 * base.a;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 color = base.rgb * (ambient + diffuse * uLightColor) + shine * uLightColor;
    float fog = uFog.z * clamp((eyeDistance - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = vec4(mix(color, uFogColor, fog), base.a);
    gl_Position = topDown(uViewProjection * world);
}
)";

const char* const kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A grid over the whole viewport at the far plane, drawn after the opaque meshes so that only the
// uncovered pixels pay for it. The gradient, the sun's glow and the place on the cloud dome change slowly
// across the screen: the grid's corners work them out, and the pixels only read the clouds. A software
// renderer runs every line of a fragment shader for every pixel, branches or not, so the sun's sharp disc
// is a shape of its own. Rows of cells wholly below the horizon are left out: the ground or the camera's
// clear colour (the fog's) covers them, and the gradient has reached that colour there.
constexpr float kSkyDropBelow = -0.02f; // the height of a ray under which the ground's colour has taken over
// There is no vertex data: corner 9 with 6 columns is column 2 of row 1, since 9 % 7 = 2 and 9 / 7
// = 1. Its ray is found by unprojecting that point of the far plane. The depth of 0.99999 lies
// just inside the cleared depth of 1, so the sky passes where nothing was drawn and fails behind a
// mesh. Adding 0.15 to the height keeps the dome's division finite at the horizon.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform ivec2 uCells;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uTurn;
uniform float uDropBelow;
out vec3 vColor; // the gradient and the sun's glow
out vec3 vDome;  // the place on the cloud dome, and how much of the clouds shows there
void main() {
    ivec2 at = ivec2(gl_VertexID % (uCells.x + 1), gl_VertexID / (uCells.x + 1));
    vec2 p = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = dir.y;
    float glow = max(dot(dir, -uSunDirection), 0.0);
    glow *= glow;
    vColor = (up > 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, min(1.0, up / uDropBelow))) +
             uSunColor * (glow * glow * 0.12);
    vec2 onDome = dir.xz / (max(up, 0.0) + 0.15);
    vDome = vec3(vec2(uTurn.x * onDome.x - uTurn.y * onDome.y, uTurn.y * onDome.x + uTurn.x * onDome.y) * 0.35,
                 smoothstep(0.0, 0.2, up) * 0.85);
    gl_Position = topDown(vec4(p, 0.99999, 1.0));
}
)";

// Clouds are a blend towards white by the texture's value times vDome.z, which is 0 at the horizon
// and below and at most 0.85 overhead. The texture has one level only, hence the explicit level 0.
const char* const kSkyFragment = R"(
uniform sampler2D uClouds;
in vec3 vColor;
in vec3 vDome;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vColor, vec3(1.0), textureLod(uClouds, vDome.xy, 0.0).r * vDome.z), 1.0); }
)";

// The sun's disc, added onto the sky: a fan of wedges out to the disc's edge, then a ring over which it
// fades out. Its corners are directions, projected as points at infinity onto the far plane.
constexpr int kSunWedges = 24;
// Nine vertices make a wedge, again from the index alone: vertex 13 is corner 4 of wedge 1, which
// is on the outer ring at 15 degrees. The fourth component of 0 makes the camera's position drop
// out, so the sun stays put as the camera moves. The helper axis changes when the sun is nearly
// vertical, where the cross product with the up axis would vanish.
const char* const kSunVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uWedges;
out vec3 vColor;
// Per corner of a wedge's three triangles: 0 the centre, 1 the disc's edge, 2 the fade's end; and the
// step round the wedge.
const int kRing[9] = int[9](0, 1, 1, 1, 2, 2, 1, 2, 1);
const int kStep[9] = int[9](0, 0, 1, 0, 0, 1, 0, 1, 1);
void main() {
    int wedge = gl_VertexID / 9, corner = gl_VertexID % 9;
    vec3 sun = -uSunDirection;
    vec3 u = normalize(cross(sun, abs(sun.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 v = cross(sun, u);
    float a = 6.28318530718 * float(wedge + kStep[corner]) / float(uWedges);
    int ring = kRing[corner];
    // The disc's edge is 2.56 degrees from its middle, and its glow has faded out by 4.05 degrees.
    float spread = ring == 0 ? 0.0 : (ring == 1 ? 0.0448 : 0.0709);
    vColor = uSunColor * (ring == 2 ? 0.0 : 1.5);
    vec4 clip = uViewProjection * vec4(sun + (cos(a) * u + sin(a) * v) * spread, 0.0);
    gl_Position = topDown(vec4(clip.xy, clip.w * 0.99999, clip.w));
}
)";

const char* const kSunFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The corners of a viewport with rounded corners, one square of the radius each: inside the rounding the
// clear colour at the far plane, outside it what was there before and the nearest depth, which keeps the
// camera's picture off it.
const char* const kCornerVertex = R"(
uniform vec2 uHalf;    // the viewport's half size, pixels
uniform float uRadius; // pixels
out vec2 vLocal;       // pixels from the viewport's centre
const int kAcross[6] = int[6](0, 1, 1, 0, 1, 0);
const int kDown[6] = int[6](0, 0, 1, 0, 1, 1);
void main() {
    int corner = gl_VertexID / 6, v = gl_VertexID % 6;
    vec2 side = vec2(corner % 2 == 0 ? -1.0 : 1.0, corner < 2 ? -1.0 : 1.0);
    vLocal = side * (uHalf - uRadius * vec2(float(kAcross[v]), float(kDown[v])));
    gl_Position = topDown(vec4(vLocal / uHalf, 0.0, 1.0));
}
)";

// With a half size of (100, 50) and a radius of 20, the pixel (95, 45) gives (15, 15), length
// 21.2, so it is outside; (90, 40) gives 14.1 and is inside. The alpha of 0 outside only keeps the
// old colour because clearViewport() blends by source alpha, and the depth of 0 there makes later
// meshes fail their depth test.
const char* const kCornerFragment = R"(
uniform vec2 uHalf;
uniform float uRadius;
uniform vec4 uColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    bool inside = length(max(abs(vLocal) - uHalf + uRadius, 0.0)) < uRadius;
    fragColor = vec4(uColor.rgb, inside ? uColor.a : 0.0);
    gl_FragDepth = inside ? 1.0 : 0.0;
}
)";

// A tiling field of soft clouds: value noise on a wrapping lattice, two octaves, thresholded.
GLuint makeCloudTexture() {
    constexpr int kSize = 256;
    // A repeatable pseudo-random value from 0 to 1 per lattice point. The double remainder wraps
    // negative coordinates too: with period 8, both -1 and 7 give 7, and 8 gives 0, which is what
    // makes opposite edges of the texture match. The hash relies on unsigned arithmetic wrapping.
    const auto lattice = [](int x, int y, int period) {
        x = ((x % period) + period) % period;
        y = ((y % period) + period) % period;
        std::uint32_t h =
            static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    // Blends the four lattice values round the point. The weights are eased by 3t² - 2t³, whose
    // slope is zero at both ends, so no creases show along the lattice lines.
    const auto noise = [&](float x, float y, int period) {
        const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
        const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
        const float top = glm::mix(lattice(ix, iy, period), lattice(ix + 1, iy, period), ux);
        const float bottom = glm::mix(lattice(ix, iy + 1, period), lattice(ix + 1, iy + 1, period), ux);
        return glm::mix(top, bottom, uy);
    };
    std::vector<std::uint8_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // The scale and the period must be equal for each octave, or the texture would not
            // tile. The weights add up to 1, so n stays within 0 to 1; below 0.5 the sky is clear,
            // above 0.8 the cloud is full, and n = 0.65 gives a pixel of 127.
            const float n = noise(u * 8, v * 8, 8) * 0.65f + noise(u * 16, v * 16, 16) * 0.35f;
            pixels[static_cast<std::size_t>(y * kSize + x)] =
                static_cast<std::uint8_t>(glm::smoothstep(0.5f, 0.8f, n) * 255.0f);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// The six planes of a camera's view, with their normals pointing inwards, for testing bounding
// spheres in world space.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        // GLM stores columns first, so a row is gathered across the four columns. A point is in
        // view when each of its clip x, y and z lies between -w and w; each of those six
        // inequalities is a plane made of row 3 plus or minus another row.
        const auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        // Scaled to a unit normal so that the plane equation gives a distance in metres, which
        // sees() can compare with a radius.
        for (Vec4& p : planes)
            p /= glm::length(Vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind a single plane. One near a corner of the
    // view can pass although it is outside, which costs a draw but does not make a visible mesh
    // vanish.
    bool sees(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The longest axis of the matrix, to scale a bounding sphere by: with scales of 1, 2 and 1 a
// radius of 3 becomes 6, which still encloses the stretched mesh.
float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// A normal in 10 bits a component, and a colour in 8, so that a vertex is 20 bytes: a software renderer
// reads every vertex of a draw from memory, once per camera.
std::uint32_t packNormal(const Vec3& n) {
    const auto part = [](float v, int shift) {
        // Maps -1 to 1 onto -511 to 511; the mask keeps the low ten bits of the two's complement,
        // so -1 becomes 0x201. The attribute set up in makeBuffers() reads it back as a signed
        // normalised value.
        const auto q = static_cast<std::int32_t>(std::lround(glm::clamp(v, -1.0f, 1.0f) * 511.0f));
        return (static_cast<std::uint32_t>(q) & 0x3ffu) << shift;
    };
    return part(n.x, 0) | part(n.y, 10) | part(n.z, 20);
}

// Rounds to the nearest step, so 0.5 becomes 128. Components outside 0 to 1 are clamped, which
// also holds for a static mesh's colour after its tint is multiplied in.
std::array<std::uint8_t, 4> packColour(const Vec4& c) {
    std::array<std::uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::lround(glm::clamp(c[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

// Uploads a mesh and returns its vertex array, with the two buffers in `vbo` and `ibo`; the caller
// owns all three and frees them with release(). A vertex without a normal gets kUp and one without
// a colour gets white, so those arrays may be shorter than the positions.
GLuint makeBuffers(const Mesh& mesh, GLuint& vbo, GLuint& ibo) {
    struct Vertex {
        Vec3 position;
        std::uint32_t normal;
        std::array<std::uint8_t, 4> color;
    };
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], packNormal(i < mesh.normals.size() ? mesh.normals[i] : kUp),
                       packColour(i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f))};
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    // The vertex array remembers this binding, so it has to be made while the array is bound, and
    // the array is unbound before anything else touches the element buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Four columns of the matrix and the colour, advancing once per instance instead of once per
    // vertex. Their pointers are left to submit(), because each draw starts at its own place in
    // the instance buffer.
    for (GLuint i = kInstanceAttribute; i < kInstanceAttribute + 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return vao;
}

// GL ignores the name 0 when deleting, so this also works on a mesh that was never uploaded. The
// names are reset so that a second call deletes nothing and gpuMesh() sees that it must upload
// again.
void release(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}

// A sphere round the bounding box: corners (0, 0, 0) and (2, 2, 1) give a diagonal of 3 and a
// radius of 1.5. It may be larger than the tightest sphere. An empty mesh leaves both outputs as
// they were.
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

// A mask of 5 shows layers 0 and 2. Layers outside 0 to 31 have no bit and count as seen; testing
// them first also keeps the shift within the width of the mask.
bool layerSeen(const Camera& camera, int layer) {
    return layer < 0 || layer >= 32 || ((camera.cullingMask >> layer) & 1u) != 0;
}

// How far from the camera the objects of a layer are drawn.
float reach(const Camera& camera, int layer) {
    // A layer outside the table, or one whose entry is not positive, is drawn as far as the
    // camera's far clip.
    const float d =
        layer >= 0 && layer < 32 ? camera.layerCullDistances[static_cast<std::size_t>(layer)] : 0.0f;
    return d > 0.0f ? d : camera.farClip;
}

} // namespace

SceneRenderer::SceneRenderer(bool es)
    : lit_("lit", kLitVertex, kLitFragment, es), sky_("sky", kSkyVertex, kSkyFragment, es),
      sun_("sun", kSunVertex, kSunFragment, es), corners_("corners", kCornerVertex, kCornerFragment, es) {
    // The sky grid's corners, row by row from the bottom, and two triangles per cell.
    glGenVertexArrays(1, &skyVao_);
    // This vertex array has no attributes enabled, only the cells' indices. The sky, the sun and
    // the rounded corners all draw with it bound, as their shaders build positions from the vertex
    // index.
    glBindVertexArray(skyVao_);
    std::vector<std::uint32_t> cells;
    for (std::uint32_t row = 0; row < kSkyRows; ++row)
        for (std::uint32_t column = 0; column < kSkyColumns; ++column) {
            // Cell 2 of row 1 has its lower left corner at 1 * 7 + 2 = 9 and the corner above at
            // 16, giving the triangles 9, 10, 16 and 16, 10, 17.
            const std::uint32_t corner = row * (kSkyColumns + 1) + column, above = corner + kSkyColumns + 1;
            cells.insert(cells.end(), {corner, corner + 1, above, above, corner + 1, above + 1});
        }
    glGenBuffers(1, &skyCells_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyCells_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(std::uint32_t)),
                 cells.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    clouds_ = makeCloudTexture();
}

SceneRenderer::~SceneRenderer() {
    forgetStatic();
    for (auto& [key, cached] : meshes_)
        release(cached.gpu.vao, cached.gpu.vbo, cached.gpu.ibo);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyCells_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteTextures(1, &clouds_);
}

// Frees the merged meshes and makes the next draw build them again if there are static renderers.
// Only a batch's own mesh is released, because its cells merely repeat the same vertex array. The
// list of renderers must go as well: it holds bare addresses, and a new scene's renderers could
// have the same ones.
void SceneRenderer::forgetStatic() {
    for (Batch& b : batches_)
        release(b.mesh.vao, b.mesh.vbo, b.mesh.ibo);
    batches_.clear();
    staticSet_.clear();
    baked_.clear();
}

// Only opaque colours are baked into vertices and recorded, so only they can go stale. A
// transparent batch reads its material's colour at every draw and needs no rebuild when it
// changes.
bool SceneRenderer::bakedColoursChanged() const {
    return std::any_of(baked_.begin(), baked_.end(),
                       [](const auto& baked) { return baked.first->color != baked.second; });
}

// Returns the uploaded form of a mesh, uploading it on first use and again when its revision
// changes; the handle must not be null. The cache is keyed by address, which a new mesh can take
// over from a freed one, so the weak source is compared as well before the buffers are reused.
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

// Works in two passes: every triangle is first sorted into a cell, then the cells are joined into
// one buffer per material and layer. Each renderer must have a mesh and a material, which draw()
// has checked.
void SceneRenderer::rebuildStatic(const std::vector<MeshRenderer*>& statics) {
    forgetStatic();
    // After forgetStatic(), which empties this list. The order is kept too, since draw() compares
    // the lists element by element.
    staticSet_.assign(statics.begin(), statics.end());
    // Triangles of the same layer merge per square cell of the ground, so that a camera skips the cells
    // outside its view: opaque ones with their material's colour in their vertices, transparent ones per
    // material, to be sorted and blended.
    using Key = std::tuple<Material*, int, int, int>;
    struct Cell {
        Mesh mesh;
        std::unordered_map<std::uint32_t, std::uint32_t>
            remap; // the current renderer's vertices in this cell
    };
    std::map<Key, Cell> cells;
    // The keys hold plain pointers; this finds the shared handle again, so that a batch keeps its
    // material alive.
    std::map<Material*, MaterialHandle> owners;
    for (const MeshRenderer* r : statics) {
        const bool opaque = r->material->color.w >= kOpaque;
        // All opaque materials share the null key, so meshes of different opaque colours still end
        // up in one batch.
        Material* const kept = opaque ? nullptr : r->material.get();
        if (opaque) {
            if (std::none_of(baked_.begin(), baked_.end(),
                             [&](const auto& b) { return b.first == r->material; }))
                baked_.emplace_back(r->material, r->material->color);
        } else {
            owners[kept] = r->material;
        }
        const Vec4 tint = opaque ? r->material->color : Vec4(1.0f);
        Mesh world;
        // Positions are brought into world space here, which is why the batches are later drawn
        // with an identity matrix and why moving a static renderer has no effect until the next
        // rebuild.
        world.append(*r->mesh, r->transform().localToWorld());
        // The remembered indices belong to the previous renderer's vertices; kept, they would join
        // this renderer's triangles to the wrong points.
        for (auto& [key, cell] : cells)
            cell.remap.clear();
        for (std::size_t t = 0; t + 2 < world.indices.size(); t += 3) {
            const std::uint32_t corners[3] = {world.indices[t], world.indices[t + 1], world.indices[t + 2]};
            // A triangle goes whole into the cell of its centre, so it may stick out over the
            // cell's edge; the bounds are therefore taken from the vertices later. Rounding down
            // matters for negative coordinates: x = -10 falls in cell -1 and x = 10 in cell 0,
            // where a plain cast would put both in 0.
            const Vec3 centre =
                (world.positions[corners[0]] + world.positions[corners[1]] + world.positions[corners[2]]) /
                3.0f;
            Cell& cell =
                cells[Key(kept, r->gameObject().layer(), static_cast<int>(std::floor(centre.x / kBatchCell)),
                          static_cast<int>(std::floor(centre.z / kBatchCell)))];
            for (const std::uint32_t c : corners) {
                // A vertex shared by triangles of one cell is stored once and reused by its index;
                // one shared across two cells is copied into both. The count passed in is the
                // index the vertex will have if it is new.
                const auto [it, fresh] =
                    cell.remap.try_emplace(c, static_cast<std::uint32_t>(cell.mesh.positions.size()));
                if (fresh) {
                    cell.mesh.positions.push_back(world.positions[c]);
                    cell.mesh.normals.push_back(world.normals[c]);
                    cell.mesh.colors.push_back(world.colors[c] * tint);
                }
                cell.mesh.indices.push_back(it->second);
            }
        }
    }
    // The map's order puts the cells of a material and layer together, in rows: neighbours on screen are
    // mostly neighbours in the buffer, so a camera draws a run of visible cells as one range.
    Mesh joined;
    // Uploads the batch that has been gathered in `joined` and empties it for the next one. It
    // does nothing before the first batch exists or when the last one is already uploaded. The
    // cells receive the batch's vertex array because each is drawn as a mesh in its own right.
    const auto finish = [&] {
        if (batches_.empty() || batches_.back().mesh.vao != 0) return;
        Batch& b = batches_.back();
        b.mesh.vao = makeBuffers(joined, b.mesh.vbo, b.mesh.ibo);
        b.mesh.count = static_cast<GLsizei>(joined.indices.size());
        for (GpuMesh& c : b.cells)
            c.vao = b.mesh.vao;
        joined = Mesh();
    };
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const auto& [key, cell] = *it;
        // A new batch starts at the first cell and wherever the material or the layer differs from
        // the cell before; the sorted keys guarantee that no such pair comes back later.
        if (it == cells.begin() || std::get<0>(std::prev(it)->first) != std::get<0>(key) ||
            std::get<1>(std::prev(it)->first) != std::get<1>(key)) {
            finish();
            Batch b;
            if (std::get<0>(key)) b.material = owners[std::get<0>(key)];
            b.layer = std::get<1>(key);
            batches_.push_back(std::move(b));
        }
        GpuMesh range;
        range.first = static_cast<GLsizei>(joined.indices.size());
        range.count = static_cast<GLsizei>(cell.mesh.indices.size());
        bounds(cell.mesh, range.centre, range.radius);
        batches_.back().cells.push_back(range);
        const auto base = static_cast<std::uint32_t>(joined.positions.size());
        joined.positions.insert(joined.positions.end(), cell.mesh.positions.begin(),
                                cell.mesh.positions.end());
        joined.normals.insert(joined.normals.end(), cell.mesh.normals.begin(), cell.mesh.normals.end());
        joined.colors.insert(joined.colors.end(), cell.mesh.colors.begin(), cell.mesh.colors.end());
        // A cell's indices count from its own first vertex: after 100 joined vertices, its 0, 1, 2
        // become 100, 101, 102.
        for (const std::uint32_t index : cell.mesh.indices)
            joined.indices.push_back(base + index);
    }
    finish();
}

void SceneRenderer::draw(Scene& scene, Vec2 screen) {
    drawCalls_ = 0;
    triangles_ = 0;
    std::vector<MeshRenderer*> statics, dynamics;
    for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->mesh || !r->material || r->mesh->indices.empty()) continue;
        (r->isStatic ? statics : dynamics).push_back(r);
    }
    // Compares which renderers are static and in what order, then the baked colours. In most
    // frames both match and the merged buffers are reused as they are.
    if (!std::equal(statics.begin(), statics.end(), staticSet_.begin(), staticSet_.end()) ||
        bakedColoursChanged())
        rebuildStatic(statics);
    // Frees the buffers of meshes that no longer exist. It runs before any camera collects draws,
    // since those keep pointers into this cache. The comma releases the buffers first and then
    // yields the iterator after the erased entry.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired()
                 ? (release(it->second.gpu.vao, it->second.gpu.vbo, it->second.gpu.ibo), meshes_.erase(it))
                 : std::next(it);

    std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
    // Stable, so cameras of equal depth keep the scene's order and do not swap places from frame
    // to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // A clear is limited by the scissor box, so it must be off for the whole window to be cleared.
    glDisable(GL_SCISSOR_TEST);
    // Black behind the cameras, unless the first one paints the whole window anyway.
    const Camera* first = cameras.empty() ? nullptr : cameras.front();
    const bool covered = first && first->clearFlags != CameraClear::DepthOnly && first->viewport.x <= 0 &&
                         first->viewport.y <= 0 && first->viewport.w >= 1 && first->viewport.h >= 1;
    glClearColor(0, 0, 0, 1);
    if (!covered) glClear(GL_COLOR_BUFFER_BIT); // every camera clears the depth in its own viewport
    if (cameras.empty()) return;

    const RenderSettings& settings = scene.extensions().get<RenderSettings>();
    // Used with plain white when the scene has no light. It is the direction in which light
    // travels, so the shaders negate it to point at the sun. Only one light is taken from the
    // scene.
    Vec3 lightDirection = glm::normalize(Vec3(-0.35f, -0.8f, -0.45f));
    Vec3 lightColor{1.0f};
    if (const Light* light = scene.findObjectOfType<Light>()) {
        lightDirection = light->transform().forward();
        lightColor = light->color * light->intensity;
    }
    for (const Camera* camera : cameras)
        drawCamera(scene, *camera, screen, dynamics, settings, lightDirection, lightColor);
    // Each camera leaves the viewport and scissor set to its own part; what is drawn afterwards
    // gets the whole window back.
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
    const int y = static_cast<int>(std::lround(v.y * screen.y)); // rows from the top: see topDown
    // A viewport that rounds to nothing is skipped, which also keeps the aspect ratio below from
    // dividing by zero.
    if (w < 1 || h < 1) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport alone does not limit a clear; the scissor keeps this camera from wiping its
    // neighbours.
    glEnable(GL_SCISSOR_TEST);

    const Transform& eye = camera.transform();
    const Mat4 viewProjection = camera.viewProjection(static_cast<float>(w) / static_cast<float>(h));

    // Under the sky's horizon, what no mesh covers is lost in the fog.
    clearViewport(camera, camera.clearFlags == CameraClear::Sky ? settings.fogColor : Vec3(camera.clearColor),
                  x, y, w, h);
    // Set after clearViewport(), because its rounded corners leave blending on, culling off and a
    // depth test that passes everything.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // drawing top-down mirrors the picture, and so the winding of front faces
    lit_.use();
    lit_.set("uViewProjection", viewProjection);
    lit_.set("uLightDirection", lightDirection);
    lit_.set("uLightColor", lightColor);
    lit_.set("uAmbient", settings.ambient);
    lit_.set("uCamera", eye.position());
    lit_.set("uFogColor", settings.fogColor);
    // Start, reciprocal of the range, and a switch. With a start of 150 and an end of 700, a
    // vertex 425 m away gets 275 / 550 = half fog. The lower limit keeps the division valid when
    // the end is not beyond the start; the fog then sets in almost at once.
    lit_.set("uFog", Vec3(settings.fogStart, 1.0f / std::max(settings.fogEnd - settings.fogStart, 0.001f),
                          settings.fog ? 1.0f : 0.0f));

    // Opaque draws: one per run of visible static cells and one per mesh of the moving renderers, near to
    // far so that the depth test skips hidden pixels. Transparent ones: one per cell or renderer, far to
    // near.
    const Frustum frustum(viewProjection);
    struct Seen {
        const GpuMesh* mesh;
        Instance instance;
        float distance;
    };
    std::vector<Seen> opaque, transparent;
    const auto collect = [&](const GpuMesh& mesh, const Vec4& color, const Mat4& model, float furthest) {
        const Vec3 centre = Vec3(model * Vec4(mesh.centre, 1.0f));
        const float radius = mesh.radius * maxScale(model), distance = glm::distance(centre, eye.position());
        // Measured to the nearest point of the sphere: a mesh 120 m away with a radius of 30 is
        // still drawn with a limit of 100.
        if (distance - radius > furthest || !frustum.sees(centre, radius)) return;
        (color.w < kOpaque ? transparent : opaque).push_back({&mesh, {model, color}, distance});
    };
    // There can be no more runs than cells, so with this capacity reserved, adding runs does not
    // move the ones already pointed to.
    std::size_t cellCount = 0;
    for (const Batch& b : batches_)
        cellCount += b.cells.size();
    runs_.clear();
    runs_.reserve(cellCount); // stable addresses for the draws below
    for (const Batch& b : batches_) {
        if (!layerSeen(camera, b.layer)) continue;
        const float furthest = reach(camera, b.layer);
        const Vec4 color = b.material ? b.material->color : Vec4(1.0f);
        const bool blended = color.w < kOpaque;
        constexpr std::size_t kNoRun = ~std::size_t{0};
        std::size_t run = kNoRun; // the entry of `opaque` that the previous cell joined
        for (const GpuMesh& cell : b.cells) {
            const float distance = glm::distance(cell.centre, eye.position());
            // A hidden cell ends the run, because its indices lie between those of its neighbours
            // and would be drawn along with them.
            if (distance - cell.radius > furthest || !frustum.sees(cell.centre, cell.radius)) {
                run = kNoRun;
                continue;
            }
            // The previous cell was visible and ends where this one begins, so the range only
            // grows: 300 indices from 0 followed by 150 from 300 become 450 from 0. The run takes
            // the nearer distance.
            if (run != kNoRun) {
                runs_.back().count += cell.count;
                opaque[run].distance = std::min(opaque[run].distance, distance);
                continue;
            }
            runs_.push_back(cell);
            (blended ? transparent : opaque).push_back({&runs_.back(), {Mat4(1.0f), color}, distance});
            // Kept as an index, since `opaque` may be reallocated as it grows. Blended cells do
            // not start a run, so each is sorted by its own distance.
            if (!blended) run = opaque.size() - 1;
        }
    }
    for (const MeshRenderer* r : dynamics)
        if (const int layer = r->gameObject().layer(); layerSeen(camera, layer)) {
            const Mat4 model = r->transform().localToWorld();
            // The distance is taken from the object's origin, not the centre of its mesh, so
            // switching between the two meshes does not depend on their shapes.
            const bool far = r->farMesh && glm::distance(Vec3(model[3]), eye.position()) > r->farFrom;
            collect(gpuMesh(far ? r->farMesh : r->mesh), r->material->color, model, reach(camera, layer));
        }

    instances_.clear();
    std::vector<Draw> opaqueDraws, transparentDraws;
    // Brings renderers of one mesh together so that they become one draw. Each static run has an
    // address of its own and stays a draw by itself.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Seen& a, const Seen& b) { return a.mesh < b.mesh; });
    for (std::size_t i = 0; i < opaque.size();) {
        // Three cars sharing a mesh at 40, 12 and 25 m become one draw of three instances with
        // distance 12. Their instances must lie side by side in the array, so they are appended
        // here, before the draws are sorted.
        Draw d{opaque[i].mesh, instances_.size(), 0, opaque[i].distance};
        for (; i < opaque.size() && opaque[i].mesh == d.mesh; ++i, ++d.count) {
            instances_.push_back(opaque[i].instance);
            d.distance = std::min(d.distance, opaque[i].distance);
        }
        opaqueDraws.push_back(d);
    }
    std::sort(opaqueDraws.begin(), opaqueDraws.end(),
              [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(transparent.begin(), transparent.end(),
              [](const Seen& a, const Seen& b) { return a.distance > b.distance; });
    // One draw per entry, even for a shared mesh: grouping them would break the order from far to
    // near that blending depends on.
    for (const Seen& t : transparent) {
        transparentDraws.push_back({t.mesh, instances_.size(), 1, t.distance});
        instances_.push_back(t.instance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Holds the instances of both lists, so it must be filled before either is submitted; each
    // camera replaces the whole content.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);

    // The sky follows the opaque meshes and precedes the transparent ones, which would otherwise
    // have nothing to blend with where only sky is behind them.
    submit(opaqueDraws);
    if (camera.clearFlags == CameraClear::Sky)
        drawSky(settings, viewProjection, eye.position(), lightDirection, lightColor);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones but leave no depth themselves, so that
    // one does not cut away another. The mask is restored below because clearing the depth buffer
    // obeys it.
    glDepthMask(GL_FALSE);
    submit(transparentDraws);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SceneRenderer::clearViewport(const Camera& camera, Vec3 color, int x, int y, int w, int h) {
    const bool keep = camera.clearFlags == CameraClear::DepthOnly;
    const GLbitfield buffers = keep ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glClearColor(color.x, color.y, color.z, 1);
    // The corner radius is a fraction of the viewport's height: 0.05 of 600 rows is 30 pixels. The
    // cap at half of either side keeps the corners' squares from overlapping.
    const int radius =
        std::min({static_cast<int>(std::lround(camera.cornerRadius * static_cast<float>(h))), w / 2, h / 2});
    if (radius <= 0) {
        glClear(buffers);
        return;
    }
    // All but the corners' squares, as two crossing bands; then the corners, a few hundred pixels.
    glScissor(x, y + radius, w, h - 2 * radius);
    glClear(buffers);
    glScissor(x + radius, y, w - 2 * radius, h);
    glClear(buffers);
    glScissor(x, y, w, h);
    glDisable(GL_CULL_FACE);
    // Depth is only written while the depth test is enabled, so it is switched on with a
    // comparison that passes every pixel.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_BLEND);
    // Blends the colour by the source alpha but leaves the alpha already in the picture unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    corners_.use();
    corners_.set("uHalf", Vec2(static_cast<float>(w), static_cast<float>(h)) * 0.5f);
    corners_.set("uRadius", static_cast<float>(radius));
    // For a camera that clears only depth, an alpha of 0 keeps the old colour inside the rounding
    // too, while the shader still writes the depth.
    corners_.set("uColor", Vec4(color, keep ? 0.0f : 1.0f));
    glBindVertexArray(skyVao_);
    // Four corners of two triangles each.
    glDrawArrays(GL_TRIANGLES, 0, 24);
    ++drawCalls_;
    triangles_ += 8;
}

void SceneRenderer::drawSky(const RenderSettings& settings, const Mat4& viewProjection, const Vec3& eye,
                            const Vec3& lightDirection, const Vec3& lightColor) {
    // The rows from the lowest that reaches above the horizon to the highest.
    const Mat4 inverse = glm::inverse(viewProjection);
    // If no corner of the grid reaches the horizon, these starting values stay and the row count
    // below is -1 - 8 + 1 = -8, so nothing is drawn.
    int lowest = kSkyRows, highest = -1;
    for (int row = 0; row <= kSkyRows; ++row)
        for (int column = 0; column <= kSkyColumns; ++column) {
            const Vec4 far = inverse * Vec4(static_cast<float>(column) / kSkyColumns * 2.0f - 1.0f,
                                            static_cast<float>(row) / kSkyRows * 2.0f - 1.0f, 1.0f, 1.0f);
            if (glm::normalize(Vec3(far) / far.w - eye).y < kSkyDropBelow) continue;
            // A row of corners touches the cells below and above it: corner row 3 keeps cell rows
            // 2 and 3. At the grid's bottom and top only one of them exists, hence the limits.
            lowest = std::min(lowest, std::max(row - 1, 0));
            highest = std::max(highest, std::min(row, kSkyRows - 1));
        }
    glDisable(GL_CULL_FACE);
    // The sky is tested against the meshes' depth but leaves none, so transparent meshes drawn
    // later are not affected by it.
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInverseViewProjection", inverse);
    sky_.set("uHorizon", Vec3(settings.skybox->color));
    sky_.set("uZenith", settings.zenith);
    sky_.set("uGround", settings.fogColor);
    sky_.set("uSunDirection", lightDirection);
    sky_.set("uSunColor", lightColor);
    const float turn = glm::radians(settings.skybox->getFloat("_Rotation"));
    sky_.set("uTurn", Vec2(std::cos(turn), std::sin(turn)));
    sky_.set("uEye", eye);
    glUniform2i(sky_.uniform("uCells"), kSkyColumns, kSkyRows);
    sky_.set("uDropBelow", kSkyDropBelow);
    sky_.set("uClouds", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glBindVertexArray(skyVao_);
    const int rows = highest - lowest + 1;
    if (rows > 0) {
        // The indices are stored row by row, so the visible rows are one range: rows 3 to 7 are
        // 180 indices starting at index 108, byte 432.
        glDrawElements(GL_TRIANGLES, rows * kSkyColumns * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(lowest * kSkyColumns * 6) *
                                                     sizeof(std::uint32_t)));
        ++drawCalls_;
        triangles_ += rows * kSkyColumns * 2;
    }

    // Uses the vertex array still bound from the sky. It is drawn even when no sky rows were, and
    // its light is added to the picture, so the outer ring, being black, fades into what is there.
    sun_.use();
    sun_.set("uViewProjection", viewProjection);
    sun_.set("uSunDirection", lightDirection);
    sun_.set("uSunColor", lightColor);
    sun_.set("uWedges", kSunWedges);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, kSunWedges * 9);
    glDisable(GL_BLEND);
    ++drawCalls_;
    triangles_ += kSunWedges * 3;
    glDepthMask(GL_TRUE);
    // Puts back the culling and the program that the transparent draws rely on. The uniforms set
    // in drawCamera() stay with the program and need not be set again.
    glEnable(GL_CULL_FACE);
    lit_.use();
}

// Draws the list in the order given. The lit program must be in use and the instance buffer
// already filled for this camera.
void SceneRenderer::submit(const std::vector<Draw>& draws) {
    for (const Draw& d : draws) {
        glBindVertexArray(d.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The attribute pointers are moved to this draw's first instance. A vertex array remembers
        // them, so they must be set again for every draw, even when the same mesh was drawn by the
        // previous camera.
        const std::size_t base = d.first * sizeof(Instance);
        // An instance is read as five vectors of 16 bytes, the matrix's columns and then the
        // colour; Instance must keep that order.
        for (GLuint column = 0; column < 5; ++column)
            glVertexAttribPointer(kInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
        // The start is nonzero for static cells further into a batch's buffer, and GL wants it in
        // bytes.
        glDrawElementsInstanced(
            GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(d.mesh->first) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(d.count));
        ++drawCalls_;
        triangles_ += static_cast<long>(d.mesh->count / 3) * static_cast<long>(d.count);
    }
}

} // namespace drovix
