/*
 * Converts the vector and colour types to and from JSON through the from_json and to_json pairs
 * that nlohmann finds by argument type. Reading goes through ReadFloats, which fills a small float
 * array from a JSON array or object. The target is assigned only after each component has been
 * read, so a throw leaves it as it was. Colours also accept hex text. Writing gives the array
 * form, whichever form was read.
 */
#include "platform/data/JsonMath.h"

#include "platform/data/JsonNumber.h"

#include <array>
#include <cstdlib>

namespace platform {
namespace {

using nlohmann::json;

// Reads up to N floats from an array or from the named members of an object.
template <std::size_t N>
std::array<float, N> ReadFloats(const json& j, const char* const (&names)[N], std::size_t required,
                                std::array<float, N> defaults)
{
    // Optional components that the data leaves out keep their default, so a Vector3 read from [1,
    // 2] becomes (1, 2, 0).
    std::array<float, N> out = defaults;
    if (j.is_array()) {
        if (j.size() < required || j.size() > N) throw json::type_error::create(302, "wrong number of components", &j);
        for (std::size_t i = 0; i < j.size(); ++i) out[i] = JsonNumber::Get<float>(j[i]);
        return out;
    }
    if (j.is_object()) {
        // A name that is absent is an error only below `required`: a colour object without "a"
        // gets alpha 1, but one without "b" throws.
        for (std::size_t i = 0; i < N; ++i)
            if (auto it = j.find(names[i]); it != j.end()) out[i] = JsonNumber::Get<float>(*it);
            else if (i < required) throw json::type_error::create(302, "missing component", &j);
        return out;
    }
    throw json::type_error::create(302, "expected an array or an object", &j);
}

bool ParseHexColor(const std::string& text, Color& c)
{
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // strtol stops quietly at a character that is not a digit, so each one is checked first.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    // In "#FF8000", channel(3) reads "80", which is 128 / 255, about 0.502.
    auto channel = [&](std::size_t at) { return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    c = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
}

} // namespace

void from_json(const json& j, Vector2& v)
{
    static const char* const names[] = {"x", "y"};
    auto f = ReadFloats<2>(j, names, 2, {0, 0});
    v = {f[0], f[1]};
}
void to_json(json& j, const Vector2& v) { j = json::array({v.x, v.y}); }

void from_json(const json& j, Vector3& v)
{
    static const char* const names[] = {"x", "y", "z"};
    auto f = ReadFloats<3>(j, names, 2, {0, 0, 0});
    v = {f[0], f[1], f[2]};
}
void to_json(json& j, const Vector3& v) { j = json::array({v.x, v.y, v.z}); }

void from_json(const json& j, Vector4& v)
{
    static const char* const names[] = {"x", "y", "z", "w"};
    auto f = ReadFloats<4>(j, names, 4, {0, 0, 0, 0});
    v = {f[0], f[1], f[2], f[3]};
}
void to_json(json& j, const Vector4& v) { j = json::array({v.x, v.y, v.z, v.w}); }

void from_json(const json& j, Color& c)
{
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), c)) throw json::type_error::create(302, "bad colour text", &j);
        return;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    auto f = ReadFloats<4>(j, names, 3, {0, 0, 0, 1});
    c = {f[0], f[1], f[2], f[3]};
}
void to_json(json& j, const Color& c) { j = json::array({c.r, c.g, c.b, c.a}); }

} // namespace platform
