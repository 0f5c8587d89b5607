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
    text->text = "1200";
    f.frames(1);
    EXPECT_EQ(count->shown(text->text), "1200") << "the value first seen is not counted";

    text->text = "2200";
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

namespace drovix::test {
namespace {

// A press shows at once at 94 %; letting go springs back to full size within 120 ms.
TEST(PressFeedback, APressShrinksAtOnceAndSpringsBackAfterRelease) {
    RuntimeFixture f;
    Button* button = nullptr;
    f.build([&](Scene& s) {
        GameObject& o = s.create("Play");
        o.add<RectTransform>().place(100, 100, 200, 100);
        o.add<Image>();
        button = &o.add<Button>();
    });
    auto& ui = *f.runtime.system<UiSystem>();
    const auto now = [&] { return f.runtime.time().unscaledTime(); };
    EXPECT_FLOAT_EQ(button->pressScale(now()), 1.0f);
    ui.push({PointerEvent::Kind::Down, 0, {200, 150}});
    f.frames(1);
    EXPECT_FLOAT_EQ(button->pressScale(now()), 0.94f) << "at once, in the frame of the press";
    ui.push({PointerEvent::Kind::Up, 0, {200, 150}});
    f.frames(1);
    const float after = button->pressScale(now() + 0.02);
    EXPECT_GT(after, 0.94f);
    EXPECT_LT(after, 1.0f) << "springing back";
    EXPECT_FLOAT_EQ(button->pressScale(now() + 0.13), 1.0f);
}

} // namespace
} // namespace drovix::test
