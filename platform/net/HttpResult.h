#pragma once

#include "platform/net/HttpHeaders.h"

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// The outcome of one request. Exactly one of `body` and a non-empty `error` is set:
// a success (2xx) has a body, which may be the empty text; every failure has no body.
struct HttpResult {
    long status = 0;                  // 0 when no response arrived
    std::optional<std::string> body;  // none on failure, "" for an empty success
    HttpHeaders headers;              // kept whenever a response arrived, also on failure
    std::string error;                // empty on success
    bool probablyOffline = false;     // name resolution, connect or send failed

    bool IsSuccess() const { return body.has_value(); }

    // The response's Date header as a UTC time point, when there is one that parses.
    std::optional<std::chrono::sys_seconds> ResponseDate() const;
};

} // namespace platform
