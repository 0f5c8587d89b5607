// Frames are drawn offscreen and shown by a thread of their own: the window must end up showing each
// frame, at the window's size after a resize. Needs a display (run under xvfb-run).
#include "platform/render/Presenter.hpp"
#include "platform/render/Gl.hpp"
#include "platform/render/Window.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

// Last: X11's headers define macros (None, Bool) that clash with names in the others.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace drovix::test {
namespace {

struct Rgb {
    int r, g, b;
};

// One pixel of what the X server shows in the window, x right and y down from its top-left corner.
Rgb shown(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {-1, -1, -1};
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    XColor colour;
    colour.pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    XQueryColor(display, attributes.colormap, &colour);
    return {colour.red >> 8, colour.green >> 8, colour.blue >> 8};
}

// Waits up to two seconds for the window to show a colour at a point.
bool showsSoon(SDL_Window* window, int x, int y, Rgb want) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        const Rgb c = shown(window, x, y);
        if (std::abs(c.r - want.r) <= 2 && std::abs(c.g - want.g) <= 2 && std::abs(c.b - want.b) <= 2)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void clear(Rgb c) {
    glClearColor(static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255,
                 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Fills the bound picture with one colour and its top rows with another: a picture's rows run from the
// top.
void paint(PixelSize size, Rgb c, Rgb top, int topRows) {
    glViewport(0, 0, size.w, size.h);
    clear(c);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, size.w, topRows);
    clear(top);
    glDisable(GL_SCISSOR_TEST);
}

// Draws a frame and hands it over to be shown.
void frame(Window& window, PixelSize size, Rgb c, Rgb top, int topRows = 0) {
    ASSERT_TRUE(window.beginFrame(size));
    paint(size, c, top, topRows);
    window.swap();
}
void frame(Window& window, PixelSize size, Rgb c) { frame(window, size, c, c); }

TEST(DevicesDrawing, TheWindowShowsEveryFrameAtItsCurrentSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window window(WindowOptions{320, 200, false});
    window.setVSync(false);
    constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGrey{128, 128, 128};
    const PixelSize first = window.drawableSize();
    frame(window, first, kRed, kGrey, 50);
    EXPECT_TRUE(showsSoon(window.handle(), 160, 100, kRed));
    EXPECT_TRUE(showsSoon(window.handle(), 160, 20, kGrey)) << "the picture is the right way up";
    // Frames queue behind each other; the last one is what stays.
    frame(window, first, kGreen);
    frame(window, first, kBlue);
    EXPECT_TRUE(showsSoon(window.handle(), 160, 100, kBlue));

    SDL_SetWindowSize(window.handle(), 400, 260);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (window.drawableSize().w != 400 && std::chrono::steady_clock::now() < until) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const PixelSize resized = window.drawableSize();
    ASSERT_EQ(resized.w, 400);
    ASSERT_EQ(resized.h, 260);
    for (int i = 0; i < 3; ++i) // both offscreen pictures take the new size
        frame(window, resized, i == 2 ? kGrey : kGreen);
    EXPECT_TRUE(showsSoon(window.handle(), 390, 250, kGrey)) << "the corner beyond the old size is drawn";
}

// Where the driver gives no second context, the drawing thread shows each frame itself.
TEST(DevicesDrawing, FramesShownOnTheDrawingThreadAreTheRightWayUp) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window window(WindowOptions{320, 200, false});
    Presenter presenter(window.handle(), SDL_GL_GetCurrentContext(), window.es(), false);
    ASSERT_FALSE(presenter.threaded());
    const PixelSize size = window.drawableSize();
    ASSERT_TRUE(presenter.begin(size.w, size.h));
    paint(size, {0, 0, 255}, {128, 128, 128}, 50);
    presenter.present();
    EXPECT_TRUE(showsSoon(window.handle(), 160, 150, {0, 0, 255}));
    EXPECT_TRUE(showsSoon(window.handle(), 160, 20, {128, 128, 128}));
}

} // namespace
} // namespace drovix::test
