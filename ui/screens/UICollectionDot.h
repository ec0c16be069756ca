#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class ComponentRegistry;
class Image;
} // namespace platform

// One of the collection's set dots: a set the player holds a head of shows full size, the
// others shrink and go black.
class UICollectionDot : public platform::Component {
public:
    static constexpr float INACTIVE_SCALE = 0.6f;

    static void Register(platform::ComponentRegistry& registry);

    void SetActive(bool active);
    bool IsActive = false;
    platform::Image* Image() const { return m_image.Get(); }

private:
    platform::Ref<platform::Image> m_image;
};
