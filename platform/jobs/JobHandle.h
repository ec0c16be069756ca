#pragma once

#include <memory>

namespace platform {

class JobState;

// A scheduled job. Complete() blocks until it has run (a job with a dependency runs after
// it, so completing the dependent completes both). An empty handle is always complete.
// Main thread only.
class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobState> state) : m_state(std::move(state)) {}

    void Complete() const;
    bool IsCompleted() const;
    // The job (or one it depends on) threw; the error was logged.
    bool Failed() const;
    bool IsValid() const { return m_state != nullptr; }

    const std::shared_ptr<JobState>& State() const { return m_state; }

private:
    std::shared_ptr<JobState> m_state;
};

} // namespace platform
