/*
 * Opens an SDL window with an OpenGL context, answers questions about its size and layout, and
 * passes frames on to the presenter. The constructor walks a short list of context kinds and keeps
 * the first that the driver grants; a refused window or context is undone before WindowError
 * leaves. The size queries ask SDL afresh on every call, so a resize needs no notification here,
 * and the two canvas fits are computed from those sizes and the merged safe area. The presenter is
 * made last and dropped first, as it works on the window.
 */
#include "platform/render/Window.hpp"

#include "platform/render/Gl.hpp"
#include "platform/render/Presenter.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace drovix {

namespace {

constexpr const char* kHeadless = ".\nRun without a window with: drovix --headless --script FILE";

// A variable that is set but empty counts as unset, so DISPLAY="" alone does not pass for a
// display.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

struct ContextKind {
    int profile, major, minor;
    bool es;
};
#ifdef __EMSCRIPTEN__
// The page always has a display; its canvas draws with WebGL 2, which is ES 3.0.
constexpr bool kNeedsDisplay = false;
constexpr std::array<ContextKind, 1> kContexts{{{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}};
#else
constexpr bool kNeedsDisplay = true;
// Tried in this order, so ES is asked for only after desktop 3.3 core has been refused.
constexpr std::array<ContextKind, 2> kContexts{
    {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}};
#endif

// glGetString can return null, for instance without a current context, and a std::string must not
// be built from null.
std::string glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "unknown";
}

// What the driver offers when it refuses both contexts we can use.
std::string whatIsThere(SDL_Window* window) {
    // Drops the version and profile that were just refused, so that SDL asks for the driver's
    // default context. Creating it also makes it current, which glString relies on.
    SDL_GL_ResetAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
    const std::string found = "OpenGL " + glString(GL_VERSION) + " on " + glString(GL_RENDERER);
    SDL_GL_DeleteContext(context);
    return found;
}

// A 32 x 32 icon drawn in code: an orange disc with a dark tyre ring and a white chequered band.
SDL_Surface* makeIcon() {
    constexpr int kSize = 32;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(icon->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The centre of 32 pixels lies between 15 and 16, so columns 0 and 31 are both 15.5
            // away and the disc is symmetrical. The corner pixel has r of about 21.9 and stays
            // transparent.
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            Uint8 red = 0, green = 0, blue = 0, alpha = 255;
            if (r > 15.5f) {
                alpha = 0;
            } else if (r > 12.0f) {
                red = green = blue = 30;
            } else if (std::abs(dy) < 3.0f) {
                // The band covers rows 13 to 18, two rows of squares three pixels wide. The added
                // 1 swaps the colours in the lower row: at x = 15 the sum is 5 (dark) above and 6
                // (white) below.
                const bool white = ((x / 3) + (y < 16 ? 0 : 1)) % 2 == 0;
                red = green = blue = white ? 245 : 20;
            } else {
                red = 238, green = 92, blue = 26;
            }
            // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels
            // rather than kSize.
            pixels[y * (icon->pitch / 4) + x] = SDL_MapRGBA(icon->format, red, green, blue, alpha);
        }
    return icon;
}

} // namespace

Window::Window(const WindowOptions& options) : safeArea_(options.safeArea) {
    // SDL would fall back to a driver that draws where nobody sees it; a driver asked for by name (the
    // offscreen one, say) is the caller's choice.
    if (kNeedsDisplay && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER"))
        throw WindowError(std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set") + kHeadless);
    // A constructor that throws does not run the destructor, so the failure branches below must
    // quit this subsystem themselves.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("no display available (") + SDL_GetError() + ")" + kHeadless);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    for (const ContextKind& kind : kContexts) {
        // Attributes have to be set before the window exists, because SDL chooses its pixel format
        // from them. The second pass keeps the window and retries only the context.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // frames are drawn offscreen, with their own depth
        if (!window_)
            window_ = SDL_CreateWindow("Drovix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
        if (!window_) break;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            es_ = kind.es;
            break;
        }
    }
    if (!window_) {
        // Copied before the clean-up, since later SDL calls may replace the error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window (" + why + ")" + kHeadless);
    }
    if (!context_) {
        // Has to run while the window still exists, as it makes a trial context on it.
        const std::string found = whatIsThere(window_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("Drovix needs OpenGL 3.3 core or OpenGL ES 3.0; found " + found + kHeadless);
    }
    SDL_GL_MakeCurrent(window_, context_);
    description_ = (es_ ? "OpenGL ES " : "OpenGL ") + glString(GL_VERSION) + " on " + glString(GL_RENDERER);
    if (SDL_Surface* icon = makeIcon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    presenter_ = std::make_unique<Presenter>(window_, es_);
}

Window::~Window() {
    // Left to itself this member would be destroyed after the body, when the context and window it
    // was given are already gone.
    presenter_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.w, &s.h);
    return s;
}

PixelSize Window::size() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.w, &s.h);
    return s;
}

Insets Window::safeArea() const {
    // The wider inset wins on each side and the two are not added: 20 and 44 on the left give 44.
    const Insets &a = safeArea_, &b = deviceSafeArea_;
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CanvasFit Window::fit() const {
    const PixelSize s = size();
    return fitCanvas({static_cast<float>(s.w), static_cast<float>(s.h)}, safeArea());
}

CanvasFit Window::pixelFit() const {
    const PixelSize s = size(), d = drawableSize();
    // Insets are in window coordinates and must be scaled to pixels: a 1280 wide window with 2560
    // pixels gives k = 2, and an inset of 20 becomes 40. The horizontal ratio serves all four
    // sides; a zero width falls back to 1 instead of dividing by zero.
    const float k = s.w > 0 ? static_cast<float>(d.w) / static_cast<float>(s.w) : 1.0f;
    const Insets i = safeArea();
    return fitCanvas({static_cast<float>(d.w), static_cast<float>(d.h)},
                     {i.left * k, i.top * k, i.right * k, i.bottom * k});
}

float Window::dpi() const {
    constexpr float kDesktopDpi = 96.0f;
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Written as !(diagonal > 0) so that a NaN is rejected along with zero and negative values.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0))
        return kDesktopDpi;
    return diagonal;
}

CanvasArea Window::area() const {
    const CanvasFit f = fit();
    return f.area(minTouchSide(f, dpi()));
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::toggleFullscreen() {
    // SDL's desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts as
    // full and is switched back to a window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setVSync(bool on) { presenter_->setVSync(on); }

bool Window::beginFrame(PixelSize size) { return presenter_->begin(size.w, size.h); }

void Window::swap() { presenter_->present(); }

} // namespace drovix
