#include "gameplay/scenery/SceneryAnimationManager.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>

// The manager's Update with a full table: 333 pieces of three waves (position, rotation,
// scale), 999 waves in all, each piece moving one transform.
//
// Why the jobs cannot reach 4x on 8 cores at this size (instruction counts from callgrind,
// per Update): the wave pass is ~180k instructions and the apply pass ~110k, which the
// workers share; the pose copy-in, the write-back to the scene and the per-frame set-up stay
// on the main thread at ~65k, about 18 % of the serial frame, so even free scheduling gives at
// most 1 / (0.18 + 0.82 / 8) = 3.6x. A task of four waves is ~720 instructions (~0.2 us),
// the same order as handing a task to a worker, and each Update wakes the workers twice
// (wave job, then the apply job that depends on it). Larger batches cut the task count but
// not the wake-ups or the main thread's share. The game keeps batches of 4 and runs both
// passes on the main thread below SceneryAnimationManager::PARALLEL_MIN_WAVES.
namespace {

struct FullTable {
    platform::Engine engine{platform::EngineOptions::Headless()};
    std::unique_ptr<SceneryAnimationManager> manager;

    FullTable(platform::JobMode mode, int waveBatch, int parallelMinWaves)
        : manager(std::make_unique<SceneryAnimationManager>(mode, waveBatch, parallelMinWaves))
    {
        manager->Init(engine);
        for (int i = 0; i < 333; ++i) {
            auto& root = engine.GetScene().CreateObject("piece");
            auto& part = engine.GetScene().CreateObject("part", &root);
            auto& component = root.AddComponent<SceneryAnimationPeriodicComponent>();
            SceneryAnimationPeriodicComponent::InputStruct wave;
            wave.m_period = 1.0f + static_cast<float>(i % 9) * 0.25f;
            wave.m_offset = {0.3f, 0.2f};
            auto turn = wave;
            turn.SetApplyTo(ApplyToType::ROTATION);
            turn.m_offset = {8.0f, 0.0f};
            auto pulse = wave;
            pulse.SetApplyTo(ApplyToType::SCALE);
            pulse.SetCoordinates(CoordinateSystem::POLAR);
            component.m_params = {wave, turn, pulse};
            component.m_transforms = {platform::Ref<platform::SceneObject>(&part)};
            manager->StartAnim(component);
        }
    }
};

// Arguments: jobs (0 serial, 1 parallel), wave batch. The parallel runs always use the
// workers, whatever the game's threshold.
void BM_SceneryAnimationUpdateFullTable(benchmark::State& state)
{
    const bool jobs = state.range(0) != 0;
    const int batch = static_cast<int>(state.range(1));
    FullTable table(jobs ? platform::JobMode::Parallel : platform::JobMode::Serial, batch, 0);
    for (auto _ : state) table.manager->Update();
    state.counters["waves"] = table.manager->AnimationCount();
    state.SetLabel(jobs ? fmt::format("jobs, batches of {}", batch) : "serial");
}
BENCHMARK(BM_SceneryAnimationUpdateFullTable)
    ->Args({0, SceneryAnimationManager::WAVE_BATCH})
    ->Args({1, SceneryAnimationManager::WAVE_BATCH})
    ->Args({1, 16})
    ->Args({1, 64})
    ->Args({1, 256})
    ->Unit(benchmark::kMicrosecond);

// The game's own set-up (batches of 4 and its threshold), as a frame runs it.
void BM_SceneryAnimationUpdateAsTheGameRunsIt(benchmark::State& state)
{
    FullTable table(platform::JobMode::Parallel, SceneryAnimationManager::WAVE_BATCH,
                    SceneryAnimationManager::PARALLEL_MIN_WAVES);
    for (auto _ : state) table.manager->Update();
    state.counters["waves"] = table.manager->AnimationCount();
}
BENCHMARK(BM_SceneryAnimationUpdateAsTheGameRunsIt)->Unit(benchmark::kMicrosecond);

// Serial and parallel in one process, alternating, best of the rounds each: the speed-up at
// a given wave batch.
double SecondsPerUpdate(FullTable& table, int updates)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < updates; ++i) table.manager->Update();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / updates;
}

void BM_SceneryAnimationJobsSpeedUp(benchmark::State& state)
{
    const int batch = static_cast<int>(state.range(0));
    FullTable serial(platform::JobMode::Serial, batch, 0);
    FullTable parallel(platform::JobMode::Parallel, batch, 0);
    constexpr int UPDATES = 200;
    double bestSerial = 1e9, bestParallel = 1e9;
    int round = 0;
    for (auto _ : state) {
        if (round++ % 2 == 0) {
            bestSerial = std::min(bestSerial, SecondsPerUpdate(serial, UPDATES));
            bestParallel = std::min(bestParallel, SecondsPerUpdate(parallel, UPDATES));
        } else {
            bestParallel = std::min(bestParallel, SecondsPerUpdate(parallel, UPDATES));
            bestSerial = std::min(bestSerial, SecondsPerUpdate(serial, UPDATES));
        }
    }
    state.counters["serial_us"] = bestSerial * 1e6;
    state.counters["jobs_us"] = bestParallel * 1e6;
    state.counters["speedup"] = bestSerial / bestParallel;
    fmt::print("scenery waves, batches of {}: serial {:.1f} us, jobs {:.1f} us, speed-up {:.2f}x\n", batch,
               bestSerial * 1e6, bestParallel * 1e6, bestSerial / bestParallel);
}
BENCHMARK(BM_SceneryAnimationJobsSpeedUp)
    ->Arg(SceneryAnimationManager::WAVE_BATCH)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
