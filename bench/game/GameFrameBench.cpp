#include "harness/FrameCost.h"
#include "harness/LoadedGame.h"

#include "gameplay/root/Game.h"
#include "play/HopPolicy.h"
#include "play/PlayDriver.h"
#include "platform/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

using bench::FrameCost;

void BM_GameFrameHome(benchmark::State& state)
{
    bench::LoadedGame game;
    if (!game.Loaded()) {
        state.SkipWithError("home did not come");
        return;
    }
    FrameCost cost;
    for (auto _ : state) state.SetIterationTime(cost.Time(game.Engine(), [&] { game.Frame(); }));
    cost.Report(state);
}
BENCHMARK(BM_GameFrameHome)->Unit(benchmark::kMillisecond)->UseManualTime();

bool Playing() { return Game::StateCurrentId() == "playing"; }

// A playing frame as the play tests' thumb plays it, measured two ways in one run: update and
// physics alone (the frame less its drawing) and the whole frame with headless drawing; beside
// them the home frame of the same process, so the ratio holds on any machine. A player past the
// tutorial who once declined the rating prompt, so nothing but runs and results come between.
// Only frames of the state "playing" are timed; the way home and the next tap are not.
void BM_PlayingFrame(benchmark::State& state)
{
    const bench::QuietLog quiet;
    play::PlayDriver driver([](platform::SettingsStore& store) {
        play::SeedFinishedRuns(store, 1);
        store.SetString("appRating", R"({"state":1,"nextRatingPrompt":-1.0})");
    });
    if (!driver.Start()) {
        state.SkipWithError("home did not come");
        return;
    }
    FrameCost home;
    for (int i = 0; i < 120; ++i) home.Time(driver.Engine(), [&] { driver.Frames(1); });
    const platform::Vector2 thumb = driver.ScreenCentre();
    play::HopPolicy policy;
    FrameCost playing;
    int runs = 0;
    int hops = 0;
    for (auto _ : state) {
        if (!Playing()) {
            if (policy.LetGo()) driver.Release(thumb);
            hops += policy.Hops();
            policy = play::HopPolicy{};
            ++runs;
            if (!driver.TapToStart()) {
                state.SkipWithError("the next run did not start");
                break;
            }
        }
        switch (policy.Decide(driver.Look())) {
        case play::HopPolicy::Act::PRESS: driver.Press(thumb); break;
        case play::HopPolicy::Act::RELEASE: driver.Release(thumb); break;
        case play::HopPolicy::Act::NONE: break;
        }
        state.SetIterationTime(playing.Time(driver.Engine(), [&] { driver.Frames(1); }));
    }
    playing.Report(state);
    state.counters["home_ms"] = home.FrameSeconds() * 1e3;
    state.counters["playing_vs_home"] = home.FrameSeconds() > 0.0 ? playing.FrameSeconds() / home.FrameSeconds() : 0.0;
    state.counters["runs"] = runs;
    state.counters["hops"] = hops + policy.Hops();
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1200);

} // namespace
