#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/PhysicsWorld.hpp"

#include <vector>

namespace drovix {

class Collider;
class DriftScorer;
class MobileButtons;
class Rigidbody;
class WaypointRoute;
class Wheel;
enum class WheelPlace;

// What a driver asks of a car: pedals 0..1, steering -1 (left) .. 1 (right).
struct DriverInput {
    float gas = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
    bool nitro = false;
};

// The car: raycast wheels with suspension on the Rigidbody of its object, engine, brakes, handbrake,
// nitro and steering, read from the pedal buttons of its button set (the player's car) or set by a
// driver (AIDriver). Its wheels are the Wheel components on its children. It keeps the car on the
// road: grip that holds at speed, steering that never asks more of the tyres than they give, bumps
// into walls that do not launch it, a reset when it lies on its side or roof for a few seconds or
// falls off the world.
//
// While the component is disabled the car still stands on its wheels but takes no input; the
// can-control flag does the same while leaving the component enabled. Settings that are not finite
// or out of range are refused with a warning in the event log.
class VehicleController : public Component, public PhysicsAction, public CollisionListener {
  public:
    static constexpr float kUpsideDownSeconds = 3.0f;
    static constexpr float kFallDepth = 30.0f; // metres below its start where a falling car is caught

    // The game's numbers (see VehicleTuning.hpp).
    float topSpeed() const { return topSpeed_; }
    void setTopSpeed(float value);
    float engineTorque() const { return engineTorque_; }
    void setEngineTorque(float value);
    // Degrees; the first at low speed, the second from 120 km/h.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    float highSpeedSteerAngle() const { return highSpeedSteerAngle_; }
    void setHighSpeedSteerAngle(float degrees);

    bool canControl = true;
    // Automatic gas: full gas whenever the brake is below 0.1.
    bool AutoRace = false;
    // AutoRace, or a button set whose gas button is off the screen: the gas is held unless braking.
    bool automaticGas() const;
    Ref<MobileButtons> buttons; // the player's on-screen controls; empty: a driver sets the input
    Ref<WaypointRoute> route;   // where a reset puts the car; the scene's first route when not set
    float grip = 1.2f;          // tyre friction coefficient
    unsigned groundLayers = PhysicsWorld::kAllLayers; // what the wheels stand on
    unsigned wallLayers = PhysicsWorld::kAllLayers;   // what the bumper watches for when fast
    float frontReach = 2.2f;                          // metres from the centre of mass to the bumper

    float currentSpeed() const;      // km/h
    void setCurrentSpeed(float kmh); // scales the car's velocity to this speed
    float nitroLevel() const { return nitroLevel_; }
    void setNitroLevel(float level); // clamped to 0..100

    // The game's drift scorer for the player's car: a component implementing DriftScorer.
    void setDriftManager(Component* scorer);
    float driftAngle() const { return driftAngle_; }
    bool drifting() const { return drifting_; }
    float rearRightSlide() const;
    // How hard the tyres slide, for the skid: 0 while they grip, 1 in a full slide or a locked-up rear at
    // speed.
    float skidding() const;

    void setDriverInput(const DriverInput& input) { driver_ = input; }
    // The input the car acts on now: pedals or driver, automatic gas, the can-control flag.
    DriverInput input() const;
    float steering() const { return steer_; } // the smoothed steering, -1..1

    Rigidbody* rigidbody() const { return rigidbody_; }
    float reachableSpeed() const; // m/s at the top speed (without nitro)
    float wheelbase() const;
    float maxSteerAngle() const; // radians the wheels may turn at the current speed
    bool nitroBurning() const { return nitroBurning_; }
    const std::vector<Wheel*>& wheels() const { return wheels_; }
    Wheel* wheel(WheelPlace place) const;

    // Puts the car back on the route (or its start), upright and at rest.
    void reset(const char* reason);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void update() override;
    void probe(nlohmann::json& out) const override;
    void physicsStep(float dt) override;
    void onCollisionEnter(GameObject& other) override;
    void onCollisionExit(GameObject& other) override;

  private:
    bool acceptSetting(float value, float limit, const char* what) const;
    DriverInput readButtons() const;
    void steer(float target, float dt);
    void watchForTrouble(float dt);
    void placeWheels(float dt);
    DriftScorer* scorer() const;

    Rigidbody* rigidbody_ = nullptr;
    Collider* collider_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    RayBatch::Cache rays_;
    std::vector<Wheel*> wheels_;
    float topSpeed_ = 900.0f;
    float engineTorque_ = 900.0f;
    float steerAngle_ = 40.0f;
    float highSpeedSteerAngle_ = 40.0f;
    float nitroLevel_ = 100.0f;
    bool nitroBurning_ = false;
    DriverInput driver_;
    float steer_ = 0.0f;
    float driftAngle_ = 0.0f;
    bool drifting_ = false;
    Ref<Component> driftManager_;
    DriftScorer* driftScorer_ = nullptr;
    float troubleTime_ = 0.0f;
    int routeSegment_ = -1; // where on the route the car was last seen, to find it again quickly
    float travelHeading_ = 0.0f; // world yaw of the velocity at the last substep
    Vec3 spawnPosition_{0.0f};
    Quat spawnRotation_{1, 0, 0, 0};
};

} // namespace drovix
