#pragma once

#include "platform/time/TimeSpan.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace LGF {

// One argument of SafeFormat: a number, a text or a flag, remembered with its kind so
// that it is written the way its own type writes itself.
class SafeFormatArg {
public:
    SafeFormatArg(bool v) : m_value(v) {}
    SafeFormatArg(int v) : m_value(static_cast<std::int64_t>(v)), m_is32(true) {}
    SafeFormatArg(unsigned v) : m_value(static_cast<std::uint64_t>(v)), m_is32(true) {}
    SafeFormatArg(long v) : m_value(static_cast<std::int64_t>(v)) {}
    SafeFormatArg(long long v) : m_value(static_cast<std::int64_t>(v)) {}
    SafeFormatArg(unsigned long v) : m_value(static_cast<std::uint64_t>(v)) {}
    SafeFormatArg(unsigned long long v) : m_value(static_cast<std::uint64_t>(v)) {}
    SafeFormatArg(float v) : m_value(v) {}
    SafeFormatArg(double v) : m_value(v) {}
    SafeFormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    SafeFormatArg(std::string_view v) : m_value(std::string(v)) {}
    SafeFormatArg(const std::string& v) : m_value(v) {}

    using Value = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string>;
    const Value& Get() const { return m_value; }
    bool Is32Bit() const { return m_is32; }

private:
    Value m_value;
    bool m_is32 = false;
};

// Text helpers. A "builder" is a std::string the caller keeps: the timer formats and
// AppendPositiveInt write into it without allocating once it has capacity.
class ExtensionsStringBuilder {
public:
    enum class TimerComponent : std::int32_t { SPLITS = 0, SECONDS = 1, MINS = 2, HOURS = 3, DAYS = 4 };

    static constexpr char CHAR_SPACE = ' ';
    static constexpr char CHAR_COLON = ':';
    static constexpr char CHAR_ZERO = '0';
    static constexpr char CHAR_POINT = '.';

    static bool NotNullOrEmpty(std::string_view text) { return !text.empty(); }
    static bool NotNullOrEmpty(const std::string* text) { return text != nullptr && !text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }

    static bool ComparePrefix(std::string_view text, std::string_view prefix);
    static bool ComparePostfix(std::string_view text, std::string_view postfix);
    // Unicode simple case folding, the same on every device (no Turkish dotless i).
    static bool CompareCaseInsensitive(std::string_view text, std::string_view other);
    static bool CompareCaseInsensitive(const std::string* text, const std::string* other);
    static std::string ToTitleCase(std::string_view text);
    static std::string ToFirstLetterUppercase(std::string_view text);
    // By code point, so UTF-8 sequences stay whole.
    static std::string Reverse(std::string_view text);
    static std::string ToBase64(std::string_view plainText);

    // Composite formatting: "{index[,alignment][:format]}", "{{" and "}}" for braces. A bad
    // format or a missing argument logs an error and gives the format text unchanged.
    static std::string SafeFormat(std::string_view format, std::span<const SafeFormatArg> args);
    template <class... Args>
    static std::string SafeFormat(std::string_view format, const Args&... args)
    {
        const std::array<SafeFormatArg, sizeof...(Args)> packed{SafeFormatArg(args)...};
        return SafeFormat(format, std::span<const SafeFormatArg>(packed));
    }

    static void Clear(std::string& builder) { builder.clear(); }
    // Writes 0 for any number of 0 or below.
    static void AppendPositiveInt(std::string& builder, int num);
    static void AppendIntRecursive(std::string& str, int num);

    // "1d 2h " style: the largest non-zero units, at most numberOfComponents of them.
    static void FormatTimer(std::string& builder, platform::TimeSpan span, TimerComponent minComponent,
                            int numberOfComponents, std::string_view dayTag, std::string_view hourTag,
                            std::string_view minTag, std::string_view secTag, bool appendHourMinuteTags);
    // "01:02:03.45" style: the units from minComponent to maxComponent.
    static void FormatTimer(std::string& builder, platform::TimeSpan span, TimerComponent minComponent,
                            TimerComponent maxComponent);
};

} // namespace LGF
