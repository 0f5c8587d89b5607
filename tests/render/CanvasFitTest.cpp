#include "platform/ui/CanvasFit.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace drovix::test {
namespace {

TEST(CanvasFit, KeepsTheAspectAndCentresTheCanvas) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{1280, 800}, 1.0f, {0, 0}},    {{2560, 1600}, 2.0f, {0, 0}}, {{1920, 1080}, 1.35f, {96, 0}},
        {{800, 800}, 0.625f, {0, 150}}, {{640, 400}, 0.5f, {0, 0}},   {{2000, 800}, 1.0f, {360, 0}},
    };
    for (const Case& c : cases) {
        const CanvasFit fit = fitCanvas(c.screen);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3f);
        const Rect drawn = fit.toScreen(Rect{0, 0, kCanvasWidth, kCanvasHeight});
        EXPECT_LE(drawn.w, c.screen.x + 1e-3f);
        EXPECT_LE(drawn.h, c.screen.y + 1e-3f);
        EXPECT_TRUE(std::abs(drawn.w - c.screen.x) < 1e-3f || std::abs(drawn.h - c.screen.y) < 1e-3f)
            << "one side fills the screen";
    }
}

TEST(CanvasFit, PointerAndDrawingAgree) {
    const CanvasFit fit = fitCanvas({1700, 900});
    const Rect play{460, 320, 360, 120};
    const Rect onScreen = fit.toScreen(play);
    for (const Vec2 pixel : {Vec2(onScreen.x + 1, onScreen.y + 1), onScreen.centre(),
                             Vec2(onScreen.x + onScreen.w - 1, onScreen.y + onScreen.h - 1)})
        EXPECT_TRUE(play.contains(fit.toCanvas(pixel))) << pixel.x << "," << pixel.y;
    EXPECT_FALSE(play.contains(fit.toCanvas({onScreen.x - 2, onScreen.y})));
    const Vec2 back = fit.toCanvas(fit.toScreen(Vec2(123.5f, 456.25f)));
    EXPECT_NEAR(back.x, 123.5f, 1e-3f);
    EXPECT_NEAR(back.y, 456.25f, 1e-3f);
}

TEST(CanvasFit, EmptyOrTinyScreensStayFinite) {
    for (const Vec2 screen : {Vec2(0, 0), Vec2(1, 1), Vec2(0, 800), Vec2(1280, 0)}) {
        const CanvasFit fit = fitCanvas(screen);
        EXPECT_GT(fit.scale, 0.0f);
        const Vec2 p = fit.toCanvas({0.5f, 0.5f});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << screen.x << "x" << screen.y;
    }
}

} // namespace
} // namespace drovix::test
