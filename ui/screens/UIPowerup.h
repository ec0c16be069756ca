#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform {
class ComponentRegistry;
class Image;
class RectTransform;
} // namespace platform

// One slot of the powerup row: a coloured ball with the powerup's icon on it.
class UIPowerup : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void SetupSprite(const std::string& sprite, platform::Color frontColor, platform::Color backColor);

    platform::RectTransform* Rect() const { return m_rect.Get(); }
    platform::Image* Back() const { return m_backSprite.Get(); }
    platform::Image* Front() const { return m_frontSprite.Get(); }

private:
    platform::Ref<platform::Image> m_backSprite;
    platform::Ref<platform::Image> m_frontSprite;
    platform::Ref<platform::RectTransform> m_rect;
};
