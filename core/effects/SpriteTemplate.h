#pragma once

#include "platform/math/Vector2.h"

#include <memory>
#include <string_view>

namespace platform {
class SceneObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace platform

namespace LGF {

// A template sprite object whose look is copied onto others. Holds references only; the
// template object must outlive the record.
class SpriteTemplate {
public:
    void Init(platform::SceneObject* sprObj);
    bool IsValid() const { return m_transform != nullptr; }
    platform::Transform* Transform() const { return m_transform; }
    std::shared_ptr<platform::Sprite> Sprite() const;
    platform::Vector2 SpriteScale() const;
    std::string_view SpriteLayer() const;
    platform::Vector2 Position() const;

    // The target's object ends up active only when a sprite was copied onto it.
    void ApplyTo(platform::Transform* trans, bool ignorePosition) const;

private:
    platform::SpriteRenderer* m_spriteRen = nullptr;
    platform::Transform* m_transform = nullptr;
};

} // namespace LGF
