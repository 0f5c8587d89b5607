#include "platform/vehicle/VehicleController.hpp"

#include "platform/core/EventLog.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/vehicle/DriftScorer.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/SteeringSettings.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/VehicleTuning.hpp"
#include "platform/vehicle/WaypointRoute.hpp"
#include "platform/vehicle/Wheel.hpp"

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace drovix {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kHighSpeedKmh = 120.0f;      // the high-speed steer angle applies from here
constexpr float kSteerRate = 5.0f;           // steering input per second towards a held direction
constexpr float kSteerReturnRate = 7.0f;     // and back to the centre
constexpr float kSlipAllowance = 0.035f;     // radians of tyre slip the steering may ask beyond the line
constexpr float kHandbrakeGrip = 0.55f;      // grip of a wheel locked by the handbrake, as a share
constexpr float kHandbrakeDrive = 0.4f;      // share of the engine that still drives with the handbrake on
constexpr float kSlidingGrip = 0.85f;        // a sliding tyre grips less than a rolling one
constexpr float kKeptGrip = 0.7f;            // sideways grip left to a tyre at its braking or driving limit
constexpr float kBrakeDeceleration = 14.0f;  // m/s^2 with the brake fully down (grip allowing)
constexpr float kReverseSpeed = 8.0f;        // m/s
constexpr float kReverseAcceleration = 5.0f; // m/s^2
constexpr float kDrag = 0.00035f;            // air: deceleration per (m/s)^2
constexpr float kRolling = 0.25f;            // m/s^2 without gas
constexpr float kLimiter = 3.0f;             // m/s^2 shed above the top speed
constexpr float kNitroAcceleration = 6.0f;   // m/s^2 on top of the engine
constexpr float kNitroSpeedFactor = 1.25f;   // top speed while nitro burns
constexpr float kNitroBurnRate = 20.0f;      // level per second
constexpr float kRollHeight = 0.75f;         // tyre forces act this far up towards the centre of mass
constexpr float kMaxRiseSpeed = 3.0f;        // m/s upwards a bump may give
constexpr float kMaxTiltRate = 3.0f;         // rad/s of pitch or roll a bump may give
constexpr float kUprightAngle = 0.35f;       // radians of lean beyond which the car rights itself
constexpr float kUprightLimit = 2.0f;        // past this it is on its roof: the reset takes over
constexpr float kUprightRate = 1.5f;         // rad/s
constexpr float kMaxSlideAngle = 0.6f;       // radians between heading and travel a slide settles at
constexpr float kSlideReturn = 4.0f;         // yaw (rad/s) per radian a slide goes past that angle
constexpr float kSlideDamping = 10.0f;       // per second, how firmly the yaw is brought to that
constexpr float kSweepSpeed = 10.0f;         // m/s from which the bumper looks for walls ahead
constexpr float kSweepInset = 0.5f;          // metres behind the bumper the look starts
constexpr float kDriftSlide = 0.25f;
constexpr float kDriftAngleFactor = 0.375f;
constexpr int kFrictionIterations = 2;
constexpr float kSkidSlip = 0.12f;      // sideways slip a tyre is heard from (grip: under 0.1)
constexpr float kFullSkidSlip = 0.4f;   // and in full from this one
constexpr float kSkidSpeed = 8.0f;      // km/h below which nothing is heard
constexpr float kFullSkidSpeed = 40.0f; // km/h from which a slide or a locked rear is heard in full

Vec3 column(const btMatrix3x3& m, int i) { return toGlm(m.getColumn(i)); }

float approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

bool VehicleController::acceptSetting(float value, float limit, const char* what) const {
    if (std::isfinite(value) && value >= 0.0f && value <= limit) return true;
    runtime().log().write("warning",
                          {{"message", gameObject().name() + ": refused the " + what + " " +
                                           (std::isfinite(value) ? std::to_string(value) : "nan")}});
    return false;
}

void VehicleController::setTopSpeed(float value) {
    if (acceptSetting(value, tuning::kMaxSetting, "top speed")) topSpeed_ = value;
}

void VehicleController::setEngineTorque(float value) {
    if (acceptSetting(value, tuning::kMaxSetting, "engine torque")) engineTorque_ = value;
}

void VehicleController::setSteerAngle(float degrees) {
    if (acceptSetting(degrees, 89.0f, "steer angle")) steerAngle_ = degrees;
}

void VehicleController::setHighSpeedSteerAngle(float degrees) {
    if (acceptSetting(degrees, 89.0f, "high-speed steer angle")) highSpeedSteerAngle_ = degrees;
}

void VehicleController::setNitroLevel(float level) {
    if (!std::isfinite(level)) {
        acceptSetting(level, 100.0f, "nitro level");
        return;
    }
    nitroLevel_ = std::clamp(level, 0.0f, 100.0f);
}

float VehicleController::currentSpeed() const {
    return rigidbody_ ? tuning::msToKmh(glm::length(rigidbody_->velocity())) : 0.0f;
}

void VehicleController::setCurrentSpeed(float kmh) {
    if (!rigidbody_ || !acceptSetting(kmh, 2000.0f, "current speed")) return;
    const Vec3 v = rigidbody_->velocity();
    const float speed = glm::length(v);
    // A car at rest (or nearly) gets the speed along its nose.
    const Vec3 direction = speed > 0.5f ? v / speed : transform().forward();
    rigidbody_->setVelocity(direction * tuning::kmhToMs(kmh));
}

void VehicleController::setDriftManager(Component* scorer) {
    driftScorer_ = dynamic_cast<DriftScorer*>(scorer);
    driftManager_ = driftScorer_ ? scorer->ref<Component>() : Ref<Component>();
}

DriftScorer* VehicleController::scorer() const { return driftManager_ ? driftScorer_ : nullptr; }

Wheel* VehicleController::wheel(WheelPlace place) const {
    for (Wheel* w : wheels_)
        if (w->place == place) return w;
    return nullptr;
}

float VehicleController::rearRightSlide() const {
    const Wheel* w = wheel(WheelPlace::RearRight);
    return w && w->grounded() ? w->sidewaysSlip() : 0.0f;
}

float VehicleController::skidding() const {
    const float kmh = currentSpeed();
    if (kmh < kSkidSpeed) return 0.0f;
    const float fast = std::min(1.0f, (kmh - kSkidSpeed) / (kFullSkidSpeed - kSkidSpeed));
    const bool locked = input().handbrake;
    float slide = 0.0f;
    for (const Wheel* w : wheels_) {
        if (!w->grounded()) continue;
        if (locked && !w->front()) return fast;
        slide = std::max(slide, (std::abs(w->sidewaysSlip()) - kSkidSlip) / (kFullSkidSlip - kSkidSlip));
    }
    return std::clamp(slide, 0.0f, 1.0f) * fast;
}

float VehicleController::reachableSpeed() const {
    return tuning::kmhToMs(tuning::reachableSpeedKmh(topSpeed_));
}

float VehicleController::wheelbase() const {
    float front = 0.0f, rear = 0.0f;
    int nf = 0, nr = 0;
    for (const Wheel* w : wheels_) {
        (w->front() ? front : rear) += w->mount_.z;
        (w->front() ? nf : nr) += 1;
    }
    return nf && nr ? std::max(0.5f, rear / static_cast<float>(nr) - front / static_cast<float>(nf)) : 2.5f;
}

float VehicleController::maxSteerAngle() const {
    const float t = std::clamp(currentSpeed() / kHighSpeedKmh, 0.0f, 1.0f);
    return glm::radians(glm::mix(steerAngle_, highSpeedSteerAngle_, t));
}

DriverInput VehicleController::readButtons() const {
    const MobileButtons& set = *buttons;
    const auto held = [](const Ref<PedalButton>& pedal) {
        const PedalButton* p = pedal.get();
        return p && p->held();
    };
    DriverInput in;
    in.gas = held(set.gasButton) ? 1.0f : 0.0f;
    in.brake = held(set.brakeButton) ? 1.0f : 0.0f;
    in.handbrake = held(set.handbrakeButton);
    in.nitro = held(set.nitroButton);
    in.steer = (held(set.rightButton) ? 1.0f : 0.0f) - (held(set.leftButton) ? 1.0f : 0.0f);
    const auto& settings = runtime().state<SteeringSettings>();
    if (settings.steeringWheelSteering)
        if (const SteeringWheel* w = set.steeringWheel.get(); w && w->isActiveAndEnabled())
            in.steer += w->value();
    if (settings.accelerometerSteering)
        if (const auto* axes = runtime().system<InputAxes>()) in.steer += axes->acceleration().x;
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    return in;
}

bool VehicleController::automaticGas() const {
    if (AutoRace) return true;
    // A scheme without a gas button on screen drives with automatic gas.
    const PedalButton* gas = buttons ? buttons->gasButton.get() : nullptr;
    return gas && !gas->gameObject().activeInHierarchy();
}

DriverInput VehicleController::input() const {
    DriverInput in = buttons ? readButtons() : driver_;
    if (automaticGas() && in.brake < 0.1f) in.gas = 1.0f;
    if (!canControl || !isActiveAndEnabled()) in = DriverInput{};
    return in;
}

void VehicleController::awake() {
    rigidbody_ = gameObject().get<Rigidbody>();
    collider_ = gameObject().get<Collider>();
    for (const auto& child : gameObject().children())
        if (auto* w = child->get<Wheel>()) wheels_.push_back(w);
    world_ = &PhysicsWorld::of(scene());
    world_->addAction(*this);
}

void VehicleController::start() {
    spawnPosition_ = transform().position();
    spawnRotation_ = transform().rotation();
    if (!route)
        if (auto* found = scene().findObjectOfType<WaypointRoute>()) route = found->ref<WaypointRoute>();
}

void VehicleController::onDestroy() { world_->removeAction(*this); }

void VehicleController::steer(float target, float dt) {
    const bool returning = std::abs(target) < std::abs(steer_) || target * steer_ < 0.0f;
    steer_ = approach(steer_, target, (returning ? kSteerReturnRate : kSteerRate) * dt);
}

// One substep of the car: suspension, then engine, brakes and tyre grip as impulses at the contacts.
void VehicleController::physicsStep(float dt) {
    if (!gameObject().activeInHierarchy() || !rigidbody_ || rigidbody_->isKinematic()) return;
    btRigidBody* body = rigidbody_->body();
    if (!body || wheels_.empty()) return;

    const btTransform& pose = body->getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    const Vec3 com = toGlm(pose.getOrigin());
    const Vec3 right = column(basis, 0), up = column(basis, 1), ahead = -column(basis, 2);
    const float mass = rigidbody_->mass();
    const Collider* self = collider_;
    const auto velocityAt = [&](const Vec3& p) {
        return toGlm(body->getVelocityInLocalPoint(toBt(p - com)));
    };

    const DriverInput in = input();
    steer(in.steer, dt);

    // The colliders under the wheels and ahead of the bumper, gathered once for all the rays.
    const Vec3 bumper = com + ahead * frontReach;
    const Vec3 sweep = bumper + toGlm(body->getLinearVelocity()) * (dt * 1.5f);
    Vec3 low = glm::min(bumper, sweep), high = glm::max(bumper, sweep);
    for (const Wheel* w : wheels_) {
        const Vec3 mount = com + toGlm(basis * toBt(w->mount_));
        low = glm::min(low, glm::min(mount, mount - up * (w->suspensionLength + w->radius)));
        high = glm::max(high, glm::max(mount, mount - up * (w->suspensionLength + w->radius)));
    }
    const RayBatch rays(*world_, low, high, self, groundLayers | wallLayers, rays_);

    // Suspension.
    int grounded = 0;
    for (Wheel* w : wheels_) {
        const Vec3 mount = com + toGlm(basis * toBt(w->mount_));
        RaycastHit hit;
        w->grounded_ =
            rays.raycast(mount, -up, w->suspensionLength + w->radius, hit, groundLayers, &w->groundHint_);
        if (!w->grounded_) {
            w->extension_ = w->suspensionLength;
            w->load_ = 0.0f;
            w->ground_ = nullptr;
            w->sidewaysSlip_ = 0.0f;
            continue;
        }
        ++grounded;
        w->extension_ = std::clamp(hit.distance - w->radius, 0.0f, w->suspensionLength);
        w->contactPoint_ = hit.point;
        w->contactNormal_ = hit.normal;
        w->ground_ = hit.collider;
        const float compression = w->suspensionLength - w->extension_;
        const float closing = -glm::dot(velocityAt(hit.point), up);
        w->load_ = std::clamp(w->spring * compression + w->damper * closing, 0.0f, 4.0f * mass * kGravity);
        body->applyImpulse(toBt(hit.normal * (w->load_ * dt)), toBt(hit.point - com));
    }

    // Engine, brakes, nitro.
    const float forwardSpeed = glm::dot(toGlm(body->getLinearVelocity()), ahead);
    nitroBurning_ = in.nitro && nitroLevel_ > 0.0f;
    if (nitroBurning_) nitroLevel_ = std::max(0.0f, nitroLevel_ - kNitroBurnRate * dt);
    const float topSpeed = reachableSpeed() * (nitroBurning_ ? kNitroSpeedFactor : 1.0f);
    float drive = 0.0f; // m/s^2 along the car, before grip
    if (in.gas > 0.0f && topSpeed > 0.0f) {
        const float taper = std::clamp((topSpeed - forwardSpeed) / (0.1f * topSpeed), 0.0f, 1.0f);
        drive = (tuning::driveAcceleration(engineTorque_) * in.gas +
                 (nitroBurning_ ? kNitroAcceleration : 0.0f)) *
                taper * (in.handbrake ? kHandbrakeDrive : 1.0f);
    } else if (in.brake > 0.0f && forwardSpeed < 0.5f) {
        drive =
            -kReverseAcceleration * in.brake * std::clamp((kReverseSpeed + forwardSpeed) / 2.0f, 0.0f, 1.0f);
    }
    const bool braking = in.brake > 0.0f && forwardSpeed >= 0.5f;
    const bool holding = in.gas == 0.0f && in.brake == 0.0f && std::abs(forwardSpeed) < 1.0f;
    const Vec3 level = glm::normalize(glm::mix(up, kUp, 0.5f));

    struct Contact {
        Wheel* wheel;
        Vec3 at, along, axle;
        float limit, lateral = 0.0f, lateralLimit, mEff;
    };
    Contact contacts[8];
    int n = 0;
    const float wheelAngle = steer_ * maxSteerAngle();
    const float base = wheelbase();
    for (Wheel* w : wheels_) {
        if (!w->grounded_ || n == 8) continue;
        const Vec3 normal = w->contactNormal_;
        float angle = 0.0f;
        if (w->front()) {
            angle = wheelAngle;
            // Never steer further off the line the front wheels travel on than the tyres can follow.
            const Vec3 v = velocityAt(w->contactPoint_);
            const float along = glm::dot(v, ahead);
            if (along > 2.0f) {
                const float travel = std::atan2(glm::dot(v, right), along);
                const float reach = std::atan(base * grip * kGravity / (along * along)) + kSlipAllowance;
                angle = std::clamp(angle, travel - reach, travel + reach);
            }
        }
        w->steerAngle_ = glm::degrees(angle);
        Vec3 heading = glm::angleAxis(-angle, up) * ahead;
        heading = glm::normalize(heading - normal * glm::dot(heading, normal));
        Contact& c = contacts[n++];
        c.wheel = w;
        c.at = w->contactPoint_ + normal * (glm::dot(com - w->contactPoint_, normal) * kRollHeight);
        c.along = heading;
        c.axle = glm::cross(heading, normal);
        c.mEff = 1.0f / body->computeImpulseDenominator(toBt(c.at), toBt(c.axle));
        c.limit = grip * w->load_ * dt;
        const bool locked = in.handbrake && !w->front();
        c.lateralLimit = c.limit * (w->sliding_ ? kSlidingGrip : 1.0f);

        // Along the wheel: drive shared 40 / 60 front to rear, brakes 60 / 40, the handbrake locks the rear.
        const float share = 1.0f / static_cast<float>(grounded);
        const float rolling = glm::dot(velocityAt(c.at), heading);
        const float stop = -rolling * mass * share;
        if (locked) {
            // A locked wheel slides: its friction opposes the whole sliding of the contact.
            Vec3 sliding = velocityAt(c.at);
            sliding -= normal * glm::dot(sliding, normal);
            const float fast = glm::length(sliding);
            if (fast > 1e-3f) {
                const float impulse = std::min(fast * mass * share, c.limit * kHandbrakeGrip);
                body->applyImpulse(toBt(sliding * (-impulse / fast)), toBt(c.at - com));
            }
            c.lateralLimit = 0.0f;
        } else {
            const float pushed = drive * mass * dt * (w->front() ? 0.8f : 1.2f) * share;
            const float brakes =
                kBrakeDeceleration * in.brake * mass * dt * (w->front() ? 1.2f : 0.8f) * share;
            float impulse = braking ? std::clamp(stop, -brakes, brakes) : pushed;
            if (holding) impulse = stop;
            impulse = std::clamp(impulse, -c.limit, c.limit);
            body->applyImpulse(toBt(heading * impulse), toBt(c.at - com));
            // Braking or driving hard still leaves most of the grip for the steering.
            c.lateralLimit = std::sqrt(std::max(kKeptGrip * kKeptGrip,
                                                1.0f - impulse * impulse / (c.limit * c.limit + 1e-9f))) *
                             c.lateralLimit;
        }
        w->spin_ += locked ? 0.0f : rolling / w->radius * dt;
    }

    // Sideways grip: impulses that cancel the sliding at each contact, within the tyre's grip.
    for (int iteration = 0; iteration < kFrictionIterations; ++iteration) {
        for (int i = 0; i < n; ++i) {
            Contact& c = contacts[i];
            const float slide = glm::dot(velocityAt(c.at), c.axle);
            const float total = std::clamp(c.lateral - slide * c.mEff, -c.lateralLimit, c.lateralLimit);
            body->applyImpulse(toBt(c.axle * (total - c.lateral)), toBt(c.at - com));
            c.lateral = total;
        }
    }
    for (int i = 0; i < n; ++i) {
        Contact& c = contacts[i];
        const Vec3 v = velocityAt(c.at);
        const float rolling = std::max(std::abs(glm::dot(v, c.along)), 2.0f);
        c.wheel->sidewaysSlip_ = glm::dot(v, c.axle) / rolling;
        c.wheel->sliding_ = std::abs(c.lateral) >= c.lateralLimit * 0.999f && c.lateralLimit > 0.0f;
    }

    // Air, rolling, the limiter above the top speed, and no launching off bumps.
    Vec3 v = toGlm(body->getLinearVelocity());
    const float speed = glm::length(v);
    v -= v * (speed * kDrag * dt);
    if (grounded > 0) {
        const float along = glm::dot(v, ahead);
        float shed = in.gas == 0.0f ? kRolling * dt : 0.0f;
        if (along > topSpeed * 1.02f) shed += kLimiter * dt;
        v -= ahead * std::clamp(along, -shed, shed);
    }
    v.y = std::min(v.y, kMaxRiseSpeed);
    // Nose first into a wall: arrive at it, rather than deep inside it where it would throw the car.
    if (const float fast = glm::length(v); fast > kSweepSpeed && glm::dot(v, ahead) > 0.3f * fast) {
        const Vec3 along = v / fast;
        RaycastHit wall;
        if (rays.raycast(com + ahead * (frontReach - kSweepInset), along, fast * dt + kSweepInset, wall,
                         wallLayers) &&
            glm::dot(wall.normal, along) < -0.2f) {
            const float room = std::max(0.0f, wall.distance - kSweepInset) / dt;
            const float closing = -glm::dot(v, wall.normal);
            if (closing > room) v += wall.normal * (closing - room);
        }
    }
    body->setLinearVelocity(toBt(v));
    const Vec3 w = toGlm(body->getAngularVelocity());
    float yaw = glm::dot(w, level);
    Vec3 tilt = w - level * yaw;
    // A slide past its angle turns the nose back towards the travel, so a held handbrake drifts instead
    // of spinning. A positive slide travels to the right of the nose; a positive yaw turns the nose left.
    const float slide = std::atan2(glm::dot(v, right), glm::dot(v, ahead));
    const float heading = std::atan2(-v.x, -v.z);
    float turning = std::remainder(heading - travelHeading_, 2.0f * glm::pi<float>()) / dt;
    travelHeading_ = heading;
    if (speed < 5.0f) turning = 0.0f;
    if (const float excess = std::abs(slide) - kMaxSlideAngle;
        grounded > 0 && speed > 5.0f && excess > 0.0f) {
        const float back = turning - std::copysign(std::min(excess * kSlideReturn, kMaxTiltRate), slide);
        yaw = glm::mix(yaw, back, 1.0f - std::exp(-kSlideDamping * dt));
    }
    // Tipped past kUprightAngle, the car rights itself: it may roll over only when thrown hard.
    const float lean = std::acos(std::clamp(glm::dot(up, kUp), -1.0f, 1.0f));
    if (lean > kUprightAngle && lean < kUprightLimit) {
        const Vec3 axis = glm::cross(up, kUp);
        if (const float l = glm::length(axis); l > 1e-4f)
            tilt = glm::mix(tilt, axis / l * kUprightRate, 1.0f - std::exp(-kSlideDamping * dt));
    }
    const float tiltRate = glm::length(tilt);
    if (tiltRate > kMaxTiltRate) tilt *= kMaxTiltRate / tiltRate;
    body->setAngularVelocity(toBt(tilt + level * yaw));
}

// The drift feed of each physics step, and the watch for a car on its roof or off the world.
void VehicleController::fixedUpdate() {
    const float s = rearRightSlide();
    driftAngle_ = currentSpeed() > 1.0f && drifting_ ? s * kDriftAngleFactor : 0.0f;
    drifting_ = std::abs(s) > kDriftSlide;
    if (DriftScorer* d = scorer()) {
        if (drifting_) {
            d->StartDrfit();
        } else {
            d->StopDrift();
        }
    }
    watchForTrouble(time().deltaTime());
}

void VehicleController::watchForTrouble(float dt) {
    // Fallen: that far below the road under it (the route's line), or below where it started.
    const Vec3 at = transform().position();
    const WaypointRoute* r = route.get();
    float ground = spawnPosition_.y;
    if (r) {
        const auto under = r->project(at, routeSegment_);
        routeSegment_ = under.segment;
        ground = under.point.y;
    }
    if (at.y < ground - kFallDepth) {
        reset("fell");
        return;
    }
    const bool lyingOnItsSide = glm::dot(transform().up(), kUp) < 0.3f && currentSpeed() < 10.0f;
    troubleTime_ = lyingOnItsSide ? troubleTime_ + dt : 0.0f;
    if (troubleTime_ >= kUpsideDownSeconds) reset("upside down");
}

void VehicleController::reset(const char* reason) {
    troubleTime_ = 0.0f;
    Vec3 position = spawnPosition_;
    Quat rotation = spawnRotation_;
    if (const WaypointRoute* r = route.get()) {
        const auto at = r->project(transform().position());
        const Vec3 d = r->directionAt(at.distance);
        position = at.point + Vec3(0.0f, spawnPosition_.y - r->position(0).y, 0.0f);
        rotation = glm::angleAxis(std::atan2(-d.x, -d.z), kUp);
    }
    transform().setPosition(position + Vec3(0.0f, 0.5f, 0.0f));
    transform().setRotation(rotation);
    if (rigidbody_) {
        rigidbody_->setVelocity(Vec3(0.0f));
        rigidbody_->setAngularVelocity(Vec3(0.0f));
    }
    runtime().log().write("vehicle_reset", {{"name", gameObject().name()}, {"reason", reason}});
}

void VehicleController::update() {
    if (DriftScorer* d = scorer()) d->feedDrift(drifting_, currentSpeed());
    placeWheels(time().deltaTime());
}

// The wheel objects follow the suspension, the steering, the spin and the camber.
void VehicleController::placeWheels(float) {
    for (Wheel* w : wheels_) {
        Transform& t = w->transform();
        t.setLocalPosition(w->mount_ - Vec3(0.0f, w->extension_, 0.0f));
        if (w->camberAngle != w->tiltedFor_) {
            w->tiltedFor_ = w->camberAngle;
            w->tilt_ =
                glm::angleAxis(glm::radians(w->left() ? w->camberAngle : -w->camberAngle), Vec3(0, 0, 1));
        }
        t.setLocalRotation(glm::angleAxis(glm::radians(-w->steerAngle_), kUp) * w->tilt_ *
                           glm::angleAxis(-w->spin_, kRight));
    }
}

void VehicleController::onCollisionEnter(GameObject& other) {
    if (DriftScorer* d = scorer(); d && other.tag() == "border") d->feedBorderContact(true);
}

void VehicleController::onCollisionExit(GameObject& other) {
    if (DriftScorer* d = scorer(); d && other.tag() == "border") d->feedBorderContact(false);
}

void VehicleController::probe(nlohmann::json& out) const {
    out["speed"] = std::round(currentSpeed() * 10.0f) / 10.0f;
    out["topSpeed"] = topSpeed_;
    out["engineTorque"] = engineTorque_;
}

} // namespace drovix
