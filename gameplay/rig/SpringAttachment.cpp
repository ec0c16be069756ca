/*
 * Runs the same spring as Limb, but around the object in m_transform instead of the component's
 * own transform. Awake records the sprite's rest position and places the mover, and Update steps
 * it each frame.
 */
#include "gameplay/rig/SpringAttachment.h"

#include "gameplay/rig/CharacterTemplateLimb.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"

void SpringAttachment::Register(platform::ComponentRegistry& registry)
{
    registry.Register<SpringAttachment>("SpringAttachment")
        .Field("m_transform", &SpringAttachment::m_transform)
        .Field("m_transformSprite", &SpringAttachment::m_transformSprite)
        .Field("m_template", &SpringAttachment::m_template);
}

void SpringAttachment::Awake()
{
    if (platform::SceneObject* sprite = m_transformSprite.Get()) {
        const platform::Vector3 local = sprite->GetTransform().LocalPosition();
        // Read before any Step can shift the sprite, so the lean is measured from the rest
        // position.
        m_baseSpriteLocalPos = {local.x, local.y};
    }
    platform::SceneObject* own = m_transform.Get();
    // Without both a template and an object there is no target to compute, so the mover stays
    // where it is.
    if (CharacterTemplateLimb* tpl = m_template.Get(); tpl && own)
        m_stiffLimbMover.PlaceAtTarget(own->GetTransform(), *tpl);
}

void SpringAttachment::Update()
{
    CharacterTemplateLimb* tpl = m_template.Get();
    platform::SceneObject* own = m_transform.Get();
    // Both are looked up again each frame, and the spring pauses while either is absent.
    if (!tpl || !own) return;
    platform::SceneObject* sprite = m_transformSprite.Get();
    m_stiffLimbMover.Step(own->GetTransform(), sprite ? &sprite->GetTransform() : nullptr, m_baseSpriteLocalPos, *tpl,
                          GetEngine().GetTime().DeltaTime());
}
