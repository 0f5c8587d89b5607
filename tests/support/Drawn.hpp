#pragma once

#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "support/Fixture.hpp"

#include <functional>
#include <vector>

namespace drovix::test {

// A window's picture read back (top row first): colours 0..1, y up from the bottom row.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Vec3 at(int x, int y) const {
        const unsigned char* p = &rgba[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// A scene drawn into a real window; needs a display (run under xvfb-run). The window and the font outlive
// the runtime, whose renderer draws with them.
struct DrawnScene {
    Window window;
    FontAtlas font = FontAtlas::loadDejaVu();
    RuntimeFixture f;

    DrawnScene(int width, int height) : window(WindowOptions{width, height, false, {}}) {
        f.runtime.addSystem<Renderer>(window, font);
    }
    // Builds the scene, draws one frame of it and reads the picture back.
    Picture draw(const std::function<void(Scene&)>& builder) {
        f.build(builder);
        f.runtime.frame(1.0f / 60.0f);
        const PixelSize size = window.drawableSize();
        Picture picture{size.w, size.h,
                        std::vector<unsigned char>(static_cast<std::size_t>(size.w * size.h * 4))};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.w, size.h, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
        return picture;
    }
};

} // namespace drovix::test
