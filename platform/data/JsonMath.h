#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <nlohmann/json.hpp>

namespace platform {

// Vectors are arrays ([x, y] or [x, y, z]) or objects ({"x":..}); colours are arrays of
// 3 or 4 floats or "#RRGGBB" / "#RRGGBBAA". A malformed value throws nlohmann's type_error,
// which the callers turn into a log line and a default.
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector4& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);

} // namespace platform
