#pragma once

#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace drovix {

class GameObject;
class Scene;

// The layers of what stands beside the road: a map camera leaves them out, and a camera can draw the
// trees less far than the land they stand on.
inline constexpr int kSceneryLayer = 10;
inline constexpr int kTreeLayer = 12;

// Rolling land over a square of `size` metres around `centre`: level with the path (the road) within
// `clearance` metres of it, rising into hills of `relief` times the usual height past it. It is drawn as
// `cells` x `cells` flat quads coloured from `low` to `high` with height.
struct Land {
    Vec3 centre;
    float size;
    std::vector<Vec3> path;
    float clearance;
    int cells = 32;
    float relief = 1.0f;
    Vec4 low{0.33f, 0.55f, 0.24f, 1};
    Vec4 high{0.46f, 0.60f, 0.30f, 1};

    // The height of the smooth land, which the drawn quads follow at their corners.
    float height(float x, float z) const;
    // Metres from (x, z) to the path, seen from above.
    float distanceToPath(float x, float z) const;
    // The lowest corner of the drawn quad over (x, z): what stands there is never left floating.
    float lowestCorner(float x, float z) const;

    // The heights of the drawn quads' corners, kept as they are first asked for: the quads, the trees and
    // the buildings ask for the same corners many times.
    mutable std::vector<float> cornerHeights{};
    // The path's segments that may come within reach of (x, z); null off the land.
    const std::vector<std::uint32_t>* segmentsNear(float x, float z) const;
    mutable std::vector<std::vector<std::uint32_t>> nearSquares{};
};

void addTerrain(Scene& scene, GameObject& parent, const Land& land);

// `count` trees scattered over the land, none within `clearance` of its path.
void addTrees(Scene& scene, GameObject& parent, const Land& land, float clearance, int count,
              std::uint32_t seed);

// A gantry across the road at a point of the centreline: posts, a beam and a banner (chequered for the
// finish, plain for the start) facing the cars.
void addGantry(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, std::size_t at,
               float halfWidth, bool chequered);
// A round checkpoint arch over the road, striped white and `colour`, `thickness` metres across its ring.
struct ArchLook {
    Vec4 colour{0.93f, 0.36f, 0.10f, 1};
    float thickness = 0.5f;
};
void addArch(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, std::size_t at,
             float halfWidth, const ArchLook& look = {});

// The sun and a clear sky with light fog.
void addSunAndSky(Scene& scene);

} // namespace drovix
