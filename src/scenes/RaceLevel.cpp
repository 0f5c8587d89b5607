/*
 * Builds a whole race level from one table row and hands it back as pointers in a RaceLevel. The
 * order matters: the circuit yields the route, the cars need the route to place themselves, and
 * the race screen comes after the player's car because its flames hang on it. The minimap camera,
 * the player's controller and the dashboard are then joined to that screen. The cars are left
 * idle, with controllers, drivers and place trackers disabled, until the start sequence releases
 * them.
 */
#include "scenes/RaceLevel.hpp"

#include "garage/CarSpeed.hpp"
#include "garage/Paint.hpp"
#include "garage/Tuning.hpp"
#include "garage/Wheels.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/store/Store.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/ChaseCamera.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/RouteTracker.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "race/CountdownDisplay.hpp"
#include "race/PositionManager.hpp"
#include "race/currentwaypoint.hpp"
#include "race/RaceDashboard.hpp"
#include "scenes/CarBuilder.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/Scenery.hpp"

#include <cmath>

namespace drovix {

namespace {

constexpr float kFarReach = 450.0f;    // metres out to which trees, barriers and buildings are drawn
constexpr float kGridFront = 20.0f;    // metres from the line to the player's slot at the back
constexpr float kGridRow = 8.0f;       // metres between the slots
// Keep this a whole number: both trackers take it as an int, so 15.5 would be cut to 15.
constexpr float kPassRadius = 15.0f;   // a waypoint counts as passed this close (they stand 20 m apart)

// The colour of each place on the cars' signs, which the minimap shows under their arrows.
const std::vector<MaterialHandle>& placeMaterials() {
    // Built on first use and kept afterwards, so the signs of all cars share the same five
    // materials. Index 0 is first place and is named "Place1".
    static const std::vector<MaterialHandle> kPlaces = [] {
        const Vec4 colours[] = {{1.0f, 0.78f, 0.24f, 1}, {0.80f, 0.82f, 0.86f, 1}, {0.80f, 0.50f, 0.25f, 1},
                                {0.45f, 0.48f, 0.55f, 1}, {0.25f, 0.27f, 0.32f, 1}};
        std::vector<MaterialHandle> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(std::make_shared<Material>("Place" + std::to_string(i + 1), colours[i]));
        return out;
    }();
    return kPlaces;
}

// Hangs a flat plate 3 m over the car and puts the PositionManager that recolours it on the car
// itself, where the dashboard later looks it up. The car must already stand in its grid slot,
// because its position picks the first waypoint.
void addPlaceSign(Scene& scene, GameObject& car, WaypointRoute& route) {
    static const MeshHandle plate = [] {
        MeshBuilder b;
        b.box({0, 0, 0}, {3.2f, 0.1f, 3.2f}, Vec4(1.0f));
        return b.share();
    }();
    GameObject& sign = scene.create("PositionSign", &car);
    // The level's view cameras mask this layer out and the map camera keeps it, so the plate shows
    // on the minimap and not in the race view.
    sign.setLayer(CarBuilder::kMapMarkerLayer);
    sign.transform().setLocalPosition({0, 3.0f, 0});
    auto& place = car.add<PositionManager>();
    place.positonDisplay_Object = &sign.add<MeshRenderer>(plate, placeMaterials()[0], false);
    place.positions_Material = placeMaterials();
    place.nextWaypoint_PassRadius = static_cast<int>(kPassRadius);
    // On this level's route, heading for the waypoint ahead of the grid: from the first one, behind
    // the grid, the leaders would count as last.
    place.waypoints_Container = route.ref<WaypointRoute>();
    // The end of the segment the car stands on, wrapped at the end of the loop: with 60 waypoints,
    // segment 4 gives 5 and segment 59 gives 0.
    place.current_Waypoint = (route.project(car.transform().position()).segment + 1) % route.count();
    place.setEnabled(false); // the start sequences switch it on at the release
}

// Shared by the chase, start and end cameras; `height` is added to the track pose and a negative
// `pitch` looks down. The minimap camera is set up separately because it needs another projection
// and mask.
GameObject& camera(Scene& scene, GameObject& parent, const char* name, const TrackBuilder::Pose& at, float height,
                   float pitch) {
    GameObject& o = scene.create(name, &parent);
    o.transform().setPosition(at.position + Vec3(0, height, 0));
    o.transform().setEulerAngles({pitch, at.yaw, 0});
    auto& view = o.add<Camera>();
    // Nothing is visible beyond the end of the fog, so drawing stops there. The value is copied,
    // so the fog must be set before the cameras are made.
    view.farClip = scene.extensions().get<RenderSettings>().fogEnd;
    view.cullingMask = ~(1u << CarBuilder::kMapMarkerLayer);
    for (const int layer : {kTreeLayer, kSceneryLayer, TrackBuilder::kBarrierLayer})
        view.layerCullDistances[static_cast<std::size_t>(layer)] = kFarReach;
    return o;
}

// Makes a trigger box across the start line, turned to the track's heading. It is 8 m wider than
// the road, so a 14 m road gets a 22 m box that also takes in cars running wide.
GameObject& lineVolume(Scene& scene, GameObject& parent, const char* name, const TrackBuilder& track) {
    const auto at = track.poseAt(0.0f, 0.0f);
    GameObject& o = scene.create(name, &parent);
    o.transform().setPosition(at.position + Vec3(0, 2.0f, 0));
    o.transform().setEulerAngles({0, at.yaw, 0});
    auto& box = o.add<BoxCollider>();
    box.size = {track.options().roadWidth + 8.0f, 6.0f, 4.0f};
    // A trigger reports the cars passing through; a solid box would stop them at the line.
    box.isTrigger = true;
    return o;
}

// Chevron boards facing the cars on the outside of every tight bend, pointing the way it turns.
GameObject& addArrows(Scene& scene, GameObject& parent, const TrackBuilder& track) {
    constexpr Vec4 kBoard{0.10f, 0.10f, 0.12f, 1}, kChevron{1.0f, 0.78f, 0.24f, 1};
    const std::vector<Vec3>& middle = track.centreline();
    const std::vector<float>& bend = track.curvature();
    const std::vector<Vec3> sides = pathSides(middle);
    // Average distance between centreline points, used to turn point steps into metres: 1000
    // points on a 2000 m lap are 2 m apart.
    const float spacing = track.length() / static_cast<float>(middle.size());
    const float half = track.options().roadWidth * 0.5f;
    MeshBuilder boards;
    // Starts huge so that the first tight bend gets its board without waiting for 70 m to go by.
    float sinceLast = 1e9f;
    for (std::size_t j = 0; j < middle.size(); ++j, sinceLast += spacing) {
        // Curvature is one over the radius, so only bends tighter than 70 m count: radius 50 gives
        // 0.02 and passes, radius 100 gives 0.01 and is skipped. Within a long bend the boards
        // stand at least 70 m apart; the loop header adds the spacing on skipped points too.
        if (std::abs(bend[j]) < 1.0f / 70.0f || sinceLast < 70.0f) continue;
        sinceLast = 0.0f;
        const float turn = bend[j] > 0.0f ? 1.0f : -1.0f; // right-hand bends have their board on the left
        const Vec3 side = sides[j], ahead = glm::cross(kUp, side);
        // The minus sign puts the board on the outside, 4.5 m beyond the road edge: for a
        // right-hand bend turn is 1 and the offset goes left.
        const Vec3 at = middle[j] + side * (-turn * (half + 4.5f)) + Vec3(0, 2.2f, 0);
        // The board is shifted by half of this and the chevrons by the whole, leaving them 6 cm in
        // front. In the same plane the two would flicker.
        const Vec3 face = -ahead * 0.12f; // the face towards the oncoming cars
        boards.quad(at - side * 2.4f - kUp * 0.8f + face * 0.5f, at + side * 2.4f - kUp * 0.8f + face * 0.5f,
                    at + side * 2.4f + kUp * 0.8f + face * 0.5f, at - side * 2.4f + kUp * 0.8f + face * 0.5f, kBoard);
        for (int k = -1; k <= 1; ++k) {
            const Vec3 c = at + side * (1.4f * static_cast<float>(k)) + face;
            const Vec3 tip = c + side * (turn * 0.55f), back = c - side * (turn * 0.35f);
            boards.triangle(back + kUp * 0.6f, tip, back - kUp * 0.6f, kChevron);
            // The same triangle wound the other way. A left-hand bend mirrors the points and so
            // flips the winding, and with both versions one of them faces the cars in either case.
            boards.triangle(back - kUp * 0.6f, tip, back + kUp * 0.6f, kChevron);
        }
    }
    GameObject& arrows = scene.create("Arrows", &parent);
    // On the tree layer the boards get the trees' draw distance and stay off the minimap.
    arrows.setLayer(kTreeLayer);
    arrows.add<MeshRenderer>(boards.share(), vertexColourMaterial(), true);
    arrows.setActive(false);
    return arrows;
}

// Confetti in the game's colours drifting over the finish line.
GameObject& addConfetti(Scene& scene, GameObject& parent, const TrackBuilder& track) {
    const Vec4 colours[] = {{1.0f, 0.48f, 0.10f, 1}, {1.0f, 0.78f, 0.24f, 1}, {0.18f, 0.90f, 0.84f, 1},
                            {0.24f, 0.86f, 0.52f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    const auto line = track.poseAt(0.0f, 0.0f);
    // Heading crossed with up gives the direction across the road: at yaw 0 the heading is -Z and
    // this is +X.
    const Vec3 across = glm::cross(glm::vec3(-std::sin(glm::radians(line.yaw)), 0, -std::cos(glm::radians(line.yaw))), kUp);
    MeshBuilder bits;
    const float half = track.options().roadWidth * 0.5f;
    for (int i = 0; i < 90; ++i) {
        // The fractional parts of i times a constant scatter the bits evenly without a random
        // generator, so the cloud is the same each time. For i = 1, u is 0.236, h is 3.762 and d
        // is -1.554; u runs from -1 to 1 across the road, h from 1.5 to 7.5 m up and d 3 m either
        // way along it.
        const float u = std::fmod(static_cast<float>(i) * 0.618f, 1.0f) * 2.0f - 1.0f;
        const float h = 1.5f + std::fmod(static_cast<float>(i) * 0.377f, 1.0f) * 6.0f;
        const float d = std::fmod(static_cast<float>(i) * 0.241f, 1.0f) * 6.0f - 3.0f;
        const Vec3 c = line.position + across * (u * half) + Vec3(0, h, 0) +
                       glm::cross(kUp, across) * d;
        const Vec3 a = across * 0.18f, b = Vec3(0, 0.25f, 0) + glm::cross(kUp, across) * 0.1f * u;
        bits.quad(c - a - b, c + a - b, c + a + b, c - a + b, colours[i % 5]);
        // The same corners in reverse order, so that each bit can be seen from both sides of the
        // line.
        bits.quad(c - a + b, c + a + b, c + a - b, c - a - b, colours[i % 5]);
    }
    // The bits' places are baked into the mesh, so the object stays at its parent's origin and the
    // clip can move it from zero.
    GameObject& confetti = scene.create("Finish_Particle", &parent);
    confetti.add<MeshRenderer>(bits.share(), vertexColourMaterial(), true);
    auto& fall = confetti.add<Animation>();
    Animation::Clip drift;
    drift.loop = true;
    // Down 1.2 m and back up in 2.4 s. The first and last keys are equal, so the loop has no jump.
    drift.keys = {{0.0f, {0, 0, 0}, Vec3(1)}, {1.2f, {0, -1.2f, 0}, Vec3(1)}, {2.4f, {0, 0, 0}, Vec3(1)}};
    fall.clips["Fall"] = drift;
    fall.play("Fall");
    confetti.setActive(false);
    return confetti;
}

} // namespace

// The result can index the car models whatever was saved: 3 gives 2, while 0 or -1 gives 0. Code
// that numbers the cars from 1 gets the result plus 1.
int chosenCarModel(int chooseCars) { return chooseCars >= 1 && chooseCars <= kCarModelCount ? chooseCars - 1 : 0; }

// `row` is kept by address, so it must outlive the returned RaceLevel. The pointers in the result
// refer to objects in the scene and are good only while those exist.
RaceLevel buildRaceLevel(Scene& scene, UiKit& ui, GameObject& level, GameObject& canvas, const LevelRow& row) {
    RaceLevel race{};
    race.row = &row;
    race.level = &level;
    // The race's world under one object, which the drift finish and the elimination clock switch off
    // under their end panels.
    const char* worldName = row.kind == LevelKind::Drift         ? "Challenge6"
                            : row.kind == LevelKind::Elimination ? "Challenge4"
                                                                 : "RaceWorld";
    GameObject& world = scene.create(worldName, &level);
    race.world = &world;
    race.circuit = buildCircuit(scene, world, row.circuit);
    const TrackBuilder& track = circuitTrack(row.circuit);
    // The route is found among the track object's children, so the circuit has to be built first.
    race.route = race.circuit.track->getInChildren<WaypointRoute>();
    const float halfRoad = track.options().roadWidth * 0.5f;
    race.Opponents = &scene.create("Opponents", &world);

    // The grid: the opponents ahead, the strongest in front, the player at the back.
    const int chooseCars = scene.runtime().store().getInt("Choose_Cars");
    const int playerModel = chosenCarModel(chooseCars);
    // The speed lookup counts cars from 1; 780 stands in when it has no value for the car.
    const float playerSpeed = chosenCarSpeed(playerModel + 1).value_or(780.0f);
    // Slot 0 is the player's, 20 m along from the line, and each further slot is 8 m ahead on the
    // other side of the road. With a half road of 7 m, slot 1 is at 28 m and 2.8 m off the middle.
    const auto slot = [&](int fromBack) {
        return track.poseAt(kGridFront + kGridRow * static_cast<float>(fromBack),
                            (fromBack % 2 ? 1.0f : -1.0f) * halfRoad * 0.4f);
    };
    // Row i takes slot i + 1, so the last row starts furthest ahead. The rows must therefore run
    // from the weakest opponent to the strongest.
    for (std::size_t i = 0; i < row.opponents.size(); ++i) {
        const OpponentRow& o = row.opponents[i];
        CarBuilder builder;
        // With the same car for everyone, model and speed come from the player's choice, and the
        // opponents differ only in paint, cornering and lane.
        builder.model = row.sameCarAsPlayer ? playerModel : o.model;
        builder.paint = o.paint;
        builder.topSpeed = builder.engineTorque = row.sameCarAsPlayer ? playerSpeed : o.topSpeed;
        // The first opponent has no number: the tags run "Enemy", "Enemy2", "Enemy3", without an
        // "Enemy1".
        const std::string tag = i == 0 ? "Enemy" : "Enemy" + std::to_string(i + 1);
        const auto pose = slot(static_cast<int>(i) + 1);
        GameObject& car = builder.build(scene, tag, tag, pose.position, pose.yaw, race.Opponents);
        car.get<VehicleController>()->route = race.route->ref<WaypointRoute>();
        car.get<VehicleController>()->setEnabled(false);
        auto& driver = car.add<AIDriver>();
        driver.route = race.route->ref<WaypointRoute>();
        driver.driving.cornerAcceleration = o.cornering;
        // Even rows keep 1.5 to one side of the route and odd rows 1.5 to the other, so the
        // opponents don't all follow one line.
        driver.driving.laneOffset = (i % 2 ? 1.0f : -1.0f) * 1.5f;
        driver.setEnabled(false);
        addPlaceSign(scene, car, *race.route);
        race.AICars.push_back(&car);
    }
    CarBuilder player;
    player.model = playerModel;
    player.paint = kPaintPalette[0]; // until the saved paint is put on at start
    player.topSpeed = player.engineTorque = playerSpeed;
    const auto start = slot(0);
    GameObject& car = player.build(scene, "Vantor", "Player", start.position, start.yaw, &world);
    car.get<Rigidbody>()->setKinematic(true); // held until the release
    car.get<VehicleController>()->route = race.route->ref<WaypointRoute>();
    car.get<VehicleController>()->setEnabled(false);
    car.add<RouteTracker>().route = race.route->ref<WaypointRoute>();
    car.add<CarSpeed>().Vantor = &car;
    // The garage's choices for the chosen car.
    auto& paint = car.add<CarPaint>();
    // Repainting works on the material of the child named "Body", so the car builder must keep
    // that name.
    paint.carBody = car.child("Body")->get<MeshRenderer>()->material;
    paint.car = playerModel + 1;
    const TunedLooks looks = tunedLooks(car);
    auto& height = car.add<CheckCar1Suspension>();
    height.car = playerModel + 1;
    height.CarSuspensionBody = looks;
    auto& camber = car.add<CheckCarCamber>();
    camber.car = playerModel + 1;
    camber.CamberValue = looks.wheels;
    addTyreDisplay(car, playerModel + 1);
    auto& waypoints = car.add<currentwaypoint>();
    waypoints.waypoints_Container = race.route->ref<WaypointRoute>();
    // The same radius as the place trackers use, so both count a waypoint as passed at the same
    // distance.
    waypoints.nextWaypoint_PassRadius = static_cast<int>(kPassRadius);
    addPlaceSign(scene, car, *race.route);
    addPlayerSounds(scene, car);
    // Each rival's engine sound is given the player's car as well, so this waits until that car
    // exists.
    for (GameObject* rival : race.AICars)
        addOpponentEngine(*rival, car);
    race.Vantor = &car;

    // Cameras: the chase camera waits behind the grid, the start camera looks back down it, the end
    // camera stands beside the line.
    GameObject& chase = camera(scene, world, "ChaseCamera", track.poseAt(kGridFront - 9.0f, 0.0f), 3.0f, -8.0f);
    chase.add<AudioListener>();
    chase.add<ChaseCamera>().target = car.ref();
    race.ChaseCamera = &chase;
    // 22 m beyond the foremost slot: with four opponents that slot is at 52 m and the camera at 74
    // m. The half turn makes it face back down the grid.
    auto front = track.poseAt(kGridFront + kGridRow * static_cast<float>(row.opponents.size()) + 22.0f, 0.0f);
    front.yaw += 180.0f;
    race.StartCam = &camera(scene, world, "StartCam", front, 4.5f, -10.0f);
    race.StartCam->setActive(false);
    auto side = track.poseAt(-12.0f, halfRoad + 6.0f);
    side.yaw += 30.0f;
    race.End_Camera = &camera(scene, world, "End_Camera", side, 2.5f, -4.0f);
    // The chase camera's listener is the one in use during the race; this one stays off so that
    // two don't listen at once.
    race.End_Camera->add<AudioListener>().setEnabled(false);
    race.End_Camera->setActive(false);

    // As a child of the car the map camera follows and turns with it, so the car's heading stays
    // the same way on the minimap.
    GameObject& map = scene.create("MapCamera", &car);
    map.transform().setLocalPosition({0.0f, 120.0f, 0.0f});
    map.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& top = map.add<Camera>();
    top.orthographic = true;
    top.orthographicSize = 70.0f;
    top.depth = 2.0f;
    top.clearFlags = CameraClear::SolidColor;
    top.clearColor = {0.10f, 0.12f, 0.18f, 1.0f};
    // Leaves out the car bodies as well as scenery, trees and barriers, so cars appear on the map
    // as their place signs.
    top.cullingMask = ~(1u << kSceneryLayer | 1u << kTreeLayer | 1u << CarBuilder::kCarLayer |
                        1u << TrackBuilder::kBarrierLayer);
    map.setActive(false);
    race.MapCamera = &map;

    race.hud = buildRaceHud(scene, ui, canvas, car);
    // Set only now because the frame is part of the race screen, which needed the car first.
    top.viewportFrame = race.hud.MinimapFrame->get<RectTransform>();
    car.get<VehicleController>()->buttons = race.hud.buttons->ref<MobileButtons>();
    race.hud.dashboard->Place = car.get<PositionManager>();
    // The player is entered first, then the rivals in row order. The trackers exist because
    // addPlaceSign has run for each car.
    race.hud.dashboard->Racers.push_back(car.get<PositionManager>());
    for (GameObject* rival : race.AICars) race.hud.dashboard->Racers.push_back(rival->get<PositionManager>());
    race.hud.dashboard->RaceLength = track.length();
    // While the countdown runs, the chase camera swings round the waiting car into its place behind it.
    chase.get<ChaseCamera>()->swing = [countdown = race.hud.countdown->ref<CountdownDisplay>()] {
        return countdown ? countdown->waitLeft() : 0.0f;
    };

    race.Arrows = &addArrows(scene, world, track);
    race.Finsih_Point = &lineVolume(scene, world, "Finsih_Point", track);
    race.Next_Point = &lineVolume(scene, world, "Next_Point", track);
    // It fills the same space as the finish volume, so with both on a car crossing the line would
    // touch both at once.
    race.Next_Point->setActive(false);
    race.Finish_Particle = &addConfetti(scene, world, track);
    return race;
}

} // namespace drovix
