#include "app/Session.hpp"
#include "challenges/Challenges.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/vehicle/Autopilot.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace drovix;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One simulated second (60 frames) of a race level: the player's car on the autopilot against four
// opponents, on the circuit with its whole setting. The counter says how many times faster than real time
// it runs.
template <class C> void raceSecond(benchmark::State& state, int level, void (C::*press)()) {
    SessionOptions options;
    options.firstScene = "Scene 1";
    Session session(options);
    session.store().setInt("CLevel", level);
    session.store().setInt("next_level", 1);
    session.store().setInt("Choose_Cars", 5);
    session.frames(30, kFrame);
    (session.runtime().scene().find("/Level" + std::to_string(level))->get<C>()->*press)();
    session.frames(360, kFrame); // the countdown and the release
    session.runtime().system<Autopilot>()->setEnabled(true);
    session.frames(120, kFrame); // off the grid and up to speed
    for (auto _ : state)
        session.frames(60, kFrame);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Level 7, the desert circuit: a minute of its race, which the autopilot finishes some 74 s after the
// level starts (after its end the world is switched off, which would flatter the figure).
void BM_Level7Second(benchmark::State& state) { raceSecond(state, 7, &Challenge7::Continue); }
BENCHMARK(BM_Level7Second)->Unit(benchmark::kMillisecond)->Iterations(60);

// Level 4, the elimination: its first minute, from five cars down to two (after its end the world is
// switched off, which would flatter the figure).
void BM_Level4Second(benchmark::State& state) { raceSecond(state, 4, &Challenge4::Eliminated_Press); }
BENCHMARK(BM_Level4Second)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
