#include "scenes/CarBuilder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/Wheel.hpp"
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

const struct {
    const char* name;
    WheelPlace place;
    Vec3 at;
} kWheels[] = {
    {"Wheel_FL", WheelPlace::FrontLeft, {-0.82f, kWheelHang, -1.35f}},
    {"Wheel_FR", WheelPlace::FrontRight, {0.82f, kWheelHang, -1.35f}},
    {"Wheel_RL", WheelPlace::RearLeft, {-0.82f, kWheelHang, 1.30f}},
    {"Wheel_RR", WheelPlace::RearRight, {0.82f, kWheelHang, 1.30f}},
};

} // namespace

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

    MeshBuilder shell;
    const Vec4 white(1.0f), glass(0.12f, 0.14f, 0.18f, 1.0f), dark(0.08f, 0.08f, 0.09f, 1.0f);
    shell.box({0.0f, -0.02f, 0.05f}, {1.8f, 0.5f, 4.3f}, white);
    shell.box({0.0f, 0.45f, 0.35f}, {1.5f, 0.45f, 2.0f}, glass);
    shell.box({0.0f, -0.17f, -2.17f}, {1.7f, 0.18f, 0.06f}, dark);
    GameObject& look = scene.create("Body", &car);
    look.add<MeshRenderer>(shell.share(), std::make_shared<Material>(name + "_Paint", paint));

    MeshBuilder tyre;
    tyre.cylinder({0.0f, 0.0f, 0.0f}, 0.34f, 0.26f, 14, dark);
    const MeshHandle wheelMesh = tyre.share();
    const auto rubber = std::make_shared<Material>("Tyre", Vec4(1.0f));
    for (const auto& w : kWheels) {
        GameObject& o = scene.create(w.name, &car);
        o.transform().setLocalPosition(w.at);
        o.add<Wheel>().place = w.place;
        o.add<MeshRenderer>(wheelMesh, rubber);
    }
    return car;
}

} // namespace drovix
