#pragma once

#include "core/entities/EntityBase.h"

namespace platform {
class SpriteRenderer;
}

// A pooled sprite of a head part; body-coloured ones take the head's tint.
class CharacterSprite : public LGF::Entities::EntityBase {
public:
    bool IsBodyColoured() const { return m_isBodyColoured; }
    void SetIsBodyColoured(bool coloured) { m_isBodyColoured = coloured; }
    platform::SpriteRenderer* SpriteRenderer() const { return m_renderer; }

    void OnAllocate() override;

private:
    bool m_isBodyColoured = false;
    platform::SpriteRenderer* m_renderer = nullptr;
};
