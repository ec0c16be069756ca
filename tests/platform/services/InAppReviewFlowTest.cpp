/*
 * Checks the two-step review flow: a request yields a ReviewInfo, and a launch uses it up. Both
 * steps answer through callbacks run by Update, one frame apart when the launch is made from the
 * request's callback. Results are scripted before the first call.
 */
#include "platform/services/review/InAppReviewFlow.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(InAppReviewFlow, RequestAndLaunchReachTheirScriptedResults)
{
    struct Case {
        ReviewError request;
        ReviewError launch;
        std::optional<ReviewError> launchAnswer; // none: the launch is never reached
        int shown;
    };
    // A failed request ends the flow before any launch, so its launch answer stays empty. A failed
    // launch does answer, but it does not count as shown.
    const std::vector<Case> cases{
        {ReviewError::None, ReviewError::None, ReviewError::None, 1},
        {ReviewError::None, ReviewError::InternalError, ReviewError::InternalError, 0},
        {ReviewError::StoreNotFound, ReviewError::None, std::nullopt, 0},
        {ReviewError::NetworkError, ReviewError::None, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        InAppReviewFlow flow;
        flow.SetRequestResult(c.request);
        flow.SetLaunchResult(c.launch);
        std::optional<ReviewRequestResult> requested;
        std::optional<ReviewError> launched;
        flow.RequestReviewFlow([&](const ReviewRequestResult& r) {
            requested = r;
            // The info exists only for a successful request, so the error is checked before it is
            // dereferenced. A launch queued here, during Update, has to wait for the next Update.
            if (r.error == ReviewError::None) flow.LaunchReviewFlow(*r.info, [&](ReviewError e) { launched = e; });
        });
        EXPECT_FALSE(requested.has_value()) << "asynchronous";
        flow.Update();
        ASSERT_TRUE(requested.has_value());
        EXPECT_EQ(requested->error, c.request);
        EXPECT_EQ(requested->info.has_value(), c.request == ReviewError::None);
        EXPECT_FALSE(launched.has_value()) << "the launch ends a frame later";
        flow.Update();
        EXPECT_EQ(launched, c.launchAnswer) << ReviewErrorName(c.request);
        EXPECT_EQ(flow.FlowsShown(), c.shown);
    }
}

TEST(InAppReviewFlow, ReviewInfoLaunchesOnce)
{
    InAppReviewFlow flow;
    std::optional<ReviewInfo> info;
    flow.RequestReviewFlow([&](const ReviewRequestResult& r) { info = r.info; });
    flow.Update();
    ASSERT_TRUE(info.has_value());
    std::vector<ReviewError> answers;
    // The first launch spends the info at once, before Update, so repeating it gives
    // InvalidRequest. The id 999 was not issued by this flow and is refused the same way.
    flow.LaunchReviewFlow(*info, [&](ReviewError e) { answers.push_back(e); });
    flow.LaunchReviewFlow(*info, [&](ReviewError e) { answers.push_back(e); });
    flow.LaunchReviewFlow(ReviewInfo{999}, [&](ReviewError e) { answers.push_back(e); });
    flow.Update();
    EXPECT_EQ(answers, (std::vector<ReviewError>{ReviewError::None, ReviewError::InvalidRequest, ReviewError::InvalidRequest}));
    EXPECT_EQ(flow.FlowsShown(), 1);
}

} // namespace
