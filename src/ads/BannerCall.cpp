/*
 * Passes enabling and disabling on to the ads manager, and does nothing when there is no manager.
 */
#include "ads/BannerCall.hpp"

#include "ads/TorvaneAdsManager.hpp"

namespace drovix {

void BannerCall::onEnable() {
    if (auto* ads = TorvaneAdsManager::Instance(runtime())) ads->ShowSmallBanner();
}

void BannerCall::onDisable() {
    if (auto* ads = TorvaneAdsManager::Instance(runtime())) ads->HideSmallBanner();
}

} // namespace drovix
