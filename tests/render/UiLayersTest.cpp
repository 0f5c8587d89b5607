// The UI's shapes and glyphs are drawn by separate programs, gathered into layers: what is drawn later
// must still cover what it overlaps. Needs a display (run under xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"
#include "support/Drawn.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drovix::test {
namespace {

constexpr int kWidth = 1280, kHeight = 800; // the canvas maps one to one onto the window

GameObject& rectangle(Scene& s, GameObject& canvas, const char* name, Rect r) {
    GameObject& o = s.create(name, &canvas);
    o.add<RectTransform>().place(r.x, r.y, r.w, r.h);
    return o;
}

// A caption on a red panel, its right half under a blue panel drawn after it, then another caption on a
// green panel elsewhere, which may share the draws of the first ones.
TEST(DevicesDrawing, AShapeDrawnAfterACaptionCoversIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    DrawnScene drawn(kWidth, kHeight);
    const Picture picture = drawn.draw([&](Scene& s) {
        GameObject& canvas = s.create("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>().fill();
        const auto panel = [&](const char* name, Rect r, Vec4 colour) {
            rectangle(s, canvas, name, r).add<Image>().color = colour;
        };
        const auto caption = [&](const char* name, Rect r) {
            auto& t = rectangle(s, canvas, name, r).add<Text>();
            t.text = "MMMMMM";
            t.fontSize = 90;
            t.bold = true;
        };
        panel("Red", {100, 100, 600, 200}, {1, 0, 0, 1});
        caption("Caption", {100, 100, 600, 200});
        panel("Blue", {400, 100, 300, 200}, {0, 0, 1, 1});
        panel("Green", {800, 100, 400, 200}, {0, 1, 0, 1});
        caption("Other", {800, 100, 400, 200});
    });
    // Counts the white (caption) and the panel-coloured pixels of a canvas rectangle.
    const auto count = [&](Rect r, Vec3 panel) {
        int white = 0, plain = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const Vec3 c = picture.at(x, kHeight - 1 - y);
                white += glm::all(glm::greaterThan(c, Vec3(0.9f)));
                plain += glm::all(glm::lessThan(glm::abs(c - panel), Vec3(0.02f)));
            }
        return std::pair{white, plain};
    };
    const auto [captionOnRed, red] = count({110, 110, 280, 180}, {1, 0, 0});
    EXPECT_GT(captionOnRed, 1000) << "the caption shows on the red panel";
    EXPECT_GT(red, 1000);
    const auto [captionUnderBlue, blue] = count({410, 110, 280, 180}, {0, 0, 1});
    EXPECT_EQ(captionUnderBlue, 0) << "the blue panel hides the caption's right half";
    EXPECT_EQ(blue, 280 * 180);
    const auto [otherCaption, green] = count({810, 110, 380, 180}, {0, 1, 0});
    EXPECT_GT(otherCaption, 1000);
    EXPECT_GT(green, 1000);
}

} // namespace
} // namespace drovix::test
