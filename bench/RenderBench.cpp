// Frames drawn by the window app at 1280 x 800; run under a display (xvfb-run for the software renderer).
#include "app/Session.hpp"
#include "challenges/Challenges.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/vehicle/Autopilot.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Gui.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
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
std::unique_ptr<Drawn> open(benchmark::State& state, const std::string& scene,
                            const std::function<void(Session&)>& prepare = {}) {
    auto d = std::make_unique<Drawn>();
    try {
        d->window = std::make_unique<Window>(WindowOptions{1280, 800, false, {}});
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
    if (prepare) prepare(*d->session);
    d->session->frames(30, kFrame); // past the first frames' uploads and static batching
    return d;
}

// A whole frame of the app: game logic and physics, drawing, and showing it. The CPU time is the whole
// process's, the software renderer's threads included.
void frame(benchmark::State& state, const std::string& scene, const std::function<void(Session&)>& prepare = {},
           const std::function<void(Session&)>& race = {}) {
    const auto d = open(state, scene, prepare);
    if (!d) return;
    if (race) race(*d->session);
    // The frames before the timing were drawn but never shown, so nothing held the game back while the
    // driver queued them (hundreds in a race level): they are drawn to the end here, not in the first
    // timed frame.
    glFinish();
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
BENCHMARK(BM_ProvingGroundFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// The showroom with its camera circling the car.
void BM_GarageFrame(benchmark::State& state) { frame(state, "Garage"); }
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

// Level 7 in the middle of its race: the desert circuit and its setting, four opponents, the race screen.
void BM_RaceLevelFrame(benchmark::State& state) {
    frame(
        state, "Scene 1",
        [](Session& s) {
            s.store().setInt("CLevel", 7);
            s.store().setInt("next_level", 1);
            s.store().setInt("Choose_Cars", 5);
        },
        [](Session& s) {
            s.runtime().scene().find("/Level7")->get<Challenge7>()->Continue();
            s.frames(360, kFrame); // the countdown and the release
            s.runtime().system<Autopilot>()->setEnabled(true);
            s.frames(600, kFrame); // into the race, the cars spread out
        });
}
BENCHMARK(BM_RaceLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();

void BM_MainMenuFrame(benchmark::State& state) { frame(state, "Scene 1"); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
