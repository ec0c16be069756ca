#include "platform/jobs/JobState.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <exception>

namespace platform {

JobState::JobState(std::shared_ptr<tbb::task_arena> arena, std::function<void()> work, std::shared_ptr<JobState> dependency)
    : m_arena(std::move(arena)), m_work(std::move(work)), m_dependency(std::move(dependency))
{
}

JobState::~JobState()
{
    // A task group must be waited on before it goes; by now nothing of ours is left in it.
    if (m_arena && !m_waited) m_arena->execute([this] { m_group.wait(); });
}

void JobState::Start()
{
    if (m_dependency) {
        std::lock_guard lock(m_dependency->m_mutex);
        if (!m_dependency->IsFinished()) {
            m_dependency->m_dependents.push_back(shared_from_this());
            return;
        }
    }
    if (m_arena)
        m_arena->execute([this] { Launch(); });
    else
        Run();
}

void JobState::Launch()
{
    // The job system holds every state until it has been waited on, so `this` outlives the task.
    m_group.run([this] { Run(); });
}

void JobState::Run()
{
    if (m_dependency && m_dependency->Failed()) {
        Logger::Error("Jobs: job skipped, the job it depends on failed");
        m_failed = true;
    } else {
        try {
            m_work();
        } catch (const std::exception& e) {
            Logger::Error(fmt::format("Jobs: job failed: {}", e.what()));
            m_failed = true;
        } catch (...) {
            Logger::Error("Jobs: job failed with an unknown exception");
            m_failed = true;
        }
    }
    m_work = nullptr;
    Finish();
}

void JobState::Finish()
{
    std::vector<std::shared_ptr<JobState>> dependents;
    {
        std::lock_guard lock(m_mutex);
        m_finished.store(true, std::memory_order_release);
        dependents.swap(m_dependents);
    }
    // Started before this task ends, so whoever waits for this job also finds them running.
    for (auto& dependent : dependents) {
        if (!dependent->m_arena)
            dependent->Run();
        else if (dependent->m_arena == m_arena)
            dependent->Launch();
        else
            dependent->m_arena->execute([&dependent] { dependent->Launch(); });
    }
}

void JobState::Wait()
{
    if (m_dependency) m_dependency->Wait();
    if (m_arena) m_arena->execute([this] { m_group.wait(); });
    m_waited = true;
}

} // namespace platform
