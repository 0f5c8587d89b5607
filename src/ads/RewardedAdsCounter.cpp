/*
 * Counts finished videos in the store and unlocks a car when there are enough. AdCallbackhanler
 * raises the stored count and sets Check_Ads, update turns the count into progress text or the
 * unlock, and T1 closes the panel and ends the checks. The two classes differ only in the row of
 * keys and numbers they are built with.
 */
#include "ads/RewardedAdsCounter.hpp"

#include "ads/AdCall.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

namespace {
// Each component keeps a reference to its row, not a copy, so a row must outlive it, as these
// constants do.
constexpr AdCountUnlock kCar2{"DisplayAds", 5, "UnLock_Car2"};
constexpr AdCountUnlock kCar5{"DisplayAds12", 12, "UnLock_Car5"};
} // namespace

RewardedAdsCounter::RewardedAdsCounter() : unlock_(kCar2) {}

RewardedAdsCounter12::RewardedAdsCounter12() : RewardedAdsCounter(kCar5) {}

void RewardedAdsCounter::start() {
    Check_Ads = true;
    guardedAdCall(runtime(), "RewardedAdsCounter.start",
                  [this] { runtime().services().videoAds->initialize(videoID, false); });
}

void RewardedAdsCounter::update() {
    if (!Check_Ads) return;
    const int n = store().getInt(unlock_.counterKey);
    // Until a first video is counted, the panel stays as it is.
    if (n < 1) return;
    FreeCash->setActive(false);
    // For kCar2, three videos show "3/5"; the fifth falls through to the unlock.
    if (n < unlock_.needed) {
        Show_Watch_Ads->text = std::to_string(n) + "/" + std::to_string(unlock_.needed);
        return;
    }
    // From here on the steps repeat each frame until T1 clears Check_Ads. They set the same values
    // again, and isInvoking keeps T1 from being queued twice.
    store().setInt(unlock_.unlockKey, 1);
    for (GameObject* o : {Text_, Button, Counter, BuyCar2})
        o->setActive(false);
    runtime().setTimeScale(1.0f);
    RewardPannelImage->get<Image>()->setEnabled(false);
    if (!isInvoking("T1")) invoke("T1", 0.1f, [this] { T1(); });
}

void RewardedAdsCounter::ShowAd() {
    if (runtime().services().online()) {
        ShowAD("rewardedVideo");
    } else {
        InternetAvaliability->setActive(true);
    }
}

void RewardedAdsCounter::ShowAD(const std::string& zone) {
    guardedAdCall(runtime(), "RewardedAdsCounter.ShowAD", [this, &zone] {
        // The answer may come after this scene is gone.
        runtime().services().videoAds->show(zone, [self = ref<RewardedAdsCounter>()](ShowResult result) {
            if (auto* counter = self.get()) counter->AdCallbackhanler(result);
        });
    });
}

void RewardedAdsCounter::AdCallbackhanler(ShowResult result) {
    if (result == ShowResult::Failed && ErrorMessagePannel != nullptr) ErrorMessagePannel->setActive(true);
    // Any other answer adds nothing to the count.
    if (result != ShowResult::Finished) return;
    store().addInt(unlock_.counterKey, 1);
    // Lets update look at the new count, should T1 have ended the checks.
    Check_Ads = true;
}

void RewardedAdsCounter::T1() {
    gameObject().setActive(false);
    runtime().setTimeScale(1.0f);
    Check_Ads = false;
}

} // namespace drovix
