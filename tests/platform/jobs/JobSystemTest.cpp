/*
 * Runs the same work through the job system in parallel and serial mode and compares the results
 * byte for byte, then pins down dependency order, failure, slot bounds and shutdown. The main path
 * is a two-step frame: a parallel loop turns waves into outputs, and a transform job that depends
 * on it sums those outputs into poses. Jobs that touch test state capture it by reference, so the
 * last job of a chain has to complete before that state is read or goes away. The closing tests
 * check the two containers alone: ownership after move and dispose, and removal by swapping.
 */
#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

using namespace platform;

namespace {

// The scenery's shape of work: several sine waves per transform, summed onto a rest pose.
struct Wave {
    int applyTo; // 0 position, 1 rotation, 2 scale
    float period;
    // Counted in whole cycles, not radians: Run adds it to time / period before multiplying by two
    // pi.
    float phase;
    float amplitudeX;
    float amplitudeY;
};

// Carries applyTo along with the values, so the transform job can sum a wave without reading the
// wave array again.
struct WaveOutput {
    float x;
    float y;
    int applyTo;
};

constexpr int kTransforms = 1000;
constexpr int kWavesEach = 4;

// Waves lie in runs of kWavesEach per job index, while poses are addressed by slot. The waves and
// poses live as long as the frame; the wave outputs exist only inside one Run.
struct SceneryFrame {
    NativeArray<Wave> waves{kTransforms * kWavesEach, Allocator::Persistent};
    std::vector<Vector3> positions = std::vector<Vector3>(kTransforms);
    std::vector<Quaternion> rotations = std::vector<Quaternion>(kTransforms);
    std::vector<Vector3> scales = std::vector<Vector3>(kTransforms, Vector3::One());
    TransformAccessArray transforms{kTransforms};

    SceneryFrame()
    {
        // Wave 5, for example, gets target 2 (scale), period 2.85, and amplitudes 0.1 and 0.12.
        // Periods stay between 1.0 and 3.22, so Run never divides by zero. Four neighbouring waves
        // always cover all three targets, so each transform gets position, rotation and scale
        // changes.
        for (int i = 0; i < kTransforms * kWavesEach; ++i)
            waves[i] = {i % 3, 1.0f + static_cast<float>(i % 7) * 0.37f, static_cast<float>(i) * 0.013f,
                        0.1f + static_cast<float>(i % 5) * 0.05f, 0.2f - static_cast<float>(i % 3) * 0.04f};
        // Slots in a shuffled order, so job index and pose slot differ.
        for (int i = 0; i < kTransforms; ++i) {
            // 7919 shares no factor with 1000, so the 1000 products hit every slot exactly once:
            // index 1 goes to slot 919, index 2 to slot 838. With no slot repeated, no two job
            // indices write the same pose.
            int slot = (i * 7919) % kTransforms;
            transforms.Add(slot);
            positions[static_cast<std::size_t>(slot)] = {static_cast<float>(slot), 2.0f, 0.0f};
        }
    }

    void Run(JobSystem& jobs, float time)
    {
        // Both jobs hold this array by reference, so it may be disposed only after the second job
        // has completed.
        NativeArray<WaveOutput> output(waves.Length(), Allocator::PerFrame);
        // Each index writes only its own output element, so the items need no lock and may run in
        // any order.
        JobHandle waveJob = jobs.ScheduleParallelFor(static_cast<int>(waves.Length()), 4, [&](int i) {
            const Wave& w = waves[static_cast<std::size_t>(i)];
            float s = std::sin(6.2831853f * (time / w.period + w.phase));
            output[static_cast<std::size_t>(i)] = {w.amplitudeX * s, w.amplitudeY * s, w.applyTo};
        });
        TransformPoses poses{positions, rotations, scales};
        // The handle passed as the last argument holds this job back until every wave output is
        // written; without it the sums could pick up elements not yet filled.
        JobHandle applyJob = jobs.ScheduleTransforms(transforms, poses, [&](int index, TransformAccess& t) {
            Vector2 position, scale;
            float rotation = 0.0f;
            for (int k = 0; k < kWavesEach; ++k) {
                // Transform index 2 reads outputs 8 to 11. The index is the position in the access
                // array, not the slot.
                const WaveOutput& o = output[static_cast<std::size_t>(index * kWavesEach + k)];
                if (o.applyTo == 0) position += Vector2{o.x, o.y};
                if (o.applyTo == 1) rotation += o.x * 30.0f;
                if (o.applyTo == 2) scale += Vector2{o.x, o.y};
            }
            // The rest pose is worked out from the slot instead of read back from the pose, so
            // repeated Run calls do not pile their offsets on top of each other.
            float restX = static_cast<float>(t.Slot());
            t.LocalPosition() = {restX + position.x, 2.0f + position.y, 0.0f};
            t.LocalRotation() = Quaternion::Euler({0.0f, 0.0f, rotation});
            t.LocalScale() = {1.0f + scale.x, 1.0f + scale.y, 0.0f};
        }, waveJob);
        // Completing the dependent is enough: it cannot finish before the job it waits for, which
        // the next check confirms.
        applyJob.Complete();
        EXPECT_TRUE(waveJob.IsCompleted());
        output.Dispose();
    }
};

template <typename T>
bool BitIdentical(const std::vector<T>& a, const std::vector<T>& b)
{
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 count as different. The size
    // test comes first so that memcmp never reads past the shorter vector.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

} // namespace

TEST(JobSystem, ParallelAndSerialModesGiveBitIdenticalResults)
{
    JobSystem parallel(JobMode::Parallel, 4);
    JobSystem serial(JobMode::Serial);
    SceneryFrame a, b;
    for (float time : {0.0f, 0.5f, 1.25f, 7.75f}) {
        a.Run(parallel, time);
        b.Run(serial, time);
        ASSERT_TRUE(BitIdentical(a.positions, b.positions)) << time;
        ASSERT_TRUE(BitIdentical(a.rotations, b.rotations)) << time;
        ASSERT_TRUE(BitIdentical(a.scales, b.scales)) << time;
    }
    // The jobs really moved every transform off its rest pose.
    for (int slot = 0; slot < kTransforms; ++slot) {
        EXPECT_NE(a.positions[static_cast<std::size_t>(slot)].y, 2.0f) << slot;
        EXPECT_NE(a.scales[static_cast<std::size_t>(slot)].x, 1.0f) << slot;
    }
}

TEST(JobSystem, DependentJobSeesItsDependencysResults)
{
    JobSystem jobs(JobMode::Parallel, 4);
    constexpr int n = 1000;
    for (int round = 0; round < 20; ++round) {
        NativeArray<double> first(n, Allocator::PerFrame);
        NativeArray<double> second(n, Allocator::PerFrame);
        JobHandle produce = jobs.ScheduleParallelFor(n, 1, [&](int i) {
            double v = 0.0; // enough work per item that an early reader would see zeros
            for (int k = 0; k < 200; ++k) v += std::sin(i + k * 0.001);
            // The 200 sines sum to between -200 and 200, so a finished value is at least 800 and
            // cannot be mistaken for an unwritten zero.
            first[static_cast<std::size_t>(i)] = v + 1000.0;
        });
        JobHandle consume = jobs.ScheduleParallelFor(n, 16, [&](int i) {
            // Walks from the back: item 0 reads element 999, which a front-to-back producer writes
            // last, so a consumer that starts too soon is likely to be caught.
            second[static_cast<std::size_t>(n - 1 - i)] = first[static_cast<std::size_t>(n - 1 - i)] * 2.0;
        }, produce);
        consume.Complete();
        ASSERT_TRUE(produce.IsCompleted());
        for (int i = 0; i < n; ++i) ASSERT_EQ(second[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i)] * 2.0);
    }
}

TEST(JobSystem, DependentScheduledAfterItsDependencyFinishedStillRuns)
{
    JobSystem jobs(JobMode::Parallel, 2);
    int value = 0;
    JobHandle first = jobs.Schedule([&] { value = 5; });
    first.Complete();
    // The dependency is already done at this point, so no later completion will release this job;
    // it has to be runnable right away. 5 times 3 gives 15.
    JobHandle second = jobs.Schedule([&] { value *= 3; }, first);
    second.Complete();
    EXPECT_EQ(value, 15);
}

TEST(JobSystem, SerialModeRunsInIndexOrderOnTheCallingThread)
{
    JobSystem jobs(JobMode::Serial);
    EXPECT_EQ(jobs.Concurrency(), 1);
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    JobHandle job = jobs.ScheduleParallelFor(50, 8, [&](int i) {
        // The vectors are filled without a lock, which works only because serial mode runs all
        // items on one thread.
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
    });
    job.Complete();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(JobSystem, FailedJobIsLoggedAndItsDependentIsSkipped)
{
    for (JobMode mode : {JobMode::Parallel, JobMode::Serial}) {
        // Declared before the job system, so it is destroyed after it and still catches lines
        // logged during shutdown.
        LogCapture capture;
        JobSystem jobs(mode, 2);
        bool dependentRan = false;
        JobHandle failing = jobs.ScheduleParallelFor(10, 1, [](int i) {
            if (i == 7) throw std::runtime_error("bad wave");
        });
        JobHandle dependent = jobs.Schedule([&] { dependentRan = true; }, failing);
        // Complete has to return for a skipped job too. The skipped job then counts as failed
        // itself, which lets a failure travel down a longer chain.
        dependent.Complete();
        EXPECT_TRUE(failing.Failed());
        EXPECT_TRUE(dependent.Failed());
        EXPECT_FALSE(dependentRan);
        EXPECT_TRUE(capture.Contains("Jobs: job failed: bad wave"));
        EXPECT_TRUE(capture.Contains("Jobs: job skipped, the job it depends on failed"));
    }
}

TEST(JobSystem, TransformSlotsOutsideThePosesAreSkipped)
{
    JobSystem jobs(JobMode::Parallel, 2);
    std::vector<Vector3> positions(3), scales(3);
    std::vector<Quaternion> rotations(3);
    TransformAccessArray transforms;
    // With three poses, slots 3 and -1 are out of range and slots 2 and 0 are valid.
    for (int slot : {2, 3, -1, 0}) transforms.Add(slot);
    LogCapture capture;
    std::vector<int> seen(4, -1);
    JobHandle job = jobs.ScheduleTransforms(transforms, {positions, rotations, scales}, [&](int index, TransformAccess& t) {
        seen[static_cast<std::size_t>(index)] = t.Slot();
        t.LocalPosition() = {1.0f, 2.0f, 3.0f};
    });
    job.Complete();
    // Skipped entries keep their -1 and do not shift the others: slot 0 is still seen at index 3.
    EXPECT_EQ(seen, (std::vector<int>{2, -1, -1, 0}));
    EXPECT_EQ(positions[0], (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(positions[1], Vector3::Zero());
    EXPECT_TRUE(capture.Contains("Jobs: 2 transforms lie outside the 3 poses and are skipped"));
}

TEST(JobSystem, DestroyingTheSystemCompletesJobsStillRunning)
{
    std::vector<int> values(500, 0);
    {
        JobSystem jobs(JobMode::Parallel, 4);
        JobHandle first = jobs.ScheduleParallelFor(500, 10, [&](int i) { values[static_cast<std::size_t>(i)] = i; });
        // The handle is dropped and nothing calls Complete, so leaving the scope has to finish
        // both jobs. The final i + 1 also proves their order; reversed, the assignment would
        // overwrite the increment and leave i.
        jobs.ScheduleParallelFor(500, 10, [&](int i) { values[static_cast<std::size_t>(i)] += 1; }, first);
    }
    for (int i = 0; i < 500; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i + 1);
}

TEST(NativeArray, ZeroFilledMoveOnlyAndDisposable)
{
    NativeArray<Vector3> array(16, Allocator::Persistent);
    ASSERT_TRUE(array.IsCreated());
    for (const auto& v : array.Span()) EXPECT_EQ(v, Vector3::Zero());
    array[3] = {1.0f, 2.0f, 3.0f};

    NativeArray<Vector3> moved = std::move(array);
    // The moved-from array gives up its storage and reports itself as not created, so just one
    // array owns the memory.
    EXPECT_FALSE(array.IsCreated());
    EXPECT_EQ(moved.Length(), 16u);
    EXPECT_EQ(moved[3].y, 2.0f);

    moved.Dispose();
    EXPECT_FALSE(moved.IsCreated());
    EXPECT_EQ(moved.Length(), 0u);
}

TEST(TransformAccessArray, RemoveAtSwapBackMovesTheLastIntoPlace)
{
    TransformAccessArray transforms(8);
    for (int slot : {10, 11, 12, 13}) transforms.Add(slot);
    // The last slot, 13, fills the gap at index 1, so removal does not keep the order.
    transforms.RemoveAtSwapBack(1);
    EXPECT_EQ(transforms.Slots(), (std::vector<int>{10, 13, 12}));
    // An index past the end changes nothing: the length stays 3.
    transforms.RemoveAtSwapBack(9);
    EXPECT_EQ(transforms.Length(), 3u);
    EXPECT_GE(transforms.Capacity(), 8u);
}
