#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

// The hint effect around the nitro button: hidden while the button is held.
class NOS_Boost : public Component {
  public:
    GameObject* Boost_Effect = nullptr;

    void In();
    void Out();
};

// A boost button: letting go presses the race and nitro pedal buttons and shows `Start_`; touching it
// releases both and hides `Start_` and `End_`.
class NOS_Boost2 : public Component {
  public:
    GameObject* Race = nullptr;
    GameObject* Nos = nullptr;
    GameObject* Start_ = nullptr;
    GameObject* End_ = nullptr;
    bool CheckBoost = false;

    void start() override;
    void Boost_In();
    void Boost_Out();
};

} // namespace drovix
