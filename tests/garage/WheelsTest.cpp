/*
 * Drives the wheel shop on the garage's turntable cars and compares three views of each action:
 * the saved keys, the objects shown and the tyre meshes on the car. The garage tests begin with
 * open, which passes its saved keys to start before the first frame, and afterwards read and
 * change the same store through store(). setOn turns four tyre meshes back into a set number, so a
 * preview can be told from a purchase. The last test goes to a race and follows a saved set onto
 * the race car.
 */
#include "garage/Wheels.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/services/ScriptedAds.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include "garage/GarageRace.hpp"
#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace drovix::test {
namespace {

struct Wheels : SessionFixture {
    void open(const std::function<void(Store&)>& saved) {
        start(saved, "Garage");
        frames(2);
        tap("Wheels");
        seconds(0.5f); // the camera goes to the wheels under the cover
    }
    Store& store() { return session->store(); }
    bool shown(const std::string& name) { return find(name) != nullptr; }
    ScriptedAds& ads() { return dynamic_cast<ScriptedAds&>(*session->services().adSource); }
    // The set on a car's four tyres, 0 when they differ or match none.
    int setOn(const std::string& car) {
        // Equal pointers collapse in the set, so a size of 1 means all four tyres share one mesh.
        // The match is by address, not by shape.
        std::set<const Mesh*> meshes;
        for (const char* w : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
            meshes.insert(
                session->runtime().scene().findAll(car + "/" + w + "/Tyre", true).at(0)->get<MeshRenderer>()->mesh.get());
        for (int set = 1; set <= kWheelSets; ++set)
            if (meshes.size() == 1 && *meshes.begin() == wheelSetMesh(set).get()) return set;
        return 0;
    }
};

TEST_F(Wheels, ACoinSetCostsItsPriceOnceAndIsPutOnAtOnce) {
    open([](Store& s) {
        // One coin short of the 1500 price, so the first attempt to buy must be refused.
        s.setInt("Coins", 1499);
        s.setInt("Choose_Cars", 3);
        s.setInt("Car3_Check", 1);
    });
    EXPECT_EQ(setOn("Turntable/Car3"), 1);
    tap("C3_Wheel_7Lock");
    EXPECT_EQ(setOn("Turntable/Car3"), 7) << "a preview";
    // Cars and sets both count from zero here, nine sets to a car: car 3 with set 7 gives 2 * 9 +
    // 6 = 24.
    EXPECT_EQ(store().getInt("CarWheels"), 2 * 9 + 6);
    EXPECT_EQ(find("Text_To_Purchase/Cash_Prices")->get<Text>()->text, "1500");
    tap("Buy_Wheel_Button");
    EXPECT_TRUE(shown("FreeCash"));
    // The preview is on the car, yet a refused purchase saves neither the ownership nor the
    // choice.
    EXPECT_FALSE(store().has("Car3_W7"));
    EXPECT_FALSE(store().has("Car3_Tyre"));
    tap("FreeCash_Close");

    store().setInt("Coins", 1500);
    auto& shop = *find("Wheels_Pannel")->get<Garage_Car_Wheels>();
    shop.Buy_Wheel_Button();
    shop.Buy_Wheel_Button(); // twice in one frame
    frames(1);
    EXPECT_EQ(store().getInt("Coins"), 0);
    EXPECT_EQ(store().getInt("Car3_W7"), 1);
    EXPECT_EQ(store().getInt("Car3_Tyre"), 7);
    EXPECT_FALSE(shown("BuyWheelPannel"));
    EXPECT_FALSE(shown("C3_Wheel_7Lock"));
    EXPECT_EQ(setOn("Turntable/Car3"), 7);
}

TEST_F(Wheels, AVideoWinsItsSetForGoodAndTheSetIsPutOnByItsButton) {
    open([](Store& s) {
        s.setInt("C1_Wheel_3Lock", 2); // two videos counted by an older game
        s.setInt("Car1_Tyre", 42);     // out of range
        s.setString("Car2_Tyre", "alloy");
    });
    EXPECT_EQ(setOn("Turntable/Car1"), 1);
    EXPECT_EQ(setOn("Turntable/Car2"), 1) << "a key of the wrong type";
    EXPECT_FALSE(shown("C1_Wheel_3Lock")) << "a set won stays won";
    ads().setAvailable(AdSource::Format::Video, true);
    auto& shop = *find("Wheels_Pannel")->get<Garage_Car_Wheels>();
    // The last video, for a set already won, as a late answer would count it.
    for (const ShowResult result : {ShowResult::Skipped, ShowResult::Finished, ShowResult::Finished}) {
        // Skipped leaves the count at 0 and the panel open, hence the tap on No. The first
        // Finished raises the count to 1, and the second must leave it there.
        shop.WheelLock(1, 2);
        shop.Buy_Wheel_Button();
        ASSERT_TRUE(ads().videoOnScreen());
        ads().endVideo(result);
        frames(1);
        EXPECT_EQ(store().getInt("C1_Wheel_2Lock"), result == ShowResult::Skipped ? 0 : 1);
        if (result == ShowResult::Skipped) tap("Buy_Wheel_No");
    }
    EXPECT_FALSE(shown("C1_Wheel_2Lock"));
    EXPECT_EQ(store().getInt("Car1_Tyre"), 42) << "won, not put on";
    tap("Car1_Wheel_2");
    EXPECT_EQ(store().getInt("Car1_Tyre"), 2);
    EXPECT_EQ(setOn("Turntable/Car1"), 2);
}

TEST_F(Wheels, TheRaceCarStandsOnTheChosenCarsWheels) {
    raceLevelOne(*this, [](Store& s) {
        s.setInt("Choose_Cars", 4);
        s.setInt("Car4_Check", 1);
        s.setInt("Car4_Tyre", 9);
    });
    GameObject* tyre = find("Vantor/Wheel_FL/Tyre");
    ASSERT_NE(tyre, nullptr);
    // The race car has to share the very mesh object, since the pointers are compared.
    EXPECT_EQ(tyre->get<MeshRenderer>()->mesh, wheelSetMesh(9));
    EXPECT_EQ(tyre->get<MeshRenderer>()->material->color, wheelSetRimColour(9));
}

} // namespace
} // namespace drovix::test
