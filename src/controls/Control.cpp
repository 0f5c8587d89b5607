/*
 * Switches the on-screen driving controls between three steering schemes, each with automatic or
 * manual gas. apply() is the centre: it saves the scheme, sets the steering mode, shows the
 * matching buttons and wires the brake and nitro inputs. It also sets Control_Change, which makes
 * update() apply the saved state once more together with the selector highlights. The store keys
 * "Control1" to "Control3" and "Auto_Control" carry the choice between calls.
 */
#include "controls/Control.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/vehicle/MobileButtons.hpp"
#include "platform/vehicle/PedalButton.hpp"
#include "platform/vehicle/SteeringSettings.hpp"

#include <iterator>

namespace drovix {

namespace {

using Field = GameObject* Control::*;

// Indexed by the Scheme value, so the order of the rows must match the enum and the other two
// tables.
const struct {
    const char* key;
    bool accelerometer, steeringWheel;
} kSchemes[] = {
    {"Control1", false, true},  // steering wheel
    {"Control2", true, false},  // tilt
    {"Control3", false, false}, // buttons
};

// Per scheme and gas mode (auto, manual): the buttons shown, then the brake and nitro slots.
constexpr Field kButtons[] = {&Control::ManualGas,    &Control::ManualBreak,  &Control::ManualRightBreak,
                              &Control::SimpleBrake,  &Control::nosbtnleft,   &Control::nosbtnright,
                              &Control::nosrightfull, &Control::leftbrakefull};
// The flags follow the order of kButtons. Each brake and nitro slot names a button shown in the
// same layout: tilt with auto gas shows the last two, nosrightfull and leftbrakefull, and uses
// exactly those. A slot naming a hidden button would leave the player without that input.
const struct {
    std::array<bool, std::size(kButtons)> shown;
    Field brake, nitro;
} kLayouts[3][2] = {
    {{{0, 0, 0, 1, 1, 0, 0, 0}, &Control::SimpleBrake, &Control::nosbtnleft},
     {{1, 1, 0, 0, 1, 0, 0, 0}, &Control::ManualBreak, &Control::nosbtnleft}},
    {{{0, 0, 0, 0, 0, 0, 1, 1}, &Control::leftbrakefull, &Control::nosrightfull},
     {{1, 0, 1, 0, 1, 0, 0, 0}, &Control::ManualRightBreak, &Control::nosbtnleft}},
    {{{0, 0, 0, 1, 0, 1, 0, 0}, &Control::SimpleBrake, &Control::nosbtnright},
     {{1, 1, 0, 0, 0, 1, 0, 0}, &Control::ManualBreak, &Control::nosbtnright}},
};

// Selector highlights: CB[0], CB[1], CB[2], Manual_SteeringBtn, Manual_TitlBtn, Manual_ButtonsBtn.
constexpr std::array<bool, 6> kHighlights[3][2] = {
    {{0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}},
    {{1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0}},
    {{0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 1, 0}},
};

// The button must carry a PedalButton, as the result of get() is used directly.
Ref<PedalButton> pedalOf(GameObject* button) { return button->get<PedalButton>()->ref<PedalButton>(); }

} // namespace

void Control::apply(Scheme scheme, bool manual) {
    const auto s = static_cast<std::size_t>(scheme);
    Control_Change = true;
    // Marks that a scheme has been saved, so start() no longer falls back to tilt.
    store().setInt("Controls", 1);
    // Leaves exactly one key at 1: choosing tilt writes 0, 1, 0.
    for (std::size_t i = 0; i < std::size(kSchemes); ++i)
        store().setInt(kSchemes[i].key, i == s ? 1 : 0);
    auto& steering = runtime().state<SteeringSettings>();
    steering.accelerometerSteering = kSchemes[s].accelerometer;
    steering.steeringWheelSteering = kSchemes[s].steeringWheel;
    const auto& layout = kLayouts[s][manual];
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        (this->*kButtons[i])->setActive(layout.shown[i]);
    setbtn->brakeButton = pedalOf(this->*layout.brake);
    setbtn->nitroButton = pedalOf(this->*layout.nitro);
    runtime().setTimeScale(1.0f);
}

void Control::highlight(Scheme scheme, bool manual) {
    const auto& shown = kHighlights[static_cast<std::size_t>(scheme)][manual];
    GameObject* const targets[] = {
        CB[0], CB[1], CB[2], Manual_SteeringBtn, Manual_TitlBtn, Manual_ButtonsBtn};
    for (std::size_t i = 0; i < shown.size(); ++i)
        targets[i]->setActive(shown[i]);
}

void Control::SetSteeringAuto() { apply(Scheme::SteeringWheel, false); }
void Control::SetSteeringManual() { apply(Scheme::SteeringWheel, true); }
void Control::SetTiltAuto() { apply(Scheme::Tilt, false); }
void Control::SetTiltManual() { apply(Scheme::Tilt, true); }
// These two select the buttons scheme, which keeps accelerometer steering off; the SetTilt pair
// turns it on.
void Control::SetAcceleorometerAuto() { apply(Scheme::Buttons, false); }
void Control::SetAcceleorometerManual() { apply(Scheme::Buttons, true); }

// Stops at the first key that is 1. With no scheme saved it does nothing, and only the gas mode
// written by the caller changes.
void Control::applySaved(bool manual) {
    for (std::size_t s = 0; s < std::size(kSchemes); ++s) {
        if (store().getInt(kSchemes[s].key) != 1) continue;
        apply(static_cast<Scheme>(s), manual);
        return;
    }
}

void Control::AutoControl() {
    // Saved before the scheme is applied because update() reads this key to choose the layout for
    // its own pass.
    store().setInt("Auto_Control", 1);
    applySaved(false);
}

void Control::Manual() {
    store().setInt("Auto_Control", 0);
    applySaved(true);
}

void Control::start() {
    Control_Change = true;
    const int autoGas = store().getInt("Auto_Control");
    if (store().getInt("Controls") != 1) {
        if (autoGas == 1)
            SetTiltAuto();
        else if (autoGas == 0)
            SetTiltManual();
    }
    // Shows one of the two convert buttons according to the gas mode; a value other than 0 or 1
    // leaves both as the scene has them.
    if (autoGas == 1) {
        convertmanualbtn->setActive(true);
        convertautobtn->setActive(false);
    } else if (autoGas == 0) {
        convertautobtn->setActive(true);
        convertmanualbtn->setActive(false);
    }
}

// Applies every saved scheme of the gas mode again with its highlights; true when one was found.
bool Control::refresh(bool manual) {
    bool found = false;
    for (std::size_t s = 0; s < std::size(kSchemes); ++s) {
        if (store().getInt(kSchemes[s].key) != 1) continue;
        highlight(static_cast<Scheme>(s), manual);
        // Sets the other keys to 0, so later rounds of this loop find no second scheme.
        apply(static_cast<Scheme>(s), manual);
        runtime().setTimeScale(1.0f);
        found = true;
    }
    return found;
}

void Control::update() {
    if (!Control_Change) return;
    // The flag has to be cleared after refresh() returns, because apply() inside it sets the flag
    // again; cleared earlier, the work would repeat on every update. When no saved scheme is found
    // the flag stays set and the next update tries again.
    if (store().getInt("Auto_Control") == 1 && refresh(false)) Control_Change = false;
    if (Control_Change && store().getInt("Auto_Control") == 0 && refresh(true)) Control_Change = false;
}

} // namespace drovix
