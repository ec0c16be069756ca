/*
 * Measures what it costs a scheduler to wake many parked routines: all are started before timing
 * begins, and each timed pass then runs one scheduler frame.
 */
#include "platform/routine/Scheduler.h"

#include <benchmark/benchmark.h>

namespace {

platform::Routine EveryFrame(long& resumes)
{
    for (;;) {
        co_await platform::NextFrame{};
        ++resumes;
    }
}

// One frame of 10,000 routines that each wait for the next frame.
void BM_ResumeRoutinesWaitingNextFrame(benchmark::State& state)
{
    const auto routines = static_cast<int>(state.range(0));
    platform::Scheduler scheduler;
    long resumes = 0;
    for (int i = 0; i < routines; ++i)
        scheduler.Start(EveryFrame(resumes));
    for (auto _ : state)
        scheduler.RunFrame(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(resumes);
    // Frames times routines, so the reported rate is per routine: 100 frames of 10,000 count as
    // 1,000,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * routines);
}

BENCHMARK(BM_ResumeRoutinesWaitingNextFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
