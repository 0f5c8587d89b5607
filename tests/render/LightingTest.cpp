// Faces are lit by the angle between their normal and the sun, read back from the window; needs a display
// (run under xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "support/Drawn.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace drovix::test {
namespace {

// Two dark red boxes 6 m ahead, with the sun shining from behind the camera and no ambient light: the left
// one turns a face straight to the sun, the right one, turned by 45 degrees, two faces at 45 degrees.
TEST(DevicesDrawing, AFaceIsLitByTheAngleOfItsNormalToTheSun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    DrawnScene drawn(1000, 800);
    const Picture picture = drawn.draw([&](Scene& s) {
        auto& settings = s.extensions().get<RenderSettings>();
        settings.fog = false;
        settings.ambient = Vec3(0.0f);
        s.create("Camera").add<Camera>();
        auto& sun = s.create("Sun").add<Light>();
        sun.color = Vec3(1.0f);
        MeshBuilder b;
        b.box({0, 0, 0}, {1, 1, 1}, {0.5f, 0.0f, 0.0f, 1.0f});
        const MeshHandle box = b.share();
        for (const auto& [x, turn] : {std::pair{-1.5f, 0.0f}, std::pair{1.5f, 45.0f}}) {
            GameObject& o = s.create("Box");
            o.transform().setPosition({x, 0, -6});
            o.transform().setEulerAngles({0, turn, 0});
            o.add<MeshRenderer>(box, std::make_shared<Material>("White", Vec4(1.0f)));
        }
    });
    // Straight on: the full colour, plus some of the sun's glint, which is white.
    const Vec3 facing = picture.at(327, 400);
    EXPECT_NEAR(facing.x - facing.y, 0.5f, 0.03f);
    EXPECT_LT(facing.y, 0.25f);
    // At 45 degrees: cos 45 of the colour, and no glint.
    for (const int x : {645, 705}) {
        const Vec3 turned = picture.at(x, 400);
        EXPECT_NEAR(turned.x, 0.5f * 0.7071f, 0.03f) << "at x = " << x;
        EXPECT_LT(turned.y, 0.03f) << "at x = " << x;
    }
}

} // namespace
} // namespace drovix::test
