#pragma once

#include "platform/core/Runtime.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/render/Window.hpp"

#include <filesystem>

namespace drovix {

// Rendering, phase 6 of the frame: the scene's cameras in depth order, then the UI and the
// immediate-mode labels; the cameras are skipped while the UI covers the whole window. Pauses while the
// window is minimised or too small to draw in.
class Renderer : public System {
  public:
    Renderer(Window& window, const FontAtlas& font);

    void onRender(Scene& scene) override;
    void onSceneLoaded(Scene&) override { scene_.forgetStatic(); }

    // Whether the last frame drew a picture that the window should show.
    bool drewFrame() const { return drewFrame_; }
    int drawCalls() const { return (sceneDrawn_ ? scene_.lastDrawCalls() : 0) + ui_.lastDrawCalls(); }
    long triangles() const { return (sceneDrawn_ ? scene_.lastTriangles() : 0) + ui_.lastTriangles(); }
    // Draws the scene as it is now and writes it as a PNG; false when the file cannot be written.
    bool screenshot(Scene& scene, const std::filesystem::path& file);

  private:
    void draw(Scene& scene, PixelSize size);

    Window& window_;
    SceneRenderer scene_;
    UiRenderer ui_;
    bool drewFrame_ = false;
    bool sceneDrawn_ = false;
};

} // namespace drovix
