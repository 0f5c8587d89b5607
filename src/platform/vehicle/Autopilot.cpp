#include "platform/vehicle/Autopilot.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/InputAxes.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/SteeringSettings.hpp"
#include "platform/vehicle/SteeringWheel.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

#include <algorithm>

namespace drovix {

namespace {
constexpr float kSteerDeadband = 0.03f;
constexpr float kCarefulGrip = 0.625f;  // of the racing line's sideways acceleration
constexpr float kCarefulBraking = 0.5f; // of the racing line's braking
constexpr float kCarefulLaneGain = 5.0f;
constexpr float kCarefulMargin = 2.5f; // metres from the middle of the car to what it must not touch
} // namespace

void Autopilot::setEnabled(bool on, Style style) {
    if (on_ && !on) releaseAll();
    on_ = on;
    style_ = style;
}

void Autopilot::onSceneUnloading(Scene&) {
    car_ = nullptr;
    scene_ = nullptr;
    driving_ = RouteDriver();
    gasOwed_ = brakeOwed_ = 0.0f;
    wheelHeld_ = false; // the UI lets go of every finger
}

// A pedal is down or up: it goes down in as many steps as the driver wants of it, spread out.
bool Autopilot::pulse(float& owed, float wanted) {
    if (wanted <= 0.0f) {
        owed = 0.0f;
        return false;
    }
    owed += wanted;
    if (owed < 0.5f) return false;
    owed -= 1.0f;
    return true;
}

void Autopilot::press(const Ref<PedalButton>& pedal, bool pressed) {
    if (PedalButton* p = pedal.get()) p->pressed = pressed;
}

void Autopilot::releaseAll() {
    const VehicleController* car = car_.get();
    const MobileButtons* set = car ? car->buttons.get() : nullptr;
    if (!set) return;
    for (const auto* pedal :
         {&set->gasButton, &set->brakeButton, &set->handbrakeButton, &set->leftButton, &set->rightButton})
        press(*pedal, false);
    if (scene_) {
        turnWheel(*scene_, nullptr, 0.0f);
        if (auto* axes = scene_->runtime().system<InputAxes>()) axes->holdTilt(std::nullopt);
    }
}

// The steering goes where the scheme reads it; the wheel and the tilt steer in proportion, the pedals
// all the way or not at all.
void Autopilot::steer(Scene& scene, const VehicleController& car, const MobileButtons& set, float wanted) {
    const auto& scheme = scene.runtime().state<SteeringSettings>();
    SteeringWheel* wheel = set.steeringWheel.get();
    auto* axes = scene.runtime().system<InputAxes>();
    const bool byWheel = scheme.steeringWheelSteering && wheel && wheel->isActiveAndEnabled();
    const bool byTilt = !byWheel && scheme.accelerometerSteering && axes;
    turnWheel(scene, byWheel ? wheel : nullptr, wanted);
    if (axes) axes->holdTilt(byTilt ? std::optional(wanted) : std::nullopt);
    // Pedals: hold a side until the car's steering reaches the wanted amount, then let go and let it
    // ease back.
    const bool byPedals = !byWheel && !byTilt;
    const float now = car.steering();
    press(set.rightButton, byPedals && wanted > kSteerDeadband && now < wanted);
    press(set.leftButton, byPedals && wanted < -kSteerDeadband && now > wanted);
}

// A finger on the steering wheel's slider, dragged to the wanted turn; no wheel lifts it.
void Autopilot::turnWheel(Scene& scene, SteeringWheel* wheel, float wanted) {
    auto* ui = scene.runtime().system<UiSystem>();
    if (!ui) return;
    using Kind = PointerEvent::Kind;
    const auto* slider = wheel ? wheel->gameObject().get<Slider>() : nullptr;
    const auto* rect = wheel ? wheel->gameObject().get<RectTransform>() : nullptr;
    if (!slider || !rect || slider->maxValue <= slider->minValue) {
        if (wheelHeld_) ui->push({Kind::Up, kFinger, {-1.0f, -1.0f}});
        wheelHeld_ = false;
        return;
    }
    const float y = UiSystem::touchPoint(wheel->gameObject()).y;
    const Rect r = rect->rect();
    const float t =
        std::clamp((wanted - slider->minValue) / (slider->maxValue - slider->minValue), 0.0f, 1.0f);
    ui->push({wheelHeld_ ? Kind::Move : Kind::Down, kFinger, {r.x + r.w * t, y}});
    wheelHeld_ = true;
}

// Racing, it may lean on the barriers through the bends. Where something must not be touched it takes
// the bends slower, brakes for them earlier and pulls back to its line harder: the car's grip falls off
// at speed, and with the pedals its steering only swings about what it wants.
void Autopilot::driveWithin(RouteDriver& driving, float clearance) {
    const bool careful = clearance > 0.0f;
    const RouteDriver racing;
    driving.cornerAcceleration = racing.cornerAcceleration * (careful ? kCarefulGrip : 1.0f);
    driving.brakeDeceleration = racing.brakeDeceleration * (careful ? kCarefulBraking : 1.0f);
    driving.laneGain = careful ? kCarefulLaneGain : 0.0f;
    driving.roadHalfWidth =
        careful ? std::min(racing.roadHalfWidth, clearance - kCarefulMargin) : racing.roadHalfWidth;
}

// Every physics step, so that the pedals move as often however the frames fall.
void Autopilot::onFixedStep(Scene& scene, float dt) {
    if (!on_) return;
    if (scene_ != &scene || !car_) {
        scene_ = &scene;
        car_ = nullptr;
        driving_ = RouteDriver();
        driving_.watchTraffic(scene);
        for (VehicleController* c : scene.findObjectsOfType<VehicleController>())
            if (c->gameObject().tag() == "Player" && c->buttons) car_ = c->ref<VehicleController>();
    }
    const VehicleController* car = car_.get();
    const WaypointRoute* route = car ? car->route.get() : nullptr;
    const MobileButtons* pedals = car ? car->buttons.get() : nullptr;
    if (!route || !pedals) return;

    driving_.drift = style_ == Style::Drift;
    driveWithin(driving_, route->clearance);
    const DriverInput wanted = driving_.drive(*car, *route, dt);
    press(pedals->gasButton, pulse(gasOwed_, wanted.gas));
    press(pedals->brakeButton, pulse(brakeOwed_, wanted.brake));
    press(pedals->handbrakeButton, wanted.handbrake);
    steer(scene, *car, *pedals, wanted.steer);
}

} // namespace drovix
