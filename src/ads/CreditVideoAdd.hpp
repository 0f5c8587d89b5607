#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/AdNetworks.hpp"

#include <string>

namespace drovix {

class AudioSource;
class Text;

// Free coins for a rewarded video watched to the end: 250 coins, then the offer is locked for 30 s.
class CreditVideoAdd : public Component {
  public:
    static constexpr int kReward = 250;
    static constexpr int kLockSeconds = 30;

    std::string videoID;
    AudioSource* Click = nullptr;
    GameObject* spin = nullptr;
    GameObject* Timer = nullptr;
    GameObject* AdnotAvailable = nullptr;
    Text* RTime = nullptr;
    bool Ad_Check = false;

    void start() override;
    void update() override;

    void FiveStarButton();
    void ShowAD(const std::string& zone);
    void dis();
    void AdCallbackhanler(ShowResult result);
    void TimeCheck();
};

} // namespace drovix
