/*
 * Couples two on-screen bars. The button handlers set flags, pedals and effects, and update moves
 * the bars from those flags by a fixed step per frame. Whether the nitro bar is empty decides the
 * lock, the pulse animation and the stored "NOS" value, where 0 means available. Within update the
 * order matters: charge first, then the lock, then the burn, which reads the value the lock step
 * has just stored.
 */
#include "controls/Press_Gas_Brake.hpp"

#include "challenges/ChallengeBoostFlags.hpp"
#include "garage/CarSpeed.hpp"
#include "platform/core/Animation.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/PedalButton.hpp"

#include <nlohmann/json.hpp>

namespace drovix {

Press_Gas_BrakeFlags& Press_Gas_Brake::flags() const { return runtime().state<Press_Gas_BrakeFlags>(); }

void Press_Gas_Brake::setPedal(GameObject* button, bool pressed) {
    button->get<PedalButton>()->pressed = pressed;
}

void Press_Gas_Brake::showNitroEffects(bool shown) {
    for (GameObject* effect : NOS_Effect)
        effect->setActive(shown);
    Speed_Particle_Effect->setActive(shown);
}

void Press_Gas_Brake::playRaceBar(const char* clip) { RacePannel->get<Animation>()->play(clip); }

void Press_Gas_Brake::start() {
    // The flags outlive the scene, so a value left from an earlier race is cleared here; Out sets
    // it again.
    flags().BoostEffect = false;
    Race->setFillAmount(0.0f);
    NOS->setFillAmount(0.0f);
}

void Press_Gas_Brake::update() {
    CarSpeedFlags& carSpeed = runtime().state<CarSpeedFlags>();
    // NOS_ON and NOS_FF were settled at the end of the previous update, so the speed flags follow
    // the nitro bar one frame late.
    if (NOS_ON) {
        carSpeed.Check_NOS = true;
        carSpeed.Check = false;
    }
    if (NOS_FF) {
        carSpeed.Check_NOS = false;
        carSpeed.Check = true;
    }

    // Both flags start false, so the race bar stands still until the handbrake button is first
    // used.
    if (CheckRace) Race->setFillAmount(Race->fillAmount() + kBarStep);
    if (CheckRace2) Race->setFillAmount(Race->fillAmount() - kBarStep);
    // The test is for exactly 1, so it relies on the fill amount stopping there when a step would
    // pass it. From empty that takes about 200 frames.
    if (Race->fillAmount() == 1.0f) NOS->setFillAmount(NOS->fillAmount() + kBarStep);

    Animation* pulse = NOS_Anim->get<Animation>();
    if (NOS->fillAmount() > 0.0f) {
        store().setInt("NOS", 0);
        pulse->setEnabled(true);
        NOS_Lock->setActive(false);
    } else if (NOS->fillAmount() == 0.0f) {
        NOS_ON = false;
        NOS_FF = true;
        store().setInt("NOS", 1);
        // Until the first handbrake release BoostEffect is false and the effects are left as they
        // are.
        if (flags().BoostEffect) showNitroEffects(false);
        pulse->setEnabled(false);
        NOS_Lock->setActive(true);
    }

    if (flags().NOSOUT) {
        // An empty bar has just stored 1 above, so NOS_ON stays false; at a fill of 0.5 the store
        // holds 0 and the boost goes on.
        if (store().getInt("NOS") == 0) {
            NOS_ON = true;
            NOS_FF = false;
        }
        NOS->setFillAmount(NOS->fillAmount() - kBarStep);
    } else {
        NOS_ON = false;
        NOS_FF = true;
    }
}

void Press_Gas_Brake::In() {
    playRaceBar("RacingBarAnim2");
    setPedal(HandBrake, true);
    Nos_LoopSound->setActive(false);
    CheckRace = false;
    CheckRace2 = true;
}

void Press_Gas_Brake::Out() {
    flags().BoostEffect = true;
    playRaceBar("RacingBarAnim1");
    runtime().state<ChallengeBoostFlags>().clear();
    setPedal(HandBrake, false);
    Nos_LoopSound->setActive(false);
    CheckRace = true;
    CheckRace2 = false;
}

void Press_Gas_Brake::NOS_IN() {
    setPedal(NOS_Script, true);
    showNitroEffects(false);
    Nos_LoopSound->setActive(false);
    flags().NOSOUT = false;
}

void Press_Gas_Brake::NOS_OUT() {
    setPedal(NOS_Script, false);
    flags().NOSOUT = true;
    if (flags().BoostEffect) showNitroEffects(true);
}

void Press_Gas_Brake::C1() {
    setPedal(NOS_Script, false);
    check = false;
    invoke("C2", 0.5f, [this] { C2(); });
}

void Press_Gas_Brake::C2() { check = true; }

void Press_Gas_Brake::probe(nlohmann::json& out) const {
    out["race_bar"] = Race->fillAmount();
    out["nitro_bar"] = NOS->fillAmount();
    out["nitro_burning"] = NOS_ON;
}

} // namespace drovix
