#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

// Numbers read from data with their range checked. nlohmann's own conversions cast whatever
// number they find (1e20 into an int is undefined behaviour) and turn booleans into numbers;
// these give none instead, so the caller keeps its default and says so.
// - integers: a JSON integer in the type's range, or a float with no fraction in it;
// - floats: any JSON number whose value the type can hold (no infinity);
// - booleans: JSON booleans only;
// - enumerations: their integer value, or the name their own conversion knows.
class JsonNumber {
public:
    template <typename T, typename Json>
    static std::optional<T> Read(const Json& json)
    {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return std::nullopt;
            return json.template get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger<T>(json);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ReadFloating<T>(json);
        } else {
            static_assert(std::is_enum_v<T>, "JsonNumber reads booleans, numbers and enumerations");
            return ReadEnum<T>(json);
        }
    }

    // Read, throwing nlohmann's type_error for a value that does not fit, as the template
    // loader's field appliers expect.
    template <typename T, typename Json>
    static T Get(const Json& json)
    {
        if (auto value = Read<T>(json)) return *value;
        throw nlohmann::json::type_error::create(302, "value " + json.dump() + " does not fit", nullptr);
    }

    // The member `key` of an object through Get, or `fallback` when it is absent.
    template <typename T, typename Json>
    static T GetOr(const Json& object, const char* key, T fallback)
    {
        if (!object.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", nullptr);
        auto it = object.find(key);
        return it == object.end() ? fallback : Get<T>(*it);
    }

private:
    template <typename T, typename Json>
    static std::optional<T> ReadInteger(const Json& json)
    {
        if (json.is_number_unsigned()) {
            const auto number = json.template get<std::uint64_t>();
            if (!std::in_range<T>(number)) return std::nullopt;
            return static_cast<T>(number);
        }
        if (json.is_number_integer()) {
            const auto number = json.template get<std::int64_t>();
            if (!std::in_range<T>(number)) return std::nullopt;
            return static_cast<T>(number);
        }
        if (json.is_number_float()) {
            const double number = json.template get<double>();
            // Compared as doubles before any cast: the cast itself is what must not overflow.
            constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
            constexpr double kAboveMax = (static_cast<double>(std::numeric_limits<T>::max()) + 1.0);
            if (!std::isfinite(number) || std::trunc(number) != number || number < kLowest || number >= kAboveMax)
                return std::nullopt;
            return static_cast<T>(number);
        }
        return std::nullopt;
    }

    template <typename T, typename Json>
    static std::optional<T> ReadFloating(const Json& json)
    {
        if (!json.is_number() || json.is_boolean()) return std::nullopt;
        const double number = json.template get<double>();
        if (!std::isfinite(number)) return std::nullopt;
        if constexpr (sizeof(T) < sizeof(double)) {
            if (std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        }
        return static_cast<T>(number);
    }

    template <typename T, typename Json>
    static std::optional<T> ReadEnum(const Json& json)
    {
        T value{};
        if (json.is_number()) {
            auto number = ReadInteger<std::underlying_type_t<T>>(json);
            if (!number) return std::nullopt;
            value = static_cast<T>(*number);
        } else if (json.is_string()) {
            try {
                value = json.template get<T>();
            } catch (const nlohmann::json::exception&) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
        // Named enumerations map an unknown name (or any number) to their first value;
        // writing the value back tells whether the data really named it.
        if (Json(value) != json) return std::nullopt;
        return value;
    }
};

} // namespace platform
