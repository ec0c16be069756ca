#pragma once

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

#include <cstdint>
#include <string>

namespace LGF {

// Conversions between clock readings and the 64-bit millisecond counts of saved and wire
// records. Only the tick count is used: a local reading gives local wall-clock
// milliseconds since 1970 and converts back to the same wall-clock reading.
class ExtensionsTime {
public:
    static constexpr platform::DateTime EPOCH_START{platform::DateTime::TicksUntil1970, platform::DateTimeKind::Utc};
    static constexpr const char* DATE_FORMAT_r = "r";

    static std::int64_t ToJsMillis(const platform::DateTime& time);
    static std::int64_t GetJSMillisFromDateTime(const platform::DateTime& time) { return ToJsMillis(time); }
    static platform::DateTime JsMillisecondsToDateTime(std::int64_t millis);
    static platform::DateTime GetDateTimeFromJSMillis(std::int64_t millis) { return JsMillisecondsToDateTime(millis); }
    static std::int64_t ToJsMillis(platform::TimeSpan time);
    static std::int64_t GetJSMillisFromTimeSpan(platform::TimeSpan time) { return ToJsMillis(time); }
    static std::int64_t GetTotalTicksTillEpoch() { return EPOCH_START.Ticks(); }

    // RFC 1123 ("Tue, 05 Mar 2024 14:07:09 GMT") of the reading as it stands, unconverted.
    static std::string ToStringEnglish(const platform::DateTime& time);
    // "<long date> <short time> (Local Time: <long date> <short time> )" in English formats.
    static std::string ToStringFullWithLocal(const platform::DateTime& date);
};

} // namespace LGF
