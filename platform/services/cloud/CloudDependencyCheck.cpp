/*
 * Queues callers' continuations and answers them together on a later update, so a caller is never
 * answered from inside its own request. A non-empty queue is what marks a check as running.
 */
#include "platform/services/cloud/CloudDependencyCheck.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace platform {

std::string_view CloudDependencyStatusName(CloudDependencyStatus status)
{
    switch (status) {
    case CloudDependencyStatus::Available: return "Available";
    case CloudDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case CloudDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case CloudDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case CloudDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case CloudDependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case CloudDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case CloudDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

void CloudDependencyCheck::CheckAndFixAsync(Continuation continuation)
{
    // Only the first caller in an empty queue starts a check: three requests before one update
    // count as one.
    if (m_waiting.empty()) ++m_started;
    m_waiting.push_back(std::move(continuation));
}

std::size_t CloudDependencyCheck::Update()
{
    if (m_waiting.empty()) return 0;
    // The queue is emptied before any continuation runs, so one that asks again starts a new check
    // for the next update instead of growing the list being walked.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    // Copied so that a continuation changing the scripted result cannot split the answers of this
    // round.
    const auto result = m_result;
    Logger::Info(fmt::format("Cloud simulator: dependency check finished: {}", CloudDependencyStatusName(result)));
    for (auto& continuation : waiting)
        if (continuation) continuation(result);
    return waiting.size();
}

} // namespace platform
