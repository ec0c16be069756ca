/*
 * Adjusts colours, derives glow and highlight colours, and reads colours from hexadecimal text.
 * GetGlowColor goes through hue and back with HueOf and FromHsv, while HexToColor strips prefixes
 * with RemoveAll and then reads digit pairs with HexByte. The Set overloads write into the
 * caller's colour, and the graphic overloads of SetAlpha read the current colour and store it back
 * with a new alpha.
 */
#include "core/toolkit/ExtensionsColor.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "platform/ui/Graphic.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace LGF {
namespace {

using platform::Color;

// Hue in [0, 1) of the RGB colour (0 for greys).
float HueOf(Color c)
{
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float delta = mx - mn;
    // Greys have no hue, and leaving here also avoids dividing by zero below.
    if (delta <= 0.0f) return 0.0f;
    float h;
    // The largest channel picks the third of the colour wheel, and the other two give the offset
    // within it. Red with some blue comes out negative: (1, 0, 0.5) gives -0.5, or about -0.083
    // after the division by 6, which wraps to 0.917.
    if (mx == c.r) h = (c.g - c.b) / delta;
    else if (mx == c.g) h = 2.0f + (c.b - c.r) / delta;
    else h = 4.0f + (c.r - c.g) / delta;
    h /= 6.0f;
    return h < 0.0f ? h + 1.0f : h;
}

Color FromHsv(float h, float s, float v)
{
    // Whole turns are dropped, so any finite hue works. A tiny negative hue can round up to a full
    // turn, giving 6 here, and the remainder below brings that back to sector 0.
    const float scaled = (h - std::floor(h)) * 6.0f;
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    // p is the lowest channel, q falls across the sector and t rises. Hue 0.5 at full saturation
    // and value gives sector 3 with f 0, p 0 and q 1, so the result is (0, 1, 1).
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
    }
}

// Needs at least two characters, as both are read unchecked. "1F" gives 1 * 16 + 15 = 31.
std::uint8_t HexByte(std::string_view digits)
{
    auto nibble = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("HexToColor: '" + std::string(digits) + "' is not hexadecimal");
    };
    return static_cast<std::uint8_t>(nibble(digits[0]) * 16 + nibble(digits[1]));
}

std::string RemoveAll(std::string text, std::string_view what)
{
    // The search resumes at the same position because the rest of the text has moved there. what
    // must not be empty, or it would match there forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

} // namespace

Color ExtensionsColor::LerpTo(Color value, Color target, float amount)
{
    // The interpolation itself is unclamped, so the limit here keeps amounts outside 0 to 1 from
    // overshooting either colour.
    return Color::LerpUnclamped(value, target, ExtensionsFloat::Clamp(amount, 0.0f, 1.0f));
}

void ExtensionsColor::Set(Color& value, float r, float g, float b) { value = {r, g, b, value.a}; }
void ExtensionsColor::Set(Color& value, float r, float g, float b, float a) { value = {r, g, b, a}; }
void ExtensionsColor::Set(platform::Color32& value, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    value = {r, g, b, value.a};
}
void ExtensionsColor::Set(platform::Color32& value, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    value = {r, g, b, a};
}

Color ExtensionsColor::GetHighlight(Color value) { return value * 3.0f + Color{0.5f, 0.5f, 0.5f, 1.0f}; }

Color ExtensionsColor::GetGlowColor(Color value)
{
    const float hue = HueOf(value);
    const Color pure = FromHsv(hue, 1.0f, 1.0f);
    // The luma of the pure hue becomes the saturation of the glow, so the input's own brightness,
    // saturation and alpha play no part. Blue has luma 0.114 and gives about (0.886, 0.886, 1). A
    // grey counts as hue 0 and gives (1, 0.701, 0.701).
    const float luma = HCYWeights.r * pure.r + HCYWeights.g * pure.g + HCYWeights.b * pure.b;
    return FromHsv(hue, luma, 1.0f);
}

Color ExtensionsColor::HexToColor(std::string_view hex)
{
    // Prefixes are removed wherever they occur, before the digits are counted. An upper-case "0X"
    // is not removed, and its X is then rejected as a digit.
    const std::string digits = RemoveAll(RemoveAll(std::string(hex), "0x"), "#");
    if (digits.size() != 6 && digits.size() != 8)
        throw std::invalid_argument("HexToColor: expected 6 or 8 hexadecimal digits in '" + std::string(hex) + "'");
    const std::string_view d = digits;
    // Six digits mean full opacity. The length test above is what keeps these fixed offsets inside
    // the text.
    const std::uint8_t alpha = digits.size() == 8 ? HexByte(d.substr(6, 2)) : 255;
    return platform::Color32(HexByte(d.substr(0, 2)), HexByte(d.substr(2, 2)), HexByte(d.substr(4, 2)), alpha).ToColor();
}

void ExtensionsColor::SetAlpha(platform::SpriteRenderer& graphic, float a)
{
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}

void ExtensionsColor::SetAlpha(platform::WorldText& graphic, float a)
{
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}

void ExtensionsColor::SetAlpha(platform::Graphic& graphic, float a)
{
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}

} // namespace LGF
