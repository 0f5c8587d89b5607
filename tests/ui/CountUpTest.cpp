/*
 * Checks what a counting text shows after its value is raised, lowered or replaced by words. Each
 * step writes the text, runs frames and asks the counter what it would draw.
 */
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

// Coins credited count up on screen; the text, which scripts read, is the new value at once.
TEST(CountUp, CreditsCountUpWhileTheFirstValueAndSpendingShowAtOnce) {
    RuntimeFixture f;
    Text* text = nullptr;
    CountUp* count = nullptr;
    f.build([&](Scene& s) {
        GameObject& o = s.create("Check_Coins");
        o.add<RectTransform>();
        text = &o.add<Text>();
        text->text = "0";
        count = &o.add<CountUp>();
    });
    // Written before any frame runs, so 1200 rather than the scene's 0 is the first value counted
    // from.
    text->text = "1200";
    f.frames(1);
    EXPECT_EQ(count->shown(text->text), "1200") << "the value first seen is not counted";

    text->text = "2200";
    // Six frames are 0.1 s, short enough to catch the count between the two values; the 30 after
    // them let it finish.
    f.frames(6);
    const int halfway = std::stoi(count->shown(text->text));
    EXPECT_GT(halfway, 1200);
    EXPECT_LT(halfway, 2200);
    EXPECT_EQ(text->text, "2200");
    f.frames(30);
    EXPECT_EQ(count->shown(text->text), "2200");

    text->text = "700";
    f.frames(1);
    EXPECT_EQ(count->shown(text->text), "700") << "spending shows at once";
    text->text = "SOLD OUT";
    f.frames(1);
    EXPECT_EQ(count->shown(text->text), "SOLD OUT");
}

} // namespace
} // namespace drovix::test
