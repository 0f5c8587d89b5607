#include "app/Session.hpp"
#include "challenges/Challenges.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/vehicle/Autopilot.hpp"

#include <benchmark/benchmark.h>

using namespace drovix;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One simulated second (60 frames) of level 7's race: the player's car on the autopilot against the four
// opponents, on the desert circuit with its whole setting. The counter says how many times faster than
// real time it runs.
void BM_Level7Second(benchmark::State& state) {
    SessionOptions options;
    options.firstScene = "Scene 1";
    Session session(options);
    session.store().setInt("CLevel", 7);
    session.store().setInt("next_level", 1);
    session.store().setInt("Choose_Cars", 5);
    session.frames(30, kFrame);
    session.runtime().scene().find("/Level7")->get<Challenge7>()->Continue();
    session.frames(360, kFrame); // the countdown and the release
    session.runtime().system<Autopilot>()->setEnabled(true);
    session.frames(120, kFrame); // off the grid and up to speed
    for (auto _ : state)
        session.frames(60, kFrame);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level7Second)->Unit(benchmark::kMillisecond);

} // namespace
