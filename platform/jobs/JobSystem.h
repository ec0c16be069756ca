#pragma once

#include "platform/jobs/JobHandle.h"
#include "platform/jobs/TransformAccessArray.h"

#include <oneapi/tbb/task_arena.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class JobState;

// Parallel: jobs run on oneTBB workers of the system's own arena, each index range split into
// batches of the given size. Serial: every job runs at once on the scheduling thread, in
// index order, for runs that must repeat exactly.
enum class JobMode { Parallel, Serial };

// Schedules jobs over index ranges and transform lists. Each job writes only the elements
// its index owns, so both modes give the same results. Schedule and Complete from the main
// thread; the destructor completes every job still running.
class JobSystem {
public:
    // workerCount 0 takes the machine's default concurrency.
    explicit JobSystem(JobMode mode = JobMode::Parallel, int workerCount = 0);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    JobMode Mode() const { return m_mode; }
    int Concurrency() const;

    // Calls body(i) for every i in [0, count), batchSize indices per task, after dependsOn.
    JobHandle ScheduleParallelFor(int count, int batchSize, std::function<void(int index)> body,
                                  const JobHandle& dependsOn = {});

    // Calls body(i, access) for every transform of the list, after dependsOn, batchSize
    // transforms per task. Slots outside the pose arrays are skipped with one log line. The
    // list is copied when scheduling.
    JobHandle ScheduleTransforms(const TransformAccessArray& transforms, TransformPoses poses,
                                 std::function<void(int index, TransformAccess& transform)> body,
                                 const JobHandle& dependsOn = {}, int batchSize = kTransformBatchSize);

    static constexpr int kTransformBatchSize = 32;

    // One job, after dependsOn.
    JobHandle Schedule(std::function<void()> work, const JobHandle& dependsOn = {});

private:
    void RunBatches(int count, int batchSize, const std::function<void(int)>& body) const;
    void ForgetFinishedJobs();

    JobMode m_mode;
    std::shared_ptr<tbb::task_arena> m_arena;
    std::vector<std::shared_ptr<JobState>> m_jobs;
};

} // namespace platform
