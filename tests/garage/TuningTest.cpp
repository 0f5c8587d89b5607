/*
 * Follows a car's suspension and camber from the garage sliders to the race. A slider's value
 * becomes a band of at most 10, which is stored beside the raw value and previewed on the
 * turntable. Buying the tuning costs 1000 coins and writes the car's number to Car_Chk_Sus and
 * Car_Chk_Cam. The race applies the chosen car's tuning only when these hold its number, and it
 * treats unusable saved values as no tuning.
 */
#include "garage/Tuning.hpp"
#include "platform/core/Transform.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"
#include "platform/vehicle/Wheel.hpp"

#include "garage/GarageRace.hpp"
#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace drovix::test {
namespace {

TEST(TuningBand, FirstBandIsTwiceAsWideAndTheLastStartsAtTheEnd) {
    // Inside the range the bands go by tenths: 0.55 gives 5 and 0.95 gives 9. From 0 to just under
    // 0.2 the band is 1, a negative value gives 0, and a value past the end such as 3.0 stays at
    // 10.
    const std::pair<float, int> cases[] = {{-0.1f, 0}, {0.0f, 1}, {0.1999f, 1}, {0.2f, 2}, {0.55f, 5},
                                           {0.95f, 9}, {1.0f, 10}, {3.0f, 10}};
    for (const auto& [x, band] : cases) EXPECT_EQ(tuningBand(x), band) << x;
}

struct Tuning : SessionFixture {
    Store& store() { return session->store(); }
    bool shown(const std::string& name) { return find(name) != nullptr; }
    Transform& part(const std::string& path) { return find(path)->transform(); }
};

TEST_F(Tuning, SlidersPreviewOnTheCarAndTheTuningIsBoughtOnceAndApplied) {
    // One coin below the price of 1000, so the first attempt to apply must be refused.
    start([](Store& s) { s.setInt("Coins", 999); }, "Garage");
    frames(2);
    EXPECT_EQ(store().getInt("Car1_Suspension"), 1);
    tap("Modification");
    ASSERT_TRUE(shown("Modification_Pannel"));
    find("Car1_Modification/slider")->get<Slider>()->setValue(1.0f);
    find("Car1_Modification/slider2")->get<Slider>()->setValue(0.4f);
    frames(1);
    EXPECT_EQ(store().getInt("Car1_Suspension"), 10);
    EXPECT_EQ(store().getInt("Car1_Camber"), 4);
    EXPECT_FLOAT_EQ(store().getFloat("Car1_Suspension_Check"), 1.0f);
    EXPECT_NEAR(part("Turntable/Car1/Body").localPosition().y, 0.1f, 1e-5f);
    EXPECT_NEAR(part("Turntable/Car1/Trim").localPosition().y, 0.1f, 1e-5f);
    // Band 4 tilts the wheels by 6 degrees, with opposite signs on the left and the right. Euler
    // angles are read here as positive values, so -6 appears as 354.
    EXPECT_NEAR(part("Turntable/Car1/Wheel_FL").localEulerAngles().z, 360.0f - 6.0f, 1e-3f);
    EXPECT_NEAR(part("Turntable/Car1/Wheel_RR").localEulerAngles().z, 6.0f, 1e-3f);
    EXPECT_EQ(find("Check_Text")->get<Text>()->text, "Apply");
    EXPECT_FALSE(store().has("Car_Chk_Sus")) << "moving the sliders applies nothing";

    tap("ApplyLocked_1");
    EXPECT_TRUE(shown("FreeCash"));
    EXPECT_FALSE(store().has("Car1_Mod"));
    tap("FreeCash_Close");
    // Twice the price instead of the exact sum: a double charge could then go through and would
    // show as 0 instead of 1000.
    store().setInt("Coins", 2000);
    auto& shop = *find("Modification_Pannel")->get<ModificationShop>();
    shop.ApplyLockedCar(1);
    shop.ApplyLockedCar(1); // twice in one frame
    frames(1);
    EXPECT_EQ(store().getInt("Coins"), 1000);
    EXPECT_EQ(store().getInt("Car1_Mod"), 1);
    // The 1 is the number of the car whose tuning is applied, not a plain yes.
    EXPECT_EQ(store().getInt("Car_Chk_Sus"), 1);
    EXPECT_EQ(store().getInt("Car_Chk_Cam"), 1);
    EXPECT_FALSE(shown("ApplyLocked_1"));
    EXPECT_TRUE(shown("Car1UnLocked_Mod"));
    EXPECT_EQ(find("Check_Text")->get<Text>()->text, "Done");
}

TEST_F(Tuning, TheRaceCarWearsItsOwnTuningOnlyWhenItIsTheCarApplied) {
    // Car 2 is driven both times, and cars 2 and 3 have the same bands saved. With car 3 applied,
    // the race car must stay neutral although its own tuning is in the store.
    for (const int applied : {2, 3}) {
        SCOPED_TRACE(applied);
        start([&](Store& s) {
            s.setInt("CLevel", 1);
            s.setInt("Choose_Cars", 2);
            s.setInt("Car2_Check", 1);
            s.setInt("Car_Chk_Sus", applied);
            s.setInt("Car_Chk_Cam", applied);
            for (const int car : {2, 3}) {
                s.setInt("Car" + std::to_string(car) + "_Suspension", 10);
                s.setInt("Car" + std::to_string(car) + "_Camber", 4);
            }
        }, "Garage");
        session->runtime().loadScene("Scene 1");
        // Stepped by hand, because raceLevelOne runs three frames in one go. The trim's height is
        // read after the first frame, and the body is compared with it two frames later.
        frames(1);
        const float rest = part("Vantor/Trim").localPosition().y; // the trim as the car was built
        frames(2);
        const bool own = applied == 2;
        EXPECT_NEAR(part("Vantor/Body").localPosition().y - rest, own ? 0.1f : 0.0f, 1e-5f);
        // In the race all four wheels take the same sign, unlike the wheels on the turntable: band
        // 4 is -6 degrees for each.
        for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
            EXPECT_FLOAT_EQ(find(std::string("Vantor/") + wheel)->get<Wheel>()->camberAngle, own ? -6.0f : 0.0f)
                << wheel;
    }
}

// Saved tuning off its range or of another type is neutral tuning: the sliders at their start, and in
// the race a body at its place on upright wheels.
TEST_F(Tuning, SavedTuningOutOfRangeOrOfTheWrongTypeIsNeutral) {
    // Each value goes to all four keys, so it can be out of range for one and of the wrong type
    // for another. 11 is above the last band under Car1_Suspension, but an int in place of the
    // slider's float under Car1_Suspension_Check.
    const std::function<void(Store&, const std::string&)> bad[] = {
        [](Store& s, const std::string& k) { s.setInt(k, 11); },
        [](Store& s, const std::string& k) { s.setInt(k, -1); },
        [](Store& s, const std::string& k) { s.setString(k, "high"); },
        [](Store& s, const std::string& k) { s.setFloat(k, 5.0f); },
        [](Store& s, const std::string& k) { s.setFloat(k, -0.5f); }};
    // A race without any saved tuning gives the height to compare with, before the first bad save
    // is loaded.
    raceLevelOne(*this, [](Store&) {});
    const float rest = part("Vantor/Body").localPosition().y; // never tuned
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(i);
        const auto saved = [&](Store& s) {
            s.setInt("CLevel", 1);
            s.setInt("Car_Chk_Sus", 1);
            s.setInt("Car_Chk_Cam", 1);
            for (const char* k : {"Car1_Suspension", "Car1_Camber", "Car1_Suspension_Check", "Car1_Camber_Check"})
                bad[i](s, k);
        };
        start(saved, "Garage");
        frames(1);
        tap("Modification");
        EXPECT_FLOAT_EQ(find("Car1_Modification/slider")->get<Slider>()->value(), 0.0f);
        EXPECT_FLOAT_EQ(find("Car1_Modification/slider2")->get<Slider>()->value(), 0.0f);

        // The race starts from the bad save again, so nothing the garage did with the values in
        // the first half can hide how the race reads them.
        raceLevelOne(*this, saved);
        EXPECT_FLOAT_EQ(part("Vantor/Body").localPosition().y, rest) << "the body at its place";
        EXPECT_FLOAT_EQ(find("Vantor/Wheel_FL")->get<Wheel>()->camberAngle, 0.0f);
    }
}

} // namespace
} // namespace drovix::test
