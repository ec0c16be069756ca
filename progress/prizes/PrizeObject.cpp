/*
 * Gives a prize ball its set-up, its glow and impact sounds, and its ways out of the spinner. Init
 * must come first, since it finds the collider, stores the record and turns sounds on. While the
 * ball tumbles, physics moves it and collisions drive the sound. A winner is then taken from
 * physics by CoEscapePrizeSpinner, which places it frame by frame through CoMoveBodyTo. Tweens and
 * routines run on after the call that started them, so they hold Refs and test them before use.
 */
#include "progress/prizes/PrizeObject.h"

#include "core/entities/ParticleManager.h"
#include "core/scene/Layers.h"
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
    // The clamp pins values outside the source range to its ends. The target range may run
    // downwards, as the distance fade does, but fromMin and fromMax must differ or this divides by
    // zero.
    const float t = std::clamp((value - fromMin) / (fromMax - fromMin), 0.0f, 1.0f);
    return toMin + (toMax - toMin) * t;
}

} // namespace

void PrizeObject::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<PrizeObject>("PrizeObject");
    AddFields(builder);
}

// An amount of 3 lies halfway between 2 and 4 and gives 1.4; amounts of 2 or less give 1.2, and 4
// or more give 1.6.
float PrizeObject::PowerupScale(int amount) { return MapClamped(static_cast<float>(amount), 2.0f, 4.0f, 1.2f, 1.6f); }

float PrizeObject::CurrencyScale(int value) { return MapClamped(static_cast<float>(value), 25.0f, 250.0f, 1.0f, 1.5f); }

float PrizeObject::ImpactVolume(float impulse, float cameraDistance)
{
    // The negated comparison also returns silence for a NaN impulse.
    if (!(impulse > IMPACT_THRESHOLD)) return 0.0f;
    // An impulse of 25 at distance 10 gives 0.5 * 0.8 = 0.4. Loudness peaks at an impulse of 50,
    // and from distance 50 on the result is zero.
    return std::min(impulse / 50.0f, 1.0f) * MapClamped(cameraDistance, 0.0f, 50.0f, 1.0f, 0.0f);
}

void PrizeObject::Init(PrizeMachine& parent, PrizeHandle record)
{
    // The one-argument Init clears m_parent, so the machine has to be set after it.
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

void PrizeObject::FlashGlow(platform::Engine& engine, platform::SpriteRenderer& glow)
{
    glow.GetSceneObject().SetActive(true);
    glow.SetColor(platform::Color::White());
    // The glow can be destroyed while the tween is still running, so both callbacks go through
    // this Ref instead of the reference passed in.
    platform::Ref<platform::SpriteRenderer> ref(&glow);
    engine.Tweens()
        .Value(&glow.GetSceneObject(), 1.0f, 0.0f, 1.0f,
               [ref](float alpha) {
                   if (platform::SpriteRenderer* g = ref.Get()) g->SetColor(platform::Color::White().WithAlpha(alpha));
               })
        .SetDelay(0.1f)
        .SetOnComplete([ref] {
            if (platform::SpriteRenderer* g = ref.Get()) g->GetSceneObject().SetActive(false);
        });
}

void PrizeObject::Appear()
{
    platform::SpriteRenderer* glow = m_glow.Get();
    if (!glow) return;
    FlashGlow(GetEngine(), *glow);
}

void PrizeObject::Disappear()
{
    platform::Ref<PrizeObject> self(this);
    GetEngine()
        .Tweens()
        .Scale(GetSceneObject(), {0.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(static_cast<int>(LGF::EaseType::easeInElastic))
        .SetOnComplete([self] {
            // Removal waits until the shrink has finished, and is skipped if the ball is already
            // gone.
            if (PrizeObject* ball = self.Get()) ball->Destroy();
        });
}

void PrizeObject::Destroy() { GetScene().Destroy(GetSceneObject()); }

void PrizeObject::ApplyItemEffects()
{
    if (!m_prize) return;
    // The effect's name is built from the record's item id, so an item "x" spawns "xExplode".
    if (LGF::Entities::ParticleManager* particles = Game::Particles())
        particles->Spawn(m_prize->prize.itemId + "Explode", GetTransform().Position());
}

platform::Routine PrizeObject::CoEscapePrizeSpinner()
{
    PrizeMachine* machine = m_parent.Get();
    platform::Rigidbody2D* body = m_rigidbody.Get();
    if (!machine || !body) co_return;
    // Both points are taken before the first suspension, so the machine pointer is not needed
    // after it.
    platform::Ref<platform::SceneObject> winning(machine->m_winningPoint.Get());
    platform::Ref<platform::SceneObject> holding(machine->m_holdingPoint.Get());
    platform::Ref<PrizeObject> self(this);
    GetSceneObject().SetLayer(static_cast<int>(LGF::Layers::LayerIds::Player));
    // Time grows with distance to keep the average speed equal: 4 units take 1 second.
    const float moveTime = ESCAPE_TIME_PER_UNIT * platform::Vector2::Distance(GetPosition(), machine->GetWinningPos());
    SetSortingOrder(2);
    // A kinematic body ignores gravity and contact forces, which would otherwise pull against the
    // positions set by the routine.
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
    // A ball already at the winning point skips this move, because CoMoveBodyTo divides by the
    // time.
    if (moveTime > 0.0f) co_await CoMoveBodyTo(winning, moveTime);
    // The ball may have been destroyed during the wait, so this check must precede further use of
    // members.
    if (!self) co_return;
    co_await CoMoveBodyTo(holding, HOLD_MOVE_TIME);
    if (!self) co_return;
    if (const platform::SceneObject* hold = holding.Get()) {
        const platform::Vector3 at = hold->GetTransform().Position();
        // Only x and y are taken from the holding point; the ball keeps its own depth.
        GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
    }
    if (platform::Rigidbody2D* held = m_rigidbody.Get()) {
        held->SetSimulated(false);
        held->SetVelocity({0.0f, 0.0f});
        held->SetAngularVelocity(0.0f);
        held->SetGravityScale(0.0f);
    }
}

platform::Routine PrizeObject::CoMoveBodyTo(platform::Ref<platform::SceneObject> target, float moveTime)
{
    // Progress sums frame times, so a hair short of 1 counts as there: no extra frame for rounding.
    constexpr float ARRIVED = 1.0f - 1e-5f;
    platform::Ref<PrizeObject> self(this);
    const platform::Vector2 start = GetPosition();
    float progress = 0.0f;
    while (progress < ARRIVED) {
        // Waiting comes first, so the ball and the target are looked up afresh after each
        // suspension, and the move ends early if either is gone.
        co_await platform::NextFrame{};
        PrizeObject* ball = self.Get();
        const platform::SceneObject* point = target.Get();
        if (!ball || !point) co_return;
        // With a moveTime of 0.25 and frames of 0.05 seconds, progress grows by 0.2 and the move
        // takes five frames.
        progress = std::min(1.0f, progress + GetEngine().GetTime().DeltaTime() / moveTime);
        if (progress >= ARRIVED) progress = 1.0f;
        const platform::Vector3 to = point->GetTransform().Position();
        // Blends from the fixed start to the target's current position, so a target that moves is
        // still met exactly at progress 1.
        const platform::Vector2 at = start + (platform::Vector2{to.x, to.y} - start) * progress;
        GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
    }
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
    // The contact count is tested here because contacts[0] is read below.
    if (!m_soundEnabled || collision.contactCount == 0 || m_impactSound.empty()) return;
    GameCamera* camera = Game::Camera();
    // Without a camera the distance counts as 0, so the hit is not faded.
    const float distance = camera ? (GetTransform().Position() - camera->GetTransform().Position()).Magnitude() : 0.0f;
    const float volume = ImpactVolume(collision.contacts[0].normalImpulse, distance);
    if (volume > 0.0f) LGF::Sound::Play(m_impactSound, volume, platform::Random::Range(0.6f, 1.4f));
}
