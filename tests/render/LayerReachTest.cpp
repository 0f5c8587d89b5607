// How far a camera draws the objects of a scene, read back from the window; needs a display (run under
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

constexpr int kWidth = 1000, kHeight = 800;

// Pixels of one box colour (channel 0 red, 1 green) in a band across the middle, between two columns.
int countIn(const Picture& picture, int channel, int x0, int x1) {
    int n = 0;
    for (int y = 350; y < 450; ++y)
        for (int x = x0; x < x1; ++x) {
            const Vec3 c = picture.at(x, y);
            if (c[channel] > 0.47f && c[1 - channel] < 0.24f && c.z < 0.24f) ++n;
        }
    return n;
}

MeshHandle boxMesh(const Vec4& color) {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, color);
    return b.share();
}

GameObject& addBox(Scene& s, const Vec3& at, float size, const MeshHandle& mesh) {
    GameObject& o = s.create("Box");
    o.transform().setPosition(at);
    o.transform().setLocalScale(Vec3(size));
    o.add<MeshRenderer>(mesh, std::make_shared<Material>("White", Vec4(1.0f)));
    return o;
}

// Red boxes in front of a camera: one near and one far on a layer drawn out to 100 m, and one far on a
// layer drawn out to the far clip plane. Each covers about the same part of the picture.
TEST(DevicesDrawing, ALayerIsDrawnOnlyAsFarAsItsCullDistance) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int kShortLayer = 12;
    DrawnScene drawn(kWidth, kHeight);
    const Picture picture = drawn.draw([&](Scene& s) {
        s.extensions().get<RenderSettings>().fog = false;
        auto& camera = s.create("Camera").add<Camera>();
        camera.farClip = 1000.0f;
        camera.layerCullDistances[kShortLayer] = 100.0f;
        const MeshHandle red = boxMesh({1, 0, 0, 1});
        addBox(s, {-3, 0, -50}, 4, red).setLayer(kShortLayer);
        addBox(s, {30, 0, -300}, 40, red).setLayer(kShortLayer);
        addBox(s, {-90, 0, -300}, 40, red);
    });
    EXPECT_GT(countIn(picture, 0, 420, 500), 1000) << "the near box on the short layer";
    EXPECT_EQ(countIn(picture, 0, 520, 620), 0) << "the far box on the short layer";
    EXPECT_GT(countIn(picture, 0, 250, 340), 1000) << "the far box on a layer drawn to the far clip plane";
}

// Two boxes with a red mesh and a green coarse one for beyond 100 m: the near box shows its red mesh, the
// far one its green one.
TEST(DevicesDrawing, AMovingObjectDrawsItsCoarseMeshFromAfar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    DrawnScene drawn(kWidth, kHeight);
    const Picture picture = drawn.draw([&](Scene& s) {
        s.extensions().get<RenderSettings>().fog = false;
        s.create("Camera").add<Camera>().farClip = 1000.0f;
        const MeshHandle red = boxMesh({1, 0, 0, 1}), green = boxMesh({0, 1, 0, 1});
        for (const auto& [at, size] :
             {std::pair{Vec3(-6, 0, -50), 4.0f}, std::pair{Vec3(60, 0, -300), 40.0f}}) {
            auto& r = *addBox(s, at, size, red).get<MeshRenderer>();
            r.farMesh = green;
            r.farFrom = 100.0f;
        }
    });
    EXPECT_GT(countIn(picture, 0, 340, 460), 1000) << "the near box in its own mesh";
    EXPECT_EQ(countIn(picture, 1, 340, 460), 0);
    EXPECT_GT(countIn(picture, 1, 540, 660), 1000) << "the far box in its coarse mesh";
    EXPECT_EQ(countIn(picture, 0, 540, 660), 0);
}

} // namespace
} // namespace drovix::test
