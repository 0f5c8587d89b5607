// Frames are drawn offscreen and shown on the drawing thread as the next frame begins: by then the
// window must show each frame, the right way up, at the window's size after a resize. Needs a display
// (run under xvfb-run).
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

bool shows(SDL_Window* window, int x, int y, Rgb want) {
    const Rgb c = shown(window, x, y);
    return std::abs(c.r - want.r) <= 2 && std::abs(c.g - want.g) <= 2 && std::abs(c.b - want.b) <= 2;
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

TEST(DevicesDrawing, EachFrameIsShownWhenTheNextBegins) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window window(WindowOptions{320, 200, false, {}});
    window.setVSync(false);
    constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGrey{128, 128, 128};
    const PixelSize first = window.drawableSize();
    frame(window, first, kRed, kGrey, 50);
    frame(window, first, kGreen);
    EXPECT_TRUE(shows(window.handle(), 160, 100, kRed));
    EXPECT_TRUE(shows(window.handle(), 160, 20, kGrey)) << "the picture is the right way up";
    frame(window, first, kBlue);
    EXPECT_TRUE(shows(window.handle(), 160, 100, kGreen));

    SDL_SetWindowSize(window.handle(), 400, 260);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (window.drawableSize().w != 400 && std::chrono::steady_clock::now() < until) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const PixelSize resized = window.drawableSize();
    ASSERT_EQ(resized.w, 400);
    ASSERT_EQ(resized.h, 260);
    frame(window, resized, kGrey);
    EXPECT_TRUE(shows(window.handle(), 160, 100, kBlue)) << "the frame drawn before the resize";
    frame(window, resized, kGreen);
    EXPECT_TRUE(shows(window.handle(), 390, 250, kGrey)) << "the corner beyond the old size is drawn";
}

} // namespace
} // namespace drovix::test
