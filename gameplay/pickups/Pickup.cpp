/*
 * Runs a pooled pickup from being lent out to being returned. OnAllocate resolves the part
 * references, InitTemplate resets whatever the previous life changed, and Update then bobs the
 * holder and steps the sprite frames. OnCollect hides the pickup, plays its effects and tells the
 * playing state, while Disappear shrinks it and despawns it when the tween ends.
 */
#include "gameplay/pickups/Pickup.h"

#include "core/entities/ParticleManager.h"
#include "core/sound/Sound.h"
#include "gameplay/rig/AnimationRotate.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStatePlaying.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/SpriteRenderer.h"

#include <cmath>
#include <string>

void Pickup::Register(platform::ComponentRegistry& registry)
{
    registry.Register<Pickup>("Pickup")
        .Field("m_holder", &Pickup::m_holder)
        .Field("m_spriteRenderer", &Pickup::m_spriteRenderer)
        .Field("m_rotator", &Pickup::m_rotator)
        .Field("m_effects", &Pickup::m_effects)
        .Field("m_collider", &Pickup::m_collider);
}

bool Pickup::IsCoin() const { return m_template && m_template->Id() == PickupTemplate::SOFT_CURRENCY; }

// Caches raw pointers so later calls need not resolve the references; the parts must live as long
// as this object.
void Pickup::OnAllocate()
{
    m_parts.holder = m_holder.Get();
    m_parts.spriteRenderer = m_spriteRenderer.Get();
    m_parts.rotator = m_rotator.Get();
    // Cleared first so that a repeated call does not list the effects twice.
    m_parts.effects.clear();
    for (const auto& effect : m_effects)
        if (effect) m_parts.effects.push_back(effect.Get());
    m_parts.collider = m_collider.Get();
}

// Needs m_template to be set, since it is read here without a check.
bool Pickup::InitTemplate()
{
    if (m_parts.collider) m_parts.collider->SetEnabled(true);
    // Disappear shrinks the object to zero, so a reused pickup would stay invisible without this.
    GetTransform().SetLocalScale(m_template->GetTransform().LocalScale());
    m_currentSprite = 0;
    m_frameCounter = 0;
    ShowFrame(0);
    if (m_parts.holder) m_parts.holder->SetActive(true);
    m_isCollected = false;
    for (platform::SceneObject* effect : m_parts.effects) effect->SetActive(!IsCoin());
    // Coins face the player and turn through their frames; prizes spin.
    if (IsCoin()) {
        if (m_parts.holder) m_parts.holder->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
        if (m_parts.rotator) m_parts.rotator->SetEnabled(false);
    } else if (m_parts.rotator) {
        m_parts.rotator->SetRotationSpeed(PRIZE_SPIN_SPEED);
        m_parts.rotator->SetEnabled(true);
    }
    return true;
}

void Pickup::OnDespawn()
{
    // A pickup lent out again must not be shrunk or returned by its previous life's tween.
    m_disappearTween.Cancel();
}

void Pickup::Update()
{
    if (!IsSpawned() || !m_template) return;
    const float t = static_cast<float>(GetEngine().GetTime().SinceStart());
    // The sine runs between -1 and 1, so the holder moves BOB_HEIGHT above and below its origin.
    if (m_parts.holder) m_parts.holder->GetTransform().SetLocalPosition({0.0f, BOB_HEIGHT * std::sin(BOB_SPEED * t), 0.0f});
    AdvanceFrame();
}

void Pickup::AdvanceFrame()
{
    // Counts updates rather than seconds, so the animation speed follows the frame rate.
    if (++m_frameCounter < FRAMES_PER_SPRITE) return;
    m_frameCounter = 0;
    const auto count = static_cast<std::int32_t>(m_template->Sprites().size());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) return;
    m_currentSprite = (m_currentSprite + 1) % count;
    ShowFrame(m_currentSprite);
}

// A frame outside the list leaves the current sprite in place.
void Pickup::ShowFrame(int frame)
{
    const auto& sprites = m_template->Sprites();
    if (m_parts.spriteRenderer && frame >= 0 && frame < static_cast<int>(sprites.size()))
        m_parts.spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(frame)]);
}

void Pickup::OnCollect()
{
    // The collected flag makes repeated contacts count once until InitTemplate clears it.
    if (m_isCollected || !IsSpawned() || !m_template || Game::StateCurrentId() != Game::GameStatePlaying::ID) return;
    if (m_parts.holder) m_parts.holder->SetActive(false);
    const std::string& name = m_template->Id();
    // The holder's position includes the bob, so the effect appears where the pickup was drawn.
    const platform::Vector3 at = m_parts.holder ? m_parts.holder->GetTransform().Position() : GetTransform().Position();
    LGF::Entities::ParticleManager* particles = Game::Particles();
    if (name == PickupTemplate::SOFT_CURRENCY) {
        if (particles) particles->Spawn("pickupCollectSmall", at);
        LGF::Sound::Play("event:/General/pickupCollect");
    } else if (name == PickupTemplate::PRIZE || name == PickupTemplate::THEME) {
        if (particles) particles->Spawn("pickupCollect", at);
        LGF::Sound::Play("event:/General/prizeMachinePickupCollect");
    }
    Game::StatePlaying().CollectPickup(GetPickupType());
    m_isCollected = true;
}

void Pickup::Disappear()
{
    if (!IsSpawned()) return;
    // Turned off at once so that the shrinking pickup can no longer be touched.
    if (m_parts.collider) m_parts.collider->SetEnabled(false);
    // A second call replaces the running tween, leaving one completion callback to despawn the
    // object.
    m_disappearTween.Cancel();
    m_disappearTween = GetEngine().Tweens().Scale(GetSceneObject(), platform::Vector3{0.0f, 0.0f, 0.0f}, DISAPPEAR_TIME);
    m_disappearTween.SetOnComplete([this] { Despawn(); });
}
