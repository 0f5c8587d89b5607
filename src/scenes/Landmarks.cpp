/*
 * Fills the land beside a circuit with static scenery. Shapes are gathered in a MeshBuilder and
 * handed to addStatic, which hangs them under the parent as one object, or adds nothing if the
 * mesh is empty. Buildings, dockyard and desert walk a jittered grid through overBelt, palms are
 * thrown at random, and sea and street lights follow from the land's bounds and the centreline.
 * Random numbers come in sequence from one generator per call, so an added or reordered draw
 * changes what is placed after it.
 */
#include "scenes/Landmarks.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/Scenery.hpp"

#include <array>
#include <cmath>
#include <random>

namespace drovix {

namespace {

// Metres beyond the road's clearance out to which landmarks stand: further out the fog has them.
constexpr float kBelt = 170.0f;

void addStatic(Scene& scene, GameObject& parent, const char* name, MeshBuilder& builder, int layer) {
    if (builder.mesh().indices.empty()) return;
    GameObject& o = scene.create(name, &parent);
    o.setLayer(layer);
    o.add<MeshRenderer>(builder.share(), vertexColourMaterial(), true);
}

// Visits the points of a grid over the land that lie in the belt beside the road, jittered.
template <class F> void overBelt(const Land& land, float clearance, float step, std::mt19937& random, F&& visit) {
    // A quarter step either way keeps grid neighbours at least half a step apart: with a step of
    // 38 the shift stays within 9.5, leaving 19 between them.
    std::uniform_real_distribution<float> jitter(-step * 0.25f, step * 0.25f);
    const float half = land.size * 0.5f;
    for (float x = -half; x <= half; x += step)
        for (float z = -half; z <= half; z += step) {
            // Both shifts are drawn before the belt test, so rejected points use up random numbers
            // too. The visitor draws from the same generator, so what it builds at one point also
            // moves the points after it.
            const float px = land.centre.x + x + jitter(random), pz = land.centre.z + z + jitter(random);
            const float d = land.distanceToPath(px, pz);
            if (d < clearance || d > clearance + kBelt) continue;
            // The base is sunk 0.2 so that a flat-bottomed block shows no gap on a slope. The
            // second argument is the distance past the clearance: with a clearance of 12, a point
            // 50 from the path reports 38.
            visit(Vec3(px, land.lowestCorner(px, pz) - 0.2f, pz), d - clearance);
        }
}

Vec4 shade(const Vec4& c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

} // namespace

// One block per visited point, 18 to 32 wide and deep. Above a height of 24 it gets window bands
// from 6 up in steps of 9, ending 3 below the top: a height of 40 gives bands at 6, 15, 24 and 33.
void addBuildings(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed) {
    static constexpr std::array<Vec4, 6> kFacades = {{{0.78f, 0.72f, 0.64f, 1},
                                                      {0.55f, 0.60f, 0.68f, 1},
                                                      {0.70f, 0.42f, 0.32f, 1},
                                                      {0.86f, 0.82f, 0.74f, 1},
                                                      {0.36f, 0.44f, 0.58f, 1},
                                                      {0.62f, 0.56f, 0.50f, 1}}};
    constexpr Vec4 kGlass{0.20f, 0.30f, 0.42f, 1};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    MeshBuilder blocks;
    overBelt(land, clearance, 38.0f, random, [&](const Vec3& at, float out) {
        const float w = 18.0f + unit(random) * 14.0f, d = 18.0f + unit(random) * 14.0f;
        // Towers stand back from the road; low houses line it.
        const float h = 10.0f + unit(random) * (out > 60.0f ? 70.0f : 22.0f);
        // A float distribution can round up to 1.0, which would index one past the end; the modulo
        // turns that 6 into 0. A draw of 0.5 picks index 3.
        const Vec4 facade = kFacades[static_cast<std::size_t>(unit(random) * kFacades.size()) % kFacades.size()];
        blocks.box(at + Vec3(0, h * 0.5f, 0), {w, h, d}, facade);
        // Window bands: dark glass rings a little proud of the walls, every few floors of a tall block.
        for (float y = 6.0f; y < h - 3.0f && h > 24.0f; y += 9.0f)
            blocks.box(at + Vec3(0, y, 0), {w + 0.3f, 2.2f, d + 0.3f}, kGlass);
        blocks.box(at + Vec3(0, h + 0.6f, 0), {w * 0.4f, 1.2f, d * 0.4f}, shade(facade, 0.7f));
    });
    addStatic(scene, parent, "Buildings", blocks, kSceneryLayer);
}

void addDockyard(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed) {
    static constexpr std::array<Vec4, 5> kContainers = {{{0.72f, 0.16f, 0.12f, 1},
                                                         {0.12f, 0.32f, 0.62f, 1},
                                                         {0.90f, 0.50f, 0.10f, 1},
                                                         {0.18f, 0.50f, 0.30f, 1},
                                                         {0.55f, 0.56f, 0.58f, 1}}};
    constexpr Vec4 kShed{0.60f, 0.62f, 0.60f, 1}, kRoof{0.36f, 0.38f, 0.40f, 1}, kCrane{0.95f, 0.70f, 0.10f, 1};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    MeshBuilder yard;
    int placed = 0;
    overBelt(land, clearance, 34.0f, random, [&](const Vec3& at, float out) {
        // Counts just the points inside the belt, so the kinds repeat in a cycle of seven: 0 is a
        // crane, 3 a shed, the others stacks. A 0 within 30 of the clearance is too near for a
        // crane and becomes a stack.
        const int kind = placed++ % 7;
        if (kind == 0 && out > 30.0f) {
            // A gantry crane: two legs, a beam and a cab.
            for (const float s : {-9.0f, 9.0f})
                yard.box(at + Vec3(s, 18.0f, 0), {1.4f, 36.0f, 1.4f}, kCrane);
            yard.box(at + Vec3(0, 36.0f, -6.0f), {20.0f, 2.0f, 30.0f}, kCrane);
            yard.box(at + Vec3(0, 33.5f, 4.0f), {4.0f, 3.0f, 4.0f}, shade(kCrane, 0.6f));
        } else if (kind == 3) {
            const float w = 30.0f + unit(random) * 20.0f, h = 9.0f + unit(random) * 5.0f;
            yard.box(at + Vec3(0, h * 0.5f, 0), {w, h, 24.0f}, kShed);
            const float eaves = at.y + h;
            yard.prism({{at.z - 12.5f, eaves}, {at.z + 12.5f, eaves}, {at.z, eaves + 4.0f}}, w + 0.4f, at.x, kRoof);
        } else {
            // A stack of containers, one to three high, some side by side.
            const int rows = 1 + static_cast<int>(unit(random) * 2.0f);
            for (int r = 0; r < rows; ++r) {
                const int high = 1 + static_cast<int>(unit(random) * 3.0f);
                for (int k = 0; k < high; ++k) {
                    const Vec4 c =
                        kContainers[static_cast<std::size_t>(unit(random) * kContainers.size()) % kContainers.size()];
                    // The spacing of 2.6 exceeds the box both ways, leaving 0.2 between rows and
                    // 0.05 between layers, so faces don't coincide. The third layer is centred at
                    // 1.3 + 5.2 = 6.5.
                    yard.box(at + Vec3(static_cast<float>(r) * 2.6f, 1.3f + 2.6f * static_cast<float>(k), 0),
                             {2.4f, 2.55f, 12.0f}, c);
                }
            }
        }
    });
    addStatic(scene, parent, "Dockyard", yard, kSceneryLayer);
}

void addDesertRocks(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed) {
    constexpr Vec4 kRock{0.72f, 0.40f, 0.24f, 1}, kCactus{0.24f, 0.46f, 0.22f, 1};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    MeshBuilder rocks, cacti;
    overBelt(land, clearance, 46.0f, random, [&](const Vec3& at, float out) {
        // Within 50 of the clearance the && stops before its draw, and the cactus test makes its
        // own. Near points are thus 70% cactus and 30% bare; far ones are 45% rock, 0.55 * 0.7 =
        // 38.5% cactus and the rest bare.
        if (out > 50.0f && unit(random) < 0.45f) {
            // A table-top rock: a wide foot, a steep body and a flat top.
            const float w = 14.0f + unit(random) * 26.0f, h = 12.0f + unit(random) * 30.0f;
            rocks.box(at + Vec3(0, h * 0.15f, 0), {w * 1.4f, h * 0.3f, w * 1.2f}, shade(kRock, 0.9f));
            rocks.box(at + Vec3(0, h * 0.6f, 0), {w, h * 0.6f, w * 0.8f}, kRock);
            rocks.box(at + Vec3(0, h * 0.93f, 0), {w * 1.1f, h * 0.08f, w * 0.9f}, shade(kRock, 1.1f));
        } else if (unit(random) < 0.7f) {
            const float h = 3.0f + unit(random) * 3.0f;
            cacti.box(at + Vec3(0, h * 0.5f, 0), {0.6f, h, 0.6f}, kCactus);
            cacti.box(at + Vec3(0.7f, h * 0.55f, 0), {0.9f, 0.45f, 0.45f}, kCactus);
            cacti.box(at + Vec3(1.0f, h * 0.7f, 0), {0.45f, h * 0.35f, 0.45f}, kCactus);
        }
    });
    addStatic(scene, parent, "Rocks", rocks, kSceneryLayer);
    addStatic(scene, parent, "Cacti", cacti, kTreeLayer);
}

void addPalms(Scene& scene, GameObject& parent, const Land& land, float clearance, int count, std::uint32_t seed) {
    constexpr Vec4 kTrunk{0.55f, 0.42f, 0.28f, 1}, kFrond{0.20f, 0.52f, 0.22f, 1};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> spread(-land.size * 0.5f, land.size * 0.5f), unit(0.0f, 1.0f);
    MeshBuilder palms;
    // Throws that miss the belt are discarded, so tries are capped at 30 per palm: with little
    // land in range the loop ends with fewer than count palms instead of running on.
    for (int planted = 0, tries = 0; planted < count && tries < count * 30; ++tries) {
        const Vec3 at = land.centre + Vec3(spread(random), 0, spread(random));
        const float d = land.distanceToPath(at.x, at.z);
        if (d < clearance || d > clearance + 60.0f) continue;
        const float ground = land.lowestCorner(at.x, at.z) - 0.2f, h = 7.0f + unit(random) * 4.0f;
        palms.box({at.x, ground + h * 0.5f, at.z}, {0.45f, h, 0.45f}, kTrunk);
        const Vec3 top{at.x, ground + h, at.z};
        const float turn = unit(random) * 6.283f;
        for (int i = 0; i < 5; ++i) {
            const float a = turn + 6.283f * static_cast<float>(i) / 5.0f;
            const Vec3 out{std::cos(a), 0, std::sin(a)}, side{-out.z, 0, out.x};
            const Vec3 tip = top + out * 4.2f + Vec3(0, -1.6f, 0);
            palms.triangle(top + side * 0.6f, top - side * 0.6f, tip, kFrond);
            // The same triangle wound the other way, so the frond has a face towards both sides.
            palms.triangle(top - side * 0.6f, top + side * 0.6f, tip, kFrond);
        }
        ++planted;
    }
    addStatic(scene, parent, "Palms", palms, kTreeLayer);
}

// Works outwards from the land's west edge. For land 1000 wide centred on 0, sand runs from x -530
// to -499, overlapping the land by 1, and water from -3000 to -530, both from z -1100 to 1100.
void addSea(Scene& scene, GameObject& parent, const Land& land, float level) {
    constexpr Vec4 kWater{0.10f, 0.36f, 0.52f, 1}, kSand{0.86f, 0.78f, 0.58f, 1};
    const float west = land.centre.x - land.size * 0.5f;
    const float north = land.centre.z - land.size * 0.5f - 600.0f, south = land.centre.z + land.size * 0.5f + 600.0f;
    MeshBuilder sea;
    sea.quad({west - 30.0f, -0.1f, north}, {west - 30.0f, -0.1f, south}, {west + 1.0f, -0.1f, south},
             {west + 1.0f, -0.1f, north}, kSand);
    sea.quad({west - 2500.0f, level, north}, {west - 2500.0f, level, south}, {west - 30.0f, level, south},
             {west - 30.0f, level, north}, kWater);
    addStatic(scene, parent, "Sea", sea, kSceneryLayer);
}

void addStreetLights(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, float halfRoad) {
    constexpr Vec4 kPole{0.22f, 0.23f, 0.25f, 1}, kLamp{1.0f, 0.90f, 0.62f, 1};
    const std::vector<Vec3> sides = pathSides(centreline);
    MeshBuilder lights;
    // i moves 15 centreline points at a time while k counts lamps to alternate the sides, so the
    // distance between lamps depends on how densely the points lie.
    for (std::size_t i = 0, k = 0; i < centreline.size(); i += 15, ++k) {
        const float s = k % 2 ? 1.0f : -1.0f;
        const Vec3 foot = centreline[i] + sides[i] * (s * (halfRoad + 2.5f));
        lights.box(foot + Vec3(0, 4.5f, 0), {0.25f, 9.0f, 0.25f}, kPole);
        // The same signed direction, subtracted, brings the lamp back over towards the road: with
        // halfRoad 6 the pole stands 8.5 from the centreline and the lamp 7.3.
        lights.box(foot + Vec3(0, 9.0f, 0) - sides[i] * (s * 1.2f), {0.7f, 0.3f, 0.7f}, kLamp);
    }
    addStatic(scene, parent, "StreetLights", lights, kTreeLayer);
}

} // namespace drovix
