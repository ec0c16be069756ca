#pragma once

#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpResult.h"
#include "services/server/NetWebRequest.h"

#include <cstdint>
#include <optional>
#include <string>

// The outcome of one request: an error text or the body, the headers of any response, and
// whether the failure points at a device without a connection.
class NetWebRequest::ResultType {
public:
    enum class SpecialErrorCode : std::int32_t { NONE = 0, PROBABLY_OFFLINE = 1 };

    ResultType() = default;
    explicit ResultType(const platform::HttpResult& result);

    std::optional<std::string> error; // none on success
    std::optional<std::string> data;  // none on failure; "" for an empty success
    platform::HttpHeaders m_headers;
    SpecialErrorCode specialErrorCode = SpecialErrorCode::NONE;
};
