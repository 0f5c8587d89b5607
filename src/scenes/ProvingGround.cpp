#include "scenes/ProvingGround.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/ChaseCamera.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "scenes/CarBuilder.hpp"
#include "scenes/Scenery.hpp"
#include "scenes/TrackBuilder.hpp"
#include "scenes/UiKit.hpp"

namespace drovix {

namespace {

// A long straight into a fast right-hander, a hairpin, a flowing left-hand section, a chicane, a
// sweeper and a slow corner back onto the straight.
const std::vector<Vec3> kControlPoints = {
    {0, 0, 100},    {0, 0, -300},   {60, 0, -420},  {180, 0, -460}, {350, 0, -440}, {420, 0, -380},
    {410, 0, -310}, {350, 0, -300}, {240, 0, -290}, {185, 0, -250}, {170, 0, -180}, {182, 0, -130},
    {170, 0, -80},  {190, 0, 20},   {150, 0, 120},  {80, 0, 180},   {20, 0, 170},
};

// The land around the track: a square over its middle, wide enough to reach the horizon's fog.
constexpr Vec3 kLandCentre{200.0f, 0.0f, -140.0f};
constexpr float kLandSize = 1400.0f;

// Metres out to which the trees and the barriers are drawn: beyond, the fog has taken over half of their
// colour, and the land and the road are enough.
constexpr float kFarReach = 450.0f;

// The grid, front row first: distance behind the line, side, and the car.
const struct {
    const char* name;
    float behind, side, topSpeed, lane;
    Vec4 paint;
    int model;
} kGrid[] = {
    {"Enemy4", 10, -3.5f, 920, -2.0f, {0.95f, 0.75f, 0.10f, 1}, 4},
    {"Enemy3", 18, 3.5f, 880, 2.0f, {0.15f, 0.55f, 0.95f, 1}, 3},
    {"Enemy2", 26, -3.5f, 840, -1.0f, {0.20f, 0.75f, 0.30f, 1}, 2},
    {"Enemy", 34, 3.5f, 800, 1.0f, {0.60f, 0.25f, 0.80f, 1}, 0},
    {"Player", 42, -3.5f, 780, 0.0f, {0.85f, 0.10f, 0.08f, 1}, 1},
};

// The on-screen controls: name, place on the canvas, keys, and the slot of the button set.
const struct {
    const char* name;
    Rect at;
    std::vector<std::string> keys;
    Ref<PedalButton> MobileButtons::*slot;
} kPedals[] = {
    {"Left", {40, 600, 150, 150}, {"Left", "A"}, &MobileButtons::leftButton},
    {"Right", {210, 600, 150, 150}, {"Right", "D"}, &MobileButtons::rightButton},
    {"Handbrake", {760, 620, 130, 130}, {"Space"}, &MobileButtons::handbrakeButton},
    {"Brake", {910, 620, 130, 130}, {"Down", "S"}, &MobileButtons::brakeButton},
    {"Gas", {1080, 560, 160, 190}, {"Up", "W"}, &MobileButtons::gasButton},
    {"Nitro", {1080, 380, 160, 150}, {"N", "LeftShift"}, &MobileButtons::nitroButton},
};

} // namespace

const TrackBuilder& provingGroundTrack() {
    static const TrackBuilder track(kControlPoints, [] {
        TrackBuilder::Options options;
        options.wallRadius = 120.0f;
        options.grass = false; // the land below is the ground
        return options;
    }());
    return track;
}

void buildProvingGround(Scene& scene) {
    const TrackBuilder& track = provingGroundTrack();
    GameObject& root = track.build(scene);
    const std::vector<Vec3>& middle = track.centreline();
    const float halfRoad = track.options().roadWidth * 0.5f;
    addGantry(scene, root, middle, 0, halfRoad, true);
    addArch(scene, root, middle, middle.size() / 2, halfRoad);
    const Land land{kLandCentre, kLandSize, middle, halfRoad + 12.0f};
    addTerrain(scene, root, land);
    addTrees(scene, root, land, halfRoad + 14.0f, 260, 7);

    GameObject* player = nullptr;
    std::vector<GameObject*> opponents;
    for (const auto& slot : kGrid) {
        CarBuilder builder;
        builder.paint = slot.paint;
        builder.model = slot.model;
        builder.topSpeed = builder.engineTorque = slot.topSpeed;
        const auto pose = track.poseAt(-slot.behind, slot.side);
        GameObject& car = builder.build(scene, slot.name, slot.name, pose.position, pose.yaw);
        car.add<RouteTracker>();
        if (std::string(slot.name) == "Player") {
            player = &car;
        } else {
            car.add<AIDriver>().driving.laneOffset = slot.lane;
            opponents.push_back(&car);
        }
    }
    addPlayerSounds(scene, *player);
    for (GameObject* rival : opponents)
        addOpponentEngine(*rival, *player);

    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Controls");
    auto& set = canvas.add<MobileButtons>();
    for (const auto& p : kPedals) {
        Button& button = ui.button(canvas, p.name, p.at, p.name, nullptr, palette::kButtonQuiet);
        auto& pedal = button.gameObject().add<PedalButton>();
        pedal.keys = p.keys;
        set.*p.slot = pedal.ref<PedalButton>();
    }
    player->get<VehicleController>()->buttons = set.ref<MobileButtons>();

    GameObject& camera = scene.create("Main Camera");
    auto& view = camera.add<Camera>();
    view.farClip = scene.extensions().get<RenderSettings>().fogEnd; // all is fog beyond
    view.cullingMask = ~(1u << CarBuilder::kMapMarkerLayer);
    view.layerCullDistances[kTreeLayer] = view.layerCullDistances[TrackBuilder::kBarrierLayer] = kFarReach;
    camera.add<ChaseCamera>().target = player->ref();
    // The minimap: a top-down inset above the player, turning with the car: the road and its kerbs, and
    // the cars as arrows.
    GameObject& minimap = scene.create("MinimapCamera", player);
    minimap.transform().setLocalPosition({0.0f, 100.0f, 0.0f});
    minimap.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& map = minimap.add<Camera>();
    map.orthographic = true;
    map.orthographicSize = 60.0f;
    map.viewport = {0.78f, 0.03f, 0.2f, 0.3f};
    map.depth = 1.0f;
    map.clearFlags = CameraClear::SolidColor;
    map.clearColor = {0.16f, 0.22f, 0.16f, 1.0f};
    map.cullingMask = ~(1u << kSceneryLayer | 1u << kTreeLayer | 1u << CarBuilder::kCarLayer |
                        1u << TrackBuilder::kBarrierLayer);
    addSunAndSky(scene);
}

} // namespace drovix
