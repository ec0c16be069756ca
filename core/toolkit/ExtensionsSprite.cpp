/*
 * Edits renderer state for the game's materials and for template copies. The SetSpecial methods
 * read the current tint, replace one channel and write it back, so the values set through the
 * other two survive. ApplyTemplateSprite carries placement and look from one renderer to another.
 */
#include "core/toolkit/ExtensionsSprite.h"

#include "platform/scene/Transform.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SpriteRenderer.h"

namespace LGF {

void ExtensionsSprite::SetSpecialAlpha(platform::SpriteRenderer& sprite, float a)
{
    platform::Color tint = sprite.GetColor();
    tint.a = a;
    sprite.SetColor(tint);
}

void ExtensionsSprite::SetSpecialBrightness(platform::SpriteRenderer& sprite, float brightness)
{
    platform::Color tint = sprite.GetColor();
    tint.b = brightness;
    sprite.SetColor(tint);
}

void ExtensionsSprite::SetSpecialRamp(platform::SpriteRenderer& sprite, float ramp)
{
    platform::Color tint = sprite.GetColor();
    tint.r = ramp;
    sprite.SetColor(tint);
}

void ExtensionsSprite::SetSortingLayer(platform::SpriteRenderer& sprite, int layer)
{
    sprite.SetSortingLayerId(layer);
}

void ExtensionsSprite::SetSortingLayer(platform::MeshRenderer& mesh, int layer)
{
    mesh.SetSortingLayerId(layer);
}

void ExtensionsSprite::ApplyTemplateSprite(platform::SpriteRenderer& target, const platform::SpriteRenderer* source)
{
    if (source == nullptr) {
        // The old look stays on the target, so enabling it again by hand would show it.
        target.SetEnabled(false);
        return;
    }
    platform::Transform& to = target.GetTransform();
    const platform::Transform& from = source->GetTransform();
    // Local values are copied, so the target is placed relative to its own parent and not at the
    // source's world position.
    to.SetLocalScale(from.LocalScale());
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    target.SetFlipX(source->FlipX());
    target.SetFlipY(source->FlipY());
    target.SetSprite(source->GetSprite());
    target.SetSortingLayerId(source->SortingLayerId());
    target.SetSortingOrder(source->SortingOrder());
    target.SetSharedMaterial(source->SharedMaterial());
    target.SetColor(source->GetColor());
    // The source's own enabled state is not looked at: a disabled template still gives a visible
    // copy.
    target.SetEnabled(true);
}

} // namespace LGF
