/*
 * Draws one frame, or one screenshot, through the same private path: the UI is laid out first,
 * because its layout decides whether the scene behind it is drawn at all, and is then drawn on
 * top. A normal frame starts only when the window has a drawable size and is not minimised. A
 * screenshot skips the minimised check, draws the scene afresh and reads the finished pixels back
 * into a PNG.
 */
#include "platform/render/Renderer.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/AdCards.hpp"
#include "platform/services/Services.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

namespace drovix {

Renderer::Renderer(Window& window, const FontAtlas& font)
    : window_(window), scene_(window.es()), ui_(font, window.es()) {}

void Renderer::onRender(Scene& scene) {
    // A window drawn without input (benchmarks) is laid out here; WindowInput does it for the frame's input.
    scene.runtime().state<CanvasArea>() = window_.area();
    const PixelSize size = window_.drawableSize();
    drewFrame_ = size.drawable() && !window_.minimised() && window_.beginFrame(size);
    if (drewFrame_) draw(scene, size);
}

void Renderer::draw(Scene& scene, PixelSize size) {
    const Vec2 screen{static_cast<float>(size.w), static_cast<float>(size.h)};
    static const std::vector<Gui::Label> kNoLabels;
    const Gui* gui = scene.runtime().system<Gui>();
    const auto* cards = dynamic_cast<const AdCards*>(scene.runtime().services().adSource.get());
    ui_.layout(scene, gui ? gui->labels() : kNoLabels, cards, window_.pixelFit());
    // Asked only after layout() has placed this frame's UI; the draw call and triangle counts also
    // read this flag, so a skipped scene adds nothing.
    sceneDrawn_ = !ui_.coversWindow();
    if (sceneDrawn_) scene_.draw(scene, screen);
    ui_.draw();
}

bool Renderer::screenshot(Scene& scene, const std::filesystem::path& file) {
    const PixelSize size = window_.drawableSize();
    if (!size.drawable() || !window_.beginFrame(size)) return false;
    draw(scene, size);
    glFinish();
    const auto w = static_cast<std::size_t>(size.w), h = static_cast<std::size_t>(size.h);
    std::vector<unsigned char> pixels(w * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.w, size.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()); // top row first
    // Every fourth byte from index 3 is alpha, set to 255 so that the PNG is opaque whatever the
    // framebuffer holds.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return stbi_write_png(file.c_str(), size.w, size.h, 4, pixels.data(), size.w * 4) != 0;
}

} // namespace drovix
