/*
 * Each physics step casts a ray and turns the result into a pedal state and shared flags; each
 * rendered frame turns those flags into steer angles. The flags are one set for all instances and
 * the steering buttons.
 */
#include "controls/Raycast_L.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

void Raycast_L::fixedUpdate() {
    auto& flags = runtime().state<Raycast_LFlags>();
    RaycastHit hit;
    const bool touching = PhysicsWorld::of(scene()).raycast(transform().position(), transform().forward(),
                                                            RayCastValue, hit, layerMask);
    KEY->get<PedalButton>()->pressed = touching;
    flags.Steer_Speed = touching;
    flags.Check_Right3 = !touching;
}

void Raycast_L::update() {
    auto& flags = runtime().state<Raycast_LFlags>();
    auto* car = Car->get<VehicleController>();
    if (flags.Steer_Speed) {
        car->setSteerAngle(S_Angle_A);
        car->setHighSpeedSteerAngle(S_Angle_B);
    }
    if (!flags.Check_Right1) return;
    // After a press Check_Right2 is true, so this pass is the last until the flags are set again;
    // after a release it is false and the reset repeats each frame without a hit.
    if (flags.Check_Right2) flags.Check_Right1 = false;
    if (flags.Check_Right3) {
        flags.Steer_Speed = false;
        car->setSteerAngle(kDefaultSteerAngle);
        car->setHighSpeedSteerAngle(kDefaultSteerAngle);
    }
}

} // namespace drovix
