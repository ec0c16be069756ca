#include "harness/FrameCost.h"
#include "harness/QuietLog.h"

#include "gameplay/root/Game.h"
#include "gameplay/root/GameWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The game loads over eight frames at 60 a second.
constexpr double LOAD_FRAMES_SECONDS = 8.0 / 60.0;

// From creating the engine to the home state being current, on a returning player's store:
// the engine and its systems, the first scene, the load frames and home's entry. The teardown
// between start-ups is outside the timing (the time is taken by hand).
void BM_StartUpToHome(benchmark::State& state)
{
    const bench::QuietLog quiet;
    double seconds = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        auto world = std::make_unique<game_tests::GameWorld>(game_tests::SeedAnsweredConsent);
        if (!world->Boot()) {
            state.SkipWithError("the first scene did not load");
            break;
        }
        int frame = 0;
        for (; frame < 600 && Game::StateCurrentId() != "home"; ++frame) world->Frames(1);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        state.SetIterationTime(took);
        if (Game::StateCurrentId() != "home") {
            state.SkipWithError("home did not come");
            break;
        }
        seconds += took;
        frames += frame;
        world.reset();
    }
    const double runs = static_cast<double>(state.iterations());
    bench::ReportAgainstBudget(state, "startup", seconds / runs, LOAD_FRAMES_SECONDS);
    state.counters["frames"] = frames / runs;
}
BENCHMARK(BM_StartUpToHome)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
