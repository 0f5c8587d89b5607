/*
 * Tests the panel that unlocks a car once enough videos have been watched, for both variants of
 * the counter. open() builds the panel and watch() plays one video to a given result. A finished
 * video raises the count in the store, and the panel reacts to that count in its next frame. Each
 * test runs once per row of kCases, and those that need a starting count store it before open().
 */
#include "ads/AdsFixture.hpp"

#include "ads/RewardedAdsCounter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace drovix::test {
namespace {

struct Case {
    bool twelve;
    const char* counterKey;
    int needed;
    const char* unlockKey;
};
// The variants count under separate keys, so videos watched for one car do not count for the
// other.
const Case kCases[] = {{false, "DisplayAds", 5, "UnLock_Car2"}, {true, "DisplayAds12", 12, "UnLock_Car5"}};

struct Unlock : ::testing::TestWithParam<Case>, AdsFixture {
    RewardedAdsCounter* counter = nullptr;
    GameObject* panel = nullptr;

    void open() {
        build([this](Scene& s) {
            panel = &s.create("RewardedAds");
            counter =
                GetParam().twelve ? &panel->add<RewardedAdsCounter12>() : &panel->add<RewardedAdsCounter>();
            counter->videoID = "game";
            const auto child = [&](const char* name) { return &s.create(name, panel); };
            counter->InternetAvaliability = child("InternetAvaliability");
            counter->InternetAvaliability->setActive(false);
            counter->RewardPannelImage = child("RewardPannelImage");
            counter->RewardPannelImage->add<Image>();
            counter->Text_ = child("Text_");
            counter->Button = child("Button");
            counter->Counter = child("Counter");
            counter->BuyCar2 = child("BuyCar2");
            counter->FreeCash = &s.create("FreeCash");
            counter->Show_Watch_Ads = &child("Show_Watch_Ads")->add<Text>();
        });
        ads().setAvailable(Format::Video, true);
        frames(1);
    }
    void watch(ShowResult result) {
        counter->ShowAd();
        if (ads().videoOnScreen()) ads().endVideo(result);
    }
};

TEST_P(Unlock, TheLastFinishedVideoUnlocksTheCarAndClosesThePanel) {
    const Case& c = GetParam();
    // One short of the goal, 4 of 5 or 11 of 12, so a single finished video decides the test.
    store.setInt(c.counterKey, c.needed - 1);
    open();
    EXPECT_EQ(counter->Show_Watch_Ads->text, std::to_string(c.needed - 1) + "/" + std::to_string(c.needed));
    EXPECT_FALSE(counter->FreeCash->activeSelf());
    watch(ShowResult::Skipped);
    watch(ShowResult::Failed);
    frames(1);
    EXPECT_EQ(store.getInt(c.counterKey), c.needed - 1) << "only finished videos count";

    // Slowed on purpose, so the later check for 1.0 proves that the unlock resets the time scale.
    runtime.setTimeScale(0.5f);
    watch(ShowResult::Finished);
    EXPECT_EQ(store.getInt(c.counterKey), c.needed);
    EXPECT_FALSE(store.has(c.unlockKey)) << "the panel sees it on the next frame";
    frames(1);
    EXPECT_EQ(store.getInt(c.unlockKey), 1);
    for (GameObject* o : {counter->Text_, counter->Button, counter->Counter, counter->BuyCar2})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_FALSE(counter->RewardPannelImage->get<Image>()->enabled());
    EXPECT_FLOAT_EQ(runtime.time().timeScale(), 1.0f);
    // The panel must stay open for five more frames and close on the sixth.
    frames(5);
    EXPECT_TRUE(panel->activeSelf());
    frames(1);
    EXPECT_FALSE(panel->activeSelf()) << "0.1 s after the unlock";
    EXPECT_FALSE(counter->Check_Ads);
}

TEST_P(Unlock, OpeningWithTheCountAlreadyReachedUnlocksAtOnce) {
    const Case& c = GetParam();
    // 8 of 5 or 15 of 12: an exact match with the goal would miss this, and the stored count must
    // not be cut back.
    store.setInt(c.counterKey, c.needed + 3);
    open();
    EXPECT_EQ(store.getInt(c.unlockKey), 1);
    EXPECT_EQ(store.getInt(c.counterKey), c.needed + 3);
}

TEST_P(Unlock, TheCountStopsAtTheIntLimit) {
    const Case& c = GetParam();
    store.setInt(c.counterKey, std::numeric_limits<std::int32_t>::max());
    open();
    // One more video at the limit must leave the count there rather than wrap to a negative
    // number.
    watch(ShowResult::Finished);
    EXPECT_EQ(store.getInt(c.counterKey), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.getInt(c.unlockKey), 1);
}

TEST_P(Unlock, EveryProgressTextAndNothingBelowOne) {
    const Case& c = GetParam();
    open();
    EXPECT_TRUE(counter->FreeCash->activeSelf()) << "nothing watched yet: the panel is left alone";
    // Stops one short of the goal, so the texts run from 1/5 to 4/5 or from 1/12 to 11/12 and no
    // unlock may happen.
    for (int n = 1; n < c.needed; ++n) {
        watch(ShowResult::Finished);
        frames(1);
        EXPECT_EQ(counter->Show_Watch_Ads->text, std::to_string(n) + "/" + std::to_string(c.needed));
    }
    EXPECT_FALSE(store.has(c.unlockKey));
}

TEST_P(Unlock, OfflineShowsTheNoticeAndCountsNothing) {
    open();
    // Disconnected after open(), so it is the press that meets the missing connection.
    network().set(Reachability::None);
    watch(ShowResult::Finished);
    EXPECT_TRUE(counter->InternetAvaliability->activeSelf());
    EXPECT_FALSE(store.has(GetParam().counterKey));
    EXPECT_EQ(adOps("show"), 0);
}

// Names the runs after the car they unlock instead of by index.
INSTANTIATE_TEST_SUITE_P(Cars, Unlock, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.twelve ? "Car5" : "Car2"; });

} // namespace
} // namespace drovix::test
