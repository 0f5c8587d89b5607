#include "scenes/CarBuilder.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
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

    const CarLooks looks = addCarLooks(scene, car, model, std::make_shared<Material>(name + "_Paint", paint),
                                       std::make_shared<Material>(name + "_Rims", rim));
    // The models stand on the ground; the car's origin rides above it.
    for (GameObject* part : {looks.body, looks.trim})
        part->transform().setLocalPosition({0.0f, -kRideHeight, 0.0f});
    for (std::size_t i = 0; i < looks.wheels.size(); ++i) {
        looks.wheels[i]->transform().setLocalPosition(kWheels[i].at);
        looks.wheels[i]->add<Wheel>().place = kWheels[i].place;
    }
    return car;
}

} // namespace drovix
