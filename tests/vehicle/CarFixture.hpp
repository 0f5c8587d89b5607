/*
 * Puts a drivable car on a flat road in a running scene, so that a test can feed it driver input
 * and read back its speed. The constructor builds ground and car, runs the caller's `extra` on the
 * same scene, and lets the car settle; tests then alternate drive() with seconds().
 */
#pragma once

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "scenes/CarBuilder.hpp"
#include "support/Fixture.hpp"

#include <functional>

namespace drovix::test {

// One car on a flat road as far as it can drive; `extra` adds more to the scene.
struct CarFixture : RuntimeFixture {
    static constexpr float kStep = 0.02f; // one frame, one physics step
    GameObject* car = nullptr;
    VehicleController* controller = nullptr;

    explicit CarFixture(const std::function<void(Scene&)>& extra = {}, float topSpeed = 780.0f) {
        build([&](Scene& s) {
            GameObject& ground = s.create("Ground");
            ground.setTag("Road");
            auto mesh = std::make_shared<Mesh>();
            mesh->positions = {{-3000, 0, -3000}, {3000, 0, -3000}, {3000, 0, 3000}, {-3000, 0, 3000}};
            // Wound so that both triangle normals, by the right-hand rule, point up (+Y).
            mesh->indices = {0, 2, 1, 0, 3, 2};
            ground.add<MeshCollider>().mesh = mesh;
            CarBuilder builder;
            builder.topSpeed = builder.engineTorque = topSpeed;
            car = &builder.build(s, "Player", "Player", {0, 0, 0}, 0.0f);
            if (extra) extra(s);
        });
        controller = car->get<VehicleController>();
        seconds(0.5f); // settle on the suspension
    }
    // Adding 0.5 rounds to the nearest step: 0.5 s is 25 frames, even if the division lands just
    // under 25.
    void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f), kStep); }
    // Starts from a fresh DriverInput, so drive(1) also passes zero steer and both brakes off.
    void drive(float gas, float steer = 0.0f, float brake = 0.0f, bool handbrake = false,
               bool nitro = false) {
        DriverInput in;
        in.gas = gas;
        in.steer = steer;
        in.brake = brake;
        in.handbrake = handbrake;
        in.nitro = nitro;
        controller->setDriverInput(in);
    }
    float speed() const { return controller->currentSpeed(); }
    Vec3 velocity() const { return car->get<Rigidbody>()->velocity(); }
};

} // namespace drovix::test
