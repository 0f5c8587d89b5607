/*
 * Times single frames of a session stepped at 1/60 s. One benchmark steps the first scene as it
 * stands, the others load a scene by name in every iteration and then step one frame. Sessions are
 * built before the timed loop, so start-up is not counted.
 */
#include "app/Session.hpp"

#include <benchmark/benchmark.h>

using namespace drovix;

namespace {

SessionOptions benchOptions() {
    SessionOptions options;
    options.firstScene = "Scene 1";
    return options;
}

void BM_IdleMenuFrame(benchmark::State& state) {
    Session session(benchOptions());
    // Ten untimed frames keep one-off start-up work out of the figure.
    session.frames(10, 1.0f / 60.0f);
    for (auto _ : state) session.frame(1.0f / 60.0f);
}
BENCHMARK(BM_IdleMenuFrame);

void BM_LoadMenuScene(benchmark::State& state) {
    Session session(benchOptions());
    for (auto _ : state) {
        session.runtime().loadScene("Scene 1");
        session.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMicrosecond);

// The showroom: five car models, the shops' panels and dialogs.
void BM_LoadGarageScene(benchmark::State& state) {
    Session session(benchOptions());
    for (auto _ : state) {
        session.runtime().loadScene("Garage");
        session.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LoadGarageScene)->Unit(benchmark::kMicrosecond);

} // namespace
