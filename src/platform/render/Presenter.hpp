#pragma once

#include "platform/render/Gl.hpp"

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace drovix {

// Frames are drawn into one of two offscreen pictures while a thread of the presenter's own shows the
// other in the window. Copying a finished picture to the window and the window system's showing it then
// overlap the drawing of the next frame, instead of holding it up. Where the driver gives no second
// context sharing the first one's objects, frames are shown on the drawing thread instead.
class Presenter {
  public:
    // `context` is the drawing context, current on the calling thread; `es` when it is OpenGL ES. Without
    // `ownThread`, frames are shown on the drawing thread.
    Presenter(SDL_Window* window, void* context, bool es, bool ownThread = true);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Binds the picture for the next frame, w x h pixels, once it is no longer being shown; false,
    // with one message, when the driver cannot make a picture that large.
    bool begin(int w, int h);
    // Hands the frame drawn since `begin` over to be shown; without a `begin`, does nothing.
    void present();
    void setVSync(bool on);
    bool threaded() const { return thread_.joinable(); }

  private:
    struct Picture {
        GLuint texture = 0, framebuffer = 0;
        int w = 0, h = 0;
        GLsync drawn = nullptr; // the drawing's end, for the showing thread
        GLsync shown = nullptr; // the copy to the window, for the drawing thread
        bool showing = false;
    };

    bool make(Picture& picture, int w, int h);
    void run(); // the showing thread
    // Copies a picture, attached to a framebuffer of the calling thread's context, to the window.
    static void copy(const Picture& picture, GLuint readFramebuffer);
    void swap(); // shows the window's copy, with the swap interval last asked for

    SDL_Window* window_;
    void* context_;
    bool es_;
    void* sharing_ = nullptr; // the showing thread's context
    std::array<Picture, 2> pictures_;
    GLuint depth_ = 0; // shared by the pictures: one is drawn at a time
    int depthW_ = 0, depthH_ = 0;
    int current_ = 0;
    bool bound_ = false;
    bool refused_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    int queued_ = -1;
    bool quit_ = false;
    int vsyncWanted_ = -1, vsyncApplied_ = -1; // -1: as the driver sets it
    std::thread thread_;
};

} // namespace drovix
