/*
 * Runs a limb's life with a template: InitTemplate poses the limb and its sprite, Update steps the
 * spring, and OnDespawn lets the template go. The spring state in m_stiffLimbMover and the
 * sprite's rest position are shared by these steps. Without a template the limb is inactive after
 * InitTemplate, and Update does nothing.
 */
#include "gameplay/rig/Limb.h"

#include "gameplay/rig/CharacterSprite.h"
#include "gameplay/rig/CharacterTemplateLimb.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"

void Limb::Register(platform::ComponentRegistry& registry)
{
    registry.Register<Limb>("Limb")
        .Field("m_transformSprite", &Limb::m_transformSprite)
        .Field("m_template", &Limb::m_template);
}

void Limb::Awake()
{
    if (platform::SceneObject* sprite = m_transformSprite.Get()) {
        const platform::Vector3 local = sprite->GetTransform().LocalPosition();
        // Kept as the rest position from which LimbSpring leans the sprite; InitTemplate replaces
        // it when the template has a sprite.
        m_baseSpriteLocalPos = {local.x, local.y};
    }
    // With a template already set, the mover starts at its target, so the first frame has no swing
    // from the origin.
    if (CharacterTemplateLimb* tpl = m_template.Get()) m_stiffLimbMover.PlaceAtTarget(GetTransform(), *tpl);
}

void Limb::Update()
{
    CharacterTemplateLimb* tpl = m_template.Get();
    if (!tpl) return;
    platform::SceneObject* sprite = m_transformSprite.Get();
    // The sprite is optional: with a null transform the spring still moves, but nothing is drawn
    // toward it.
    m_stiffLimbMover.Step(GetTransform(), sprite ? &sprite->GetTransform() : nullptr, m_baseSpriteLocalPos, *tpl,
                          GetEngine().GetTime().DeltaTime());
}

void Limb::InitTemplate(CharacterTemplateLimb* tpl)
{
    // Parts left by the previous template are despawned before the new one is taken, also when tpl
    // is null.
    DespawnSubSprites();
    m_template.Reset(tpl);
    // A null template is a valid request to switch the limb off.
    if (!tpl) {
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    platform::Transform& own = GetTransform();
    const platform::Vector2 joint = tpl->PositionJoint();
    // The joint position is copied as a local position, so it is read relative to the limb's own
    // parent.
    own.SetLocalPosition({joint.x, joint.y, 0.0f});
    own.SetLocalRotation(tpl->GetTransform().LocalRotation());
    own.SetLocalScale(platform::Vector3::One());
    platform::SceneObject* sprite = m_transformSprite.Get();
    // Only the first sprite template shapes the limb.
    if (sprite && !tpl->Sprites().empty()) {
        const platform::Transform* source = tpl->Sprites().front().Transform();
        const platform::Vector3 local = source->LocalPosition();
        sprite->GetTransform().SetLocalPosition(local);
        sprite->GetTransform().SetLocalRotation(source->LocalRotation());
        // Must match the position just given to the sprite, or the lean would start from the
        // previous template's rest position.
        m_baseSpriteLocalPos = {local.x, local.y};
    }
    // PlaceAtTarget changes only the position, so speed left from earlier use is cleared
    // separately.
    m_stiffLimbMover.moverVel = {};
    // Comes after the transform is written because the target is computed from the limb's world
    // position and rotation.
    m_stiffLimbMover.PlaceAtTarget(own, *tpl);
}

void Limb::DespawnSubSprites()
{
    platform::SceneObject* sprite = m_transformSprite.Get();
    if (!sprite) return;
    // The IsSpawned test keeps a part that is already despawned from being despawned again.
    for (CharacterSprite* part : sprite->GetComponentsInChildren<CharacterSprite>(true))
        if (part->IsSpawned()) part->Despawn();
}

void Limb::OnDespawn()
{
    DespawnSubSprites();
    m_template.Reset();
}

bool Limb::IsGrabbingLimb() const
{
    // A limb without a template counts as not grabbing.
    const CharacterTemplateLimb* tpl = m_template.Get();
    return tpl && tpl->m_isGrabbing;
}

void Limb::SetMover(platform::Vector2 position, platform::Vector2 velocity)
{
    m_stiffLimbMover.moverPos = position;
    m_stiffLimbMover.moverVel = velocity;
}
