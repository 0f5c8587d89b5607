/*
 * Runs the frame-rate overlay inside a session and checks when it appears, what it measures and
 * how it is drawn. Time advances only as the tests run frames, so each test picks the frame length
 * and with it the reading it expects. Whether the overlay is shown is kept in the runtime's
 * FPSDebugFlags, which the gestures set and the drawing follows.
 */
#include "shell/FPSDebug.hpp"
#include "app/Session.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

namespace drovix::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Overlay : ::testing::Test {
    Session session{SessionOptions{}};
    Gui& gui = session.runtime().addSystem<Gui>();

    void seconds(float s, float dt = kFrame) { session.frames(static_cast<int>(s / dt + 0.5f), dt); }
    std::vector<FPSDebug*> overlays() { return session.runtime().scene().findObjectsOfType<FPSDebug>(); }
    FPSDebug& overlay() {
        auto all = overlays();
        EXPECT_EQ(all.size(), 1u);
        return *all.front();
    }
    bool shown() { return session.runtime().state<FPSDebugFlags>().show_; }
    void fingers(int count, PointerEvent::Kind kind) {
        for (int f = 0; f < count; ++f)
            session.ui().push({kind, f, {20.0f + 60.0f * f, 700}});
    }
};

TEST_F(Overlay, OneInstanceSurvivesLoadsAndKeepsItsState) {
    session.frame(kFrame);
    FPSDebug* first = &overlay();
    session.runtime().state<FPSDebugFlags>().show_ = true;
    seconds(0.5f);
    ASSERT_EQ(session.runtime().scene().name(), "Scene 1");
    EXPECT_EQ(&overlay(), first);

    session.runtime().loadScene("Loading");
    seconds(0.05f);
    ASSERT_EQ(session.runtime().scene().name(), "Loading");
    // Comparing addresses shows that the first overlay itself lives on, not a new one with copied
    // values.
    EXPECT_EQ(&overlay(), first);
    EXPECT_EQ(session.runtime().scene().findAll("FPSDebug", true).size(), 1u);
    EXPECT_TRUE(shown());
}

TEST_F(Overlay, BackKeyMustBeHeldFiveSecondsWithoutABreak) {
    Keyboard& keys = session.keyboard();
    keys.set("Escape", true);
    seconds(4.9f);
    // One released frame starts the count again. The two long holds add up to 9.8 s, yet the
    // overlay appears only when the second alone passes 5 s, at 4.9 + 0.2.
    keys.set("Escape", false);
    session.frame(kFrame);
    keys.set("Escape", true);
    seconds(4.9f);
    EXPECT_FALSE(shown());
    seconds(0.2f);
    EXPECT_TRUE(shown());
    keys.set("Escape", false);
    seconds(1.0f);
    EXPECT_TRUE(shown()) << "the overlay never switches off again";
}

TEST_F(Overlay, MoreThanThreeFingersSwitchItOn) {
    fingers(3, PointerEvent::Kind::Down);
    seconds(5.5f);
    EXPECT_FALSE(shown());
    fingers(3, PointerEvent::Kind::Up);
    fingers(4, PointerEvent::Kind::Down);
    seconds(5.5f);
    EXPECT_TRUE(shown());
}

TEST_F(Overlay, GestureCountsUnscaledTime) {
    session.frame(kFrame);
    session.runtime().setTimeScale(0.0f);
    session.keyboard().set("Escape", true);
    seconds(5.2f);
    EXPECT_TRUE(shown());
}

TEST_F(Overlay, MeasuresEveryQuarterSecondOfUnscaledTime) {
    seconds(0.4f);
    EXPECT_EQ(overlay().fps_s, "") << "the first measurement waits half a second";
    session.runtime().setTimeScale(0.0f);
    // The reading follows the recent frames. After 0.4 s at 60 frames a second the measurement at
    // about 0.5 s says 20 ms, while an average since the start would give some 17 ms.
    seconds(0.2f, 0.02f);
    EXPECT_EQ(overlay().fps_s, "20 msf\n(50 FPS)");
    EXPECT_NEAR(overlay().fps, 50.0f, 1e-3f);

    session.frame(0.05f);
    EXPECT_EQ(overlay().fps_s, "20 msf\n(50 FPS)") << "no new measurement within 0.25 s";
    seconds(0.3f, 0.05f);
    EXPECT_EQ(overlay().fps_s, "50 msf\n(20 FPS)");
    session.frames(30, 0.03f);
    EXPECT_EQ(overlay().fps_s, "30 msf\n(33 FPS)");
}

TEST_F(Overlay, DrawsOnlyWhenShownScaledToTheVirtualScreen) {
    gui.screenSize = {2560, 1200};
    seconds(1.0f);
    EXPECT_TRUE(gui.labels().empty());

    session.runtime().state<FPSDebugFlags>().show_ = true;
    overlay().font_color = {1, 0, 0, 1};
    session.frame(kFrame);
    ASSERT_EQ(gui.labels().size(), 1u);
    const Gui::Label& label = gui.labels().front();
    EXPECT_EQ(label.text, overlay().fps_s);
    // The rectangle stays in virtual units and the scale is kept beside it: 2560 / 2 and 1200 /
    // 1.5 make a virtual screen of 1280 by 800.
    EXPECT_FLOAT_EQ(label.rect.x, 20.0f);
    EXPECT_FLOAT_EQ(label.rect.y, 600.0f);
    EXPECT_FLOAT_EQ(label.rect.w, 200.0f);
    EXPECT_FLOAT_EQ(label.rect.h, 150.0f);
    EXPECT_EQ(label.scale, Vec2(2.0f, 1.5f));
    EXPECT_FLOAT_EQ(label.style.fontSize, 60.0f);
    EXPECT_EQ(label.style.color, Vec4(1, 0, 0, 1));
}

TEST(OneDecimal, FormatsLikeHashDotHash) {
    // Rounds to one decimal and drops the zeros that carry nothing: 8.04 becomes 8.0 and so 8, 0.5
    // loses its leading zero, and 0.04 rounds to zero and gives an empty text.
    const std::pair<float, const char*> cases[] = {
        {1000.0f / 60.0f, "16.7"},
        {1000.0f / 30.0f, "33.3"},
        {20.0f, "20"},
        {8.04f, "8"},
        {0.5f, ".5"},
        {0.04f, ""},
        {0.0f, ""},
        {123.46f, "123.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatOneDecimal(value), text) << value;
}

} // namespace
} // namespace drovix::test
