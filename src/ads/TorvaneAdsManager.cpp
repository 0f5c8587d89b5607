/*
 * Holds the banner and the interstitial for the run and fronts the video network. The first
 * instance to wake registers itself in the runtime's state and is kept across scene loads, and
 * other code reaches it through Instance. Interstitial calls check the connection, then
 * initialization, and then work inside guardedAdCall, which logs whatever the network throws. Each
 * interstitial is requested ahead of its use, because it can only be shown once loaded.
 */
#include "ads/TorvaneAdsManager.hpp"

#include "ads/AdCall.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"

namespace drovix {

TorvaneAdsManager* TorvaneAdsManager::Instance(Runtime& runtime) {
    // Null until an instance has registered, so callers must check.
    return runtime.state<TorvaneAdsManagerFlags>().Instance.get();
}

void TorvaneAdsManager::awake() {
    auto& flags = runtime().state<TorvaneAdsManagerFlags>();
    // A scene loaded later may bring its own manager: the registered one stays and the newcomer is
    // dropped.
    if (flags.Instance && flags.Instance.get() != this) {
        setEnabled(false); // never starts: the object goes at the end of the frame
        scene().destroy(gameObject());
        return;
    }
    flags.Instance = ref<TorvaneAdsManager>();
    runtime().keepAcrossLoads(gameObject());
}

void TorvaneAdsManager::start() {
    bannerOnce = false;
    if (IsInternetConnection()) {
        InitializeAds();
    } else {
        // Nothing is requested while offline. A later call that reaches CheckInitialization tries
        // again.
        isAdsInitialized = false;
    }
}

bool TorvaneAdsManager::IsInternetConnection() { return runtime().services().online(); }

void TorvaneAdsManager::InitializeAds() {
    guardedAdCall(runtime(), "InitializeAds", [this] {
        InitVideoAds();
        runtime().services().displayAds->initialize(ads_AppID);
        RequestBanner();
        RequestInterstitial();
        // Set last, so an exception from either initialize call leaves it false and a later call
        // retries. The two requests catch their own failures and do not hold it back.
        isAdsInitialized = true;
    });
}

// Returns false even when the InitializeAds call it makes succeeds: the call that finds the ads
// uninitialized only gets them started and is itself given up, and the next one goes through.
bool TorvaneAdsManager::CheckInitialization() {
    if (isAdsInitialized) return true;
    InitializeAds();
    return false;
}

void TorvaneAdsManager::InitVideoAds() { runtime().services().videoAds->initialize(videoID, videoTestAds); }

AdRequest TorvaneAdsManager::CreateAdRequest() { return {}; }

void TorvaneAdsManager::RequestBanner() {
    guardedAdCall(runtime(), "RequestBanner", [this] {
        if (smallBannerView) {
            smallBannerView->destroy();
            return;
        }
        smallBannerView =
            runtime().services().displayAds->createBanner(ads_BannerID, AdSize{}, BannerPosition::Top);
        // Attached before load, so an answer that comes at once is not missed. The reference is
        // checked because the manager may be gone by then.
        smallBannerView->onAdLoaded = [self = ref<TorvaneAdsManager>()] {
            if (auto* manager = self.get()) manager->HandleAdLoaded();
        };
        smallBannerView->load(CreateAdRequest());
    });
}

void TorvaneAdsManager::RequestInterstitial() {
    guardedAdCall(runtime(), "RequestInterstitial", [this] {
        interstitial = runtime().services().displayAds->createInterstitial(ads_InterID);
        interstitial->load(CreateAdRequest());
    });
}

void TorvaneAdsManager::HandleAdLoaded() { bannerOnce = true; }

Banner& TorvaneAdsManager::banner() const {
    // Throwing suits the callers, which run this inside guardedAdCall: a missing banner ends as a
    // log entry and not as a null access.
    if (!smallBannerView) throw AdError("no small banner was created");
    return *smallBannerView;
}

Interstitial& TorvaneAdsManager::requestedInterstitial() const {
    if (!interstitial) throw AdError("no interstitial was requested");
    return *interstitial;
}

void TorvaneAdsManager::ShowSmallBanner() {
    if (!IsInternetConnection() || !CheckInitialization()) return;
    // bannerOnce is set by the load callback, so before the first loaded banner this does nothing
    // and logs nothing.
    if (bannerOnce) guardedAdCall(runtime(), "ShowSmallBanner", [this] { banner().show(); });
}

void TorvaneAdsManager::HideSmallBanner() {
    if (!bannerOnce || !CheckInitialization()) return;
    guardedAdCall(runtime(), "HideSmallBanner", [this] { banner().hide(); });
}

void TorvaneAdsManager::DestroySmallBanner() {
    if (!CheckInitialization()) return;
    guardedAdCall(runtime(), "DestroySmallBanner", [this] { banner().destroy(); });
}

void TorvaneAdsManager::DestroyLargeBanner() {}

void TorvaneAdsManager::ShowInterstitial() { showInterstitial("ShowInterstitial", 0); }

void TorvaneAdsManager::ShowInterstitial_Cash() { showInterstitial("ShowInterstitial_Cash", 100); }

void TorvaneAdsManager::showInterstitial(const char* operation, int coins) {
    if (!IsInternetConnection() || !CheckInitialization()) return;
    guardedAdCall(runtime(), operation, [this, coins] {
        // If it is still loading, no coins are paid and the pending request is kept.
        if (!requestedInterstitial().isLoaded()) return;
        if (coins > 0) store().addInt("Coins", coins);
        interstitial->show();
        // Requests the next one straight away, to give it time to load before the next call.
        RequestInterstitial();
    });
}

void TorvaneAdsManager::ShowVideo() {
    guardedAdCall(runtime(), "ShowVideo", [this] {
        VideoAdNetwork& video = *runtime().services().videoAds;
        // With no video ready the call ends quietly, without a log entry.
        if (video.isReady()) video.show();
    });
}

void TorvaneAdsManager::ShowVideoIfReady() { ShowVideo(); }

void TorvaneAdsManager::InterstitialElseVideo() {
    if (!IsInternetConnection() || !CheckInitialization()) return;
    guardedAdCall(runtime(), "InterstitialElseVideo", [this] {
        if (requestedInterstitial().isLoaded()) {
            // Repeats the checks and has its own guard, so a failure in there is logged as
            // "ShowInterstitial". This path pays no coins.
            ShowInterstitial();
        } else {
            ShowVideo();
        }
    });
}

} // namespace drovix
