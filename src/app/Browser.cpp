#include "app/Browser.hpp"

#include "app/Automation.hpp"
#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <vector>

namespace drovix {

namespace {

// Frame costs since the page last asked (`frametime`), of the latest frames at most: the game's own work,
// and the time between frames.
struct FrameTimes {
    static constexpr std::size_t kKept = 36000; // ten minutes at 60 frames a second
    std::deque<double> work, interval;
    double last = 0;

    static void keep(std::deque<double>& into, double ms) {
        if (into.size() == kKept) into.pop_front();
        into.push_back(ms);
    }
    void add(double start, double end) {
        keep(work, end - start);
        if (last > 0) keep(interval, start - last);
        last = start;
    }
    static nlohmann::json summary(const std::deque<double>& kept) {
        std::vector<double> ms(kept.begin(), kept.end());
        if (ms.empty()) return nullptr;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (const double m : ms)
            sum += m;
        const auto at = [&](double q) {
            return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
        };
        const auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
        return {{"mean", round2(sum / static_cast<double>(ms.size()))},
                {"median", round2(at(0.5))},
                {"p95", round2(at(0.95))},
                {"max", round2(ms.back())}};
    }
    nlohmann::json take() {
        nlohmann::json out = {
            {"frames", work.size()}, {"work_ms", summary(work)}, {"interval_ms", summary(interval)}};
        work.clear();
        interval.clear();
        return out;
    }
};

struct Page {
    Session& session;
    BrowserLoop loop;
    std::uint64_t savedWrites = 0;
    FrameTimes times;
    std::vector<nlohmann::json> events; // logged while a command runs
    bool capturing = false;
    std::string reply;
};

Page* page = nullptr;

void close() {
    emscripten_cancel_main_loop();
    EM_ASM(Module.drovixClosed());
}

// The phone's safe area (notch, rounded corners, home bar) as the page last read it (web/index.html),
// in CSS pixels: left, top, right, bottom.
EM_JS(float, pageSafeInset, (int side), {
    const sides = Module.drovixSafeArea;
    return sides ? sides[side] : 0;
});

// The canvas's CSS pixels over SDL's window coordinates, which lag them after a turn or full screen.
Vec2 cssPerWindowUnit() {
    const PixelSize window = page->loop.window.size();
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<float>(w) / static_cast<float>(std::max(window.w, 1)),
            static_cast<float>(h) / static_cast<float>(std::max(window.h, 1))};
}

void followSafeArea() {
    const Vec2 k = cssPerWindowUnit();
    if (!(k.x > 0 && k.y > 0)) return;
    page->loop.window.setDeviceSafeArea({pageSafeInset(0) / k.x, pageSafeInset(1) / k.y,
                                         pageSafeInset(2) / k.x, pageSafeInset(3) / k.y});
}

void frame() {
    if (page->session.over()) return close();
    const double start = emscripten_get_now();
    followSafeArea();
    try {
        page->loop.frame();
    } catch (const std::exception& e) {
        // As main() says it on the desktop, where the run then ends.
        std::cerr << "drovix: " << e.what() << '\n';
        return close();
    }
    page->times.add(start, emscripten_get_now());
    // The frame wrote the save file: the page copies it to the browser's storage, after the frame.
    if (const std::uint64_t writes = page->session.store().fileWrites(); writes != page->savedWrites) {
        page->savedWrites = writes;
        EM_ASM(Module.drovixSaveChanged());
    }
}

// The page's own lines: `where NAME` (a control's touch point in CSS pixels), `frametime`.
nlohmann::json pageLine(const std::vector<std::string>& words) {
    if (words[0] == "frametime") return {{"status", 0}, {"frametime", page->times.take()}};
    GameObject* o = words.size() == 2 ? page->session.runtime().scene().find(words[1]) : nullptr;
    if (!o || !o->get<RectTransform>())
        return {{"status", 1},
                {"failure", "no active control named \"" + (words.size() > 1 ? words[1] : "") + "\""}};
    // A touch lands on the canvas's CSS pixels and comes to the game scaled to the window, so the
    // point is scaled back the same way.
    const Vec2 at = page->loop.toWindow(UiSystem::touchPoint(*o));
    const Vec2 k = cssPerWindowUnit();
    return {{"status", 0}, {"x", at.x * k.x}, {"y", at.y * k.y}};
}

nlohmann::json command(const std::string& text) {
    const std::vector<std::string> words = splitWords(text);
    if (!words.empty() && (words[0] == "where" || words[0] == "frametime")) return pageLine(words);
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(text, "page");
    } catch (const ScriptError& e) {
        return {{"status", 2}, {"failure", e.what()}};
    }
    for (const ScriptLine& line : lines)
        if (line.verb() == "wait" || line.verb() == "frames")
            return {{"status", 2},
                    {"failure",
                     "\"" + line.verb() + "\" is not available in the page: the browser runs the frames"}};
    Automation automation(page->session, std::move(lines), 0, {[] {}, nullptr});
    page->events.clear();
    page->capturing = true;
    const int status = automation.run();
    page->capturing = false;
    return {{"status", status}, {"failure", automation.failure()}, {"events", page->events}};
}

} // namespace

void runInBrowser(Session& session, BrowserLoop loop) {
    page = new Page{session, std::move(loop), 0, {}, {}, false, {}};
    session.log().listen([](const nlohmann::json& e) {
        if (page->capturing) page->events.push_back(e);
    });
    page->savedWrites = session.store().fileWrites();
    emscripten_set_main_loop(frame, 0, 1);
    __builtin_unreachable();
}

} // namespace drovix

// The page's automation console: one script line (README), answered as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* drovix_command(const char* line) {
    using namespace drovix;
    page->reply = jsonText(command(line));
    return page->reply.c_str();
}
