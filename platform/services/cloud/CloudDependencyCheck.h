#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

enum class CloudDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view CloudDependencyStatusName(CloudDependencyStatus status);

// The cloud service's check-and-fix of its dependencies. The answer is delivered on the
// main thread by the next Update(); the result is scripted (Available by default).
class CloudDependencyCheck {
public:
    using Continuation = std::function<void(CloudDependencyStatus)>;

    void SetResult(CloudDependencyStatus result) { m_result = result; }
    // Callers asking while a check runs share its answer.
    void CheckAndFixAsync(Continuation continuation);
    bool IsChecking() const { return !m_waiting.empty(); }
    std::size_t ChecksStarted() const { return m_started; }
    // Main thread: finishes the running check; returns how many continuations ran.
    std::size_t Update();

private:
    CloudDependencyStatus m_result = CloudDependencyStatus::Available;
    std::vector<Continuation> m_waiting;
    std::size_t m_started = 0;
};

} // namespace platform
