/*
 * Tests the ads manager: its single instance across scene loads, its start with and without a
 * connection, its banner, interstitial and video calls, and its handling of networks that throw.
 * The fixture's start() sets the connection and builds the scene; the tests then make ad formats
 * available, call the manager and count the resulting ad events and coins. Making a format
 * available stands for an ad that has loaded. The last test runs a whole game session instead of
 * the small fixture.
 */
#include "ads/AdsFixture.hpp"

#include "app/Session.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace drovix::test {
namespace {

struct Manager : ::testing::Test, AdsFixture {
    TorvaneAdsManager* manager = nullptr;
    void start(bool online = true) {
        // Set before the scene is built, because the manager tries to initialise when it starts.
        network().set(online ? Reachability::Local : Reachability::None);
        build([this](Scene& s) { manager = &placeManager(s); });
        frames(1);
    }
    int coins() { return store.getInt("Coins"); }
};

TEST_F(Manager, ASecondManagerDestroysItselfAndTheFirstKeepsItsState) {
    start();
    ads().setAvailable(Format::Banner, true);
    // The live banner loads once the format is available, and that sets bannerOnce.
    ASSERT_TRUE(manager->bannerOnce);
    const auto banner = manager->smallBannerView;
    runtime.registerScene("Loading again", [](Scene& s) { placeManager(s, "Second"); });
    runtime.loadScene("Loading again");
    frames(2);
    EXPECT_EQ(TorvaneAdsManager::Instance(runtime), manager);
    EXPECT_EQ(runtime.scene().findAll("Second", true).size(), 0u);
    ASSERT_NE(runtime.scene().find("TorvaneAdsManager"), nullptr) << "the first one survived the load";
    EXPECT_TRUE(manager->isAdsInitialized);
    EXPECT_TRUE(manager->bannerOnce);
    EXPECT_EQ(manager->smallBannerView, banner);
    // Two means one start each for the video and the display network.
    EXPECT_EQ(adOps("initialize"), 2) << "the duplicate never started the networks again";
}

TEST_F(Manager, StartedOfflineTheFirstOnlineShowInitialisesAndTheNextShows) {
    ads().setAvailable(Format::Interstitial, true);
    start(false);
    EXPECT_FALSE(manager->isAdsInitialized);
    manager->ShowInterstitial();
    EXPECT_EQ(adOps("initialize"), 0) << "offline shows do nothing at all";

    network().set(Reachability::Carrier);
    manager->ShowInterstitial();
    EXPECT_TRUE(manager->isAdsInitialized);
    EXPECT_EQ(adOps("initialize", "video"), 1);
    EXPECT_EQ(adOps("initialize", "display"), 1);
    EXPECT_EQ(shown("interstitial_show"), 0) << "the call that initialised shows nothing";
    manager->ShowInterstitial();
    EXPECT_EQ(shown("interstitial_show"), 1);
    // One request comes from initialising and one from the show.
    EXPECT_EQ(adOps("interstitial_create"), 2) << "showing one requests the next";
}

TEST_F(Manager, InterstitialCashPaysOnceAndOnlyForALoadedInterstitial) {
    start();
    manager->ShowInterstitial_Cash();
    EXPECT_EQ(coins(), 0) << "not loaded";
    ads().setAvailable(Format::Interstitial, true);
    network().set(Reachability::None);
    manager->ShowInterstitial_Cash();
    EXPECT_EQ(coins(), 0) << "offline";
    network().set(Reachability::Local);
    // The first call with both a loaded interstitial and a connection, so the first one paid.
    manager->ShowInterstitial_Cash();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(shown("interstitial_show"), 1);
    ads().setAvailable(Format::Interstitial, false);
    manager->ShowInterstitial_Cash();
    EXPECT_EQ(coins(), 100) << "the next one has not loaded";
}

TEST_F(Manager, InterstitialCashStopsAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    start();
    ads().setAvailable(Format::Interstitial, true);
    // Each payment is 100 up to the top: kMax - 50 stops at kMax, while kMin and -40 become kMin +
    // 100 and 60.
    const std::pair<int, int> cases[] = {{kMax - 50, kMax}, {kMax, kMax}, {kMin, kMin + 100}, {-40, 60}};
    for (const auto& [start, paid] : cases) {
        store.setInt("Coins", start);
        manager->ShowInterstitial_Cash();
        EXPECT_EQ(coins(), paid) << start;
    }
    // An ad is shown in all four cases, even when the balance has no room for the payment.
    EXPECT_EQ(shown("interstitial_show"), 4);
}

TEST_F(Manager, HidingTheBannerBeforeItFirstLoadedDoesNothingEvenUninitialised) {
    start(false);
    manager->HideSmallBanner();
    EXPECT_EQ(adOps("initialize"), 0);
    EXPECT_EQ(adOps("banner_hide"), 0);

    network().set(Reachability::Local);
    // The first call with a connection goes into initialising; the second finds no loaded banner,
    // so nothing is there to hide either.
    manager->ShowSmallBanner();
    manager->ShowSmallBanner();
    manager->HideSmallBanner();
    EXPECT_EQ(adOps("banner_show") + adOps("banner_hide"), 0) << "no banner has loaded yet";
    ads().setAvailable(Format::Banner, true);
    manager->ShowSmallBanner();
    manager->HideSmallBanner();
    EXPECT_EQ(adOps("banner_show"), 1);
    EXPECT_EQ(adOps("banner_hide"), 1);
}

TEST_F(Manager, VideoShowsWithoutTheDisplayNetworkAndTheFailureIsLogged) {
    network().set(Reachability::Local);
    build([this](Scene& s) {
        manager = &placeManager(s);
        // Without an app id the display network fails to start, while the video network stays
        // usable.
        manager->ads_AppID.clear();
    });
    ads().setAvailable(Format::Video, true);
    frames(1);
    EXPECT_FALSE(manager->isAdsInitialized);
    EXPECT_EQ(countEvents("ad_error"), 1);
    EXPECT_EQ(events.back()["operation"], "InitializeAds") << events.back();
    manager->ShowVideoIfReady();
    EXPECT_EQ(shown("show"), 1);
    EXPECT_EQ(manager->smallBannerView, nullptr);
}

TEST_F(Manager, RequestingTheBannerAgainDestroysItAndMakesNoNewOne) {
    start();
    const auto banner = manager->smallBannerView;
    ASSERT_NE(banner, nullptr);
    manager->RequestBanner();
    // The manager keeps pointing at the destroyed banner, and the create count stays at one.
    EXPECT_EQ(manager->smallBannerView, banner);
    EXPECT_EQ(adOps("banner_destroy"), 1);
    EXPECT_EQ(adOps("banner_create"), 1);
    // The destroyed banner loads later: nothing happens to the manager, and showing it fails quietly.
    ads().setAvailable(Format::Banner, true);
    EXPECT_FALSE(manager->bannerOnce);
    // Forced on to get past the check for a loaded banner and reach the destroyed one.
    manager->bannerOnce = true;
    manager->ShowSmallBanner();
    EXPECT_EQ(countEvents("ad_error"), 1);
}

// A network that fails every call.
struct BrokenDisplay : DisplayAdNetwork {
    // Starting succeeds, so the failures come from the later calls.
    void initialize(const std::string&) override {}
    std::shared_ptr<Banner> createBanner(const std::string&, AdSize, BannerPosition) override {
        throw AdError("banner refused");
    }
    std::shared_ptr<Interstitial> createInterstitial(const std::string&) override { throw std::bad_alloc(); }
};
struct BrokenVideo : VideoAdNetwork {
    void initialize(const std::string&, bool) override {}
    // An int is not derived from std::exception, so a handler for that type would let it through.
    bool isReady() const override { throw 42; }
    void show() override {}
    void showPlacement(const std::string&, ResultCallback) override {}
};

TEST_F(Manager, ANetworkThatThrowsEndsEachCallSilently) {
    // Replaced before start(), so that the manager initialises against the broken networks.
    services.displayAds = std::make_unique<BrokenDisplay>();
    services.videoAds = std::make_unique<BrokenVideo>();
    start();
    EXPECT_TRUE(manager->isAdsInitialized) << "banner and interstitial requests swallow their own failures";
    // Creating the banner failed, and forcing the flag lets the show and hide calls run into that.
    manager->bannerOnce = true;
    manager->ShowSmallBanner();
    manager->HideSmallBanner();
    manager->DestroySmallBanner();
    manager->ShowInterstitial_Cash();
    manager->InterstitialElseVideo();
    manager->ShowVideoIfReady();
    EXPECT_EQ(coins(), 0);
    std::vector<std::string> operations;
    for (const auto& e : events)
        if (e["type"] == "ad_error") operations.push_back(e["operation"]);
    // The order is part of the check: one entry for each failing call, with ShowVideoIfReady()
    // logged as ShowVideo.
    EXPECT_EQ(operations,
              (std::vector<std::string>{"RequestBanner", "RequestInterstitial", "ShowSmallBanner",
                                        "HideSmallBanner", "DestroySmallBanner", "ShowInterstitial_Cash",
                                        "InterstitialElseVideo", "ShowVideo"}));
}

TEST(ManagerInTheGame, TheLoadingSceneKeepsOneManagerForTheRun) {
    Session session(SessionOptions{});
    // Half a second of frames, enough for the loading scene's 0.1 second delay to lead on to Scene
    // 1.
    session.frames(30, 1.0f / 60.0f);
    TorvaneAdsManager* first = TorvaneAdsManager::Instance(session.runtime());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isAdsInitialized);
    EXPECT_EQ(first->ads_AppID, session.services().ads.appId);
    EXPECT_EQ(session.runtime().scene().name(), "Scene 1");
    session.runtime().loadScene("Loading");
    // Two frames are about 0.03 seconds, less than that delay, so the objects are counted before
    // the loading scene moves on.
    session.frames(2, 1.0f / 60.0f);
    EXPECT_EQ(session.runtime().scene().findAll("TorvaneAdsManager", true).size(), 1u);
    EXPECT_EQ(session.runtime().scene().findAll("AD_IDS", true).size(), 0u)
        << "the copies do not survive loads";
    EXPECT_EQ(TorvaneAdsManager::Instance(session.runtime()), first);
}

} // namespace
} // namespace drovix::test
