#pragma once

namespace platform {
class MeshRenderer;
class SpriteRenderer;
} // namespace platform

namespace LGF {

// The game's sprite materials read a sprite renderer's tint as parameters: red is the colour
// ramp, blue the brightness, alpha the alpha.
class ExtensionsSprite {
public:
    static void SetSpecialAlpha(platform::SpriteRenderer& sprite, float a);
    static void SetSpecialBrightness(platform::SpriteRenderer& sprite, float brightness);
    static void SetSpecialRamp(platform::SpriteRenderer& sprite, float ramp);

    static void SetSortingLayer(platform::SpriteRenderer& sprite, int layer);
    static void SetSortingLayer(platform::MeshRenderer& mesh, int layer);

    // Without a source the target is only disabled; else it becomes a copy of the source's
    // look and local placement, and is enabled.
    static void ApplyTemplateSprite(platform::SpriteRenderer& target, const platform::SpriteRenderer* source);
};

} // namespace LGF
