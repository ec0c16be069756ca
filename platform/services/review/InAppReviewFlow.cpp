/*
 * Simulates a two-step review flow in which a request hands out a one-use token and a launch
 * spends it. Results are fixed when the call is made, and Update() only delivers them.
 */
#include "platform/services/review/InAppReviewFlow.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace platform {

std::string_view ReviewErrorName(ReviewError error)
{
    switch (error) {
    case ReviewError::None: return "None";
    case ReviewError::StoreNotFound: return "StoreNotFound";
    case ReviewError::NetworkError: return "NetworkError";
    case ReviewError::InvalidRequest: return "InvalidRequest";
    case ReviewError::InternalError: return "InternalError";
    }
    return "Unknown";
}

void InAppReviewFlow::RequestReviewFlow(RequestCallback onDone)
{
    ReviewRequestResult result{m_requestResult, std::nullopt};
    if (result.error == ReviewError::None) {
        // Counting up before use makes the first token 1, so a default ReviewInfo with token 0 is
        // refused.
        result.info = ReviewInfo{++m_lastToken};
        m_unusedTokens.insert(result.info->token);
    }
    m_nextFrame.push_back([result, onDone = std::move(onDone)] {
        if (onDone) onDone(result);
    });
}

void InAppReviewFlow::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone)
{
    ReviewError result = m_launchResult;
    // The token is spent even when the scripted launch fails, so a retry needs a new request.
    if (m_unusedTokens.erase(info.token) == 0) {
        result = ReviewError::InvalidRequest;
    } else if (result == ReviewError::None) {
        ++m_flowsShown;
        Logger::Info("Review simulator: the review flow would show now");
    }
    m_nextFrame.push_back([result, onDone = std::move(onDone)] {
        if (onDone) onDone(result);
    });
}

std::size_t InAppReviewFlow::Update()
{
    // Emptied before running, so a launch made from a request's callback completes on the next
    // Update().
    auto due = std::move(m_nextFrame);
    m_nextFrame.clear();
    for (auto& completion : due) completion();
    return due.size();
}

} // namespace platform
