/*
 * Sends one POST and lets the caller poll for its outcome. Send fills in the post and keeps the
 * handle that the client returns in m_request. The readers go through IsComplete before they touch
 * the result, so an unsent or running request yields an empty value instead of a wait.
 */
#include "services/server/NetWebRequest.h"

#include <chrono>

namespace {

// Whatever the engine reported, an error text never ends in a space.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

} // namespace

NetWebRequest::ResultType::ResultType(const platform::HttpResult& result)
    : data(result.body)
    , m_headers(result.headers)
{
    // Set only on failure, so the presence of an error marks the failure; an empty engine text is
    // replaced so that there is something to show.
    if (!result.IsSuccess()) error = Trimmed(result.error.empty() ? "request failed" : result.error);
    if (result.probablyOffline) specialErrorCode = SpecialErrorCode::PROBABLY_OFFLINE;
}

void NetWebRequest::Send(const std::string& url, std::string body)
{
    platform::HttpPost post;
    post.address = url;
    post.body = std::move(body);
    post.contentType = "text/plain; charset=utf-8";
    post.headers = {{"Accept", "application/json"}};
    m_request = m_client.Post(std::move(post));
}

// The first test covers a request that was never sent, where m_request holds nothing to ask.
bool NetWebRequest::IsComplete() const { return m_request && m_request->IsDone(); }

std::optional<std::string> NetWebRequest::GetData() const
{
    if (!IsComplete()) return std::nullopt;
    return m_request->Result()->body;
}

NetWebRequest::ResultType NetWebRequest::Result() const
{
    if (!IsComplete()) return {};
    return ResultType(*m_request->Result());
}

bool NetWebRequest::IsSuccess() const { return IsComplete() && m_request->Result()->IsSuccess(); }

std::string NetWebRequest::Error() const
{
    if (!IsComplete()) return {};
    // Empty text stands for both "not finished" and "succeeded"; IsComplete and IsSuccess tell
    // them apart.
    return Result().error.value_or("");
}

std::optional<platform::DateTime> NetWebRequest::GetResponseDate() const
{
    if (!IsComplete()) return std::nullopt;
    auto date = m_request->Result()->ResponseDate();
    if (!date) return std::nullopt;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
    // DateTime counts ticks from an origin before 1970, so the milliseconds are scaled and
    // shifted: 1500 ms becomes TicksUntil1970 + 1500 * TicksPerMillisecond.
    return platform::DateTime(platform::DateTime::TicksUntil1970 + millis * platform::TimeSpan::TicksPerMillisecond,
                              platform::DateTimeKind::Utc);
}
