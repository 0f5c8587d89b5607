/*
 * Tests two small ad components against scripted services. The BannerCall cases switch a screen
 * object on and off and count the banner events that follow, with and without an ads manager. The
 * Promotion cases share a scene with one Ads component and check that only an installed app is
 * launched and that the play button opens the stored link.
 */
#include "ads/AdsFixture.hpp"

#include "ads/Ads.hpp"
#include "ads/BannerCall.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

TEST(BannerCall, TheScreenCarriesTheBannerOnceOneHasLoaded) {
    AdsFixture f;
    GameObject* screen = nullptr;
    f.build([&](Scene& s) {
        AdsFixture::placeManager(s);
        screen = &s.create("PausePannel");
        screen->add<BannerCall>();
        // Switched off while building, so that the setActive(true) calls below really enable it.
        screen->setActive(false);
    });
    f.frames(1);
    screen->setActive(true);
    screen->setActive(false);
    // Adding both counts lets one check cover show and hide.
    EXPECT_EQ(f.adOps("banner_show") + f.adOps("banner_hide"), 0) << "no banner has loaded yet";

    f.ads().setAvailable(AdSource::Format::Banner, true);
    screen->setActive(true);
    screen->setActive(false);
    EXPECT_EQ(f.adOps("banner_show"), 1);
    EXPECT_EQ(f.adOps("banner_hide"), 1);
}

TEST(BannerCall, WithNoManagerNothingHappens) {
    AdsFixture f;
    f.build([](Scene& s) { s.create("Screen").add<BannerCall>(); });
    f.frames(1);
    // The first frame ran with the screen on; switching it off covers the hide side too.
    f.runtime.scene().find("Screen")->setActive(false);
    EXPECT_EQ(f.countEvents("ad"), 0);
}

struct Promotion : ::testing::Test, AdsFixture {
    Ads* ads = nullptr;
    ScriptedAppLauncher& launcher() { return static_cast<ScriptedAppLauncher&>(*services.launcher); }
    void SetUp() override {
        build([this](Scene& s) {
            ads = &s.create("Ads").add<Ads>();
            ads->PackageName = "com.drovix.offroad";
            ads->Link = "https://play.drovix.example/store/apps/details?id=com.drovix.offroad";
        });
        // One frame lets the component start before a test calls it.
        frames(1);
    }
};

TEST_F(Promotion, OnlyAnInstalledAppIsLaunched) {
    for (const char* package : {"", "com.nobody.none", "com.drovix.offroad"})
        EXPECT_FALSE(ads->CheckAppInstallation(package)) << package;
    // A missing app must neither throw nor leave a launch event.
    EXPECT_NO_THROW(ads->StartPackage(ads->PackageName));
    EXPECT_EQ(countEvents("launch"), 0) << "the launcher was asked first";

    launcher().install("com.drovix.offroad");
    EXPECT_TRUE(ads->CheckAppInstallation("com.drovix.offroad"));
    EXPECT_FALSE(ads->CheckAppInstallation(""));
    ads->StartPackage(ads->PackageName);
    ASSERT_EQ(countEvents("launch"), 1);
    EXPECT_EQ(events.back()["package"], "com.drovix.offroad");
    EXPECT_EQ(events.back()["result"], "launched");
}

TEST_F(Promotion, PlayOpensTheStorePage) {
    ads->Play_Button();
    EXPECT_EQ(events.back()["type"], "url");
    EXPECT_EQ(events.back()["url"], ads->Link);
}

} // namespace
} // namespace drovix::test
