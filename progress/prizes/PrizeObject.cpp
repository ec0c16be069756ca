#include "progress/prizes/PrizeObject.h"

#include "core/entities/ParticleManager.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "progress/prizes/PrizeMachine.h"

#include <algorithm>

namespace {

float MapClamped(float value, float fromMin, float fromMax, float toMin, float toMax)
{
    const float t = std::clamp((value - fromMin) / (fromMax - fromMin), 0.0f, 1.0f);
    return toMin + (toMax - toMin) * t;
}

} // namespace

void PrizeObject::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<PrizeObject>("PrizeObject");
    AddFields(builder);
}

float PrizeObject::PowerupScale(int amount) { return MapClamped(static_cast<float>(amount), 2.0f, 4.0f, 1.2f, 1.6f); }

float PrizeObject::CurrencyScale(int value) { return MapClamped(static_cast<float>(value), 25.0f, 250.0f, 1.0f, 1.5f); }

float PrizeObject::ImpactVolume(float impulse, float cameraDistance)
{
    if (!(impulse > IMPACT_THRESHOLD)) return 0.0f;
    return std::min(impulse / 50.0f, 1.0f) * MapClamped(cameraDistance, 0.0f, 50.0f, 1.0f, 0.0f);
}

void PrizeObject::Init(PrizeMachine& parent, PrizeHandle record)
{
    Init(std::move(record));
    m_parent.Reset(&parent);
}

void PrizeObject::Init(PrizeHandle record)
{
    if (platform::SpriteRenderer* glow = m_glow.Get()) glow->GetSceneObject().SetActive(false);
    m_collider.Reset(GetSceneObject().GetComponentInChildren<platform::Collider2D>(true));
    m_parent.Reset();
    m_prize = std::move(record);
    m_soundEnabled = true;
}

void PrizeObject::SetPhysicsEnabled(bool on)
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetSimulated(on);
    if (platform::Collider2D* collider = m_collider.Get()) collider->SetEnabled(on);
}

void PrizeObject::Appear()
{
    platform::SpriteRenderer* glow = m_glow.Get();
    if (!glow) return;
    glow->GetSceneObject().SetActive(true);
    glow->SetColor(platform::Color::White());
    platform::Ref<platform::SpriteRenderer> ref(glow);
    GetEngine()
        .Tweens()
        .Value(&glow->GetSceneObject(), 1.0f, 0.0f, 1.0f,
               [ref](float alpha) {
                   if (platform::SpriteRenderer* g = ref.Get()) g->SetColor(platform::Color::White().WithAlpha(alpha));
               })
        .SetDelay(0.1f)
        .SetOnComplete([ref] {
            if (platform::SpriteRenderer* g = ref.Get()) g->GetSceneObject().SetActive(false);
        });
}

void PrizeObject::Disappear()
{
    platform::Ref<PrizeObject> self(this);
    GetEngine()
        .Tweens()
        .Scale(GetSceneObject(), {0.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(static_cast<int>(LGF::EaseType::easeInElastic))
        .SetOnComplete([self] {
            if (PrizeObject* ball = self.Get()) ball->Destroy();
        });
}

void PrizeObject::Destroy() { GetScene().Destroy(GetSceneObject()); }

void PrizeObject::ApplyItemEffects()
{
    if (!m_prize) return;
    if (LGF::Entities::ParticleManager* particles = Game::Particles())
        particles->Spawn(m_prize->prize.itemId + "Explode", GetTransform().Position());
}

platform::Vector2 PrizeObject::GetPosition() const
{
    const platform::Vector3 at = GetTransform().Position();
    return {at.x, at.y};
}

void PrizeObject::SetSortingOrder(int order)
{
    if (platform::SortingGroup* group = m_sortingGroup.Get()) group->SetSortingOrder(order);
}

void PrizeObject::OnCollisionEnter(const platform::Collision2D& collision)
{
    if (!m_soundEnabled || collision.contactCount == 0 || m_impactSound.empty()) return;
    GameCamera* camera = Game::Camera();
    const float distance = camera ? (GetTransform().Position() - camera->GetTransform().Position()).Magnitude() : 0.0f;
    const float volume = ImpactVolume(collision.contacts[0].normalImpulse, distance);
    if (volume > 0.0f) LGF::Sound::Play(m_impactSound, volume, platform::Random::Range(0.6f, 1.4f));
}
