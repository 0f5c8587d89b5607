#include "platform/vehicle/Autopilot.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointRoute.hpp"

namespace drovix {

namespace {
constexpr float kSteerDeadband = 0.03f;
} // namespace

void Autopilot::setEnabled(bool on) {
    if (on_ && !on) releaseAll();
    on_ = on;
}

void Autopilot::onSceneUnloading(Scene&) {
    car_ = nullptr;
    scene_ = nullptr;
    driving_ = RouteDriver();
    gasOwed_ = brakeOwed_ = 0.0f;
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
    for (const auto* pedal : {&set->gasButton, &set->brakeButton, &set->leftButton, &set->rightButton})
        press(*pedal, false);
}

// Every physics step, so that the pedals move as often however the frames fall.
void Autopilot::onFixedStep(Scene& scene, float dt) {
    if (!on_) return;
    if (scene_ != &scene || !car_) {
        scene_ = &scene;
        car_ = nullptr;
        driving_ = RouteDriver();
        for (VehicleController* c : scene.findObjectsOfType<VehicleController>(true)) {
            driving_.traffic.push_back(c->ref<VehicleController>());
            if (c->gameObject().tag() == "Player" && c->buttons && c->isActiveAndEnabled())
                car_ = c->ref<VehicleController>();
        }
    }
    const VehicleController* car = car_.get();
    const WaypointRoute* route = car ? car->route.get() : nullptr;
    const MobileButtons* pedals = car ? car->buttons.get() : nullptr;
    if (!route || !pedals) return;

    const DriverInput wanted = driving_.drive(*car, *route, dt);
    press(pedals->gasButton, pulse(gasOwed_, wanted.gas));
    press(pedals->brakeButton, pulse(brakeOwed_, wanted.brake));
    // The pedals steer all the way or not at all: hold a side until the car's steering reaches the
    // wanted amount, then let go and let it ease back.
    const float now = car->steering();
    press(pedals->rightButton, wanted.steer > kSteerDeadband && now < wanted.steer);
    press(pedals->leftButton, wanted.steer < -kSteerDeadband && now > wanted.steer);
}

} // namespace drovix
