#pragma once

#include "platform/core/Component.hpp"

namespace drovix {

class Text;

// Free coins for an interstitial: the ad manager pays 100 when one is actually shown. Each press shows
// a 10 s countdown; the button is never refused.
class CreditStaticAd : public Component {
  public:
    static constexpr int kCountdownSeconds = 10;

    GameObject* spin = nullptr;
    GameObject* Timer = nullptr;
    Text* RTime = nullptr;

    void update() override;

    void StaticAd_Button();
    void ShowCash();
    void TimeCheck();
};

} // namespace drovix
