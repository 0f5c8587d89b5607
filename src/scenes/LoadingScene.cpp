/*
 * Fills the loading scene with a title canvas, the two shell components and two holders of ad ids.
 * The ids come from the runtime's services and go into both the ad manager and AD_IDS, so the two
 * hold the same values.
 */
#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "ads/AD_IDS.hpp"
#include "ads/TorvaneAdsManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"
#include "shell/FPSDebug.hpp"
#include "shell/LoadingAssets.hpp"

namespace drovix {

void buildLoadingScene(Scene& scene) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    GameObject& backdrop = ui.panel(canvas, "Backdrop", {}, palette::kBackdrop);
    ui.label(backdrop, "Title", {340, 300, 600, 120}, "DROVIX", 96, palette::kGold).bold = true;
    ui.label(backdrop, "Loading_Text", {340, 460, 600, 60}, "Loading...", 36);
    scene.create("LoadingAssets").add<LoadingAssets>();
    scene.create("FPSDebug").add<FPSDebug>();

    // The ad manager stays for the run; the one built by a later visit here destroys itself.
    const AdSettings& ids = scene.runtime().services().ads;
    // add returns the component already attached, so code run inside add still sees the fields as
    // they were before the ids are written.
    auto& manager = scene.create("TorvaneAdsManager").add<TorvaneAdsManager>();
    manager.ads_AppID = ids.appId;
    manager.ads_InterID = ids.interstitialId;
    manager.ads_BannerID = ids.bannerId;
    // The video id is the game id, not the interstitial's.
    manager.videoID = ids.gameId;
    manager.videoTestAds = ids.testMode;
    auto& copies = scene.create("AD_IDS").add<AD_IDS>();
    copies.videoID = ids.gameId;
    copies.adsBannerID = ids.bannerId;
    copies.adsInterID = ids.interstitialId;
}

} // namespace drovix
