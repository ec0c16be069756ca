/*
 * Turns index ranges and transform lists into single work functions, each started as one job by
 * Schedule. A parallel job splits its range inside RunBatches, on the arena it already runs in,
 * while a serial one loops on the scheduling thread. m_jobs keeps each state alive until it has
 * been waited on, because a running task reaches its state through a raw pointer.
 */
#include "platform/jobs/JobSystem.h"

#include "platform/jobs/JobState.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>

#include <algorithm>

namespace platform {

JobSystem::JobSystem(JobMode mode, int workerCount) : m_mode(mode)
{
    if (m_mode == JobMode::Parallel) {
        int concurrency = workerCount > 0 ? workerCount : tbb::info::default_concurrency();
        // One slot is kept for the main thread: workers start a job as soon as it is scheduled,
        // and Complete() joins in, so even a single-core machine finishes every job.
        m_arena = std::make_shared<tbb::task_arena>(concurrency, 1);
    }
}

JobSystem::~JobSystem()
{
    // Waits while the members still exist, as range jobs call RunBatches through this object.
    for (auto& job : m_jobs) job->Wait();
}

int JobSystem::Concurrency() const
{
    return m_arena ? m_arena->max_concurrency() : 1;
}

// Returns once the range is done. Ranges are halved until none exceeds the batch size: 100 indices
// with a batch size of 32 split into 50 and 50, then into four tasks of 25. A batch size below 1
// counts as 1.
void JobSystem::RunBatches(int count, int batchSize, const std::function<void(int)>& body) const
{
    if (count <= 0) return;
    if (m_mode == JobMode::Serial) {
        for (int i = 0; i < count; ++i) body(i);
        return;
    }
    // simple_partitioner: the batch size is the exact grain, as callers ask for it.
    tbb::parallel_for(
        tbb::blocked_range<int>(0, count, static_cast<std::size_t>(std::max(batchSize, 1))),
        [&body](const tbb::blocked_range<int>& range) {
            for (int i = range.begin(); i != range.end(); ++i) body(i);
        },
        tbb::simple_partitioner());
}

JobHandle JobSystem::Schedule(std::function<void()> work, const JobHandle& dependsOn)
{
    ForgetFinishedJobs();
    // In serial mode m_arena is null, which is what makes the state run its work inside Start.
    auto state = std::make_shared<JobState>(m_arena, std::move(work), dependsOn.State());
    // Listed before it starts, so the state survives even if the caller drops the handle at once.
    m_jobs.push_back(state);
    state->Start();
    return JobHandle(std::move(state));
}

JobHandle JobSystem::ScheduleParallelFor(int count, int batchSize, std::function<void(int)> body, const JobHandle& dependsOn)
{
    return Schedule([this, count, batchSize, body = std::move(body)] { RunBatches(count, batchSize, body); }, dependsOn);
}

JobHandle JobSystem::ScheduleTransforms(const TransformAccessArray& transforms, TransformPoses poses,
                                        std::function<void(int, TransformAccess&)> body, const JobHandle& dependsOn,
                                        int batchSize)
{
    std::vector<int> slots = transforms.Slots();
    std::size_t poseCount = poses.Count();
    auto outside = std::count_if(slots.begin(), slots.end(),
                                 [poseCount](int slot) { return slot < 0 || static_cast<std::size_t>(slot) >= poseCount; });
    if (outside > 0)
        Logger::Error(fmt::format("Jobs: {} transforms lie outside the {} poses and are skipped", outside, poseCount));

    auto job = [this, slots = std::move(slots), poses, poseCount, batchSize, body = std::move(body)] {
        // The index passed to body is the position in the list, skipped entries included. Slots
        // {2, 9, 0} over 5 poses give body index 0 with slot 2 and index 2 with slot 0.
        RunBatches(static_cast<int>(slots.size()), batchSize, [&](int index) {
            int slot = slots[static_cast<std::size_t>(index)];
            if (slot < 0 || static_cast<std::size_t>(slot) >= poseCount) return;
            // The access object refers to the poses held by this job, so body must not keep it
            // after returning.
            TransformAccess access(poses, slot);
            body(index, access);
        });
    };
    return Schedule(std::move(job), dependsOn);
}

void JobSystem::ForgetFinishedJobs()
{
    std::erase_if(m_jobs, [](const std::shared_ptr<JobState>& job) {
        if (!job->IsFinished()) return false;
        // A job reads as finished while its task is still starting dependents, so the task group
        // must be drained before the state can be freed.
        job->Wait();
        return true;
    });
}

} // namespace platform
