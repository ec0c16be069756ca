/*
 * Draws surfaces by cutting a four-corner quad into horizontal rows with their own vertex colours,
 * and works out the tint of scenery from material parameters and depth. Sky and water both pass
 * through Band, which turns fractions of the surface into world points with Bilinear and hands one
 * quad at a time to the context. Scenery involves no geometry here: its colour goes to HSV, is
 * shifted, comes back to RGB and is then mixed with fog. No state is kept between calls.
 */
#include "platform/video/MaterialLooks.h"

#include "platform/video/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace platform::MaterialLooks {
namespace {

constexpr int SKY_ROWS = 24;
constexpr int WATER_ROWS = 24;
constexpr float DEFAULT_RIPPLE_PERIOD = 3.0f;
constexpr int MAX_DASHES_PER_ROW = 48;
constexpr float DASH_LENGTH = 0.45f;   // of the period
constexpr float DASH_THICKNESS = 0.3f; // of the row

// Uses floor, so negative input wraps upward: -0.25 becomes 0.75, where a plain fmod would leave
// it negative.
float Wrap01(float v) { return v - std::floor(v); }

// Corners run around the quad, so the top edge goes from c[3] to c[2]; taking them in index order
// would cross the surface over itself.
Vector3 Bilinear(const Vector3 (&c)[4], float u, float v)
{
    const Vector3 bottom = Vector3::LerpUnclamped(c[0], c[1], u);
    const Vector3 top = Vector3::LerpUnclamped(c[3], c[2], u);
    return Vector3::LerpUnclamped(bottom, top, v);
}

// A stable pseudo-random fraction per row, so each row's dashes start elsewhere.
float RowPhase(int row) { return Wrap01(std::sin(static_cast<float>(row) * 12.9898f) * 43758.5453f); }

void Band(RenderContext& context, const Vector3 (&c)[4], float u0, float u1, float v0, float v1, SDL_Color low,
          SDL_Color high, SDL_Texture* texture, Rect uv)
{
    // The points keep the same winding as the input corners, which is what pairs the two low
    // colours with the v0 edge and the two high colours with the v1 edge.
    const Vector3 quad[4] = {Bilinear(c, u0, v0), Bilinear(c, u1, v0), Bilinear(c, u1, v1), Bilinear(c, u0, v1)};
    const SDL_Color colors[4] = {low, low, high, high};
    context.WorldQuad(quad, uv, colors, texture);
}

void TextureOver(RenderContext& context, const Vector3 (&corners)[4], const Texture* texture, Color color)
{
    // Accepting null here lets DrawSky pass on whatever texture the material has, without checking
    // it first.
    if (!texture || color.a <= 0.0f) return;
    const SDL_Color c = ToSdlColor(color);
    // In rows, so a surface that recedes keeps its picture close to perspective-correct.
    for (int row = 0; row < SKY_ROWS; ++row) {
        const float v0 = static_cast<float>(row) / SKY_ROWS;
        const float v1 = static_cast<float>(row + 1) / SKY_ROWS;
        // Texture v runs down while surface v runs up, hence the flip: row 0 takes the strip from
        // 23/24 to 1, the bottom of the picture.
        Band(context, corners, 0.0f, 1.0f, v0, v1, c, c, texture->Handle(), {0.0f, 1.0f - v1, 1.0f, v1 - v0});
    }
}

} // namespace

Color RgbToHsv(Color rgb)
{
    const float maxC = std::max({rgb.r, rgb.g, rgb.b});
    const float minC = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = maxC - minC;
    float h = 0.0f;
    // Grey has no hue and would divide by almost zero, so it keeps hue 0.
    if (delta > 1e-6f) {
        if (maxC == rgb.r) h = (rgb.g - rgb.b) / delta;
        else if (maxC == rgb.g) h = 2.0f + (rgb.b - rgb.r) / delta;
        else h = 4.0f + (rgb.r - rgb.g) / delta;
        // Between red and magenta the sextant is negative: (1, 0, 0.5) gives -0.5, which becomes
        // about 0.917 after the wrap.
        h = Wrap01(h / 6.0f);
    }
    const float s = maxC > 1e-6f ? delta / maxC : 0.0f;
    return {h, s, maxC, rgb.a};
}

// Hue is cyclic and wraps, while saturation and value are clamped. For h = 0.5, s = 1, v = 1 the
// sector is 3 and f is 0, so q = 1 and the result is cyan (0, 1, 1).
Color HsvToRgb(Color hsv)
{
    const float h = Wrap01(hsv.r) * 6.0f;
    const float s = std::clamp(hsv.g, 0.0f, 1.0f);
    const float v = std::clamp(hsv.b, 0.0f, 1.0f);
    // A tiny negative hue can round to exactly 1 in Wrap01, making h equal 6; the modulo sends
    // that back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p, hsv.a};
    case 1: return {q, v, p, hsv.a};
    case 2: return {p, v, t, hsv.a};
    case 3: return {p, q, v, hsv.a};
    case 4: return {t, p, v, hsv.a};
    default: return {v, p, q, hsv.a};
    }
}

Color SceneryTint(Color tint, const Material& material, float depth, const MaterialParameters& globals)
{
    const auto param = [&](const char* name, float fallback) { return material.GetFloat(name, fallback, &globals); };
    const Color own = RgbToHsv(tint);
    const float hue = param("_Hue", 0.0f);
    const float saturation = param("_Saturation", 0.0f);
    const float value = param("_Value", 0.0f);
    Color hsv = own;
    const float hUni = param("_HueUniformity", 0.0f);
    // This reduces to own * (1 - uniformity) + shift, so uniformity fades the sprite's own hue but
    // not the shift. With own 0.2, shift 0.1 and uniformity 0.5 the result is 0.2.
    hsv.r = Wrap01((own.r + hue) * (1.0f - hUni) + hue * hUni);
    const float sUni = param("_SaturationUniformity", 0.0f);
    hsv.g = std::clamp((own.g + saturation) * (1.0f - sUni) + saturation * sUni, 0.0f, 1.0f);
    const float vUni = param("_ValueUniformity", 0.0f);
    hsv.b = std::clamp((own.b + value) * (1.0f - vUni) + value * vUni, 0.0f, 1.0f);
    Color shaded = HsvToRgb(hsv);

    const float fogClose = param("_FogClose", 0.0f);
    const float fogFar = param("_FogFar", 1.0f);
    const float distance = std::max(param("_FogDistance", DEFAULT_FOG_DISTANCE), 1e-3f);
    const float at = depth / distance;
    // When far is not beyond close, the ramp would divide by zero or run backwards, so fog becomes
    // a hard step at close. Otherwise depth 250 over distance 500 gives 0.5, which between 0.25
    // and 0.75 is half fog.
    const float fog = fogFar - fogClose > 1e-5f ? std::clamp((at - fogClose) / (fogFar - fogClose), 0.0f, 1.0f)
                                               : (at >= fogClose ? 1.0f : 0.0f);
    const Color fogColor = material.GetColor("_Horizon", Color::White(), &globals);
    // The horizon colour's alpha limits how strong the fog can get.
    const float amount = fog * fogColor.a;
    Color result = Color::LerpUnclamped(shaded, fogColor, amount);
    // The blend also mixed the alphas, so the sprite's own transparency is put back.
    result.a = tint.a;
    return result;
}

void DrawSky(RenderContext& context, const Material& material, const Vector3 (&corners)[4], Color tint)
{
    const MaterialParameters& globals = context.Globals();
    const Color horizon = material.GetColor("_Horizon", Color::White(), &globals) * tint;
    const Color sky = material.GetColor("_Sky", Color(0.4f, 0.6f, 1.0f), &globals) * tint;
    // The exponent must stay above zero: pow(0, 0) is 1, which would paint the bottom edge in full
    // sky colour. At the default 0.2 the blend is already about 0.53 at the top of the first row.
    const float power = std::max(material.GetFloat("_SkyPower", 0.2f, &globals), 1e-3f);
    for (int row = 0; row < SKY_ROWS; ++row) {
        const float v0 = static_cast<float>(row) / SKY_ROWS;
        const float v1 = static_cast<float>(row + 1) / SKY_ROWS;
        const SDL_Color low = ToSdlColor(Color::LerpUnclamped(horizon, sky, std::pow(v0, power)));
        const SDL_Color high = ToSdlColor(Color::LerpUnclamped(horizon, sky, std::pow(v1, power)));
        Band(context, corners, 0.0f, 1.0f, v0, v1, low, high, nullptr, {});
    }
    const auto first = material.GetTexture("_Texture0", &globals);
    if (material.Look() == MaterialLook::SkyTransition) {
        const float t = std::clamp(material.GetFloat("_Transition", 0.0f, &globals), 0.0f, 1.0f);
        // The weights add up to one, and at either end of the transition the faded-out texture has
        // zero alpha and is skipped by TextureOver.
        TextureOver(context, corners, first.get(), tint.WithAlpha(tint.a * (1.0f - t)));
        TextureOver(context, corners, material.GetTexture("_Texture1", &globals).get(), tint.WithAlpha(tint.a * t));
    } else {
        TextureOver(context, corners, first.get(), tint);
    }
}

void DrawWater(RenderContext& context, const Material& material, const Vector3 (&corners)[4], Color tint)
{
    const MaterialParameters& globals = context.Globals();
    const Color nearColor = material.GetColor("_Water", Color(0.1f, 0.3f, 0.6f), &globals) * tint;
    const Color farColor = material.GetColor("_Horizon", Color(0.6f, 0.8f, 1.0f), &globals) * tint;
    const Color ripple = material.GetColor("_RippleColor", Color(1.0f, 1.0f, 1.0f, 0.5f), &globals) * tint;
    const float offset = material.GetFloat("_Offset", 0.0f, &globals);
    const float basePeriod = std::max(material.GetFloat("_RipplePeriod", DEFAULT_RIPPLE_PERIOD, &globals), 0.01f);
    // Rows crowd toward the near edge, where a receding surface covers most of the screen.
    const auto rowEdge = [](int row) {
        const float t = static_cast<float>(row) / WATER_ROWS;
        // The first row covers only 0 to about 0.0017 of the surface, the last one about 0.918 to
        // 1.
        return t * t;
    };
    for (int row = 0; row < WATER_ROWS; ++row) {
        const float v0 = rowEdge(row);
        const float v1 = rowEdge(row + 1);
        Band(context, corners, 0.0f, 1.0f, v0, v1, ToSdlColor(Color::LerpUnclamped(nearColor, farColor, v0)),
             ToSdlColor(Color::LerpUnclamped(nearColor, farColor, v1)), nullptr, {});
    }
    if (ripple.a <= 0.0f) return;
    const SDL_Color dash = ToSdlColor(ripple);
    // The two farthest rows get no dashes, so ripples end at about 0.84 of the way to the far
    // edge.
    for (int row = 0; row < WATER_ROWS - 2; ++row) {
        const float vMid = (rowEdge(row) + rowEdge(row + 1)) * 0.5f;
        const float half = DASH_THICKNESS * 0.5f * (rowEdge(row + 1) - rowEdge(row));
        const Vector3 left = Bilinear(corners, 0.0f, vMid);
        const Vector3 right = Bilinear(corners, 1.0f, vMid);
        const float width = right.x - left.x;
        // Width divides the dash positions below, so a row with almost no extent along x is
        // skipped.
        if (std::fabs(width) < 1e-4f) continue;
        // Doubling the period keeps the pattern continuous while capping the dash count.
        float period = basePeriod;
        while (std::fabs(width) / period > MAX_DASHES_PER_ROW) period *= 2.0f;
        const float phase = RowPhase(row) * period;
        // Dashes are laid out in world x plus the offset, not in surface fractions, so moving the
        // surface does not drag them along.
        const float worldStart = std::min(left.x, right.x) + offset;
        const float worldEnd = std::max(left.x, right.x) + offset;
        // Starts at the last dash that begins at or before the edge, so one straddling it still
        // shows. With worldStart 11, period 3 and phase 1 the first start is 10, and its dash is
        // clipped to 11 through 11.35.
        for (float start = std::floor((worldStart - phase) / period) * period + phase; start < worldEnd;
             start += period) {
            const float a = std::max(start, worldStart);
            const float b = std::min(start + period * DASH_LENGTH, worldEnd);
            if (b <= a) continue;
            // Width keeps its sign, so the fractions stay within 0 to 1 even when the right corner
            // has the smaller x.
            const float u0 = (a - offset - left.x) / width;
            const float u1 = (b - offset - left.x) / width;
            Band(context, corners, u0, u1, vMid - half, vMid + half, dash, dash, nullptr, {});
        }
    }
}

} // namespace platform::MaterialLooks
