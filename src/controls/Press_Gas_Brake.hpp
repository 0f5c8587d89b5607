#pragma once

#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

class Image;

// Shared by the race screens' driving controls, kept across scene loads.
struct Press_Gas_BrakeFlags {
    bool BoostEffect = false;
    bool NOSOUT = false; // the nitro button was released and the nitro bar is burning down
};

// The race bar and the nitro bar of the race screen with the handbrake and nitro buttons. The race bar
// charges while the handbrake is up and drains while it is held; only a full race bar charges the
// nitro bar, which unlocks the nitro button and burns down once the button is released. Rates are per
// rendered frame.
class Press_Gas_Brake : public Component {
  public:
    static constexpr float kBarStep = 0.005f;

    Image* Race = nullptr;
    Image* NOS = nullptr;
    GameObject* Speed_Particle_Effect = nullptr;
    GameObject* Nos_LoopSound = nullptr;
    GameObject* NOS_Lock = nullptr;
    GameObject* NOS_Anim = nullptr; // carries the button's Animation
    std::array<GameObject*, 5> NOS_Effect{};
    GameObject* NOS_Script = nullptr; // the nitro pedal button
    GameObject* HandBrake = nullptr;  // the handbrake pedal button
    GameObject* RacePannel = nullptr; // Animation with "RacingBarAnim1" and "RacingBarAnim2"

    bool CheckRace = false;
    bool CheckRace2 = false;
    bool NOS_ON = false;
    bool NOS_FF = false;
    bool check = false;

    void start() override;
    void update() override;
    void probe(nlohmann::json& out) const override;

    void In();
    void Out();
    void NOS_IN();
    void NOS_OUT();
    void C1();
    void C2();

  private:
    Press_Gas_BrakeFlags& flags() const;
    void showNitroEffects(bool shown);
    void playRaceBar(const char* clip);
    static void setPedal(GameObject* button, bool pressed);
};

} // namespace drovix
