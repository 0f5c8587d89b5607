/*
 * Pays coins for a finished video and then locks the offer by a stored stamp. Ad_Check is the
 * gate: ShowAD closes it before showing, AdCallbackhanler reopens it when nothing was earned, and
 * once a stamp exists TimeCheck sets it every frame from the time left.
 */
#include "ads/CreditVideoAdd.hpp"

#include "ads/AdCall.hpp"
#include "ads/Cooldown.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

namespace drovix {

namespace {
const Cooldown kVideoLock{"HE", CreditVideoAdd::kLockSeconds};
}

void CreditVideoAdd::start() {
    // Set ahead of the guarded call, so the offer opens even if the network throws.
    Ad_Check = true;
    guardedAdCall(runtime(), "CreditVideoAdd.start",
                  [this] { runtime().services().videoAds->initialize(videoID, false); });
}

void CreditVideoAdd::update() { TimeCheck(); }

void CreditVideoAdd::FiveStarButton() {
    if (!Ad_Check) return;
    Click->playOneShot(Click->clip);
    runtime().services().analytics->event("Ovira_Video_Ad");
    ShowAD("rewardedVideo");
}

void CreditVideoAdd::ShowAD(const std::string& zone) {
    if (!Ad_Check) return;
    guardedAdCall(runtime(), "CreditVideoAdd.ShowAD", [this, &zone] {
        VideoAdNetwork& video = *runtime().services().videoAds;
        if (!video.isReady()) {
            AdnotAvailable->setActive(true);
            // The notice hides itself after 1.9 s. The gate has not been closed yet, so the player
            // can press again.
            invoke("dis", 1.9f, [this] { dis(); });
            return;
        }
        // Closed before show: if the network answers from inside the call, the callback's own
        // change to the gate is not overwritten.
        Ad_Check = false;
        // The answer may come after this scene is gone.
        video.show(zone, [self = ref<CreditVideoAdd>()](ShowResult result) {
            if (auto* offer = self.get()) offer->AdCallbackhanler(result);
        });
    });
}

void CreditVideoAdd::dis() { AdnotAvailable->setActive(false); }

void CreditVideoAdd::AdCallbackhanler(ShowResult result) {
    // A video not watched to the end pays nothing and leaves the offer open.
    if (result != ShowResult::Finished) {
        Ad_Check = true;
        return;
    }
    store().addInt("Coins", kReward);
    // The lock counts from the payment, not from the press.
    kVideoLock.start(store(), *runtime().services().clock);
    Timer->setActive(true);
}

void CreditVideoAdd::TimeCheck() {
    const auto left = kVideoLock.secondsLeft(store(), *runtime().services().clock);
    // No stamp means no lock was ever started, so the gate is left to the other methods.
    if (!left) return;
    if (*left == 0) {
        Ad_Check = true;
        spin->setActive(true);
        store().remove("Check");
        RTime->text = "Free";
    } else {
        spin->setActive(false);
        Ad_Check = false;
        Timer->setActive(true);
        RTime->text = countdownText(*left);
    }
}

} // namespace drovix
