#pragma once

#include "platform/core/Component.hpp"

#include <array>

namespace drovix {

// The five-star dialog a drift finish shows until the player presses Rate: high ratings lead to the
// store, low ones to a thank-you message.
class RateUS : public Component {
  public:
    Component* PannelAnimClose = nullptr; // the animator of the panel; a star stops it where it is
    GameObject* Close = nullptr;
    GameObject* Thanks = nullptr;
    std::array<GameObject*, 5> Star_Glow{};
    GameObject* Hand = nullptr;
    GameObject* RateUsButton = nullptr;
    GameObject* RateUsPannels = nullptr;
    GameObject* LevelCompletePannel = nullptr;

    void start() override;
    void T1();
    void T2();
    void Star1() { rate(1); }
    void Star2() { rate(2); }
    void Star3() { rate(3); }
    void Star4() { rate(4); }
    void Star5() { rate(5); }
    void RateUs();
    void Thanks_Close();

  private:
    void rate(int stars);
};

} // namespace drovix
