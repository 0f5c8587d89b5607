#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace drovix {

class PedalButton;
class SteeringWheel;

// The on-screen controls of the player's car: which pedal buttons drive which of its inputs. The
// game's scheme chooser puts its brake and nitro buttons into their slots.
class MobileButtons : public Component {
  public:
    Ref<PedalButton> gasButton;
    Ref<PedalButton> brakeButton;
    Ref<PedalButton> handbrakeButton;
    Ref<PedalButton> nitroButton;
    Ref<PedalButton> leftButton;
    Ref<PedalButton> rightButton;
    Ref<SteeringWheel> steeringWheel;
};

} // namespace drovix
