/*
 * Stamps the time of a press and asks the ads manager for the paying interstitial 0.2 s later.
 * Every frame TimeCheck redraws the label from the stored stamp, so the component keeps no
 * countdown of its own.
 */
#include "ads/CreditStaticAd.hpp"

#include "ads/Cooldown.hpp"
#include "ads/TorvaneAdsManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

namespace {
const Cooldown kPressCountdown{"HE1", CreditStaticAd::kCountdownSeconds};
}

void CreditStaticAd::update() { TimeCheck(); }

void CreditStaticAd::StaticAd_Button() {
    kPressCountdown.start(store(), *runtime().services().clock);
    Timer->setActive(true);
    invoke("ShowCash", 0.2f, [this] { ShowCash(); });
}

void CreditStaticAd::ShowCash() {
    if (auto* ads = TorvaneAdsManager::Instance(runtime())) ads->ShowInterstitial_Cash();
}

void CreditStaticAd::TimeCheck() {
    const auto left = kPressCountdown.secondsLeft(store(), *runtime().services().clock);
    // Without a stamp there has been no press to count from, and the widgets stay as they are.
    if (!left) return;
    if (*left > 0) {
        spin->setActive(false);
        Timer->setActive(true);
        RTime->text = countdownText(*left);
    } else {
        spin->setActive(true);
        RTime->text = "Free";
    }
}

} // namespace drovix
