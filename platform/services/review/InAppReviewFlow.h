#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace platform {

enum class ReviewError { None, StoreNotFound, NetworkError, InvalidRequest, InternalError };

std::string_view ReviewErrorName(ReviewError error);

// What a successful request gives; it launches one flow only.
struct ReviewInfo {
    std::uint64_t token = 0;
};

struct ReviewRequestResult {
    ReviewError error = ReviewError::None;
    std::optional<ReviewInfo> info; // set when error is None
};

// The platform's in-app review flow: request, then launch, each completing on the next
// Update() with a scripted result. Main thread only.
class InAppReviewFlow {
public:
    using RequestCallback = std::function<void(const ReviewRequestResult&)>;
    using LaunchCallback = std::function<void(ReviewError)>;

    void SetRequestResult(ReviewError error) { m_requestResult = error; }
    void SetLaunchResult(ReviewError error) { m_launchResult = error; }

    void RequestReviewFlow(RequestCallback onDone);
    // An info that was never given out, or was launched already, is an invalid request.
    void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback onDone);

    std::size_t Update();
    int FlowsShown() const { return m_flowsShown; }

private:
    ReviewError m_requestResult = ReviewError::None;
    ReviewError m_launchResult = ReviewError::None;
    std::uint64_t m_lastToken = 0;
    std::set<std::uint64_t> m_unusedTokens;
    int m_flowsShown = 0;
    std::vector<std::function<void()>> m_nextFrame;
};

} // namespace platform
