#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/AdNetworks.hpp"

#include <string>

namespace drovix {

class Text;

// A car won by watching rewarded videos: one row per car.
struct AdCountUnlock {
    const char* counterKey;
    int needed;
    const char* unlockKey;
};

// The reward panel of a car that unlocks after enough finished videos: counts them in saved state,
// shows the progress "n/needed", and at the count unlocks the car and closes the panel 0.1 s later.
class RewardedAdsCounter : public Component {
  public:
    RewardedAdsCounter();

    GameObject* InternetAvaliability = nullptr;
    GameObject* RewardPannelImage = nullptr;
    std::string videoID;
    GameObject* Text_ = nullptr;
    GameObject* Button = nullptr;
    GameObject* Counter = nullptr;
    GameObject* BuyCar2 = nullptr;
    GameObject* FreeCash = nullptr;
    GameObject* ErrorMessagePannel = nullptr; // says a video could not be shown; none: nothing is said
    Text* Show_Watch_Ads = nullptr;
    bool Check_Ads = false;

    void start() override;
    void update() override;

    void ShowAd();
    void ShowAD(const std::string& zone);
    void AdCallbackhanler(ShowResult result);
    void T1();

  protected:
    explicit RewardedAdsCounter(const AdCountUnlock& unlock) : unlock_(unlock) {}

  private:
    const AdCountUnlock& unlock_;
};

// Car 5, after 12 videos.
class RewardedAdsCounter12 : public RewardedAdsCounter {
  public:
    RewardedAdsCounter12();
};

} // namespace drovix
