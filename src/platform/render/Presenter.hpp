#pragma once

#include "platform/render/Gl.hpp"

struct SDL_Window;

namespace drovix {

// Frames are drawn into an offscreen picture and shown in the window on the drawing thread, just before
// the next frame is drawn: the driver finishes a frame while the game works out the next one, so showing
// it seldom waits. All of it happens in the one context on the one thread: a software renderer's
// contexts look into each other's work unlocked, so a second context showing frames on a thread of its
// own crashed it while this one drew.
class Presenter {
  public:
    // The window's context is current on the calling thread; `es` when it is OpenGL ES.
    Presenter(SDL_Window* window, bool es);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the frame handed over last, then binds the picture for the next one, w x h pixels; false,
    // with one message, when the driver cannot make a picture that large.
    bool begin(int w, int h);
    // Hands the frame drawn since `begin` over to be shown by the next `begin`; without a `begin`, does
    // nothing.
    void present();
    void setVSync(bool on);

  private:
    bool make(int w, int h);
    void show();

    SDL_Window* window_;
    bool es_;
    GLuint texture_ = 0, depth_ = 0, framebuffer_ = 0;
    int w_ = 0, h_ = 0;
    bool bound_ = false;   // a frame is being drawn
    bool waiting_ = false; // a drawn frame waits to be shown
    bool refused_ = false;
    int vsyncWanted_ = -1, vsyncApplied_ = -1; // -1: as the driver sets it
};

} // namespace drovix
