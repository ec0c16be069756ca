// 1,000 scenery transforms with 4 sine waves each: a wave pass (batches of 4) and an apply
// pass that depends on it, completed within the frame, in parallel and in serial mode.
#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace platform;

namespace {

constexpr int kTransforms = 1000;
constexpr int kWavesEach = 4;

// The phase is a fraction of a full cycle, not an angle, because it is added before the
// multiplication by two pi.
struct Wave {
    float period;
    float phase;
    Vector2 amplitude;
};

struct Scenery {
    // Four consecutive waves belong to each transform: transform 2 owns entries 8 to 11. They
    // outlast the frame, unlike the offsets made in Frame.
    NativeArray<Wave> waves{kTransforms * kWavesEach, Allocator::Persistent};
    std::vector<Vector3> positions = std::vector<Vector3>(kTransforms);
    std::vector<Quaternion> rotations = std::vector<Quaternion>(kTransforms);
    std::vector<Vector3> scales = std::vector<Vector3>(kTransforms, Vector3::One());
    TransformAccessArray transforms{kTransforms};

    Scenery()
    {
        // Periods cycle through seven values from 1.0 to 2.8.
        for (std::size_t i = 0; i < waves.Length(); ++i)
            waves[i] = {1.0f + static_cast<float>(i % 7) * 0.3f, static_cast<float>(i) * 0.01f, {0.2f, 0.1f}};
        for (int i = 0; i < kTransforms; ++i) transforms.Add(i);
    }

    void Frame(JobSystem& jobs, float time)
    {
        // Scratch space with one slot per wave, so parallel batches write to separate elements and
        // need no lock.
        NativeArray<Vector2> offsets(waves.Length(), Allocator::PerFrame);
        JobHandle waveJob = jobs.ScheduleParallelFor(static_cast<int>(waves.Length()), 4, [&](int i) {
            const Wave& w = waves[static_cast<std::size_t>(i)];
            // With period 1 and phase 0, time 0.25 gives the sine of a quarter turn, 1, and so the
            // full amplitude (0.2, 0.1).
            offsets[static_cast<std::size_t>(i)] = w.amplitude * std::sin(6.2831853f * (time / w.period + w.phase));
        });
        // Passing waveJob as the dependency keeps this pass from reading offsets that are not yet
        // written.
        JobHandle applyJob = jobs.ScheduleTransforms(transforms, {positions, rotations, scales},
            [&](int index, TransformAccess& t) {
                Vector2 sum;
                for (int k = 0; k < kWavesEach; ++k) sum += offsets[static_cast<std::size_t>(index * kWavesEach + k)];
                t.LocalPosition() = {static_cast<float>(index) + sum.x, sum.y, 0.0f};
                t.LocalRotation() = Quaternion::Euler({0.0f, 0.0f, sum.x * 10.0f});
            }, waveJob);
        // Both lambdas capture locals by reference, so the work must finish before this function
        // returns and before the offsets are disposed. Completing the apply pass covers the wave
        // pass it depends on.
        applyJob.Complete();
        offsets.Dispose();
    }
};

void RunFrames(benchmark::State& state, JobMode mode)
{
    // Created before the loop, so setting up the job system and the scenery is not timed.
    JobSystem jobs(mode);
    Scenery scenery;
    float time = 0.0f;
    for (auto _ : state) {
        scenery.Frame(jobs, time += 1.0f / 60.0f);
        benchmark::DoNotOptimize(scenery.positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms * kWavesEach);
}

void BM_SceneryWavesSerial(benchmark::State& state) { RunFrames(state, JobMode::Serial); }
void BM_SceneryWavesParallel(benchmark::State& state) { RunFrames(state, JobMode::Parallel); }

// Both modes in one measurement, reported as the parallel speed-up over serial.
void BM_SceneryWavesSpeedUp(benchmark::State& state)
{
    JobSystem serial(JobMode::Serial);
    JobSystem parallel(JobMode::Parallel);
    // Each mode writes to its own scenery, with equal waves and the same time value, so both do
    // the same work.
    Scenery a, b;
    using Clock = std::chrono::steady_clock;
    Clock::duration serialTime{}, parallelTime{};
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        auto start = Clock::now();
        a.Frame(serial, time);
        // One reading ends the serial span and starts the parallel one.
        auto middle = Clock::now();
        b.Frame(parallel, time);
        auto end = Clock::now();
        serialTime += middle - start;
        parallelTime += end - middle;
        benchmark::DoNotOptimize(a.positions.data());
        benchmark::DoNotOptimize(b.positions.data());
    }
    double serialSeconds = std::chrono::duration<double>(serialTime).count();
    double parallelSeconds = std::chrono::duration<double>(parallelTime).count();
    state.counters["serial_us"] = serialSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["parallel_us"] = parallelSeconds * 1e6 / static_cast<double>(state.iterations());
    // A ratio of total times: 2 seconds serial against 0.5 parallel is a speed-up of 4.
    state.counters["speed_up"] = parallelSeconds > 0.0 ? serialSeconds / parallelSeconds : 0.0;
    state.counters["workers"] = parallel.Concurrency();
}

} // namespace

BENCHMARK(BM_SceneryWavesSerial);
BENCHMARK(BM_SceneryWavesParallel);
BENCHMARK(BM_SceneryWavesSpeedUp);
