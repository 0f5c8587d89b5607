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

// A chosen card rises within 200 ms, easing out, and comes down when its cue goes; only its drawing moves,
// so a finger on the card where it stands still presses it.
TEST(Lift, RisesWhileItsCueShowsAndLeavesTheCardWhereFingersFindIt) {
    RuntimeFixture f;
    GameObject* cue = nullptr;
    Lift* lift = nullptr;
    int clicks = 0;
    f.build([&](Scene& s) {
        GameObject& card = s.create("Card");
        card.add<RectTransform>().place(100, 100, 200, 300);
        lift = &card.add<Lift>();
        cue = &s.create("Glow", &card);
        cue->add<RectTransform>();
        cue->setActive(false);
        lift->whileShown = cue;
        GameObject& face = s.create("Level1", &card);
        face.add<RectTransform>();
        face.add<Image>();
        face.add<Button>().onClick = [&] { ++clicks; };
    });
    const auto now = [&] { return f.runtime.time().unscaledTime(); };
    f.frames(2);
    EXPECT_FLOAT_EQ(lift->raised(now()), 0.0f);

    cue->setActive(true);
    f.frames(1);
    const double from = now();
    EXPECT_GT(lift->raised(from + 0.05), 0.35f) << "easing out: well past a quarter of the way at a quarter";
    EXPECT_FLOAT_EQ(lift->raised(from + 0.2), 1.0f);
    f.frames(15);
    auto& ui = *f.runtime.system<UiSystem>();
    ui.push({PointerEvent::Kind::Down, 0, {200, 395}});
    ui.push({PointerEvent::Kind::Up, 0, {200, 395}});
    f.frames(1);
    EXPECT_EQ(clicks, 1) << "the bottom edge of the card as it stands";

    cue->setActive(false);
    f.frames(1);
    EXPECT_LT(lift->raised(now() + 0.1), 0.5f);
    EXPECT_FLOAT_EQ(lift->raised(now() + 0.2), 0.0f);
}

} // namespace
} // namespace drovix::test
