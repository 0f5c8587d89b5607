// What a camera draws of a scene, read back from the window; needs a display (run under xvfb-run).
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "support/Fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace drovix::test {
namespace {

constexpr int kWidth = 1000, kHeight = 800;

// Red boxes in front of a camera: one near and one far on a layer drawn out to 100 m, and one far on a
// layer drawn out to the far clip plane. Each covers about the same part of the picture.
TEST(DevicesDrawing, ALayerIsDrawnOnlyAsFarAsItsCullDistance) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    constexpr int kShortLayer = 12;
    Window window(WindowOptions{kWidth, kHeight, false});
    const FontAtlas font = FontAtlas::loadDejaVu();
    RuntimeFixture f;
    f.runtime.addSystem<Renderer>(window, font);
    f.build([&](Scene& s) {
        s.extensions().get<RenderSettings>().fog = false;
        auto& camera = s.create("Camera").add<Camera>();
        camera.farClip = 1000.0f;
        camera.layerCullDistances[kShortLayer] = 100.0f;
        MeshBuilder red;
        red.box({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
        const MeshHandle box = red.share();
        const struct {
            Vec3 at;
            float size;
            int layer;
        } kBoxes[] = {
            {{-3, 0, -50}, 4, kShortLayer}, {{30, 0, -300}, 40, kShortLayer}, {{-90, 0, -300}, 40, 0}};
        for (const auto& b : kBoxes) {
            GameObject& o = s.create("Box");
            o.setLayer(b.layer);
            o.transform().setPosition(b.at);
            o.transform().setLocalScale(Vec3(b.size));
            o.add<MeshRenderer>(box, std::make_shared<Material>("White", Vec4(1.0f)));
        }
    });
    f.runtime.frame(1.0f / 60.0f);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const auto redIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 350; y < 450; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
                if (p[0] > 120 && p[1] < 60 && p[2] < 60) ++n;
            }
        return n;
    };
    EXPECT_GT(redIn(420, 500), 1000) << "the near box on the short layer";
    EXPECT_EQ(redIn(520, 620), 0) << "the far box on the short layer";
    EXPECT_GT(redIn(250, 340), 1000) << "the far box on a layer drawn to the far clip plane";
}

// Two boxes with a red mesh and a green coarse one for beyond 100 m: the near box shows its red mesh, the
// far one its green one.
TEST(DevicesDrawing, AMovingObjectDrawsItsCoarseMeshFromAfar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window window(WindowOptions{kWidth, kHeight, false});
    const FontAtlas font = FontAtlas::loadDejaVu();
    RuntimeFixture f;
    f.runtime.addSystem<Renderer>(window, font);
    f.build([&](Scene& s) {
        s.extensions().get<RenderSettings>().fog = false;
        s.create("Camera").add<Camera>().farClip = 1000.0f;
        MeshBuilder red, green;
        red.box({0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
        green.box({0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});
        const MeshHandle near = red.share(), far = green.share();
        for (const auto& [at, size] :
             {std::pair{Vec3(-6, 0, -50), 4.0f}, std::pair{Vec3(60, 0, -300), 40.0f}}) {
            GameObject& o = s.create("Box");
            o.transform().setPosition(at);
            o.transform().setLocalScale(Vec3(size));
            auto& drawn = o.add<MeshRenderer>(near, std::make_shared<Material>("White", Vec4(1.0f)));
            drawn.farMesh = far;
            drawn.farFrom = 100.0f;
        }
    });
    f.runtime.frame(1.0f / 60.0f);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Pixels of a box's colour (channel 0 red, 1 green) between two columns.
    const auto count = [&](int channel, int x0, int x1) {
        int n = 0;
        for (int y = 350; y < 450; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
                if (p[channel] > 120 && p[1 - channel] < 60 && p[2] < 60) ++n;
            }
        return n;
    };
    EXPECT_GT(count(0, 340, 460), 1000) << "the near box in its own mesh";
    EXPECT_EQ(count(1, 340, 460), 0);
    EXPECT_GT(count(1, 540, 660), 1000) << "the far box in its coarse mesh";
    EXPECT_EQ(count(0, 540, 660), 0);
}

} // namespace
} // namespace drovix::test
