#include "app/Session.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/vehicle/Autopilot.hpp"

#include <benchmark/benchmark.h>

using namespace drovix;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One simulated second (60 frames) of the Proving Ground, the player's car on the autopilot and, with
// 5 cars, the four opponents racing it. The counter says how many times faster than real time it runs.
void BM_ProvingGroundSecond(benchmark::State& state) {
    SessionOptions options;
    options.firstScene = "Proving Ground";
    Session session(options);
    if (state.range(0) == 1)
        for (const char* name : {"Enemy", "Enemy2", "Enemy3", "Enemy4"})
            session.runtime().scene().find(name)->setActive(false);
    session.runtime().system<Autopilot>()->setEnabled(true);
    session.frames(120, kFrame); // off the grid and up to speed
    for (auto _ : state)
        session.frames(60, kFrame);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProvingGroundSecond)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
