#pragma once

#include "platform/data/JsonField.h"
#include "platform/data/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The JSON form of one saved value:
// - booleans, texts: JSON booleans and strings;
// - integers (any width): JSON integers, 64-bit values exactly; reading refuses fractions and
//   values outside the member's range;
// - floats: JSON numbers, float members in their shortest form ("0.1"); NaN and infinities are
//   written as 0, since JSON has no spelling for them;
// - enumerations: their integer values;
// - std::vector and std::array: JSON arrays (an std::array needs exactly its length);
// - a record (see JsonField.h): a JSON object of its fields in order; reading fills only the
//   members the object holds, unknown members are ignored.
// Read gives false on any mismatch; `out` may then be partly changed (JsonRecord reads into a
// copy so callers never see that).
class JsonValue {
public:
    template <typename T>
    static Json Write(const T& value);

    template <typename T>
    static bool Read(const Json& json, T& out);

private:
    template <typename T>
    struct Sequence : std::false_type {};
    template <typename T, typename A>
    struct Sequence<std::vector<T, A>> : std::true_type {};
    template <typename T>
    struct FixedArray : std::false_type {};
    template <typename T, std::size_t N>
    struct FixedArray<std::array<T, N>> : std::true_type {};

    template <typename T>
    static constexpr bool kUnsupported = false;

    template <typename Record>
    static Json WriteRecord(const Record& record);
    template <typename Record>
    static bool ReadRecord(const Json& json, Record& record);
    template <typename Integer>
    static bool ReadInteger(const Json& json, Integer& out);
    template <typename Floating>
    static bool ReadFloating(const Json& json, Floating& out);
    template <typename Floating>
    static double WritableNumber(Floating value);
};

template <typename T>
Json JsonValue::Write(const T& value)
{
    if constexpr (JsonRecordType<T>) {
        return WriteRecord(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(WritableNumber(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (Sequence<T>::value || FixedArray<T>::value) {
        Json items = Json::array();
        for (const auto& item : value)
            items.push_back(Write(item));
        return items;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this member type");
    }
}

template <typename T>
bool JsonValue::Read(const Json& json, T& out)
{
    if constexpr (JsonRecordType<T>) {
        return ReadRecord(json, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number {};
        if (!ReadInteger(json, number))
            return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string())
            return false;
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (Sequence<T>::value) {
        if (!json.is_array())
            return false;
        T items;
        items.reserve(json.size());
        for (const auto& item : json) {
            typename T::value_type element {};
            if (!Read(item, element))
                return false;
            items.push_back(std::move(element));
        }
        out = std::move(items);
        return true;
    } else if constexpr (FixedArray<T>::value) {
        if (!json.is_array() || json.size() != out.size())
            return false;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!Read(json[i], out[i]))
                return false;
        }
        return true;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this member type");
    }
}

template <typename Record>
Json JsonValue::WriteRecord(const Record& record)
{
    Json object = Json::object();
    std::apply([&](const auto&... field) { ((object[field.name] = Write(record.*field.member)), ...); },
        Record::Fields());
    return object;
}

template <typename Record>
bool JsonValue::ReadRecord(const Json& json, Record& record)
{
    if (!json.is_object())
        return false;
    auto readField = [&](const auto& field) {
        auto found = json.find(field.name);
        return found == json.end() || Read(*found, record.*field.member);
    };
    return std::apply([&](const auto&... field) { return (readField(field) && ...); }, Record::Fields());
}

template <typename Integer>
bool JsonValue::ReadInteger(const Json& json, Integer& out)
{
    if (json.is_number_unsigned()) {
        auto number = json.get<std::uint64_t>();
        if (!std::in_range<Integer>(number))
            return false;
        out = static_cast<Integer>(number);
        return true;
    }
    if (json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (!std::in_range<Integer>(number))
            return false;
        out = static_cast<Integer>(number);
        return true;
    }
    return false;
}

template <typename Floating>
bool JsonValue::ReadFloating(const Json& json, Floating& out)
{
    if (!json.is_number())
        return false;
    auto number = json.get<double>();
    if constexpr (std::is_same_v<Floating, float>) {
        // Shortest texts of the largest floats ("3.4028235e+38") lie just above FLT_MAX as
        // doubles; they still round to it. Beyond the rounding edge the value does not fit.
        constexpr double kRoundsToMax = 0x1.ffffffp127;
        constexpr float kMax = std::numeric_limits<float>::max();
        if (std::fabs(number) >= kRoundsToMax)
            return false;
        if (std::fabs(number) > kMax) {
            out = std::signbit(number) ? -kMax : kMax;
            return true;
        }
    }
    out = static_cast<Floating>(number);
    return true;
}

template <typename Floating>
double JsonValue::WritableNumber(Floating value)
{
    if (!std::isfinite(value))
        return 0.0;
    if constexpr (std::is_same_v<Floating, float>) {
        // The shortest decimal of the float, so 0.1f is saved as 0.1 and not 0.10000000149011612.
        std::array<char, 32> text {};
        auto written = std::to_chars(text.data(), text.data() + text.size(), value);
        double shortest = 0.0;
        auto parsed = std::from_chars(text.data(), written.ptr, shortest);
        if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value)
            return shortest;
    }
    return static_cast<double>(value);
}

} // namespace platform
