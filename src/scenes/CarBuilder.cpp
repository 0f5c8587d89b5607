#include "scenes/CarBuilder.hpp"

#include "platform/audio/EngineNote.hpp"
#include "platform/audio/LoopCue.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/Wheel.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/TrackBuilder.hpp"

namespace drovix {

namespace {

constexpr float kMass = 1200.0f;
// The car's origin is its centre of mass, 0.72 m above the road when it stands still, and the middle of
// its chassis box (a box off the origin would need a compound shape, dearer in every contact).
constexpr float kRideHeight = 0.72f;
// Tall enough that two cars that meet push apart sideways or lengthways, not one onto the other.
constexpr Vec3 kChassisSize{1.8f, 1.04f, 4.3f};
constexpr float kWheelHang = -0.46f; // wheel centres with the suspension fully extended

// In the order of the models' wheels.
const struct {
    WheelPlace place;
    Vec3 at;
} kWheels[] = {
    {WheelPlace::FrontLeft, {-kCarHalfTrack, kWheelHang, kCarFrontAxle}},
    {WheelPlace::FrontRight, {kCarHalfTrack, kWheelHang, kCarFrontAxle}},
    {WheelPlace::RearLeft, {-kCarHalfTrack, kWheelHang, kCarRearAxle}},
    {WheelPlace::RearRight, {kCarHalfTrack, kWheelHang, kCarRearAxle}},
};

// A flat arrow pointing where the car faces, larger than the car so that it reads on a small map, in the
// paint over a dark outline that keeps it apart from kerbs of the same colour.
MeshHandle mapMarkerMesh() {
    static const MeshHandle mesh = [] {
        MeshBuilder b;
        const struct {
            float scale, lift;
            Vec4 colour;
        } kLayers[] = {{1.4f, 0.0f, {0.05f, 0.05f, 0.05f, 1.0f}}, {1.0f, 0.1f, Vec4(1.0f)}};
        for (const auto& l : kLayers) {
            const auto at = [&](float x, float z) { return Vec3(x * l.scale, l.lift, z * l.scale); };
            const Vec3 tip = at(0, -3.2f), left = at(-2.2f, 2.6f), notch = at(0, 1.2f),
                       right = at(2.2f, 2.6f);
            b.triangle(tip, left, notch, l.colour).triangle(tip, notch, right, l.colour);
        }
        return b.share();
    }();
    return mesh;
}

// The player's loops beside the engine, each on its own object under the car.
const struct {
    const char* name;
    const char* clip;
    float loudness;
    float (*level)(const VehicleController&);
} kPlayerLoops[] = {
    {"SkidSound", "skid", 0.7f, [](const VehicleController& c) { return c.skidding(); }},
    {"NitroSound", "nitro", 0.6f, [](const VehicleController& c) { return c.nitroBurning() ? 1.0f : 0.0f; }},
};

EngineNote& addEngine(GameObject& car) {
    auto& note = car.add<EngineNote>();
    const VehicleController* controller = car.get<VehicleController>();
    note.speed = [controller] { return controller->currentSpeed(); };
    return note;
}

} // namespace

void addPlayerSounds(Scene& scene, GameObject& car) {
    addEngine(car);
    const VehicleController* controller = car.get<VehicleController>();
    for (const auto& loop : kPlayerLoops) {
        auto& cue = scene.create(loop.name, &car).add<LoopCue>();
        cue.clip = loop.clip;
        cue.loudness = loop.loudness;
        cue.level = [controller, level = loop.level] { return level(*controller); };
    }
}

void addOpponentEngine(GameObject& car, GameObject& player) {
    auto& note = addEngine(car);
    note.idleVolume *= 0.35f;
    note.fullVolume *= 0.35f;
    note.heardFrom = player.ref();
}

GameObject& CarBuilder::build(Scene& scene, const std::string& name, const std::string& tag,
                              const Vec3& position, float yawDegrees, GameObject* parent) const {
    GameObject& car = scene.create(name, parent);
    car.setTag(tag);
    car.setLayer(kCarLayer);
    car.transform().setPosition(position + Vec3(0.0f, kRideHeight, 0.0f));
    car.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& body = car.add<Rigidbody>();
    body.setMass(kMass);
    // Inside the chassis box on every side, so the box always touches a wall before the sphere does.
    body.ccdRadius = 0.5f;
    auto& chassis = car.add<BoxCollider>();
    chassis.size = kChassisSize;
    chassis.friction = 0.2f;
    auto& controller = car.add<VehicleController>();
    controller.setTopSpeed(topSpeed);
    controller.setEngineTorque(engineTorque);
    controller.groundLayers = ~(1u << TrackBuilder::kBarrierLayer | 1u << kCarLayer);
    controller.wallLayers = 1u << TrackBuilder::kBarrierLayer;
    controller.frontReach = kChassisSize.z * 0.5f;

    const auto paintMaterial = std::make_shared<Material>(name + "_Paint", paint);
    const CarLooks looks =
        addCarLooks(scene, car, model, paintMaterial, std::make_shared<Material>(name + "_Rims", rim));
    // The models stand on the ground; the car's origin rides above it.
    for (GameObject* part : {looks.body, looks.trim})
        part->transform().setLocalPosition({0.0f, -kRideHeight, 0.0f});
    for (std::size_t i = 0; i < looks.wheels.size(); ++i) {
        looks.wheels[i]->transform().setLocalPosition(kWheels[i].at);
        looks.wheels[i]->add<Wheel>().place = kWheels[i].place;
    }
    // All of the looks on the car's layer, which a map camera leaves out.
    const auto onCarLayer = [](const auto& self, GameObject& o) -> void {
        for (const auto& child : o.children()) {
            child->setLayer(kCarLayer);
            self(self, *child);
        }
    };
    onCarLayer(onCarLayer, car);
    GameObject& marker = scene.create("MapMarker", &car);
    marker.setLayer(kMapMarkerLayer);
    marker.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    marker.add<MeshRenderer>(mapMarkerMesh(), paintMaterial);
    return car;
}

} // namespace drovix
