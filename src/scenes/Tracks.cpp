#include "scenes/Tracks.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/Landmarks.hpp"
#include "scenes/Scenery.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace drovix {

namespace {

// A polyline of corners whose corners are cut at `radius` metres either side: the spline through the
// cut points runs straight between corners and rounds each one.
std::vector<Vec3> rounded(const std::vector<Vec3>& corners, float radius) {
    std::vector<Vec3> points;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 before = corners[(i + n - 1) % n], at = corners[i], after = corners[(i + 1) % n];
        const float in = std::min(radius, glm::distance(before, at) * 0.45f);
        const float out = std::min(radius, glm::distance(at, after) * 0.45f);
        points.push_back(at + glm::normalize(before - at) * in);
        points.push_back(at + glm::normalize(after - at) * out);
    }
    return points;
}

struct LayoutData {
    const char* name;
    Setting setting;
    std::vector<Vec3> points;
    float roadWidth;
};

// The five circuits, in their forward direction, the start line at the first point. Metres; +Y up.
const std::array<LayoutData, kLayoutCount>& layouts() {
    static const std::array<LayoutData, kLayoutCount> kLayouts = {{
        // Square city blocks: long avenues, right-angle corners, a jog through the old town.
        {"Downtown",
         Setting::City,
         rounded({{0, 0, 150},
                  {0, 0, -350},
                  {260, 0, -350},
                  {260, 0, -180},
                  {480, 0, -180},
                  {480, 0, 260},
                  {120, 0, 260},
                  {120, 0, 150}},
                 32.0f),
         15.0f},
        // Sweeping bends along the shore, the sea to the west, back inland over a ridge.
        {"Coast Road",
         Setting::Coast,
         {{0, 0, 60},
          {20, 0, -200},
          {-10, 0, -430},
          {50, 0, -640},
          {170, 0, -760},
          {330, 0, -720},
          {390, 0, -560},
          {330, 0, -380},
          {390, 0, -190},
          {350, 0, 10},
          {230, 0, 130},
          {90, 0, 140}},
         16.0f},
        // A mountain pass: a long climb to a summit hairpin and a fast, twisting descent.
        {"Hill Pass",
         Setting::Hills,
         {{0, 0, 40},
          {0, 3, -150},
          {60, 11, -300},
          {180, 21, -370},
          {310, 30, -320},
          {360, 34, -180},
          {300, 28, -60},
          {390, 19, 70},
          {320, 9, 210},
          {160, 3, 250},
          {40, 0, 180}},
         16.0f},
        // The harbour: tight corners and a chicane between container stacks and sheds.
        {"Docks",
         Setting::Docks,
         rounded({{0, 0, 100},
                  {0, 0, -250},
                  {150, 0, -250},
                  {150, 0, -120},
                  {260, 0, -120},
                  {260, 0, -300},
                  {420, 0, -300},
                  {420, 0, 150},
                  {250, 0, 150},
                  {250, 0, 60},
                  {120, 0, 60},
                  {120, 0, 160},
                  {0, 0, 160}},
                 24.0f),
         16.0f},
        // A wide, fast desert circuit between table-top rocks.
        {"Desert",
         Setting::Desert,
         {{0, 0, 0},
          {-60, 0, -300},
          {20, 0, -600},
          {250, 0, -720},
          {500, 0, -640},
          {600, 0, -380},
          {520, 0, -100},
          {600, 0, 150},
          {420, 0, 320},
          {150, 0, 260}},
         18.0f},
    }};
    return kLayouts;
}

const LayoutData& data(Layout layout) { return layouts()[static_cast<std::size_t>(layout)]; }

struct Look {
    Vec4 low, high;
    float relief;
};

Look lookOf(Setting setting) {
    switch (setting) {
    case Setting::City: return {{0.42f, 0.43f, 0.44f, 1}, {0.50f, 0.50f, 0.49f, 1}, 0.0f};
    case Setting::Coast: return {{0.36f, 0.56f, 0.28f, 1}, {0.56f, 0.58f, 0.34f, 1}, 1.6f};
    case Setting::Hills: return {{0.28f, 0.46f, 0.22f, 1}, {0.52f, 0.54f, 0.46f, 1}, 3.5f};
    case Setting::Docks: return {{0.38f, 0.39f, 0.40f, 1}, {0.44f, 0.44f, 0.43f, 1}, 0.0f};
    case Setting::Desert: return {{0.86f, 0.66f, 0.42f, 1}, {0.80f, 0.56f, 0.34f, 1}, 1.2f};
    }
    return {};
}

} // namespace

const char* layoutName(Layout layout) { return data(layout).name; }
Setting settingOf(Layout layout) { return data(layout).setting; }

const TrackBuilder& circuitTrack(Circuit circuit) {
    static std::map<std::tuple<int, bool, int>, std::unique_ptr<TrackBuilder>> built;
    auto& slot = built[{static_cast<int>(circuit.layout), circuit.reversed, circuit.startPoint}];
    if (!slot) {
        const LayoutData& d = data(circuit.layout);
        std::vector<Vec3> points = d.points;
        const auto first = static_cast<std::ptrdiff_t>(circuit.startPoint) % std::ssize(points);
        std::rotate(points.begin(), points.begin() + first, points.end());
        if (circuit.reversed) std::reverse(points.begin() + 1, points.end()); // the same start line
        TrackBuilder::Options options;
        options.roadWidth = d.roadWidth;
        options.grass = false; // the setting lays its own land
        slot = std::make_unique<TrackBuilder>(points, options);
    }
    return *slot;
}

namespace {

// The setting around a layout: still meshes only, so that once made they are shared by every later
// build of a circuit on the layout (the same road, whichever way and from wherever it is driven).
struct StillMesh {
    std::string name;
    int layer;
    MeshHandle mesh;
    MaterialHandle material;
};

void buildSetting(Scene& scene, GameObject& env, Circuit circuit);

void addSetting(Scene& scene, GameObject& env, Circuit circuit) {
    static std::map<Layout, std::vector<StillMesh>> made;
    const Layout key = circuit.layout;
    if (const auto it = made.find(key); it != made.end()) {
        for (const StillMesh& m : it->second) {
            GameObject& o = scene.create(m.name, &env);
            o.setLayer(m.layer);
            o.add<MeshRenderer>(m.mesh, m.material, true);
        }
        return;
    }
    buildSetting(scene, env, circuit);
    std::vector<StillMesh>& meshes = made[key];
    for (const auto& child : env.children()) {
        const MeshRenderer* r = child->get<MeshRenderer>();
        meshes.push_back({child->name(), child->layer(), r->mesh, r->material});
    }
}

} // namespace

CircuitObjects buildCircuit(Scene& scene, GameObject& parent, Circuit circuit) {
    GameObject& road = circuitTrack(circuit).build(scene, "Track1");
    road.setParent(&parent);
    GameObject& env = scene.create("Track_Env", &parent);
    addSetting(scene, env, circuit);
    const TrackBuilder& track = circuitTrack(circuit);
    const float halfRoad = track.options().roadWidth * 0.5f;
    addGantry(scene, env, track.centreline(), 0, halfRoad, true);
    addGantry(scene, env, track.centreline(), 6, halfRoad, false);
    return {&road, &env};
}

namespace {

void buildSetting(Scene& scene, GameObject& env, Circuit circuit) {
    const TrackBuilder& track = circuitTrack(circuit);
    const std::vector<Vec3>& middle = track.centreline();
    const float halfRoad = track.options().roadWidth * 0.5f;

    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& p : middle) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Setting setting = settingOf(circuit.layout);
    const Look look = lookOf(setting);
    Vec3 centre = (low + high) * 0.5f;
    centre.y = 0.0f;
    // The coast's land ends at the shore, west of the road.
    const float size = setting == Setting::Coast ? 1200.0f : 1500.0f;
    if (setting == Setting::Coast) centre.x = low.x - 60.0f + size * 0.5f;
    // The land measures its distance to the road along a coarser path: 12 m chords cut the tightest
    // corner by under a metre.
    std::vector<Vec3> path;
    for (std::size_t j = 0; j < middle.size(); j += 3) path.push_back(middle[j]);
    path.push_back(middle.front());
    Land land{centre, size, path, halfRoad + 14.0f};
    land.relief = look.relief;
    land.low = look.low;
    land.high = look.high;
    addTerrain(scene, env, land);

    const auto seed = static_cast<std::uint32_t>(circuit.layout) * 7u + 3u;
    const float clear = halfRoad + 16.0f;
    switch (setting) {
    case Setting::City:
        addBuildings(scene, env, land, clear + 4.0f, seed);
        addStreetLights(scene, env, middle, halfRoad);
        break;
    case Setting::Coast:
        addSea(scene, env, land, -1.2f);
        addPalms(scene, env, land, clear, 70, seed);
        addTrees(scene, env, land, clear + 40.0f, 120, seed);
        break;
    case Setting::Hills: addTrees(scene, env, land, clear, 320, seed); break;
    case Setting::Docks:
        addDockyard(scene, env, land, clear + 2.0f, seed);
        addStreetLights(scene, env, middle, halfRoad);
        break;
    case Setting::Desert: addDesertRocks(scene, env, land, clear, seed); break;
    }
}

} // namespace

} // namespace drovix
