/*
 * Checks how a canvas drawn at a reference size is fitted to screens of other shapes, with insets
 * kept free at the edges. fitCanvas yields a scale, a canvas size and a safe rectangle in canvas
 * units; its area goes into the runtime's CanvasArea, from which pinned rectangles take their
 * place. The tests check the arithmetic first, then the placing of rectangles in a scene, and last
 * the enlarged touch area of small buttons. Pointer checks go from pixels to canvas units before
 * asking the UiSystem which object receives them.
 */
#include "platform/ui/CanvasFit.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace drovix::test {
namespace {

struct Screen {
    const char* name;
    // Size and insets are in pixels; the checks multiply canvas units by the scale to compare with
    // them.
    Vec2 size;
    Insets safe;
};
const Screen kScreens[] = {
    {"4:3", {1024, 768}, {}},       {"16:10", {1280, 800}, {}},       {"16:9", {1920, 1080}, {}},
    {"20:9", {2400, 1080}, {}},     {"21:9", {2520, 1080}, {}},       {"20:9 notch", {2400, 1080}, {96, 0, 40, 30}},
    {"tiny", {1, 1}, {}},
};

// Rectangles drawn for the reference canvas, one near each corner and edge and one in the middle.
struct Placed {
    const char* name;
    Rect at;
    // Each axis stands for itself: BottomCentre has -1 for x and 1 for y, so it is centred across
    // and keeps its distance from the bottom.
    Vec2 corner; // the corner (fractions of the screen) it keeps its distance from; -1: none
};
const Placed kPlaced[] = {
    {"TopLeft", {24, 20, 220, 130}, {0, 0}},       {"TopRight", {996, 18, 262, 246}, {1, 0}},
    {"BottomLeft", {40, 610, 150, 150}, {0, 1}},   {"BottomRight", {1090, 560, 160, 200}, {1, 1}},
    {"Centre", {460, 320, 360, 120}, {-1, -1}},    {"BottomCentre", {520, 650, 240, 120}, {-1, 1}},
};

TEST(CanvasFit, TheCanvasCoversTheScreenAndHoldsTheReferenceInItsSafeArea) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const CanvasFit fit = fitCanvas(s.size, s.safe);
        EXPECT_GT(fit.scale, 0.0f);
        EXPECT_NEAR(fit.size.x * fit.scale, s.size.x, 1e-2f) << "no bars";
        EXPECT_NEAR(fit.size.y * fit.scale, s.size.y, 1e-2f);
        // Neither side of the safe area may fall below the reference, and one side must equal it,
        // so the scale is the smaller of the two ratios. For 1024 x 768 these are 1024 / 1280 =
        // 0.8 and 768 / 800 = 0.96: the scale is 0.8 and the canvas 1280 x 960.
        EXPECT_GE(fit.safe.w, kCanvasWidth - 1e-2f);
        EXPECT_GE(fit.safe.h, kCanvasHeight - 1e-2f);
        EXPECT_TRUE(std::abs(fit.safe.w - kCanvasWidth) < 1e-2f || std::abs(fit.safe.h - kCanvasHeight) < 1e-2f)
            << "the reference just fits";
        EXPECT_NEAR(fit.safe.x * fit.scale, s.safe.left, 1e-2f);
        // y grows downwards, so what is left below the safe area is the height less its top and
        // its own height.
        EXPECT_NEAR((fit.size.y - fit.safe.y - fit.safe.h) * fit.scale, s.safe.bottom, 1e-2f);
        const Vec2 back = fit.toCanvas(fit.toScreen(Vec2(123.5f, 456.25f)));
        EXPECT_NEAR(back.x, 123.5f, 1e-2f);
        EXPECT_NEAR(back.y, 456.25f, 1e-2f);
    }
    // A screen without width or height must not lead to infinite or undefined coordinates when a
    // pointer is converted.
    for (const Vec2 empty : {Vec2(0, 0), Vec2(0, 800), Vec2(1280, 0)}) {
        const Vec2 p = fitCanvas(empty).toCanvas({0.5f, 0.5f});
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The insets add up to 1800 pixels on a screen 1280 wide.
    const CanvasFit crushed = fitCanvas({1280, 800}, {900, 0, 900, 0});
    EXPECT_FLOAT_EQ(crushed.safe.w, kCanvasWidth) << "insets that leave no room are ignored";
}

// Pinned rectangles on every aspect: inside the safe area, corners in their corners at the distance
// they were drawn at, and a pointer at a button's drawn centre reaches that button.
TEST(CanvasFit, PinnedRectanglesKeepTheirCornersAndTheirPointers) {
    for (const Screen& s : kScreens) {
        // Leaves out the 1 x 1 screen, which only the test above covers.
        if (s.size.x < 100) continue;
        SCOPED_TRACE(s.name);
        RuntimeFixture f;
        const CanvasFit fit = fitCanvas(s.size, s.safe);
        // Set before the scene is built and before any rectangle is read, so that the layout uses
        // this screen's area.
        f.runtime.state<CanvasArea>() = fit.area();
        Scene& scene = f.build([](Scene& sc) {
            GameObject& canvas = sc.create("Canvas");
            canvas.add<Canvas>();
            canvas.add<RectTransform>().fill();
            for (const Placed& p : kPlaced) {
                GameObject& o = sc.create(p.name, &canvas);
                o.add<RectTransform>().pin(p.at);
                o.add<Image>();
                o.add<Button>();
            }
        });
        auto& ui = *f.runtime.system<UiSystem>();
        const Rect safe = fit.safe;
        for (const Placed& p : kPlaced) {
            SCOPED_TRACE(p.name);
            const GameObject& o = *scene.find(p.name);
            const Rect r = o.get<RectTransform>()->rect();
            EXPECT_NEAR(r.w, p.at.w, 1e-3f);
            EXPECT_NEAR(r.h, p.at.h, 1e-3f);
            EXPECT_GE(r.x, safe.x - 1e-3f);
            EXPECT_GE(r.y, safe.y - 1e-3f);
            EXPECT_LE(r.x + r.w, safe.x + safe.w + 1e-3f);
            EXPECT_LE(r.y + r.h, safe.y + safe.h + 1e-3f);
            if (p.corner.x == 0) {
                EXPECT_NEAR(r.x - safe.x, p.at.x, 1e-3f);
            }
            if (p.corner.x == 1) {
                // The distance to the right edge is kept, not x. TopRight is drawn 1280 - 996 -
                // 262 = 22 units from the edge and must be 22 units from the safe area's right
                // edge on each screen.
                EXPECT_NEAR(safe.x + safe.w - r.x - r.w, kCanvasWidth - p.at.x - p.at.w, 1e-3f);
            }
            if (p.corner.y == 0) {
                EXPECT_NEAR(r.y - safe.y, p.at.y, 1e-3f);
            }
            if (p.corner.y == 1) {
                EXPECT_NEAR(safe.y + safe.h - r.y - r.h, kCanvasHeight - p.at.y - p.at.h, 1e-3f);
            }
            if (p.corner.x < 0) {
                // Both rectangles without a side are drawn around x = 640, half the reference
                // width, so they belong in the middle of the safe area.
                EXPECT_NEAR(r.centre().x, safe.x + safe.w / 2, 1e-3f);
            }
            const Vec2 pixel = fit.toScreen(r.centre());
            EXPECT_EQ(ui.receiverAt(scene, fit.toCanvas(pixel)), &o);
        }
    }
}

TEST(CanvasFit, ButtonsAreAtLeastAFingerWideAndBackdropsBleed) {
    // 9 mm at 400 dpi on a 2400 x 1080 phone: 142 pixels, 105 canvas units.
    const CanvasFit phone = fitCanvas({2400, 1080}, {96, 0, 0, 0});
    const float finger = minTouchSide(phone, 400);
    EXPECT_NEAR(finger * phone.scale, 9.0f / 25.4f * 400, 0.5f);
    RuntimeFixture f;
    // Passing the finger size along is what widens the touch area; the drawn rectangles keep their
    // size.
    f.runtime.state<CanvasArea>() = phone.area(finger);
    Scene& scene = f.build([](Scene& sc) {
        GameObject& canvas = sc.create("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>().fill();
        GameObject& backdrop = sc.create("Backdrop", &canvas);
        backdrop.add<RectTransform>().bleed = true;
        // Without this the backdrop could receive the pointer in the last check, which expects
        // nothing there.
        backdrop.add<Image>().raycastTarget = false;
        GameObject& close = sc.create("Close", &backdrop);
        close.add<RectTransform>().pin({1200, 20, 60, 60});
        close.add<Image>();
        close.add<Button>();
    });
    const Rect full = scene.find("Backdrop")->get<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(full.x, 0);
    EXPECT_NEAR(full.w, phone.size.x, 1e-3f) << "under the notch too";
    const Rect close = scene.find("Close")->get<RectTransform>()->rect();
    EXPECT_NEAR(close.x + close.w, phone.safe.x + phone.safe.w - 20, 1e-3f) << "its children in the safe area";
    auto& ui = *f.runtime.system<UiSystem>();
    // The button is 60 units wide and a finger about 105, so its touch area reaches some 22 units
    // past each side. This point lies 2 units inside that reach; the one below, a whole finger
    // away, is outside.
    const Vec2 nearMiss{close.x - (finger - close.w) / 2 + 2, close.centre().y};
    EXPECT_EQ(ui.receiverAt(scene, nearMiss), scene.find("Close")) << "a finger beside the small button";
    EXPECT_EQ(ui.receiverAt(scene, {close.x - finger, close.centre().y}), nullptr);
}

} // namespace
} // namespace drovix::test
