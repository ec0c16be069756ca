/*
 * Lets a record load from JSON field by field without one bad entry spoiling the rest. A from_json
 * first checks IsRecordObject, then calls ReadField per key, which converts a value only after
 * HasFieldKind has accepted it for the target type. Rejected input is logged and the target is
 * left as it was.
 */
#pragma once

#include "platform/data/JsonNumber.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace LGF::ProcGen {

// Reading editor-set fields of the small range records: a missing field keeps its default,
// a field of the wrong kind keeps its default and says so in the log.
template <typename Json>
bool IsRecordObject(const Json& json, std::string_view record)
{
    if (json.is_object()) return true;
    platform::Logger::Warning(fmt::format("{}: expected an object, keeping defaults", record));
    return false;
}

template <typename T, typename Json>
bool HasFieldKind(const Json& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // A number written with a fraction part, such as 3.0, is stored as a float and is refused
        // for integer fields.
        if (!value.is_number_integer()) return false;
        // Large unsigned values are compared as unsigned, since reading them as int64 could wrap
        // to a negative number and pass the range check.
        if (value.is_number_unsigned())
            return value.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        const auto wide = value.template get<std::int64_t>();
        return wide >= std::numeric_limits<T>::min() && wide <= std::numeric_limits<T>::max();
    } else if constexpr (std::is_floating_point_v<T>) {
        return platform::JsonNumber::Read<T>(value).has_value();
    } else {
        return value.is_string();
    }
}

template <typename Json, typename T>
void ReadField(const Json& json, std::string_view record, const char* key, T& field)
{
    const auto it = json.find(key);
    // An absent key is normal and is not logged.
    if (it == json.end()) return;
    if (!HasFieldKind<T>(*it)) {
        platform::Logger::Warning(
            fmt::format("{}: field \"{}\" has an unusable value {}, keeping the default", record, key, it->dump()));
        return;
    }
    field = it->template get<T>();
}

} // namespace LGF::ProcGen
