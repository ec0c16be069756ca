#pragma once

#include <cstdint>
#include <string>

// What tests/tools/settings_writer stores for key number `index`, shared with the test that
// checks the store after killing the writer. Header-only: the tool does not link test support.
namespace testing_support {

inline std::string WriterKey(std::int64_t index)
{
    return "key-" + std::to_string(index);
}

// Lengths vary from a few bytes to several database pages, so a torn write would show.
inline std::string WriterValue(std::int64_t index)
{
    const std::string unit = "<" + std::to_string(index) + ">";
    const std::size_t length = 16 + static_cast<std::size_t>((index * 7919) % 9000);
    std::string value;
    value.reserve(length + unit.size());
    while (value.size() < length)
        value += unit;
    return value;
}

inline constexpr const char* kWriterLastKey = "last-written";

} // namespace testing_support
