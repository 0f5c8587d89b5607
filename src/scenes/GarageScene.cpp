#include "scenes/Scenes.hpp"
#include "scenes/UiKit.hpp"

#include "ads/CreditStaticAd.hpp"
#include "ads/CreditVideoAdd.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Runtime.hpp"
#include "platform/services/Services.hpp"

namespace drovix {

namespace {

// The parts both free-coins offers show: the button with its shine, the "Free" / countdown text and the
// countdown's clock.
struct OfferFace {
    GameObject* spin;
    GameObject* timer;
    Text* rTime;
};

OfferFace offerFace(UiKit& ui, GameObject& offer, const std::string& buttonName, const std::string& caption,
                    std::function<void()> onClick) {
    Button& button = ui.button(offer, buttonName, {20, 20, 300, 90}, caption, std::move(onClick));
    GameObject& spin = ui.panel(button.gameObject(), "spin", {10, 8, 280, 10}, {1, 1, 1, 0.45f});
    spin.get<Image>()->raycastTarget = false;
    Text& rTime = ui.label(offer, "RTime", {20, 122, 200, 48}, "Free", 34, palette::kGold, TextAlign::Left);
    GameObject& timer = ui.panel(offer, "Timer", {250, 126, 40, 40}, palette::kGold, false);
    timer.get<Image>()->cornerRadius = 20;
    return {&spin, &timer, &rTime};
}

// The free-coins offers: a rewarded video for 250 coins, an interstitial for 100.
void buildFreeCash(Scene& scene, UiKit& ui, GameObject& parent) {
    GameObject& panel = ui.panel(parent, "FreeCash_Pannel", {860, 150, 380, 540}, palette::kPanel);
    panel.get<Image>()->cornerRadius = 22;
    ui.label(panel, "FreeCash_Title", {20, 20, 340, 56}, "FREE COINS", 36, palette::kGold).bold = true;

    GameObject& videoOffer = ui.panel(panel, "CreditVideoAdd", {20, 96, 340, 200}, palette::kButtonQuiet);
    auto& video = videoOffer.add<CreditVideoAdd>();
    video.videoID = scene.runtime().services().ads.gameId;
    video.Click = &videoOffer.add<AudioSource>();
    video.Click->clip = "click";
    const OfferFace videoFace =
        offerFace(ui, videoOffer, "FiveStarButton", "VIDEO +250", [&video] { video.FiveStarButton(); });
    video.spin = videoFace.spin;
    video.Timer = videoFace.timer;
    video.RTime = videoFace.rTime;
    video.AdnotAvailable = &ui.panel(videoOffer, "AdnotAvailable", {}, palette::kScrim, false);
    ui.label(*video.AdnotAvailable, "AdnotAvailable_Text", {}, "No video right now", 30);

    GameObject& staticOffer = ui.panel(panel, "CreditStaticAd", {20, 316, 340, 200}, palette::kButtonQuiet);
    auto& interstitial = staticOffer.add<CreditStaticAd>();
    const OfferFace staticFace = offerFace(ui, staticOffer, "StaticAd_Button", "AD +100",
                                           [&interstitial] { interstitial.StaticAd_Button(); });
    interstitial.spin = staticFace.spin;
    interstitial.Timer = staticFace.timer;
    interstitial.RTime = staticFace.rTime;
}

} // namespace

// The garage's cars and shops arrive with the garage itself; so far it holds the free-coins offers.
void buildGarageScene(Scene& scene) {
    UiKit ui(scene);
    GameObject& canvas = ui.canvas("Canvas");
    GameObject& backdrop = ui.panel(canvas, "Backdrop", {}, palette::kBackdrop);
    ui.label(backdrop, "Title", {340, 40, 600, 80}, "GARAGE", 64, palette::kGold).bold = true;
    buildFreeCash(scene, ui, backdrop);
}

} // namespace drovix
