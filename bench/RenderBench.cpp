// Frames drawn by the window app at 1280 x 800; run under a display (xvfb-run for the software renderer).
#include "app/Session.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Gui.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

using namespace drovix;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Drawn {
    std::unique_ptr<Window> window;
    std::optional<FontAtlas> font;
    std::unique_ptr<Session> session;
    Renderer* renderer = nullptr;
};

// Null, with the reason given to the benchmark, when there is no display or no such scene.
std::unique_ptr<Drawn> open(benchmark::State& state, const std::string& scene) {
    auto d = std::make_unique<Drawn>();
    try {
        d->window = std::make_unique<Window>(WindowOptions{1280, 800, false});
        d->font = FontAtlas::loadDejaVu();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    d->window->setVSync(false);
    SessionOptions options;
    options.firstScene = scene;
    d->session = std::make_unique<Session>(options);
    if (d->session->runtime().scene().name() != scene) {
        state.SkipWithError(("no scene \"" + scene + "\" in this build").c_str());
        return nullptr;
    }
    d->session->runtime().addSystem<Gui>();
    d->renderer = &d->session->runtime().addSystem<Renderer>(*d->window, *d->font);
    d->session->frames(30, kFrame); // past the first frames' uploads and static batching
    return d;
}

// A whole frame of the app: game logic and physics, drawing, and showing it.
void frame(benchmark::State& state, const std::string& scene) {
    const auto d = open(state, scene);
    if (!d) return;
    for (auto _ : state) {
        d->session->frame(kFrame);
        d->window->swap();
    }
    glFinish();
    state.counters["draw_calls"] = d->renderer->drawCalls();
    state.counters["triangles"] = static_cast<double>(d->renderer->triangles());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ProvingGroundFrame(benchmark::State& state) { frame(state, "Proving Ground"); }
BENCHMARK(BM_ProvingGroundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_MainMenuFrame(benchmark::State& state) { frame(state, "Scene 1"); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace
