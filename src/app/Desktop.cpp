/*
 * Puts a window around a session and drives it in one of two ways: play() with wall-clock time, or
 * runScript() with a fixed step per frame. Both go through Devices::frame, which reads input, runs
 * the session's frame and shows the picture if one was drawn. Both also add the window's systems
 * to the session's runtime, so a session is meant for one such call. The option texts for window
 * size and safe area are parsed here as well.
 */
#include "app/Desktop.hpp"

#include "app/Automation.hpp"
#ifdef __EMSCRIPTEN__
#include "app/Browser.hpp"
#endif
#include "app/Session.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/WindowInput.hpp"
#include "platform/ui/Gui.hpp"
#include "platform/ui/InputAxes.hpp"

#include <SDL.h>

#include <charconv>
#include <iostream>

namespace drovix {

namespace {

// Upper bound for each window side and also for each safe-area inset.
constexpr int kMaxWindowSide = 16384;
#ifndef __EMSCRIPTEN__
constexpr Uint32 kMinimisedNap = 50; // milliseconds between frames while nothing is drawn
#endif

// The systems the window adds to a session, in frame order after the session's own, and its input.
struct Devices {
    Gui& gui;
    InputAxes& axes;
    Renderer& renderer;
    WindowInput input;

    // Members initialise in declaration order, which is also the order the systems are added;
    // input comes last because it needs axes. InputAxes is looked up, not added, so the session
    // must already have it. The references point into the runtime, so Devices must not outlive the
    // session.
    Devices(Session& session, Window& window, const FontAtlas& font)
        : gui(session.runtime().addSystem<Gui>()), axes(*session.runtime().system<InputAxes>()),
          renderer(session.runtime().addSystem<Renderer>(window, font)),
          input(window, session.ui(), session.keyboard(), axes) {
        session.runtime().addSystem<AudioDevice>(session.audio());
    }

    void frame(Session& session, Window& window, float dt, bool devices) {
        // Input is pumped before the session's frame so that this frame already sees it. Player
        // passes true for `devices`, a script false.
        input.pump(session.runtime(), devices);
        const PixelSize size = window.drawableSize();
        // A window with no drawable area would give 0; at least 1 keeps later divisions by the
        // screen size valid.
        gui.screenSize = {static_cast<float>(std::max(size.w, 1)), static_cast<float>(std::max(size.h, 1))};
        session.frame(dt);
        // Swapping without a new picture would present an undefined back buffer.
        if (renderer.drewFrame()) window.swap();
    }
};

// A person playing: frames timed by the wall clock.
struct Player {
    Session& session;
    Window& window;
    Devices devices;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();

    Player(Session& s, Window& w, const FontAtlas& font) : session(s), window(w), devices(s, w, font) {}

    void frame() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from frame start to frame start, so sleeps between frames count as game time.
        // The first frame measures from the construction of Player.
        const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // Applied again each frame, so a change of the game's display settings takes effect with
        // the next one.
        window.setVSync(session.services().display.vSyncCount > 0);
        devices.frame(session, window, dt, true);
    }
    double secondsSinceFrameStart() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
    }
};

} // namespace

// Both numbers must use up their part exactly: "1280x800" reads 1280 up to the x and 800 to the
// end, while "1280x800x2", "x800" and a number too large for int are refused. `out` is written
// only on success.
bool parseWindowSize(const std::string& text, WindowOptions& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto first = std::from_chars(begin, begin + x, w);
    const auto second = std::from_chars(begin + x + 1, end, h);
    if (first.ptr != begin + x || first.ec != std::errc() || second.ptr != end || second.ec != std::errc())
        return false;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    out.width = w;
    out.height = h;
    return true;
}

bool parseSafeArea(const std::string& text, WindowOptions& out) {
    float sides[4] = {};
    const char* at = text.data();
    const char* end = at + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto read = std::from_chars(at, end, sides[i]);
        // Written as !(>= 0) so that NaN, which from_chars accepts, is refused along with
        // negatives; the upper bound refuses infinity.
        if (read.ec != std::errc() || !(sides[i] >= 0) || sides[i] > kMaxWindowSide) return false;
        at = read.ptr;
        // A comma must follow each of the first three numbers and is stepped over here. The fourth
        // must end the text, so "0,0,0,88," fails below.
        if (i < 3 && (at == end || *at++ != ',')) return false;
    }
    if (at != end) return false;
    out.safeArea = {sides[0], sides[1], sides[2], sides[3]};
    return true;
}

Desktop::Desktop(const WindowOptions& options) : window_(options), font_(FontAtlas::loadDejaVu()) {}

int Desktop::play(Session& session) {
#ifdef __EMSCRIPTEN__
    // The browser paces the frames; the player outlives this call, which never returns.
    auto* player = new Player(session, window_, font_);
    runInBrowser(session,
                 {[player] { player->frame(); },
                  [player](Vec2 canvas) { return player->devices.input.toWindow(canvas); }, window_});
#else
    Player player(session, window_, font_);
    const DisplaySettings& display = session.services().display;
    while (!session.over()) {
        player.frame();
        // Nothing drawn means no swap to wait on, so without this nap the loop would spin at full
        // speed.
        if (!player.devices.renderer.drewFrame()) {
            SDL_Delay(kMinimisedNap);
        } else if (display.vSyncCount <= 0 && display.targetFrameRate > 0) {
            // The frame rate is capped here only when vsync is off and a target is set. At 50
            // frames a second the budget is 20 ms; after 12.5 ms of work the remaining 7.5 is cut
            // to a 7 ms delay.
            const double budget = 1.0 / display.targetFrameRate;
            const double spent = player.secondsSinceFrameStart();
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return 0;
#endif
}

int Desktop::runScript(Session& session, const std::string& origin, std::vector<ScriptLine> lines,
                       float frameTime) {
    // Declared before the automation because both hooks refer to it while the script runs.
    Devices devices(session, window_, font_);
    const auto frame = [&] { devices.frame(session, window_, frameTime, false); };
    const auto screenshot = [&](const std::string& file) {
        return devices.renderer.screenshot(session.runtime().scene(), file);
    };
    Automation automation(session, std::move(lines), frameTime, {frame, screenshot});
    // Every refused line is printed before any has run, and status 2 keeps this apart from a
    // script that failed on the way.
    if (const auto refused = automation.unavailable(origin); !refused.empty()) {
        for (const auto& message : refused)
            std::cerr << "drovix: " << message << '\n';
        return 2;
    }
    const int status = automation.run();
    if (status != 0) std::cerr << "drovix: " << origin << ": " << automation.failure() << '\n';
    return status;
}

} // namespace drovix
