/*
 * Builds the land around a road, its trees, the gantries and arches over it and the sun. The solid
 * parts are gathered into MeshBuilders and handed to addStatic, which turns each into one object.
 * Terrain and trees both stand on Land, whose height blends the path's own level with rolling
 * hills by distance from the path. Land fills two caches on the first query, corner heights and
 * path segments by square, so its path, centre, size, cells, clearance and relief must be final
 * before then. Those const queries write to the caches, so threads must not share a Land without a
 * lock.
 */
#include "scenes/Scenery.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "scenes/CarModels.hpp"

#include <cmath>
#include <limits>
#include <random>

namespace drovix {

namespace {

constexpr Vec4 kKerbWhite{0.93f, 0.93f, 0.93f, 1};
constexpr Vec4 kPost{0.25f, 0.26f, 0.28f, 1};
constexpr Vec4 kTrunk{0.40f, 0.27f, 0.16f, 1};
constexpr Vec4 kLeaves{0.16f, 0.42f, 0.18f, 1};
constexpr Vec4 kBanner{0.93f, 0.36f, 0.10f, 1};
constexpr Vec4 kDark{0.06f, 0.06f, 0.07f, 1};

// Makes one object for the whole mesh. An empty builder makes no object at all, so a caller that
// planted nothing leaves no "Trees" child to be found.
void addStatic(Scene& scene, GameObject& parent, const char* name, MeshBuilder& builder, int layer = 0) {
    if (builder.mesh().indices.empty()) return;
    GameObject& o = scene.create(name, &parent);
    o.setLayer(layer);
    o.add<MeshRenderer>(builder.share(), vertexColourMaterial(), true);
}

// How far (x, z) lies from the path, seen from above, and the path's height there: the heights of the
// path's points weighed by nearness, so that the land between two stretches of road at different heights
// has no step.
struct Nearness {
    float distance;
    float height;
};
// Points further than this add nothing worth a weight to the height.
constexpr float kReach = 60.0f;

// The segments `among` (in order) or, when none of them is within reach, the whole path.
Nearness nearness(const Vec3& p, const std::vector<Vec3>& path, const std::vector<std::uint32_t>* among) {
    // Distances are compared squared throughout, so only the final result needs a root.
    constexpr float kReach2 = kReach * kReach;
    float best2 = 1e30f, nearestHeight = 0.0f, weights = 0.0f, heights = 0.0f;
    const glm::vec2 q(p.x, p.z);
    const auto segment = [&](std::size_t i) {
        const glm::vec2 a(path[i].x, path[i].z), b(path[i + 1].x, path[i + 1].z);
        const glm::vec2 ab = b - a;
        // Projects q onto the segment and clamps to its ends. The tiny floor on the divisor lets
        // two path points that coincide in plan act as a single point instead of dividing by zero.
        const float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const glm::vec2 off = q - (a + ab * t);
        const float d2 = glm::dot(off, off);
        const float y = glm::mix(path[i].y, path[i + 1].y, t);
        if (d2 < best2) {
            best2 = d2;
            nearestHeight = y;
        }
        if (d2 < kReach2) {
            // The weight falls with about the sixth power of distance: a segment underfoot weighs
            // 1, one 3 m away has r = 10 and weighs 0.001. The added 1 keeps it finite on the path
            // itself.
            const float r = d2 + 1.0f, w = 1.0f / (r * r * r);
            weights += w;
            heights += w * y;
        }
    };
    if (among)
        for (const std::uint32_t i : *among)
            segment(i);
    // The short list is complete only within reach. If its best distance is 60 m or more, a nearer
    // segment may be missing from it, so the sums start afresh over the whole path.
    if (!among || best2 >= kReach2) {
        best2 = 1e30f, nearestHeight = 0.0f, weights = 0.0f, heights = 0.0f;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            segment(i);
    }
    // With nothing within reach there are no weights, and the height of the nearest point stands
    // in.
    return {std::sqrt(best2), weights > 0.0f ? heights / weights : nearestHeight};
}

// The sines add up to at most 9 either way around 4, so the result stays between -5 and 13 metres
// before relief is applied: hills may dip below the road's level.
float hills(float x, float z) {
    return 6.0f * std::sin(x * 0.011f) * std::cos(z * 0.013f) + 3.0f * std::sin(x * 0.031f + z * 0.023f) +
           4.0f;
}

// Metres over which the land rises from the flat beside the path to the full hills. The clearance is
// widened by a quad's diagonal, so that no drawn quad that reaches the road has a raised corner.
constexpr float kRamp = 60.0f;

} // namespace

// Only points on the grid's corners are cached; other points are computed each time. The cache is
// indexed by x first, then z, with cells + 1 corners a side.
float Land::height(float x, float z) const {
    const float step = size / static_cast<float>(cells);
    const float fi = (x - centre.x + size * 0.5f) / step, fj = (z - centre.z + size * 0.5f) / step;
    const float ri = std::round(fi), rj = std::round(fj);
    // The tolerance is a thousandth of a quad, because callers reach the same corner through
    // different sums and rounding would otherwise miss the slot. Points off the grid are never
    // cached.
    const bool corner = std::abs(fi - ri) < 1e-3f && std::abs(fj - rj) < 1e-3f && ri >= 0 && rj >= 0 &&
                        ri <= static_cast<float>(cells) && rj <= static_cast<float>(cells);
    const auto side = static_cast<std::size_t>(cells + 1);
    const std::size_t slot = corner ? static_cast<std::size_t>(ri) * side + static_cast<std::size_t>(rj) : 0;
    if (corner) {
        // NaN marks a corner not yet computed, since every ordinary number, zero included, is a
        // possible height.
        if (cornerHeights.empty()) cornerHeights.assign(side * side, std::numeric_limits<float>::quiet_NaN());
        if (!std::isnan(cornerHeights[slot])) return cornerHeights[slot];
    }
    // A quad's diagonal is about 1.42 steps, so 1.5 covers it. With a clearance of 10 and steps of
    // 20 the land stays level out to 40 m and reaches full hills at 100 m.
    const float flat = clearance + step * 1.5f;
    const Nearness near = nearness({x, 0, z}, path, segmentsNear(x, z));
    // The 5 cm drop keeps level land under the road surface, so the two do not lie in the same
    // plane.
    const float h =
        near.height - 0.05f + glm::smoothstep(flat, flat + kRamp, near.distance) * hills(x, z) * relief;
    if (corner) cornerHeights[slot] = h;
    return h;
}

float Land::distanceToPath(float x, float z) const {
    return nearness({x, 0, z}, path, segmentsNear(x, z)).distance;
}

// Fills the squares on the first call, then only looks one up. An empty list is a valid answer and
// sends nearness to the whole path, as null does.
const std::vector<std::uint32_t>* Land::segmentsNear(float x, float z) const {
    // Squares of the reach's side over the land, each listing the segments that come within reach of it
    // (a metre more, against rounding): every other segment adds nothing to a point in the square.
    const int side = static_cast<int>(std::ceil(size / kReach));
    const Vec2 origin{centre.x - size * 0.5f, centre.z - size * 0.5f};
    if (nearSquares.empty()) {
        nearSquares.resize(static_cast<std::size_t>(side * side));
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec2 a{path[i].x, path[i].z}, b{path[i + 1].x, path[i + 1].z};
            // Each segment's bounding box is widened by 61 m and entered in every square it
            // touches. That may list a segment too many but never one too few. Segments go in by
            // rising index, so each list keeps the path's order.
            const Vec2 from = (glm::min(a, b) - origin - (kReach + 1.0f)) / kReach;
            const Vec2 to = (glm::max(a, b) - origin + (kReach + 1.0f)) / kReach;
            for (int u = std::max(0, static_cast<int>(std::floor(from.x)));
                 u <= std::min(side - 1, static_cast<int>(std::floor(to.x))); ++u)
                for (int v = std::max(0, static_cast<int>(std::floor(from.y)));
                     v <= std::min(side - 1, static_cast<int>(std::floor(to.y))); ++v)
                    nearSquares[static_cast<std::size_t>(u * side + v)].push_back(
                        static_cast<std::uint32_t>(i));
        }
    }
    // The bounds are tested while u and v are still floats, before a negative value could be cast
    // to an unsigned index.
    const float u = std::floor((x - origin.x) / kReach), v = std::floor((z - origin.y) / kReach);
    if (u < 0 || v < 0 || u >= static_cast<float>(side) || v >= static_cast<float>(side)) return nullptr;
    return &nearSquares[static_cast<std::size_t>(u) * static_cast<std::size_t>(side) +
                        static_cast<std::size_t>(v)];
}

// Snaps (x, z) down to its quad's first corner and takes the least of the four. On the land these
// are grid corners, so height answers from its cache after the first time.
float Land::lowestCorner(float x, float z) const {
    const float step = size / static_cast<float>(cells);
    const float x0 = centre.x - size * 0.5f + step * std::floor((x - centre.x + size * 0.5f) / step);
    const float z0 = centre.z - size * 0.5f + step * std::floor((z - centre.z + size * 0.5f) / step);
    return std::min(
        {height(x0, z0), height(x0 + step, z0), height(x0, z0 + step), height(x0 + step, z0 + step)});
}

void addTerrain(Scene& scene, GameObject& parent, const Land& land) {
    MeshBuilder mesh;
    mesh.terrain(
        land.centre, land.size, land.cells, [&](float x, float z) { return land.height(x, z); },
        [&land](float x, float z, float h) {
            // Height sets the colour and a slow sine breaks up the bands: at relief 1, a height of
            // 5 gives 0.5, shifted by up to 0.15 either way.
            const float t =
                glm::clamp(h / (10.0f * land.relief) + 0.15f * std::sin(x * 0.05f + z * 0.07f), 0.0f, 1.0f);
            return glm::mix(land.low, land.high, t);
        });
    addStatic(scene, parent, "Terrain", mesh, kSceneryLayer);
}

void addTrees(Scene& scene, GameObject& parent, const Land& land, float clearance, int count,
              std::uint32_t seed) {
    // The fixed seed repeats the same scatter on each run of a build. Changing the draws below, or
    // their order, moves the trees that follow.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-land.size * 0.5f, land.size * 0.5f), unit(0.0f, 1.0f);
    MeshBuilder trees;
    // Tries are capped at 20 per tree wanted, so land mostly covered by road ends the loop with
    // fewer trees instead of hanging.
    for (int planted = 0, tries = 0; planted < count && tries < count * 20; ++tries) {
        const Vec3 at = land.centre + Vec3(spread(random), 0, spread(random));
        if (land.distanceToPath(at.x, at.z) < clearance) continue;
        // Sunk 0.3 m below the quad's lowest corner, so the trunk's foot stays buried on a slope.
        const float ground = land.lowestCorner(at.x, at.z) - 0.3f;
        const float h = 5.0f + unit(random) * 6.0f;
        // The trunk's four sides: its ends are in the ground and in the crown.
        const float r = 0.25f, top = ground + h * 0.3f;
        const Vec3 corners[] = {{at.x - r, 0, at.z - r},
                                {at.x + r, 0, at.z - r},
                                {at.x + r, 0, at.z + r},
                                {at.x - r, 0, at.z + r}};
        for (int i = 0; i < 4; ++i) {
            const Vec3 a = corners[i], b = corners[(i + 1) % 4];
            trees.quad(Vec3(b.x, ground, b.z), Vec3(a.x, ground, a.z), Vec3(a.x, top, a.z),
                       Vec3(b.x, top, b.z), kTrunk);
        }
        // The crown starts at a quarter of the height while the trunk ends at 0.3, so they
        // overlap: for a 10 m tree, from 2.5 m to 3 m.
        trees.cone(Vec3(at.x, ground + h * 0.25f, at.z), h * 0.28f, h * 0.75f, 6, kLeaves);
        ++planted;
    }
    addStatic(scene, parent, "Trees", trees, kTreeLayer);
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
    // Posts stand 1.5 m outside the road's edge. For a half width of 6 they are at 7.5 either
    // side, and the beam of 15.5 covers both posts' full width.
    const float span = halfWidth + 1.5f, height = 6.5f;
    MeshBuilder g;
    // Parts built axis-aligned around the origin, then turned into the road's frame at `c`.
    const auto place = [&](MeshBuilder& one, const Vec3& c) {
        Mat4 m(1.0f);
        m[0] = Vec4(side, 0);
        m[1] = Vec4(kUp, 0);
        // Minus ahead as the third axis makes this a rotation and not a mirror, so the quads keep
        // their winding. Local +z therefore faces the oncoming cars.
        m[2] = Vec4(-ahead, 0);
        m[3] = Vec4(c, 1);
        g.mesh().append(one.mesh(), m);
    };
    const auto boxAlong = [&](const Vec3& c, float across, float up, float along, const Vec4& colour) {
        MeshBuilder one;
        one.box({0, 0, 0}, {across, up, along}, colour);
        place(one, c);
    };
    for (const float s : {-1.0f, 1.0f})
        boxAlong(base + side * (s * span) + Vec3(0, height * 0.5f, 0), 0.5f, height, 0.5f, kPost);
    boxAlong(base + Vec3(0, height, 0), span * 2 + 0.5f, 0.6f, 0.6f, kPost);
    // The banner: a board, and for a chequered one its white squares painted on both faces.
    constexpr float kBoard = 0.1f, kBoardHeight = 1.2f;
    const Vec3 boardCentre = base + Vec3(0, height - 1.2f, 0);
    boxAlong(boardCentre, span * 2, kBoardHeight, kBoard, chequered ? kDark : kBanner);
    if (chequered) {
        constexpr int kSquares = 24;
        const float width = span * 2 / static_cast<float>(kSquares), h = kBoardHeight * 0.5f;
        MeshBuilder squares;
        for (int row = 0; row < 2; ++row)
            for (int i = row % 2; i < kSquares; i += 2) {
                const float x0 = -span + width * static_cast<float>(i), x1 = x0 + width;
                const float y0 = h * static_cast<float>(row - 1), y1 = y0 + h;
                for (const float z : {1.0f, -1.0f}) {
                    // Squares sit 5 mm off the board's face, or they would flicker against it. The
                    // far face takes its corners in reverse order so that it too faces outwards.
                    const float d = z * (kBoard * 0.5f + 0.005f);
                    const Vec3 a{x0, y0, d}, b{x1, y0, d}, c{x1, y1, d}, e{x0, y1, d};
                    if (z > 0)
                        squares.quad(a, b, c, e, kKerbWhite);
                    else
                        squares.quad(b, a, e, c, kKerbWhite);
                }
            }
        place(squares, boardCentre);
    }
    addStatic(scene, parent, chequered ? "FinishGantry" : "StartGantry", g);
}

void addArch(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, std::size_t at,
             float halfWidth, const ArchLook& look) {
    Vec3 side, ahead;
    frameAt(centreline, at, side, ahead);
    const Vec3 base = centreline[at];
    const float radius = halfWidth + 1.5f;
    constexpr int kSegments = 14;
    MeshBuilder arch;
    for (int i = 0; i < kSegments; ++i) {
        const auto point = [&](int k, float r) {
            // The angle runs from 0 at the right-hand foot over the top to half a turn at the
            // left, so both feet are level with the centreline point.
            const float a = 3.14159265f * static_cast<float>(k) / kSegments;
            return base + side * (std::cos(a) * r) + kUp * (std::sin(a) * r);
        };
        const Vec3 front = ahead * (-0.6f * look.thickness), back = ahead * (0.6f * look.thickness);
        const Vec4& colour = i % 2 == 0 ? look.colour : kKerbWhite;
        const Vec3 o0 = point(i, radius + look.thickness), o1 = point(i + 1, radius + look.thickness);
        const Vec3 i0 = point(i, radius), i1 = point(i + 1, radius);
        // Four faces per segment: towards the cars, away from them, the outer rim and the inner
        // rim. Each order of corners makes its face point out of the ring.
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
    // The returned settings are not changed here, so the scene uses the values RenderSettings
    // comes with.
    scene.extensions().get<RenderSettings>();
}

} // namespace drovix
