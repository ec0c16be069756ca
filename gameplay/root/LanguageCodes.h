/*
 * Lower-case language codes as compile-time text; the two Chinese entries are told apart only by
 * their region suffix.
 */
#pragma once

#include <string_view>

struct LanguageCodes {
    static constexpr std::string_view ENGLISH = "en";
    static constexpr std::string_view JAPANESE = "ja";
    static constexpr std::string_view CHINESE_S = "zh-cn";
    static constexpr std::string_view CHINESE_T = "zh-tw";
    static constexpr std::string_view PERSIAN = "fa";
    static constexpr std::string_view KOREAN = "ko";
};
