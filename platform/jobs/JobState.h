#pragma once

#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The shared state of one scheduled job (used by JobSystem and JobHandle only). A job with
// a dependency is started by its dependency's last act, so it never blocks a worker waiting.
class JobState : public std::enable_shared_from_this<JobState> {
public:
    // Serial jobs have no arena and run on the scheduling thread.
    JobState(std::shared_ptr<tbb::task_arena> arena, std::function<void()> work, std::shared_ptr<JobState> dependency);
    ~JobState();
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;

    // Runs now (serial) or hands the job to the workers, after its dependency.
    void Start();
    // Blocks until the job (and so its dependency) has finished; the caller helps the workers.
    void Wait();

    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }
    bool Failed() const { return m_failed.load(std::memory_order_acquire); }

private:
    void Launch();
    void Run();
    void Finish();

    std::shared_ptr<tbb::task_arena> m_arena;
    std::function<void()> m_work;
    std::shared_ptr<JobState> m_dependency;
    tbb::task_group m_group;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<JobState>> m_dependents;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_waited{false};
};

} // namespace platform
