/*
 * Keeps pointers to a template object's transform and sprite renderer and copies their look onto
 * other objects. Init() must run first; until it finds an object, the getters return empty or zero
 * values and ApplyTo() hides its target.
 */
#include "core/effects/SpriteTemplate.h"

#include "platform/scene/SceneObject.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteRenderer.h"

namespace LGF {

void SpriteTemplate::Init(platform::SceneObject* sprObj)
{
    // Clearing first means that a null object leaves no pointers from an earlier Init().
    m_spriteRen = nullptr;
    m_transform = nullptr;
    if (!sprObj) return;
    m_transform = &sprObj->GetTransform();
    // May find no renderer. IsValid() is still true then, because it tests only the transform.
    m_spriteRen = sprObj->GetComponent<platform::SpriteRenderer>();
}

std::shared_ptr<platform::Sprite> SpriteTemplate::Sprite() const
{
    return m_spriteRen ? m_spriteRen->GetSprite() : nullptr;
}

platform::Vector2 SpriteTemplate::SpriteScale() const
{
    if (!m_spriteRen) return {};
    const platform::Vector3 scale = m_spriteRen->GetTransform().LocalScale();
    return {scale.x, scale.y};
}

std::string_view SpriteTemplate::SpriteLayer() const
{
    if (!m_spriteRen) return {};
    const int id = m_spriteRen->SortingLayerId();
    for (const auto& layer : platform::SortingLayers::All)
        if (layer.id == id) return layer.name;
    // Reached when no listed layer has the renderer's id; having no renderer at all gives an empty
    // name instead.
    return "Default";
}

platform::Vector2 SpriteTemplate::Position() const
{
    if (!m_transform) return {};
    const platform::Vector3 p = m_transform->LocalPosition();
    return {p.x, p.y};
}

void SpriteTemplate::ApplyTo(platform::Transform* trans, bool ignorePosition) const
{
    if (!trans) return;
    bool copiedSprite = false;
    if (m_transform && m_spriteRen) {
        // The template's depth is not copied: the target lands on z = 0. The scale below treats z
        // differently and keeps the target's own.
        if (!ignorePosition) trans->SetLocalPosition({Position().x, Position().y, 0.0f});
        trans->SetLocalRotation(m_transform->LocalRotation());
        const platform::Vector2 scale = SpriteScale();
        trans->SetLocalScale({scale.x, scale.y, trans->LocalScale().z});
        if (auto* target = trans->GetSceneObject().GetComponent<platform::SpriteRenderer>()) {
            target->SetSprite(m_spriteRen->GetSprite());
            target->SetSortingLayerId(m_spriteRen->SortingLayerId());
            target->SetSortingOrder(m_spriteRen->SortingOrder());
            target->SetColor(m_spriteRen->GetColor());
            copiedSprite = true;
        }
    }
    // A target without a renderer has already taken the rotation and scale by now, but is still
    // deactivated.
    trans->GetSceneObject().SetActive(copiedSprite);
}

} // namespace LGF
