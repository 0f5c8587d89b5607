/*
 * Pays out the race score a second time after a rewarded video. A request either opens the video
 * or, with none ready, shows a notice for 1.9 s. Only a finished result sets `check`, and T1, run
 * 0.1 s later, pays nothing without it.
 */
#include "scoring/DoubleScore.hpp"

#include "ads/AdCall.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include <algorithm>
#include <string>

namespace drovix {

void DoubleScore::ScoreDouble() { ShowAD("rewardedVideo"); }

void DoubleScore::ShowAD(const std::string& zone) {
    guardedAdCall(runtime(), "DoubleScore.ShowAD", [this, &zone] {
        VideoAdNetwork& video = *runtime().services().videoAds;
        if (!video.isReady()) {
            AdnotAvailable->setActive(true);
            invoke("dis", kNoticeFor, [this] { dis(); });
            return;
        }
        // The answer may come after this scene is gone.
        video.show(zone, [self = ref<DoubleScore>()](ShowResult result) {
            if (auto* board = self.get()) board->AdCallbackhanler(result);
        });
    });
}

void DoubleScore::dis() { AdnotAvailable->setActive(false); }

void DoubleScore::AdCallbackhanler(ShowResult result) {
    if (result != ShowResult::Finished) return;
    check = true;
    invoke("T1", kPayAfter, [this] { T1(); });
}

void DoubleScore::T1() {
    if (!check) return;
    // Doubling never takes score away, whatever the saved race score says.
    const int race = std::max(store().getInt("Score_Current"), 0);
    // `race` is read once, so both sums grow by the same amount: 3000 in Score_Current and 10000
    // in Score become 6000 and 13000.
    store().addInt("Score", race);
    store().addInt("Score_Current", race);
    Total_Score->text = std::to_string(store().getInt("Score_Current"));
    Double_Score->setActive(false);
}

} // namespace drovix
