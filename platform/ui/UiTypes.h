/*
 * Holds small value types for UI layout: an axis, a nine-way alignment and a padding. The
 * alignment's numeric order carries its geometry, which the two Alignment functions decode by
 * remainder and division. The JSON conversions let alignment and padding be read from data.
 */
#pragma once

#include "platform/data/JsonNumber.h"

#include <nlohmann/json.hpp>

namespace platform {

enum class Axis { Horizontal = 0, Vertical = 1 };

// Nine-way placement shared by text and layout groups.
enum class Alignment {
    // The order is row times three plus column, and the functions below depend on it. LowerCenter
    // is 7: 7 % 3 = 1 gives 0.5 across, and 7 / 3 = 2 gives 1 from the top.
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0 for left, 0.5 centre, 1 right.
inline float AlignmentX(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 for top, 0.5 middle, 1 bottom (measured downwards, as layouts fill from the top).
inline float AlignmentFromTop(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Padding of a layout group, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// All four sides are assigned with zero as the fallback, so padding already held in the object is
// replaced, not merged.
inline void from_json(const nlohmann::json& j, RectOffset& o)
{
    o.left = JsonNumber::GetOr(j, "left", 0.0f);
    o.right = JsonNumber::GetOr(j, "right", 0.0f);
    o.top = JsonNumber::GetOr(j, "top", 0.0f);
    o.bottom = JsonNumber::GetOr(j, "bottom", 0.0f);
}

// A string that matches no entry converts to the first pair, UpperLeft, without an error.
NLOHMANN_JSON_SERIALIZE_ENUM(Alignment, {{Alignment::UpperLeft, "UpperLeft"},
                                         {Alignment::UpperCenter, "UpperCenter"},
                                         {Alignment::UpperRight, "UpperRight"},
                                         {Alignment::MiddleLeft, "MiddleLeft"},
                                         {Alignment::MiddleCenter, "MiddleCenter"},
                                         {Alignment::MiddleRight, "MiddleRight"},
                                         {Alignment::LowerLeft, "LowerLeft"},
                                         {Alignment::LowerCenter, "LowerCenter"},
                                         {Alignment::LowerRight, "LowerRight"}})

} // namespace platform
