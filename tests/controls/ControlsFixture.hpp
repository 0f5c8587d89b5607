#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "support/Fixture.hpp"

#include <string>

namespace drovix::test {

// A car body that floats (no gravity, no wheels), so that only the component under test moves it.
inline GameObject& floatingCar(Scene& s, const std::string& tag, Vec3 at = {0, 0, 0}) {
    GameObject& car = s.create(tag);
    car.setTag(tag);
    car.transform().setPosition(at);
    auto& body = car.add<Rigidbody>();
    body.setMass(1200.0f);
    body.setUseGravity(false);
    car.add<BoxCollider>().size = {2, 1, 4};
    car.add<VehicleController>();
    return car;
}

inline GameObject& triggerZone(Scene& s, const std::string& name, Vec3 at, Vec3 size) {
    GameObject& zone = s.create(name);
    zone.transform().setPosition(at);
    auto& box = zone.add<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return zone;
}

constexpr float kPhysicsFrame = 0.02f; // one frame, one physics step

} // namespace drovix::test
