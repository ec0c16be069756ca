/*
 * Float colour arithmetic, usable in constant expressions. The operators treat alpha like the
 * other components and do not clamp, so sums and differences may leave [0, 1]; ToByte, which
 * Color32::FromColor calls for each channel, brings them back into range.
 */
#pragma once

#include <cstdint>

namespace platform {

// Linear-free, straight-alpha colour with components in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled too, so opaque white times 0.5 is also half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // A t outside [0, 1] extrapolates: 0 to 1 at t = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t)
    {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return LerpUnclamped(x, y, t);
    }
    static constexpr std::uint8_t ToByte(float v)
    {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 128, and 1.0 becomes
        // 255.5, cut to 255.
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
};

} // namespace platform
