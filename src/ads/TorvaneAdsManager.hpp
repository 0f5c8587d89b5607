#pragma once

#include "platform/core/Component.hpp"
#include "platform/services/AdNetworks.hpp"

#include <memory>
#include <string>

namespace drovix {

class TorvaneAdsManager;

struct TorvaneAdsManagerFlags {
    Ref<TorvaneAdsManager> Instance;
};

// The one ad manager of the run: banner, interstitials and the videos that pay nothing. It survives
// scene loads; a second one destroys itself. Every network call is guarded: a failure ends the call
// silently for the player.
class TorvaneAdsManager : public Component {
  public:
    // The live manager, or null when no scene has placed one.
    static TorvaneAdsManager* Instance(Runtime& runtime);

    std::string ads_AppID;
    std::string ads_InterID;
    std::string ads_BannerID;
    std::string videoID;
    bool isAdsInitialized = false;
    bool bannerOnce = false;
    std::shared_ptr<Banner> smallBannerView;
    std::shared_ptr<Interstitial> interstitial;
    bool videoTestAds = false;

    void awake() override;
    void start() override;

    bool IsInternetConnection();
    void InitializeAds();
    bool CheckInitialization();
    void InitVideoAds();
    AdRequest CreateAdRequest();
    void RequestBanner();
    void RequestInterstitial();
    void HandleAdLoaded();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestroySmallBanner();
    void DestroyLargeBanner();
    void ShowInterstitial();
    void ShowInterstitial_Cash();
    void ShowVideo();
    void ShowVideoIfReady();
    void InterstitialElseVideo();

  private:
    void showInterstitial(const char* operation, int coins);
    Banner& banner() const;
    Interstitial& requestedInterstitial() const;
};

} // namespace drovix
