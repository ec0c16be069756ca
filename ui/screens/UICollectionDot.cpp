/*
 * Shrinks and blackens a set dot when it is switched off; switching it on restores only the size.
 */
#include "ui/screens/UICollectionDot.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void UICollectionDot::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UICollectionDot>("UICollectionDot").Field("m_image", &UICollectionDot::m_image);
}

void UICollectionDot::SetActive(bool active)
{
    // Set before the image is checked, so the flag holds even for a dot without one.
    IsActive = active;
    platform::Image* image = m_image.Get();
    if (!image) return;
    const float scale = active ? 1.0f : INACTIVE_SCALE;
    image->GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (!active) image->SetColor(platform::Color::Black());
}
