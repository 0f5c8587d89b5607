// A camera's viewport with rounded corners, read back from the window; needs a display (run under
// xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "support/Drawn.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drovix::test {
namespace {

// A red view of the whole window under a blue inset (400 x 300 pixels in the middle, corners rounded at
// 60 pixels) that sees a grey wall over its right half: outside the roundings the red view stays, also
// where the wall would be; inside them the inset's clear colour and its wall reach the edge.
TEST(DevicesDrawing, ARoundedViewportLeavesItsCornersToTheViewUnderIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int kWallLayer = 3;
    DrawnScene drawn(800, 600);
    const Picture picture = drawn.draw([&](Scene& s) {
        s.extensions().get<RenderSettings>().fog = false;
        auto& below = s.create("Below").add<Camera>();
        below.clearFlags = CameraClear::SolidColor;
        below.clearColor = {1, 0, 0, 1};
        below.cullingMask = ~(1u << kWallLayer);
        auto& inset = s.create("Inset").add<Camera>();
        inset.depth = 1;
        inset.viewport = {0.25f, 0.25f, 0.5f, 0.5f};
        inset.cornerRadius = 0.2f;
        inset.clearFlags = CameraClear::SolidColor;
        inset.clearColor = {0, 0, 1, 1};
        MeshBuilder b;
        b.box({5, 0, -5}, {10, 20, 1}, Vec4(1.0f));
        GameObject& wall = s.create("Wall");
        wall.setLayer(kWallLayer);
        wall.add<MeshRenderer>(b.share(), std::make_shared<Material>("White", Vec4(1.0f)));
    });
    const auto red = [](Vec3 c) { return c.x > 0.99f && c.y < 0.01f && c.z < 0.01f; };
    const auto grey = [](Vec3 c) { return c.y > 0.5f; }; // the lit wall: neither red nor blue
    for (const int y : {153, 446}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(red(picture.at(203, y))) << "a corner with nothing in it";
        EXPECT_TRUE(red(picture.at(596, y))) << "a corner the wall would fill";
    }
    for (const int y : {180, 419}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(picture.at(230, y), Vec3(0, 0, 1)) << "inside a rounding, the clear colour";
        EXPECT_TRUE(grey(picture.at(570, y))) << "inside a rounding, the wall";
    }
    EXPECT_EQ(picture.at(202, 300), Vec3(0, 0, 1)) << "the left edge, between the corners";
    EXPECT_TRUE(grey(picture.at(597, 300))) << "the right edge, between the corners";
    EXPECT_TRUE(red(picture.at(100, 100)));
}

} // namespace
} // namespace drovix::test
