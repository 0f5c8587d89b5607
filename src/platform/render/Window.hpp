#pragma once

#include "platform/ui/CanvasFit.hpp"

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace drovix {

class Presenter;

class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 1280;
    int height = 800;
    bool hidden = false; // benchmarks draw without showing anything
    Insets safeArea;     // window coordinates kept clear of the layout, as a phone's notch
};

struct PixelSize {
    int w = 0, h = 0;
    bool drawable() const { return w > 1 && h > 1; }
};

// The game's window with its OpenGL context: 3.3 core, or ES 3.0 where that is all there is.
// Throws WindowError with a message for the player when there is no display or no such context.
class Window {
  public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PixelSize drawableSize() const; // framebuffer pixels
    PixelSize size() const;         // window coordinates, as pointer events give them
    bool minimised() const;
    // The canvas over the window's coordinates and over its pixels: the same layout, two units.
    CanvasFit fit() const;
    CanvasFit pixelFit() const;
    // The device's own safe area (a phone's notch, as a web page reports it), in window coordinates;
    // the layout keeps clear of it and of the options' safe area, whichever is wider on each side.
    void setDeviceSafeArea(const Insets& insets) { deviceSafeArea_ = insets; }
    // Dots per inch of the window's display, or a desktop's usual 96 where the display does not say.
    float dpi() const;
    // The screen as the layout sees it: the fit over window coordinates and a finger's size on it.
    CanvasArea area() const;
    void toggleFullscreen();
    void setVSync(bool on);
    // Binds the picture that the frame is drawn into, `size` pixels; false when none can be made.
    bool beginFrame(PixelSize size);
    // Hands the frame drawn since beginFrame over to be shown. The next beginFrame shows it: the driver
    // finishes drawing it meanwhile, while the game works out the next frame.
    void swap();

    bool es() const { return es_; }
    const std::string& glDescription() const { return description_; }
    SDL_Window* handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    std::string description_;
    Insets safeArea_, deviceSafeArea_;
    Insets safeArea() const;
    std::unique_ptr<Presenter> presenter_;
};

} // namespace drovix
