/*
 * Plays the garage screen through its buttons and keys and checks what is shown and what is
 * stored. A test opens the garage on a prepared save, browses to a car, taps or presses, and looks
 * objects up by name, where a hidden object counts as not found. The store is both input and
 * result: coins, ownership keys and the chosen car are set there and read back. Some tests call
 * GarageCode's methods directly, to act twice in one frame or while a cover or a video is on the
 * screen. Scripted services take the place of the ads and the network.
 */
#include "garage/GarageCode.hpp"
#include "platform/services/ScriptedAds.hpp"
#include "platform/services/ScriptedServices.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Widgets.hpp"

#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>
#include <string>

namespace drovix::test {
namespace {

struct Garage : SessionFixture {
    void open(const std::function<void(Store&)>& saved = {}) {
        start(saved, "Garage");
        frames(2);
    }
    Store& store() { return session->store(); }
    Scene& scene() { return session->runtime().scene(); }
    bool shown(const std::string& name) { return find(name) != nullptr; }
    // The number of the one car on the turntable, 0 when there is not exactly one.
    int shownCar() {
        int car = 0;
        for (int n = 1; n <= 5; ++n) {
            if (!shown("Turntable/Car" + std::to_string(n))) continue;
            if (car != 0) return 0;
            car = n;
            EXPECT_TRUE(shown("Car" + std::to_string(n) + "_Specification")) << n;
        }
        return car;
    }
    // The key gets one frame down and one frame up, so the same key can be pressed again as a new
    // press.
    void press(const std::string& key) {
        session->keyboard().set(key, true);
        frames(1);
        session->keyboard().set(key, false);
        frames(1);
    }
    void browseTo(int car) {
        // Five steps to the right lead once round the five cars, so the bound is enough from any
        // start and ends the loop when browsing is blocked.
        for (int i = 0; i < 5 && shownCar() != car; ++i) tap("Car_Right");
        ASSERT_EQ(shownCar(), car);
    }
    std::string text(const std::string& name) {
        GameObject* o = find(name);
        // A missing object or text gives a marker with its name, so the comparison fails readably
        // instead of on a null pointer.
        return o && o->get<Text>() ? o->get<Text>()->text : "<no text " + name + ">";
    }
};

TEST_F(Garage, AFreshSaveShowsTheFreeCarAndBrowsesBothWaysAround) {
    open([](Store& s) { s.setInt("Score", 1200); });
    EXPECT_EQ(store().getInt("Choose_Cars"), 1);
    EXPECT_EQ(shownCar(), 1);
    EXPECT_TRUE(shown("Owned"));
    EXPECT_FALSE(shown("BuyButton"));
    EXPECT_EQ(text("Check_Score"), "1200");
    EXPECT_EQ(text("Check_Coins"), "0");
    store().setInt("Coins", 75);
    frames(1);
    EXPECT_EQ(text("Check_Coins"), "75") << "the coins are read every frame";

    for (const int car : {2, 3, 4, 5, 1}) {
        tap("Car_Right");
        EXPECT_EQ(shownCar(), car);
    }
    // The full circle ended on car 1, so the first step to the left has to wrap to 5.
    for (const int car : {5, 4}) {
        press("Left");
        EXPECT_EQ(shownCar(), car);
    }
    press("Right");
    EXPECT_EQ(shownCar(), 5);
    EXPECT_TRUE(shown("RewardedAds12"));
    EXPECT_EQ(text("Car_Coins"), "15000");
    EXPECT_EQ(store().getInt("Choose_Cars"), 1) << "browsing stores nothing";
}

TEST_F(Garage, BrowsingStartsFromTheCarShownOnEntry) {
    open([](Store& s) {
        s.setInt("Choose_Cars", 3);
        s.setInt("Car3_Check", 1);
    });
    EXPECT_EQ(shownCar(), 3);
    // From car 3, one step right gives 4 and two steps left give 2. Browsing that counted from car
    // 1 would already show 2 after the first tap.
    tap("Car_Right");
    EXPECT_EQ(shownCar(), 4);
    tap("Car_Left");
    tap("Car_Left");
    EXPECT_EQ(shownCar(), 2);
}

struct Price {
    int car;
    int price;
    const char* key;
};
const Price kPrices[] = {{2, 5000, "Car2_Check"}, {3, 8000, "Car3_Check"}, {4, 12000, "Car4_Check"},
                         {5, 15000, "Car5_Check"}};

TEST_F(Garage, ACarCostsItsPriceExactlyAndIsChargedOnceOnConfirmation) {
    for (const Price& p : kPrices) {
        SCOPED_TRACE(p.car);
        // One coin short and then the exact price, 4999 and 5000 for car 2, test the limit from
        // both sides.
        open([&](Store& s) { s.setInt("Coins", p.price - 1); });
        browseTo(p.car);
        EXPECT_EQ(text("Car_Coins"), std::to_string(p.price));
        tap("Buy");
        EXPECT_TRUE(shown("FreeCash")) << "one coin short";
        EXPECT_FALSE(shown("PurchasedCarPannel"));
        tap("FreeCash_Close");
        EXPECT_FALSE(shown("FreeCash"));
        EXPECT_EQ(store().getInt("Coins"), p.price - 1);
        EXPECT_FALSE(store().has(p.key));

        store().setInt("Coins", p.price);
        tap("Buy");
        ASSERT_TRUE(shown("PurchasedCarPannel"));
        auto& garage = *find("Canvas")->get<GarageCode>();
        // Both calls land before the next frame. The balance is exactly the price, so the first
        // leaves 0 and the second must change nothing.
        garage.CarPurchased();
        garage.CarPurchased(); // a second press in the same frame
        frames(1);
        EXPECT_EQ(store().getInt("Coins"), 0);
        EXPECT_EQ(store().getInt(p.key), 1);
        EXPECT_FALSE(shown("PurchasedCarPannel"));
        EXPECT_FALSE(shown("BuyButton"));
        EXPECT_TRUE(shown("Owned"));
        // Both names are checked because the video offer has one button for car 2 and another for
        // car 5.
        EXPECT_FALSE(shown("RewardedAds") || shown("RewardedAds12"));
    }
}

TEST_F(Garage, TheLastVideoOfAnOfferOwnsTheCarOnShow) {
    // Four of five videos are already counted. Raising the count in the store is enough: the
    // garage notices it within 0.3 s and writes UnLock_Car2, a different key from the Car2_Check
    // that a purchase with coins writes.
    open([](Store& s) { s.setInt("DisplayAds", 4); });
    browseTo(2);
    EXPECT_EQ(text("Show_Watch_Ads"), "4/5");
    store().setInt("DisplayAds", 5); // as a finished video counts it
    seconds(0.3f);
    EXPECT_EQ(store().getInt("UnLock_Car2"), 1);
    EXPECT_FALSE(shown("BuyButton"));
    EXPECT_FALSE(shown("RewardedAds"));
    EXPECT_TRUE(shown("Owned"));
}

TEST_F(Garage, CoinsAtTheEndsOfTheRangeNeitherWrapNorBuy) {
    // A negative balance is below every price, so the purchase is refused, and the balance stays
    // as it was instead of being raised to 0.
    open([](Store& s) { s.setInt("Coins", -40); });
    browseTo(2);
    tap("Buy");
    EXPECT_TRUE(shown("FreeCash"));
    EXPECT_EQ(store().getInt("Coins"), -40);

    open([](Store& s) { s.setInt("Coins", std::numeric_limits<int>::max()); });
    browseTo(5);
    tap("Buy");
    tap("CarPurchased");
    // The largest int goes straight down to 2147468647; adding anything to it on the way would
    // overflow.
    EXPECT_EQ(store().getInt("Coins"), std::numeric_limits<int>::max() - 15000);
}

TEST_F(Garage, NextAndBackStoreTheShownCarOnlyWhenItIsOwnedEitherWay) {
    struct Case {
        const char* key; // what owns car 2, none when null
        int stored;
    };
    // The locked case comes last, so it also relies on open() starting without the ownership keys
    // of the earlier runs. Car 4 is the saved choice, and leaving with a locked car 2 on show must
    // keep it.
    for (const Case c : {Case{"Car2_Check", 2}, Case{"UnLock_Car2", 2}, Case{nullptr, 4}}) {
        for (const char* leave : {"Next", "Back_MainMenu"}) {
            SCOPED_TRACE(std::string(leave) + " " + (c.key ? c.key : "locked"));
            open([&](Store& s) {
                s.setInt("Choose_Cars", 4);
                s.setInt("Car4_Check", 1);
                if (c.key) s.setInt(c.key, 1);
            });
            browseTo(2);
            EXPECT_EQ(shown("BuyButton"), c.key == nullptr);
            EXPECT_EQ(shown("RewardedAds"), c.key == nullptr);
            tap(leave);
            EXPECT_EQ(store().getInt("Choose_Cars"), c.stored);
            // Compared as a std::string, because == on two character pointers would compare
            // addresses.
            if (std::string(leave) == "Next") {
                // Here "Loading" is an object shown while the garage is still up; after Back it is
                // the name of the scene itself.
                EXPECT_TRUE(shown("Loading"));
                seconds(0.2f);
                EXPECT_EQ(scene().name(), "Scene 1");
                EXPECT_EQ(store().getInt("Levels"), 1) << "the level selection opens";
            } else {
                EXPECT_EQ(scene().name(), "Loading") << "at once";
            }
        }
    }
}

TEST_F(Garage, KeysBuyOrGoOnAndEscapeClosesTheTopmostPanelFirst) {
    open([](Store& s) {
        s.setInt("Coins", 10);
        s.setInt("Car3_Check", 1);
    });
    browseTo(2);
    // With 10 coins against a price of 5000, the purchase leads to the dialog for too few coins.
    press("Return");
    EXPECT_TRUE(shown("FreeCash")) << "Enter buys a locked car";
    press("Right");
    EXPECT_EQ(shownCar(), 2) << "no browsing under a dialog";
    press("Return");
    EXPECT_TRUE(shown("FreeCash_Pannel")) << "the dialog's free-coins button";
    press("Escape");
    EXPECT_FALSE(shown("FreeCash_Pannel"));
    EXPECT_TRUE(shown("FreeCash"));
    press("Escape");
    EXPECT_FALSE(shown("FreeCash"));
    press("Right");
    press("Return");
    EXPECT_EQ(store().getInt("Choose_Cars"), 3) << "Enter takes an owned car into the races";
    EXPECT_TRUE(shown("Loading"));

    open();
    // Only the frame with the key down is run; press() would add a second one before the scene
    // could be checked.
    session->keyboard().set("Escape", true);
    frames(1);
    EXPECT_EQ(scene().name(), "Loading");
}

TEST_F(Garage, TheFreeCoinsOfferNeedsTheNetwork) {
    open();
    // A cast to a reference throws std::bad_cast when the service is not the scripted one, where a
    // pointer cast would give null. The state is set before the tap because the tap decides
    // between the offer and the notice.
    dynamic_cast<ScriptedNetwork&>(*session->services().network).set(Reachability::None);
    tap("Free_Cash");
    EXPECT_FALSE(shown("FreeCash_Pannel"));
    EXPECT_TRUE(shown("InternetAvaliability"));
    tap("Internet_Avaliability");
    EXPECT_FALSE(shown("InternetAvaliability"));
    dynamic_cast<ScriptedNetwork&>(*session->services().network).set(Reachability::Local);
    tap("Free_Cash");
    EXPECT_TRUE(shown("FreeCash_Pannel"));
    tap("FreeCash_Pannel_Close");
    EXPECT_FALSE(shown("FreeCash_Pannel"));
}

TEST_F(Garage, TheWheelsAreShownCloseUpUnderACoverAndAnyOtherShopGoesBackAtOnce) {
    open();
    // The wheel camera is looked up first, so "showroom" also tells that the wheel camera is off.
    const auto camera = [this] { return shown("WheelCamera") ? "wheels" : shown("FollowCarCamera") ? "showroom" : "none"; };
    tap("Wheels");
    EXPECT_TRUE(shown("BW_Pannel"));
    EXPECT_STREQ(camera(), "showroom");
    press("Escape");
    EXPECT_EQ(scene().name(), "Garage") << "no key acts under the cover";
    seconds(0.22f);
    EXPECT_STREQ(camera(), "wheels") << "the cut, under the cover";
    EXPECT_TRUE(shown("Wheels_Pannel"));
    EXPECT_TRUE(shown("BW_Pannel"));
    // Opening takes less than half a second in all: the cut has come after 0.22 s and the cover is
    // gone after 0.47 s. Closing takes longer, with the cover still up after 0.3 s and gone after
    // a full second.
    seconds(0.25f);
    EXPECT_FALSE(shown("BW_Pannel"));

    tap("Wheels");
    seconds(0.3f);
    EXPECT_STREQ(camera(), "showroom");
    EXPECT_FALSE(shown("Wheels_Pannel"));
    EXPECT_TRUE(shown("BW_Pannel")) << "closing keeps the cover a second";
    seconds(0.7f);
    EXPECT_FALSE(shown("BW_Pannel"));

    // Another shop, or another car, pressed before the cut: the wheel view never comes.
    auto& garage = *find("Canvas")->get<GarageCode>();
    // Each call comes right after the tap and so before the cut. The full second that follows is
    // long enough for a cut that was not called off to show itself.
    for (void (GarageCode::*instead)() : {&GarageCode::Paint, &GarageCode::Car_Right}) {
        tap("Wheels");
        (garage.*instead)(); // under the cover, as a key does
        seconds(1.0f);
        EXPECT_STREQ(camera(), "showroom");
        EXPECT_FALSE(shown("Wheels_Pannel"));
    }
}

TEST_F(Garage, ThePaintShopsRimsTabPutsOnAWonSetAndOffersTheOthers) {
    // Only set 2 is won in this save, so set 3 still has its lock and set 7 is offered for coins.
    open([](Store& s) { s.setInt("C1_Wheel_2Lock", 1); });
    tap("Paint");
    EXPECT_TRUE(shown("Paint_Pannel1") && shown("Paint_Glow"));
    EXPECT_FALSE(shown("Rims_Pannel") || shown("Rims_Glow"));
    tap("Rims_Click");
    EXPECT_TRUE(shown("Rims_Pannel") && shown("Rims_Glow"));
    EXPECT_FALSE(shown("Paint_Pannel1") || shown("Paint_Glow"));
    EXPECT_FALSE(shown("Car1_Rim2/RimLock")) << "won";
    EXPECT_TRUE(shown("Car1_Rim3/RimLock"));
    EXPECT_TRUE(shown("Car1_Rim1/Chosen")) << "the set a car wears unless another is saved";
    tap("Car1_Rim2");
    EXPECT_EQ(store().getInt("Car1_Tyre"), 2);
    // The marks get a frame to follow the newly saved choice.
    frames(1);
    EXPECT_TRUE(shown("Car1_Rim2/Chosen"));
    EXPECT_FALSE(shown("Car1_Rim1/Chosen"));
    EXPECT_FALSE(shown("BuyWheelPannel"));
    tap("Car1_Rim7");
    EXPECT_TRUE(shown("BuyWheelPannel"));
    EXPECT_EQ(text("Text_To_Purchase/Cash_Prices"), "1500");
    EXPECT_EQ(store().getInt("Car1_Tyre"), 2) << "offered, not put on";
    tap("Buy_Wheel_No");
    tap("Paint_Click");
    EXPECT_TRUE(shown("Car1_Color1"));
}

TEST_F(Garage, NoticesOpenAndCloseByTheirButtonsAndALockedCarHasNoShops) {
    open();
    struct Notice {
        const char* open;
        const char* notice;
        const char* close;
    };
    // Car 3 is locked on a fresh save, so the paint and modification buttons lead to the notice to
    // buy the car first, while the upgrades have a notice of their own.
    browseTo(3);
    for (const Notice& n : {Notice{"UpGrades", "CommingSoonPannel", "CloseCommingSoonPannel"},
                            Notice{"Paint", "PurchaseCarFirst", "PurchaseCarFirstClose"},
                            Notice{"Modification", "PurchaseCarFirst", "PurchaseCarFirstClose"}}) {
        SCOPED_TRACE(n.open);
        tap(n.open);
        EXPECT_TRUE(shown(n.notice));
        EXPECT_FALSE(shown("Paint_Pannel") || shown("Modification_Pannel")) << "the lock lies over the tabs";
        press("Right");
        EXPECT_EQ(shownCar(), 3) << "no browsing under a notice";
        tap(n.close);
        EXPECT_FALSE(shown(n.notice));
    }
    browseTo(1);
    EXPECT_FALSE(shown("PurchaseCarFirstShown"));

    // A car's video that cannot be shown says so.
    browseTo(2);
    tap("ShowAd");
    EXPECT_TRUE(shown("ErrorMessagePannel")) << "no video ready";
    tap("ErrorMessageClose");
    // Car 1 is owned from the start, so the wheel shop is opened on it.
    browseTo(1);

    // A wheel set's video that cannot be shown says so; one skipped does not.
    for (const char* result : {"skipped", "failed"}) {
        SCOPED_TRACE(result);
        tap("Wheels");
        // Half a second outlasts the opening cover, so the next tap can reach the wheel set.
        seconds(0.5f);
        tap("C1_Wheel_3Lock");
        auto& ads = dynamic_cast<ScriptedAds&>(*session->services().adSource);
        // Availability decides the path and must be set before the button is tapped. With a video
        // ready, it opens and is ended as skipped below; with none, the attempt fails by itself.
        ads.setAvailable(AdSource::Format::Video, std::string(result) == "skipped");
        tap("Buy_Wheel_Button");
        if (std::string(result) == "skipped") ads.endVideo(ShowResult::Skipped);
        frames(1);
        EXPECT_EQ(shown("ErrorMessagePannel"), std::string(result) == "failed");
        EXPECT_FALSE(store().has("C1_Wheel_3Lock"));
        if (shown("ErrorMessagePannel")) tap("ErrorMessageClose");
        EXPECT_FALSE(shown("ErrorMessagePannel"));
        tap("Wheels");
        // Closing the wheels keeps the cover up for a second, so the next round waits until it is
        // gone.
        seconds(1.0f);
    }
}

// The garage's three videos, each ended after Back has left the garage: nothing is paid or won, and the
// garage entered again pays nothing for it either.
TEST_F(Garage, AVideoThatEndsAfterTheGarageIsLeftPaysNothing) {
    struct Offer {
        std::vector<const char*> taps; // from the garage to the video
        const char* key;               // what a finished video would have written
    };
    const Offer offers[] = {{{"Wheels", "C1_Wheel_2Lock", "Buy_Wheel_Button"}, "C1_Wheel_2Lock"},
                            {{"Car_Right", "ShowAd"}, "DisplayAds"},
                            {{"Free_Cash", "FiveStarButton"}, "Coins"}};
    for (const Offer& o : offers) {
        SCOPED_TRACE(o.key);
        // Opening the garage on an empty save writes none of the three keys, so their mere
        // presence later would mean that a reward was paid.
        open();
        auto& ads = dynamic_cast<ScriptedAds&>(*session->services().adSource);
        ads.setAvailable(AdSource::Format::Video, true);
        for (const char* name : o.taps) {
            tap(name);
            // The pause lets the cover over the wheels go before the next tap.
            seconds(0.5f);
        }
        ASSERT_TRUE(ads.videoOnScreen());
        // Called directly instead of tapped, because the video is on the screen at this moment.
        session->runtime().scene().find("Canvas")->get<GarageCode>()->Back_MainMenu();
        frames(2);
        ads.endVideo(ShowResult::Finished);
        frames(2);
        EXPECT_FALSE(store().has(o.key));
        // Entering again would bring out a reward that had been kept pending across the change of
        // scene.
        session->runtime().loadScene("Garage");
        frames(3);
        EXPECT_FALSE(store().has(o.key));
    }
}

} // namespace
} // namespace drovix::test
