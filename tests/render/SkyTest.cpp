// The sky a camera draws where no mesh covers it, read back from the window; needs a display (run under
// xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "support/Drawn.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace drovix::test {
namespace {

constexpr int kWidth = 800, kHeight = 800;

// An empty scene, the camera looking straight at a sun 20 degrees above the horizon: its 60 degree view
// reaches from 10 degrees below the horizon to 50 above.
TEST(DevicesDrawing, TheSkyHasTheSunsDiscItsGradientAndTheFogUnderTheHorizon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const Vec3 toSun =
        glm::normalize(Vec3(0.0f, std::sin(glm::radians(20.0f)), -std::cos(glm::radians(20.0f))));
    Vec3 fog{0};
    DrawnScene drawn(kWidth, kHeight);
    const Picture picture = drawn.draw([&](Scene& s) {
        fog = s.extensions().get<RenderSettings>().fogColor;
        GameObject& sun = s.create("Sun");
        sun.transform().lookAt(-toSun);
        sun.add<Light>();
        GameObject& eye = s.create("Camera");
        eye.transform().lookAt(toSun);
        eye.add<Camera>().farClip = 1000.0f;
    });
    const auto at = [&](int x, int y) { return picture.at(x, y); };
    const Vec3 sun = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(std::min({sun.x, sun.y, sun.z}), 0.95f) << "the middle of the sun is white";
    // The disc reaches 34 pixels out from its middle and fades out by 54: 24 pixels out is on the disc,
    // 100 pixels out is sky.
    EXPECT_GT(at(kWidth / 2 + 24, kHeight / 2).z, 0.95f);
    const Vec3 beside = at(kWidth / 2 + 100, kHeight / 2);
    EXPECT_LT(beside.x, 0.93f) << "beside the sun, the sky";
    // Between the clouds, the sky turns from the horizon's pale blue to the zenith's deep blue.
    const auto bluest = [&](int y0, int y1) {
        float most = -1.0f;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; x += 4)
                most = std::max(most, at(x, y).z - at(x, y).x);
        return most;
    };
    EXPECT_GT(bluest(kHeight - 40, kHeight), 0.4f) << "high up";
    EXPECT_LT(bluest(kHeight / 6 + 20, kHeight / 6 + 30), 0.3f) << "just above the horizon";
    const Vec3 low = at(kWidth / 2, 4);
    EXPECT_NEAR(low.x, fog.x, 0.02f);
    EXPECT_NEAR(low.y, fog.y, 0.02f);
    EXPECT_NEAR(low.z, fog.z, 0.02f) << "under the horizon, nothing drawn is fog";
}

} // namespace
} // namespace drovix::test
