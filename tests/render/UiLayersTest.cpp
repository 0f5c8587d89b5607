// The UI's shapes and glyphs are drawn by separate programs, gathered into layers: what is drawn later
// must still cover what it overlaps. Needs a display (run under xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/ui/Widgets.hpp"
#include "support/Drawn.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A large shape is drawn in pieces (a plain middle, a rim cut to the rounded outline): on any position,
// translucent or opaque, rounded or a pill, filled part way or not, every pixel is the rounded
// rectangle's own, blended once, with no seam between the pieces.
TEST(DevicesDrawing, AShapeDrawnInPiecesIsTheRoundedRectangleBlendedOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const struct {
        const char* name;
        Rect r;
        float radius, fill;
        Vec4 colour;
    } shapes[] = {
        {"Translucent", {100.3f, 80.6f, 400.5f, 220.2f}, 30, 1, {1, 0.5f, 0.25f, 0.6f}},
        {"Opaque", {600.7f, 100.2f, 300, 160.5f}, 24, 1, {0.2f, 0.8f, 0.4f, 1}},
        {"HalfFilledPill", {100, 400.4f, 500, 120}, 60, 0.7f, {0.3f, 0.6f, 1, 0.8f}},
        {"Small", {700.2f, 450.5f, 40, 30}, 8, 1, {1, 1, 1, 0.5f}},
        {"Square", {800, 400, 200.5f, 300.25f}, 0, 1, {0.9f, 0.1f, 0.9f, 0.7f}},
    };
    DrawnScene drawn(kWidth, kHeight);
    const Picture picture = drawn.draw([&](Scene& s) {
        GameObject& canvas = s.create("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>().fill();
        for (const auto& shape : shapes) {
            auto& image = rectangle(s, canvas, shape.name, shape.r).add<Image>();
            image.color = shape.colour;
            image.cornerRadius = shape.radius;
            image.fillMethod = shape.fill < 1 ? FillMethod::Horizontal : FillMethod::None;
            image.setFillAmount(shape.fill);
        }
    });
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const Rect& r = shape.r;
        const Vec2 half{r.w * 0.5f, r.h * 0.5f}, centre{r.x + half.x, r.y + half.y};
        const float right = r.x + r.w * shape.fill;
        int wrong = 0, seen = 0;
        for (int y = static_cast<int>(r.y) - 2; y < static_cast<int>(r.y + r.h) + 2; ++y)
            for (int x = static_cast<int>(r.x) - 2; x < static_cast<int>(r.x + r.w) + 2; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // Pixels whose centre is on the drawn rectangle's border may go either way.
                const float margin = std::min({std::abs(p.x - r.x), std::abs(p.x - right),
                                               std::abs(p.y - r.y), std::abs(p.y - r.y - r.h)});
                if (margin < 0.05f) continue;
                const bool in = p.x > r.x && p.x < right && p.y > r.y && p.y < r.y + r.h;
                const Vec2 q = glm::abs(p - centre) - half + shape.radius;
                const float distance =
                    glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - shape.radius;
                const float alpha = in ? glm::clamp(0.5f - distance, 0.0f, 1.0f) : 0.0f;
                const Vec3 expected = Vec3(shape.colour) * shape.colour.w * alpha;
                const Vec3 got = picture.at(x, kHeight - 1 - y);
                wrong += glm::any(glm::greaterThan(glm::abs(got - expected), Vec3(0.02f)));
                ++seen;
            }
        EXPECT_EQ(wrong, 0) << "of " << seen << " pixels";
    }
}

} // namespace
} // namespace drovix::test
