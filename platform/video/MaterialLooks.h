#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/video/Material.h"

namespace platform {

class RenderContext;

// The draw code of the level's material looks. Surfaces take four world corners: bottom
// left, bottom right, top right, top left (for the water, "top" is the far edge).
namespace MaterialLooks {

// How far (camera depth) "_FogFar" = 1 reaches when a material sets no "_FogDistance".
constexpr float DEFAULT_FOG_DISTANCE = 500.0f;

// Scenery: the tint's hue, saturation and value shifted by "_Hue", "_Saturation" and
// "_Value" and pulled toward those values by their "...Uniformity" (0 keeps each sprite's own
// variation, 1 makes all equal); then fog toward "_Horizon" from "_FogClose" to "_FogFar",
// fractions of the fog distance.
Color SceneryTint(Color tint, const Material& material, float depth, const MaterialParameters& globals);

// Sky: "_Horizon" at the bottom to "_Sky" at the top along t^"_SkyPower"; "_Texture0" over it,
// cross-fading into "_Texture1" by "_Transition" in the transition look.
void DrawSky(RenderContext& context, const Material& material, const Vector3 (&corners)[4], Color tint);

// Water: "_Water" at the near edge to "_Horizon" at the far edge, with "_RippleColor" dashes
// that stay put in the world ("_Offset" added to world x across floating-origin shifts).
void DrawWater(RenderContext& context, const Material& material, const Vector3 (&corners)[4], Color tint);

Color RgbToHsv(Color rgb);
Color HsvToRgb(Color hsv);

} // namespace MaterialLooks
} // namespace platform
