#include "scenes/Scenery.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "scenes/CarModels.hpp"

#include <cmath>
#include <random>

namespace drovix {

namespace {

constexpr Vec4 kKerbWhite{0.93f, 0.93f, 0.93f, 1};
constexpr Vec4 kPost{0.25f, 0.26f, 0.28f, 1};
constexpr Vec4 kGrassLow{0.33f, 0.55f, 0.24f, 1};
constexpr Vec4 kGrassHigh{0.46f, 0.60f, 0.30f, 1};
constexpr Vec4 kTrunk{0.40f, 0.27f, 0.16f, 1};
constexpr Vec4 kLeaves{0.16f, 0.42f, 0.18f, 1};
constexpr Vec4 kBanner{0.93f, 0.36f, 0.10f, 1};
constexpr Vec4 kDark{0.06f, 0.06f, 0.07f, 1};

void addStatic(Scene& scene, GameObject& parent, const char* name, MeshBuilder& builder, int layer = 0) {
    if (builder.mesh().indices.empty()) return;
    GameObject& o = scene.create(name, &parent);
    o.setLayer(layer);
    o.add<MeshRenderer>(builder.share(), vertexColourMaterial(), true);
}

float distanceToPath(const Vec3& p, const std::vector<Vec3>& path) {
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a(path[i].x, path[i].z), b(path[i + 1].x, path[i + 1].z), q(p.x, p.z);
        const glm::vec2 ab = b - a;
        const float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(q, a + ab * t));
    }
    return best;
}

float hills(float x, float z) {
    return 6.0f * std::sin(x * 0.011f) * std::cos(z * 0.013f) + 3.0f * std::sin(x * 0.031f + z * 0.023f) +
           4.0f;
}

} // namespace

void addTerrain(Scene& scene, GameObject& parent, const Vec3& centre, float size,
                const std::vector<Vec3>& path, float clearance) {
    MeshBuilder land;
    const auto height = [&](float x, float z) {
        const float d = distanceToPath({x, 0, z}, path);
        const float rise = glm::smoothstep(clearance, clearance + 60.0f, d);
        return -0.05f + rise * hills(x, z);
    };
    land.terrain(centre, size, 64, height, [](float x, float z, float h) {
        const float t = glm::clamp(h / 10.0f + 0.15f * std::sin(x * 0.05f + z * 0.07f), 0.0f, 1.0f);
        return glm::mix(kGrassLow, kGrassHigh, t);
    });
    addStatic(scene, parent, "Terrain", land, kSceneryLayer);
}

void addTrees(Scene& scene, GameObject& parent, const Vec3& centre, float size, const std::vector<Vec3>& path,
              float clearance, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-size * 0.5f, size * 0.5f), unit(0.0f, 1.0f);
    MeshBuilder trees;
    for (int planted = 0, tries = 0; planted < count && tries < count * 20; ++tries) {
        const Vec3 at = centre + Vec3(spread(random), 0, spread(random));
        const float d = distanceToPath(at, path);
        if (d < clearance) continue;
        const float ground =
            -0.05f + glm::smoothstep(clearance, clearance + 60.0f, d) * hills(at.x, at.z) - 0.3f;
        const float h = 5.0f + unit(random) * 6.0f;
        trees.box(Vec3(at.x, ground + h * 0.15f, at.z), {0.5f, h * 0.3f, 0.5f}, kTrunk);
        trees.cone(Vec3(at.x, ground + h * 0.25f, at.z), h * 0.28f, h * 0.75f, 6, kLeaves);
        ++planted;
    }
    addStatic(scene, parent, "Trees", trees, kSceneryLayer);
}

namespace {
// The frame at a point of a path: the right-hand side and the direction of travel.
void frameAt(const std::vector<Vec3>& path, std::size_t at, Vec3& side, Vec3& ahead) {
    side = pathSides(path)[at];
    ahead = glm::cross(kUp, side);
}
} // namespace

void addGantry(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, std::size_t at,
               float halfWidth, bool chequered) {
    Vec3 side, ahead;
    frameAt(centreline, at, side, ahead);
    const Vec3 base = centreline[at];
    const float span = halfWidth + 1.5f, height = 6.5f;
    MeshBuilder g;
    const auto boxAlong = [&](const Vec3& c, float across, float up, float along, const Vec4& colour) {
        // Boxes in the road's frame: build axis-aligned, then turn.
        MeshBuilder one;
        one.box({0, 0, 0}, {across, up, along}, colour);
        Mat4 m(1.0f);
        m[0] = Vec4(side, 0);
        m[1] = Vec4(kUp, 0);
        m[2] = Vec4(-ahead, 0);
        m[3] = Vec4(c, 1);
        g.mesh().append(one.mesh(), m);
    };
    for (const float s : {-1.0f, 1.0f})
        boxAlong(base + side * (s * span) + Vec3(0, height * 0.5f, 0), 0.5f, height, 0.5f, kPost);
    boxAlong(base + Vec3(0, height, 0), span * 2 + 0.5f, 0.6f, 0.6f, kPost);
    const int squares = chequered ? 24 : 1;
    const float width = span * 2 / static_cast<float>(squares);
    for (int row = 0; row < (chequered ? 2 : 1); ++row)
        for (int i = 0; i < squares; ++i) {
            const Vec4& colour = !chequered ? kBanner : ((i + row) % 2 == 0 ? kKerbWhite : kDark);
            const float x = -span + width * (static_cast<float>(i) + 0.5f);
            const float y = height - 0.9f - (chequered ? 0.6f * static_cast<float>(row) : 0.3f);
            boxAlong(base + side * x + Vec3(0, y, 0), width, chequered ? 0.6f : 1.2f, 0.1f, colour);
        }
    addStatic(scene, parent, chequered ? "FinishGantry" : "StartGantry", g);
}

void addArch(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, std::size_t at,
             float halfWidth) {
    Vec3 side, ahead;
    frameAt(centreline, at, side, ahead);
    const Vec3 base = centreline[at];
    const float radius = halfWidth + 1.5f;
    constexpr int kSegments = 14;
    MeshBuilder arch;
    for (int i = 0; i < kSegments; ++i) {
        const auto point = [&](int k, float r) {
            const float a = 3.14159265f * static_cast<float>(k) / kSegments;
            return base + side * (std::cos(a) * r) + kUp * (std::sin(a) * r);
        };
        const Vec3 front = ahead * -0.3f, back = ahead * 0.3f;
        const Vec4& colour = i % 2 == 0 ? kBanner : kKerbWhite;
        const Vec3 o0 = point(i, radius + 0.5f), o1 = point(i + 1, radius + 0.5f);
        const Vec3 i0 = point(i, radius), i1 = point(i + 1, radius);
        arch.quad(o1 + front, i1 + front, i0 + front, o0 + front, colour);
        arch.quad(o0 + back, i0 + back, i1 + back, o1 + back, colour);
        arch.quad(o0 + front, o0 + back, o1 + back, o1 + front, colour);
        arch.quad(i1 + front, i1 + back, i0 + back, i0 + front, colour);
    }
    addStatic(scene, parent, "CheckpointArch", arch);
}

void addSunAndSky(Scene& scene) {
    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({-50, 35, 0});
    sun.add<Light>();
    scene.extensions().get<RenderSettings>();
}

} // namespace drovix
