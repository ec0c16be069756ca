#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <cstdint>
#include <string_view>

namespace platform {
class Graphic;
class SpriteRenderer;
class WorldText;
} // namespace platform

namespace LGF {

class ExtensionsColor {
public:
    // Luma weights of red, green and blue.
    static constexpr platform::Color HCYWeights{0.299f, 0.587f, 0.114f, 0.0f};

    static platform::Color LerpTo(platform::Color value, platform::Color target, float amount);
    static platform::Color SetAlpha(platform::Color value, float a) { return value.WithAlpha(a); }
    static platform::Color32 SetAlpha(platform::Color32 value, std::uint8_t a) { return {value.r, value.g, value.b, a}; }
    // A drawn graphic's colour gets alpha a; red, green and blue are kept.
    static void SetAlpha(platform::SpriteRenderer& graphic, float a);
    static void SetAlpha(platform::WorldText& graphic, float a);
    // Interface graphics: images, raw images and labels.
    static void SetAlpha(platform::Graphic& graphic, float a);
    static void Set(platform::Color& value, float r, float g, float b);
    static void Set(platform::Color& value, float r, float g, float b, float a);
    static void Set(platform::Color32& value, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static void Set(platform::Color32& value, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // 3 x colour + (0.5, 0.5, 0.5, 1), unclamped.
    static platform::Color GetHighlight(platform::Color value);
    // A bright colour of the same hue; dark hues (blue) glow pale, bright ones (yellow) saturated.
    static platform::Color GetGlowColor(platform::Color value);
    // "#RRGGBB", "0xRRGGBBAA", ...: throws std::invalid_argument unless 6 or 8 hex digits remain.
    static platform::Color HexToColor(std::string_view hex);
};

} // namespace LGF
