/*
 * Tests two offers that give coins for ads and then count down, plus the UTC stamps behind the
 * countdown. The tests press the button, end the scripted video, move the scripted clock and run
 * frames, then read coins, texts and stamps. The video offer pays 250 when a video finishes and
 * locks for 30 seconds. The static offer counts down 10 seconds from the press, while the ads
 * manager pays 100 for a shown ad.
 */
#include "ads/AdsFixture.hpp"

#include "ads/Cooldown.hpp"
#include "ads/CreditStaticAd.hpp"
#include "ads/CreditVideoAdd.hpp"
#include "platform/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace drovix::test {
namespace {

using std::chrono::seconds;

// The parts both offers show.
struct Face {
    GameObject* spin;
    GameObject* timer;
    Text* rTime;
};
Face face(Scene& s, GameObject& offer) {
    GameObject& timer = s.create("Timer", &offer);
    timer.setActive(false);
    return {&s.create("spin", &offer), &timer, &s.create("RTime", &offer).add<Text>()};
}

struct VideoOffer : ::testing::Test, AdsFixture {
    CreditVideoAdd* offer = nullptr;
    void SetUp() override {
        build([this](Scene& s) {
            GameObject& o = s.create("CreditVideoAdd");
            offer = &o.add<CreditVideoAdd>();
            offer->videoID = "game";
            offer->Click = &o.add<AudioSource>();
            const Face f = face(s, o);
            offer->spin = f.spin;
            offer->Timer = f.timer;
            offer->RTime = f.rTime;
            offer->RTime->text = "Free";
            offer->AdnotAvailable = &s.create("AdnotAvailable", &o);
            offer->AdnotAvailable->setActive(false);
        });
        ads().setAvailable(Format::Video, true);
        frames(1);
    }
    void watch(ShowResult result) {
        offer->FiveStarButton();
        // A locked press puts no video on screen, so the guard lets tests use watch() for those
        // presses too.
        if (ads().videoOnScreen()) ads().endVideo(result);
        frames(1);
    }
    void after(int s) {
        // Moves the clock in one step; the frame afterwards lets the offer see the new time.
        clock().advance(seconds(s));
        frames(1);
    }
    int coins() { return store.getInt("Coins"); }
    std::string text() const { return offer->RTime->text; }
};

TEST_F(VideoOffer, AFinishedVideoPaysOnceThenLocksForThirtySeconds) {
    store.setInt("Check", 3);
    watch(ShowResult::Finished);
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(countEvents("analytics"), 1);
    EXPECT_EQ(store.getString("HE"), "2026-01-01T00:00:00Z");
    EXPECT_TRUE(offer->Timer->activeSelf());
    EXPECT_EQ(text(), "0:30");
    EXPECT_FALSE(offer->spin->activeSelf());

    // 29 of 30 seconds leave one, written as 0:1 without a leading zero.
    after(29);
    EXPECT_EQ(text(), "0:1");
    watch(ShowResult::Finished);
    EXPECT_EQ(coins(), 250) << "locked: the button does nothing";
    EXPECT_EQ(countEvents("analytics"), 1);

    // Exactly 30 seconds after the stamp already counts as expired.
    after(1);
    EXPECT_EQ(text(), "Free");
    EXPECT_TRUE(offer->Ad_Check);
    EXPECT_TRUE(offer->spin->activeSelf());
    EXPECT_FALSE(store.has("Check"));
    // Now 61 seconds after the stamp: a check of the seconds part alone would see 1 and lock
    // again.
    after(31);
    EXPECT_EQ(text(), "Free") << "a minute later it stays free";
    watch(ShowResult::Finished);
    EXPECT_EQ(coins(), 500);
}

TEST_F(VideoOffer, PaymentsStopAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    // The 250 stops at the top: kMax - 100 would pass it and ends at kMax, while kMin and -100
    // have room and become kMin + 250 and 150.
    const std::pair<int, int> cases[] = {{kMax - 100, kMax}, {kMax, kMax}, {kMin, kMin + 250}, {-100, 150}};
    for (const auto& [start, paid] : cases) {
        store.setInt("Coins", start);
        // Outlasts the 30 second lock left by the previous payment, or the next press would do
        // nothing.
        after(31);
        watch(ShowResult::Finished);
        EXPECT_EQ(coins(), paid) << start;
    }
}

TEST_F(VideoOffer, SkippedOrFailedVideosPayNothingAndLeaveTheOfferOpen) {
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
        offer->Ad_Check = true;
        watch(result);
        EXPECT_EQ(coins(), 0) << toString(result);
        EXPECT_FALSE(store.has("HE"));
        EXPECT_TRUE(offer->Ad_Check) << "the offer stays open";
    }
    store.setInt("Coins", std::numeric_limits<int>::max() - 100);
    watch(ShowResult::Finished);
    EXPECT_EQ(coins(), std::numeric_limits<int>::max()) << "after a skipped one, a finished video pays, never past the top";
}

TEST_F(VideoOffer, StampsThatDoNotParseOrLieInTheFutureCountAsExpired) {
    // The first stamp lies 20 seconds ahead of the fixture's clock, February 30 does not exist,
    // and the others miss the exact form; none may keep the offer locked.
    const std::string stamps[] = {
        "2026-01-01T00:00:20Z", // set before the clock went back
        "1/1/2026 12:00:10 AM", // an old, culture-dependent stamp
        "2026-02-30T00:00:00Z", "2026-01-01 00:00:00", "", "2026-01-01T00:00:00Z trailing",
    };
    for (const std::string& stamp : stamps) {
        store.setString("HE", stamp);
        // Cleared so that Free can only come from the frame that reads this stamp.
        offer->RTime->text.clear();
        frames(1);
        EXPECT_EQ(text(), "Free") << stamp;
        EXPECT_TRUE(offer->Ad_Check) << stamp;
    }
}

TEST_F(VideoOffer, NoVideoReadyShowsTheNoticeForAMoment) {
    ads().setAvailable(Format::Video, false);
    offer->FiveStarButton();
    EXPECT_TRUE(offer->AdnotAvailable->activeSelf());
    EXPECT_TRUE(offer->Ad_Check);
    // The notice must still be up after 113 frames and gone after 115, which leaves slack for
    // rounding in the summed frame times.
    frames(113);
    EXPECT_TRUE(offer->AdnotAvailable->activeSelf());
    frames(2);
    EXPECT_FALSE(offer->AdnotAvailable->activeSelf());
}

TEST_F(VideoOffer, AResultAfterTheSceneIsGonePaysNothing) {
    offer->FiveStarButton();
    runtime.registerScene("Elsewhere", [](Scene&) {});
    runtime.loadScene("Elsewhere");
    // The offer goes away with its scene, so from here the test reads the store and not the offer
    // pointer.
    frames(1);
    ads().endVideo(ShowResult::Finished);
    frames(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(store.has("HE"));
}

TEST_F(VideoOffer, AVideoThatNeverEndsLeavesTheOfferWaiting) {
    offer->FiveStarButton();
    frames(120);
    EXPECT_FALSE(offer->Ad_Check);
    EXPECT_EQ(coins(), 0);
    // The first press already sent the analytics event; a press while waiting must not send
    // another.
    offer->FiveStarButton();
    EXPECT_EQ(countEvents("analytics"), 1);
}

// A network that reports every video twice.
struct Stutter : VideoAdNetwork {
    void initialize(const std::string&, bool) override {}
    bool isReady() const override { return true; }
    void show() override {}
    // Both results arrive before the call returns, so the payment is done when the button handler
    // ends and the test needs no frame.
    void showPlacement(const std::string&, ResultCallback onResult) override {
        onResult(ShowResult::Finished);
        onResult(ShowResult::Finished);
    }
};

TEST_F(VideoOffer, ANetworkThatAnswersTwicePaysOnce) {
    // Swapped after the scene was built, which works because the offer uses the network that is in
    // place when pressed.
    services.videoAds = std::make_unique<Stutter>();
    offer->FiveStarButton();
    EXPECT_EQ(coins(), 250);
}

struct StaticOffer : ::testing::Test, AdsFixture {
    CreditStaticAd* offer = nullptr;
    void SetUp() override {
        build([this](Scene& s) {
            placeManager(s);
            GameObject& o = s.create("CreditStaticAd");
            offer = &o.add<CreditStaticAd>();
            const Face f = face(s, o);
            offer->spin = f.spin;
            offer->Timer = f.timer;
            offer->RTime = f.rTime;
        });
        frames(1);
    }
};

TEST_F(StaticOffer, EachPressCountsDownTenSecondsAndTheManagerPaysForAShownAd) {
    ads().setAvailable(Format::Interstitial, true);
    offer->StaticAd_Button();
    EXPECT_TRUE(offer->Timer->activeSelf());
    frames(1);
    EXPECT_EQ(offer->RTime->text, "0:10");
    EXPECT_FALSE(offer->spin->activeSelf());
    EXPECT_EQ(store.getInt("Coins"), 0);
    frames(12);
    EXPECT_EQ(store.getInt("Coins"), 100) << "ShowCash 0.2 s after the press";

    // The steps add up to 5, 10, 63 and 123 seconds after the press; the last two would look like
    // 3 seconds if whole minutes were dropped.
    const std::pair<int, const char*> times[] = {{5, "0:5"}, {5, "Free"}, {53, "Free"}, {60, "Free"}};
    for (const auto& [step, text] : times) {
        clock().advance(seconds(step));
        frames(1);
        EXPECT_EQ(offer->RTime->text, text) << step;
    }
    EXPECT_TRUE(offer->spin->activeSelf());
}

TEST_F(StaticOffer, APressWithNoAdLoadedStillCountsDown) {
    offer->StaticAd_Button();
    frames(13);
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(offer->RTime->text, "0:10");
    // The press alone writes the stamp, under HE1 rather than the video offer's HE.
    EXPECT_TRUE(parseIsoUtcStamp(store.getString("HE1")));
}

TEST(Stamps, RoundTripInUtc) {
    // The 900 milliseconds must be cut off, not rounded: 58.9 seconds stays 58.
    const auto t = std::chrono::sys_days{std::chrono::year{2031} / 12 / 31} + std::chrono::hours{23} +
                   std::chrono::minutes{59} + std::chrono::seconds{58} + std::chrono::milliseconds{900};
    EXPECT_EQ(isoUtcStamp(t), "2031-12-31T23:59:58Z");
    EXPECT_EQ(parseIsoUtcStamp(isoUtcStamp(t)), std::chrono::floor<std::chrono::seconds>(t));
    // Hours end at 23, and a space may not stand in for the leading zero.
    EXPECT_FALSE(parseIsoUtcStamp("2031-12-31T24:00:00Z"));
    EXPECT_FALSE(parseIsoUtcStamp("2031-12-31T 1:00:00Z"));
}

} // namespace
} // namespace drovix::test
