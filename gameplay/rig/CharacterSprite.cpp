/*
 * Reuses the object's SpriteRenderer or adds one, so m_renderer is set after OnAllocate.
 */
#include "gameplay/rig/CharacterSprite.h"

#include "platform/video/SpriteRenderer.h"

void CharacterSprite::OnAllocate()
{
    m_renderer = GetComponent<platform::SpriteRenderer>();
    if (!m_renderer) m_renderer = &GetSceneObject().AddComponent<platform::SpriteRenderer>();
}
