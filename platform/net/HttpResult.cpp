/*
 * Converts the stored Date header to a time point with curl's date parser, which returns -1 for
 * unparsable text.
 */
#include "platform/net/HttpResult.h"

#include <curl/curl.h>

namespace platform {

std::optional<std::chrono::sys_seconds> HttpResult::ResponseDate() const
{
    auto date = headers.Find("Date");
    if (!date) return std::nullopt;
    time_t seconds = curl_getdate(date->c_str(), nullptr);
    if (seconds == -1) return std::nullopt;
    return std::chrono::sys_seconds{std::chrono::seconds{seconds}};
}

} // namespace platform
