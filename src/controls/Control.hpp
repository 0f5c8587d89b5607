#pragma once

#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

class MobileButtons;

// The scheme selector of the race screen: steering wheel, tilt or buttons, each with automatic or
// manual gas. A scheme sets the package's steering settings, shows its buttons, puts its brake and
// nitro buttons into the button set and is remembered in saved state ("Control1".."Control3",
// "Auto_Control").
class Control : public Component {
  public:
    std::array<GameObject*, 3> CB{};
    bool Control_Change = false;
    GameObject* nosbtnleft = nullptr;
    GameObject* nosbtnright = nullptr;
    GameObject* nosrightfull = nullptr;
    GameObject* leftbrakefull = nullptr;
    GameObject* SimpleBrake = nullptr;
    GameObject* ManualGas = nullptr;
    GameObject* ManualBreak = nullptr;
    GameObject* ManualRightBreak = nullptr;
    GameObject* Manual_SteeringBtn = nullptr;
    GameObject* Manual_TitlBtn = nullptr;
    GameObject* Manual_ButtonsBtn = nullptr;
    GameObject* convertautobtn = nullptr;
    GameObject* convertmanualbtn = nullptr;
    MobileButtons* setbtn = nullptr;

    void start() override;
    void update() override;

    void SetSteeringAuto();
    void SetSteeringManual();
    void SetTiltAuto();
    void SetTiltManual();
    void SetAcceleorometerAuto();
    void SetAcceleorometerManual();
    void AutoControl();
    void Manual();

  private:
    enum class Scheme { SteeringWheel, Tilt, Buttons };
    void apply(Scheme scheme, bool manual);
    void highlight(Scheme scheme, bool manual);
    void applySaved(bool manual);
    bool refresh(bool manual);
};

} // namespace drovix
