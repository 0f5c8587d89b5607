#pragma once

#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace drovix {

class GameObject;
class Scene;
struct Land;

// What stands beside a circuit, scattered over the land outside `clearance` metres of the road.
// Each family is one static mesh under `parent`.

// Office blocks, glass towers and brick houses on a street grid.
void addBuildings(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed);
// Stacks of shipping containers, warehouses and a few gantry cranes.
void addDockyard(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed);
// Table-top rocks and cacti on sand.
void addDesertRocks(Scene& scene, GameObject& parent, const Land& land, float clearance, std::uint32_t seed);
// Palms along a shore.
void addPalms(Scene& scene, GameObject& parent, const Land& land, float clearance, int count, std::uint32_t seed);
// Flat water at `level` over the square of the land, and a band of sand along its edge.
void addSea(Scene& scene, GameObject& parent, const Land& land, float level);
// Lamp posts along both sides of the road.
void addStreetLights(Scene& scene, GameObject& parent, const std::vector<Vec3>& centreline, float halfRoad);

} // namespace drovix
