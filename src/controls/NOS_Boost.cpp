/*
 * Touch handlers that switch hint objects and, for the boost button, write the pressed state of
 * two pedals directly.
 */
#include "controls/NOS_Boost.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/vehicle/PedalButton.hpp"

namespace drovix {

void NOS_Boost::In() { Boost_Effect->setActive(false); }

void NOS_Boost::Out() { Boost_Effect->setActive(true); }

void NOS_Boost2::start() { CheckBoost = true; }

void NOS_Boost2::Boost_In() {
    CheckBoost = true;
    Nos->get<PedalButton>()->pressed = false;
    Race->get<PedalButton>()->pressed = false;
    Start_->setActive(false);
    End_->setActive(false);
}

void NOS_Boost2::Boost_Out() {
    // The pedals are set as if held although the finger has just lifted; Boost_In clears them.
    Race->get<PedalButton>()->pressed = true;
    Nos->get<PedalButton>()->pressed = true;
    if (CheckBoost) Start_->setActive(true);
}

} // namespace drovix
