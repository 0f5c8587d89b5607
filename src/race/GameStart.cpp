/*
 * Sequences a race start through invoked steps. Counted from start(), the cars appear at 0.1 s, T1
 * sends the start event at 4 s, T2 releases the cars at 5.5 s, T3 lets go of the pedals at 9 s and
 * Boost_ON raises the boost flag at 9.5 s. The later times hang on the earlier steps, so a changed
 * delay in T1 or T2 moves what follows it. StartPannel is a separate start with a single timed
 * step.
 */
#include "race/GameStart.hpp"

#include "controls/NOS_Boost.hpp"
#include "controls/Press_Gas_Brake.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace drovix {

void sendLevelStart(Runtime& runtime, const std::string& event) {
    runtime.services().analytics->event(event, {{"level_index", runtime.store().getInt("CLevel")}});
}

namespace {

void press(GameObject* button, bool pressed) { button->get<PedalButton>()->pressed = pressed; }

} // namespace

void GameStart::requireReferences() const {
    References()
        .need("NOS_Effect", NOS_Effect)
        .need("Gas", Gas)
        .need("NOS", NOS)
        .need("NOS_Script", NOS_Script)
        .need("Car", Car)
        .need("Start321", Start321)
        .need("G_Time", G_Time)
        .need("ChaseCameraObject", ChaseCameraObject)
        .need("ChaseCameraView", ChaseCameraView)
        .need("MapCamera", MapCamera)
        .need("Control", Control)
        .need("AICars", AICars)
        .need("Laps", Laps)
        .need("Next", Next)
        .check(*this, "GameStart");
}

// The callback holds a ref instead of `this`, so calling it after the component is gone does
// nothing. It only writes the four fields, which T2 reads once; a speed arriving after the release
// no longer reaches the cars.
std::function<void(float)> GameStart::speedOverrideTarget() {
    return [self = ref<GameStart>()](float kmh) {
        if (self) self->AICars_Speed1 = self->AICars_Speed2 = self->AICars_Speed3 = self->AICars_Speed4 = kmh;
    };
}

void GameStart::start() {
    // The flags outlive the scene, so a value left by an earlier race has to be overwritten here.
    runtime().state<GameStartFlags>().CarBoost = true;
    ChaseCameraObject->setActive(true);
    Start321->setActive(true);
    // LosePoint::ShowAds leaves the time scale at 0, and a race started after a loss would
    // otherwise stand still.
    runtime().setTimeScale(1.0f);
    invoke("T1", 4.0f, [this] { T1(); });
    invoke("AI_Check", 0.1f, [this] { AI_Check(); });
}

void GameStart::AI_Check() {
    runtime().setTimeScale(1.0f);
    Laps[0]->setActive(true);
    Laps[1]->setActive(false);
    for (GameObject* car : AICars)
        car->setActive(true);
    Car->setActive(true);
}

void GameStart::T1() {
    sendLevelStart(runtime(), "level_start_V28");
    Check = true;
    invoke("T2", 1.5f, [this] { T2(); });
    invoke("T3", 5.0f, [this] { T3(); });
}

void GameStart::T2() {
    for (GameObject* shown : {MapCamera, Control, G_Time, Next})
        shown->setActive(true);
    // While kinematic the body ignores forces, so this has to be lifted for the held pedals to
    // move the car.
    Car->get<Rigidbody>()->setKinematic(false);
    press(Gas, true);
    press(NOS, true);
    // The speeds pair with AICars by index: AICars_Speed1 goes to AICars[0], AICars_Speed4 to
    // AICars[3].
    const std::array<float, 4> speeds{AICars_Speed1, AICars_Speed2, AICars_Speed3, AICars_Speed4};
    // Each top speed is set before any controller or driver is enabled, so no opponent drives off
    // under another limit.
    for (std::size_t i = 0; i < AICars.size(); ++i)
        AICars[i]->get<VehicleController>()->setTopSpeed(speeds[i]);
    for (GameObject* car : AICars)
        car->get<VehicleController>()->setEnabled(true);
    for (GameObject* car : AICars)
        car->get<AIDriver>()->setEnabled(true);
    invoke("Boost_ON", 4.0f, [this] { Boost_ON(); });
    invoke("CameraShift", 0.0f, [this] { CameraShift(); });
}

void GameStart::CameraShift() {
    Start321->setActive(false);
    ChaseCameraView->get<Camera>()->setEnabled(true);
    ChaseCameraObject->setActive(true);
}

void GameStart::T3() {
    // If CarBoost has been cleared by now, the effects, NOS_Boost and the gas pedal are left as
    // they are; the nitro pedal is let go either way.
    if (runtime().state<GameStartFlags>().CarBoost) {
        for (GameObject* effect : NOS_Effect)
            effect->setActive(false);
        NOS_Script->get<NOS_Boost>()->setEnabled(true);
        press(Gas, false);
    }
    press(NOS, false);
}

void GameStart::Boost_ON() { runtime().state<Press_Gas_BrakeFlags>().BoostEffect = true; }

void StartPannel::requireReferences() const {
    References()
        .need("Start_Pannel", Start_Pannel)
        .need("Start_Point", Start_Point)
        .need("Next", Next)
        .need("ControlButtons", ControlButtons)
        .need("Time_Pannel", Time_Pannel)
        .check(*this, "StartPannel");
}

void StartPannel::start() {
    Next->setActive(true);
    Start_Pannel->setActive(true);
    Start_Point->setActive(true);
    // The start event goes out when the panel closes, `Time` seconds in, not when the level loads.
    invoke("T1", Time, [this] { T1(); });
}

void StartPannel::T1() {
    sendLevelStart(runtime(), "level_start_V18");
    ControlButtons->setActive(true);
    Time_Pannel->setActive(true);
    Start_Pannel->setActive(false);
}

} // namespace drovix
