#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// One event parameter: a name with a text or a 64-bit integer value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

} // namespace platform
