/*
 * Checks a car's paint from its purchase in the garage to the car in the race. The tests prepare
 * or change the store and compare the colour of the body's material with the palette entry of the
 * expected slot. The key from paintKey holds the slot a car wears, and the one from paintUnlockKey
 * tells that a slot was bought. A slot that is not saved, out of range or of the wrong type gives
 * palette entry 0.
 */
#include "garage/GarageCode.hpp"
#include "garage/Paint.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Widgets.hpp"

#include "garage/GarageRace.hpp"
#include "support/SessionFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace drovix::test {
namespace {

struct Paint : SessionFixture {
    void open(const std::function<void(Store&)>& saved = {}) {
        start(saved, "Garage");
        frames(2);
    }
    Store& store() { return session->store(); }
    bool shown(const std::string& name) { return find(name) != nullptr; }
    // The body of the one object of that name, shown or not.
    Vec4 bodyColour(const std::string& car) {
        // The true takes in hidden objects, which is needed because cars that are not on show are
        // read too, such as Car2 while Car3 stands on the turntable.
        const auto all = session->runtime().scene().findAll(car + "/Body", true);
        EXPECT_EQ(all.size(), 1u) << car;
        // With no match the count above has already failed, and a zero colour avoids indexing an
        // empty list.
        return all.empty() ? Vec4{} : all[0]->get<MeshRenderer>()->material->color;
    }
    // The player's car of the level on the screen.
    Vec4 raceCarColour() {
        GameObject* body = find("Vantor/Body");
        EXPECT_NE(body, nullptr);
        return body ? body->get<MeshRenderer>()->material->color : Vec4{};
    }
    static Vec4 slot(int s) { return kPaintPalette[static_cast<std::size_t>(s)]; }
};

TEST_F(Paint, ALockedSlotCostsItsPriceExactlyAndIsChargedOnce) {
    struct Case {
        int car, slot, price;
    };
    for (const Case c : {Case{2, 3, 500}, Case{1, 8, 800}, Case{5, 12, 1000}}) {
        SCOPED_TRACE(std::to_string(c.car) + "/" + std::to_string(c.slot));
        const std::string prefix = "Car" + std::to_string(c.car);
        open([&](Store& s) {
            s.setInt("Coins", c.price - 1);
            s.setInt("Choose_Cars", c.car);
            s.setInt("UnLock_Car" + std::to_string(c.car), 1); // for cars 2 and 5; the others are bought
            s.setInt(prefix + "_Check", 1);
        });
        tap("Paint");
        tap(prefix + "_Lock" + std::to_string(c.slot));
        ASSERT_TRUE(shown("BuyColorPannel"));
        EXPECT_EQ(find("Cash_Prices")->get<Text>()->text, std::to_string(c.price));
        // P1 numbers the slots across the cars, ten to a car from slot 3 on. Slot 3 of car 2 gives
        // 10 + 3 - 2 = 11, slot 8 of car 1 gives 6 and slot 12 of car 5 gives 50.
        EXPECT_EQ(store().getInt("P1"), (c.car - 1) * 10 + c.slot - 2);
        tap("Check_Locks_Yes");
        EXPECT_TRUE(shown("FreeCash")) << "one coin short";
        EXPECT_EQ(store().getInt("Coins"), c.price - 1);
        EXPECT_FALSE(store().has(paintUnlockKey(c.car, c.slot)));
        tap("FreeCash_Close");
        // The buy panel is closed as well by now, so the second attempt starts from the lock
        // again.
        EXPECT_FALSE(shown("BuyColorPannel"));

        store().setInt("Coins", c.price);
        tap(prefix + "_Lock" + std::to_string(c.slot));
        auto& garage = *find("Canvas")->get<GarageCode>();
        // Both calls come before the next frame. For slot 3 of car 2 the first takes 500 of 500
        // coins, and the second must take nothing.
        garage.Check_Locks_Yes();
        garage.Check_Locks_Yes(); // twice in one frame
        frames(1);
        EXPECT_EQ(store().getInt("Coins"), 0);
        EXPECT_EQ(store().getInt(paintKey(c.car)), c.slot);
        EXPECT_EQ(store().getInt(paintUnlockKey(c.car, c.slot)), 1);
        EXPECT_FALSE(shown(prefix + "_Lock" + std::to_string(c.slot))) << "the lock is gone";
        tap(prefix + "_Color" + std::to_string(c.slot));
        EXPECT_EQ(bodyColour(prefix), slot(c.slot));
    }
}

TEST_F(Paint, FreeSlotsPaintTheCarOnShowAndSavedSlotsShowOnEntry) {
    open([](Store& s) {
        s.setInt("Choose_Cars", 3);
        s.setInt("Car3_Check", 1);
        s.setInt("Car2_L1", 7);
        s.setInt("Car4_L1", 99);       // out of range
        s.setString("Car5_L1", "blue"); // of the wrong type
    });
    // Cars 2, 4 and 5 are read while car 3 is on show, so their paint must be put on at entry and
    // not only when they are browsed to.
    EXPECT_EQ(bodyColour("Car2"), slot(7));
    EXPECT_EQ(bodyColour("Car4"), slot(0));
    EXPECT_EQ(bodyColour("Car5"), slot(0));
    tap("Paint");
    tap("Car3_Color2");
    EXPECT_EQ(store().getInt("Car3_L1"), 2);
    EXPECT_EQ(bodyColour("Car3"), slot(2)) << "the car shown on entry, not car 1";
    frames(1);
    EXPECT_TRUE(shown("Car3_Color2/Chosen"));
    EXPECT_FALSE(shown("Car3_Color1/Chosen"));
    EXPECT_EQ(bodyColour("Car1"), slot(0));
    tap("Paint");
    EXPECT_FALSE(shown("Paint_Pannel"));
}

TEST_F(Paint, TheRaceCarWearsTheChosenCarsPaint) {
    raceLevelOne(*this, [](Store& s) {
        s.setInt("Choose_Cars", 2);
        s.setInt("Car2_L1", 4);
        // Slot 9 on car 1 is there to be ignored: a race that took the first car's paint instead
        // of the chosen car's would show it.
        s.setInt("Car1_L1", 9);
    });
    EXPECT_EQ(raceCarColour(), slot(4));
}

} // namespace
} // namespace drovix::test
