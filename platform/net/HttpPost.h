#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One POST of a text body. The content type is always sent as given; `headers` are extra
// request fields ("Accept", ...).
struct HttpPost {
    std::string address;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

} // namespace platform
