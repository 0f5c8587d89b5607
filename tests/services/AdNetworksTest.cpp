/*
 * Exercises advertising from the two ad networks down to the cards drawn over the game. The first
 * tests drive LocalDisplayAds and LocalVideoAds from one ScriptedAds source and read the outcome
 * from logged events, callbacks and errors. The AdCards tests use timed loads instead, then put a
 * card over a small scene and send pointer and key input at it. A card opens with present, takes
 * the input while it is up and reports its result through the callback. The last test checks how
 * ad settings are read and refused.
 */
#include "support/Fixture.hpp"

#include "platform/services/AdCards.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/services/LocalAds.hpp"
#include "platform/services/ScriptedAds.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

using Format = AdSource::Format;

struct Networks : ::testing::Test {
    EventLog log;
    std::vector<nlohmann::json> events;
    ScriptedAds source;
    LocalDisplayAds display{log, source};
    LocalVideoAds video{log, source};
    Networks() {
        log.listen([this](const nlohmann::json& e) { events.push_back(e); });
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e["op"]);
        return out;
    }
};

// An empty id is refused at initialize, and an ad cannot be created until initialize has
// succeeded. The refused calls leave the network usable: the same display object starts and makes
// a banner afterwards.
TEST_F(Networks, RefuseToStartWithoutIdsAndToServeBeforeStarting) {
    EXPECT_THROW(display.createInterstitial("inter"), AdError);
    EXPECT_THROW(display.initialize(""), AdError);
    EXPECT_THROW(video.initialize("", true), AdError);
    EXPECT_FALSE(video.isReady());
    display.initialize("app");
    EXPECT_THROW(display.createBanner("", {}, BannerPosition::Top), AdError);
    EXPECT_NO_THROW(display.createBanner("banner", {}, BannerPosition::Top));
    EXPECT_EQ(events.back()["size"], "320x50");
    EXPECT_EQ(events.back()["position"], "top");
}

TEST_F(Networks, ABannerReportsItsFirstLoadAndIsDeadOnceDestroyed) {
    display.initialize("app");
    const auto banner = display.createBanner("banner", {}, BannerPosition::Top);
    int loaded = 0;
    banner->onAdLoaded = [&] { ++loaded; };
    banner->load({});
    EXPECT_EQ(loaded, 0) << "no answer yet";
    source.setAvailable(Format::Banner, true);
    EXPECT_EQ(loaded, 1);
    banner->show();
    banner->hide();
    banner->destroy();
    EXPECT_THROW(banner->show(), AdError);
    EXPECT_THROW(banner->load({}), AdError);
    // After destroy a further change at the source must not reach the callback, and the list below
    // shows that it logs nothing either. The two refused calls leave no entry there as well.
    source.setAvailable(Format::Banner, true);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ops(), (std::vector<std::string>{"initialize", "banner_create", "banner_load", "banner_loaded",
                                               "banner_show", "banner_hide", "banner_destroy"}));
}

TEST_F(Networks, AnInterstitialIsLoadedUntilShownOrTakenBack) {
    display.initialize("app");
    const auto first = display.createInterstitial("inter");
    first->load({});
    EXPECT_FALSE(first->isLoaded());
    source.setAvailable(Format::Interstitial, true);
    EXPECT_TRUE(first->isLoaded());
    source.setAvailable(Format::Interstitial, false);
    EXPECT_FALSE(first->isLoaded()) << "the script took it back";
    source.setAvailable(Format::Interstitial, true);
    first->show();
    EXPECT_FALSE(first->isLoaded()) << "shown once";
    // A second show neither throws nor brings the ad back; the result in the event is what tells
    // of it.
    first->show();
    EXPECT_EQ(events.back()["result"], "not loaded");
    // Availability belongs to the source, the loaded state to each ad object. The shown one is
    // spent although the source still says ready, so the next showing takes a new object with its
    // own load.
    const auto next = display.createInterstitial("inter");
    next->load({});
    EXPECT_TRUE(next->isLoaded()) << "loads at once while the script says ready";
}

TEST_F(Networks, VideoResultsReachTheCallerOnceAndTheNextVideoLoads) {
    video.initialize("game", true);
    std::vector<ShowResult> got;
    const auto record = [&](ShowResult r) { got.push_back(r); };
    video.show("rewardedVideo", record);
    EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed}) << "nothing ready";

    source.setAvailable(Format::Video, true);
    ASSERT_TRUE(video.isReady());
    video.show("rewardedVideo", record);
    EXPECT_FALSE(video.isReady()) << "on screen";
    video.show("rewardedVideo", record);
    // The last entry was already Failed, so this line alone cannot show that the callback ran
    // again. The count of four at the end does: two failures, one skip and one finish.
    EXPECT_EQ(got.back(), ShowResult::Failed) << "one video at a time";
    source.endVideo(ShowResult::Skipped);
    EXPECT_EQ(got.back(), ShowResult::Skipped);
    EXPECT_TRUE(video.isReady());

    source.endVideo(ShowResult::Finished); // told before the video is up: it ends so once shown
    video.show("rewardedVideo", record);
    EXPECT_EQ(got.back(), ShowResult::Finished);
    EXPECT_EQ(got.size(), 4u);

    video.initialize("game", false);
    EXPECT_EQ(events.back()["result"], "already initialised");
    source.setAvailable(Format::Video, false);
    EXPECT_FALSE(video.isReady());
}

// A load is answered from advance once its 2.0 s have passed: after 1.9 s there is no answer,
// after 2.1 s all 20 are in. At rate 0 the answers still arrive, each of them a no.
TEST(AdCards, LoadsTakeTheirTimeAndFillAtTheRate) {
    for (const double rate : {0.0, 1.0}) {
        AdCards cards(rate, 2.0, 7);
        int yes = 0, no = 0;
        for (int i = 0; i < 20; ++i)
            cards.load(Format::Video, [&](bool a) { return ++(a ? yes : no), true; });
        cards.advance(1.9f);
        EXPECT_EQ(yes + no, 0);
        cards.advance(0.2f);
        EXPECT_EQ(yes, rate > 0 ? 20 : 0);
        EXPECT_EQ(yes + no, 20);
    }
    AdCards half(0.5, 0.0, 7);
    int yes = 0;
    for (int i = 0; i < 400; ++i)
        half.load(Format::Interstitial, [&](bool a) { return yes += a, true; });
    half.advance(0.0f);
    // With 400 loads at rate 0.5 about 200 should fill. The bounds lie 50 away, five standard
    // deviations of 10, so they test the rate without fixing an exact count.
    EXPECT_GT(yes, 150);
    EXPECT_LT(yes, 250);
}

struct Cards : ::testing::Test {
    RuntimeFixture f;
    AdCards cards{1.0, 0.0, 1};
    std::vector<std::string> clicks;
    std::vector<ShowResult> results;
    UiSystem& ui() { return *f.runtime.system<UiSystem>(); }
    CanvasArea& screen() { return f.runtime.state<CanvasArea>(); }
    void SetUp() override {
        cards.attach(f.runtime, ui(), f.runtime.addSystem<Keyboard>());
        f.build([this](Scene& s) {
            GameObject& gas = s.create("Gas");
            // The button covers the whole canvas, so a tap that gets past a card shows up in
            // clicks.
            gas.add<RectTransform>().place(0, 0, kCanvasWidth, kCanvasHeight);
            gas.add<Image>();
            auto& b = gas.add<Button>();
            b.onClick = [this] { clicks.push_back("click"); };
            b.onPointerUp = [this] { clicks.push_back("up"); };
        });
    }
    void present(Format format) {
        cards.present(format, "rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    }
    void tap(Rect r) {
        ui().push({PointerEvent::Kind::Down, 0, r.centre()});
        ui().push({PointerEvent::Kind::Up, 0, r.centre()});
        f.frames(1);
    }
    // Rounds to whole frames at 60 a second; the added half keeps a product just under a whole
    // number from losing a frame.
    void seconds(float s) { f.frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(Cards, AnInterstitialClosesOnlyAfterItsLockAndTakesEveryTapMeanwhile) {
    present(Format::Interstitial);
    ASSERT_NE(cards.card(), nullptr);
    EXPECT_FALSE(cards.card()->closable);
    // The close button has its place before it works: during the lock a tap there is swallowed
    // like the one in the middle of the game.
    tap(AdCards::closeButton(screen()));
    tap({600, 400, 10, 10});
    EXPECT_TRUE(clicks.empty()) << "the game under the card gets nothing";
    seconds(AdCards::kInterstitialLock);
    ASSERT_TRUE(cards.card()->closable);
    tap(AdCards::closeButton(screen()));
    EXPECT_EQ(cards.card(), nullptr);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    tap({600, 400, 10, 10});
    EXPECT_EQ(clicks, (std::vector<std::string>{"up", "click"}));
}

TEST_F(Cards, AVideoIsSkippedOrWatchedToTheEnd) {
    present(Format::Video);
    present(Format::Video);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "one card at a time";
    EXPECT_TRUE(cards.card()->skippable);
    tap(AdCards::skipButton(screen()));
    EXPECT_EQ(results.back(), ShowResult::Skipped);

    present(Format::Video);
    seconds(AdCards::kVideoSeconds - 1);
    EXPECT_NEAR(cards.card()->secondsLeft, 1.0f, 0.05f);
    // A tap where the close button will stand does nothing while the video plays, not even a skip.
    // Once the time is up the card is still there and waits for that button, which gives Finished
    // rather than Skipped.
    tap(AdCards::closeButton(screen()));
    EXPECT_NE(cards.card(), nullptr) << "no close button while it plays";
    seconds(1.1f);
    EXPECT_FALSE(cards.card()->skippable);
    tap(AdCards::closeButton(screen()));
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Cards, TheButtonsStandInTheCornersOfAWideScreensSafeArea) {
    // The safe area ends at 88 + 1680 = 1768 across and at 760 down, short of the 1800 by 800
    // screen. The buttons keep 32 inside it, so their right edge is at 1736 and the skip button's
    // lower edge at 728.
    screen() = {{1800, 800}, {88, 0, 1680, 760}, 0};
    present(Format::Video);
    const Rect skip = AdCards::skipButton(screen());
    EXPECT_FLOAT_EQ(skip.x + skip.w, 1768 - 32);
    EXPECT_FLOAT_EQ(skip.y + skip.h, 760 - 32);
    tap(AdCards::skipButton({}));
    EXPECT_TRUE(results.empty()) << "nothing where the button stands on the reference screen";
    tap(skip);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});

    present(Format::Interstitial);
    seconds(AdCards::kInterstitialLock + 0.1f);
    const Rect close = AdCards::closeButton(screen());
    EXPECT_FLOAT_EQ(close.x + close.w, 1768 - 32);
    tap(close);
    EXPECT_EQ(results.back(), ShowResult::Finished);
}

TEST_F(Cards, AFingerHeldBeforeTheCardCanLetGo) {
    // Pointer 3 goes down on the button before the card opens. Its release must still get through,
    // or the control would stay pressed under the card.
    ui().push({PointerEvent::Kind::Down, 3, {50, 50}});
    f.frames(1);
    present(Format::Video);
    ui().push({PointerEvent::Kind::Up, 3, {50, 50}});
    f.frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"up"}) << "the held control is released, and nothing is clicked";
}

TEST_F(Cards, KeysDoNotReachTheGameWhileACardIsUp) {
    auto& keyboard = *f.runtime.system<Keyboard>();
    keyboard.set("Up", true);
    present(Format::Interstitial);
    EXPECT_FALSE(keyboard.held("Up"));
    seconds(AdCards::kInterstitialLock + 0.1f);
    tap(AdCards::closeButton(screen()));
    ASSERT_EQ(cards.card(), nullptr);
    // The key was neither released nor set again, so the keyboard has kept its state while the
    // card was hiding it.
    EXPECT_TRUE(keyboard.held("Up"));
}

TEST(AdSettings, NeedEveryKeyAndSaneNumbers) {
    const nlohmann::json full = {{"ads",
                                  {{"app_id", "a"},
                                   {"banner_id", "b"},
                                   {"interstitial_id", "i"},
                                   {"game_id", "g"},
                                   {"test_mode", true},
                                   {"fill_rate", 0.5},
                                   {"load_seconds", 1}}}};
    const AdSettings s = AdSettings::read(Settings::fromJson(full, "s.json"));
    EXPECT_EQ(s.interstitialId, "i");
    EXPECT_TRUE(s.testMode);
    // Each lambda copies the full settings and spoils one key, so only that key can cause the
    // error. The empty object lacks them all, and the message expected for it names app_id.
    const std::pair<std::string, nlohmann::json> broken[] = {
        {"has no key \"ads/app_id\"", nlohmann::json::object()},
        {"\"ads/game_id\" is empty",
         [&] {
             auto j = full;
             j["ads"]["game_id"] = "";
             return j;
         }()},
        {"\"ads/fill_rate\" must be 0..1",
         [&] {
             auto j = full;
             j["ads"]["fill_rate"] = 1.5;
             return j;
         }()},
        {"\"ads/test_mode\" must be true or false",
         [&] {
             auto j = full;
             j["ads"]["test_mode"] = "yes";
             return j;
         }()},
    };
    for (const auto& [message, json] : broken) {
        try {
            AdSettings::read(Settings::fromJson(json, "s.json"));
            ADD_FAILURE() << message;
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("s.json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace drovix::test
