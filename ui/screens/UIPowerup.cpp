/*
 * Paints one powerup slot, skipping either image when its reference is empty.
 */
#include "ui/screens/UIPowerup.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void UIPowerup::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UIPowerup>("UIPowerup")
        .Field("m_backSprite", &UIPowerup::m_backSprite)
        .Field("m_frontSprite", &UIPowerup::m_frontSprite)
        .Field("m_rect", &UIPowerup::m_rect);
}

void UIPowerup::SetupSprite(const std::string& sprite, platform::Color frontColor, platform::Color backColor)
{
    if (platform::Image* back = m_backSprite.Get()) back->SetColor(backColor);
    // The sprite goes to the front image alone; the back one keeps its own and changes only in
    // colour.
    if (platform::Image* front = m_frontSprite.Get()) {
        front->SetSpriteName(sprite);
        front->SetColor(frontColor);
    }
}
