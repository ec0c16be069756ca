#pragma once

#include <string>
#include <string_view>

namespace platform {

// The few UTF-8 steps text layout needs.
class Utf8 {
public:
    // The code point at `at`, moving `at` past it; a malformed byte reads as U+FFFD.
    static char32_t Next(std::string_view text, std::size_t& at);
    static void Append(std::string& out, char32_t code);
    // Ideographs, kana and Hangul: a line may break before and after each.
    static bool IsWide(char32_t code);
};

} // namespace platform
