/*
 * Runs a head built from a body and jaws that a held press drives apart and a release pulls
 * together. Init prepares the parts for one mode, and InitSession then starts a run. Update turns
 * input into an open or close request and leaves the mouth UNLOCKED; FixedUpdate settles it to
 * OPEN or CLOSED once the jaws arrive, and LateUpdate draws the stretch from their positions. The
 * jaws send contacts to OnCol, which leads to impact effects or to Die, and Die either starts the
 * revive routine or reports the death to the playing state.
 */
#include "gameplay/character/Player.h"

#include "core/entities/EntityParticle.h"
#include "core/entities/ParticleManager.h"
#include "core/scene/Layers.h"
#include "core/sound/Sound.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsVector.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Extender.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/MaterialRecord.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/pickups/Pickup.h"
#include "gameplay/rig/CharacterEye.h"
#include "gameplay/rig/CharacterHider.h"
#include "gameplay/rig/CharacterSqueezer.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStatePlaying.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineWaits.h"
#include "progress/inventory/InventoryBopple.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

using LGF::ExtensionsFloat;
using LGF::Layers;
using LGF::Sound;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* HIGH_JUMP = "highJump";
constexpr const char* BIGGER = "bigger";
constexpr const char* REVIVE = "revive";
constexpr float START_TORQUE = -200.0f;
constexpr float DEFAULT_REACH = 2.0f;

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// The signed angle from the right vector to `direction`, in degrees.
float AngleFromRight(Vector2 direction)
{
    return std::atan2(direction.y, direction.x) * ExtensionsFloat::RAD_TO_DEG;
}

// Recurses through the whole subtree, because setting the layer on one object is not relied on to
// reach its children.
void SetLayerBelow(platform::SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (platform::Transform* child : object.GetTransform().Children()) SetLayerBelow(child->GetSceneObject(), layer);
}

// The pillar a contact belongs to: its collider sits two levels below the pillar's object.
LevelChunk* ChunkOf(const platform::Collision2D& collision)
{
    platform::SceneObject* object = collision.collider ? &collision.collider->GetSceneObject() : nullptr;
    // Stops early at a missing parent, so a shallow object yields null and the contact counts as
    // no pillar.
    for (int up = 0; up < 2 && object; ++up) object = object->Parent();
    return object ? object->GetComponent<LevelChunk>() : nullptr;
}

float ImpulseOf(const platform::Collision2D& collision)
{
    float sum = 0.0f;
    // The contact count can be larger than the stored array, so the loop is capped at the array's
    // size.
    for (int i = 0; i < std::min(collision.contactCount, platform::Collision2D::MAX_POINTS); ++i)
        sum += collision.contacts[i].normalImpulse;
    return sum;
}

} // namespace

void Player::Register(platform::ComponentRegistry& registry)
{
    registry.Register<Player>("Player")
        .Field("m_rigidbody", &Player::m_rigidbody)
        .Field("m_stretcher", &Player::m_stretcher)
        .Field("m_prizeCollider", &Player::m_prizeCollider)
        .Field("m_middle", &Player::m_middle)
        .Field("m_mouth", &Player::m_mouth)
        .Field("m_lips", &Player::m_lips)
        .Field("m_extenders", &Player::m_extenders)
        .Field("m_sortingGroup", &Player::m_sortingGroup)
        .Field("m_maxRotSpeed", &Player::m_maxRotSpeed)
        .Field("m_extendSpeed", &Player::m_extendSpeed)
        .Field("m_extendForce", &Player::m_extendForce)
        .Field("m_scale", &Player::m_scale)
        .Field("m_reach", &Player::m_reach)
        .Field("m_mouthScale", &Player::m_mouthScale)
        .Field("m_vibratoPower", &Player::m_vibratoPower)
        .Field("m_vibratoSpeed", &Player::m_vibratoSpeed)
        .Field("m_voiceOverride", &Player::m_voiceOverride);
    Extender::Register(registry);
}

// ---- Pure rules ----

Player::Drive Player::MouthDrive(float y, bool opening, float extendSpeed, float extendForce, bool highJump, bool bigger)
{
    // Low down the jaws push twice as hard, so a head near the water can still get out.
    const float h = ExtensionsFloat::Map(y, 0.0f, 5.0f, 2.0f, 1.0f);
    // At height 0 a speed of 10 and a force of 100 become 20 and 200; at height 5 they stay as
    // given. Closing turns the sign of the speed but not of the force.
    Drive drive{extendSpeed * h * (opening ? 1.0f : -1.0f), extendForce * h};
    // The high jump doubles both values, while the bigger head gains speed only.
    if (highJump) {
        drive.speed *= 2.0f;
        drive.force *= 2.0f;
    } else if (bigger) {
        drive.speed *= 1.75f;
    }
    return drive;
}

// Gets a slow head rolling. With vx 0, dt 0.02 and scale 1 the push is 0.5 * 0.02 * 3000 = 30 and
// the torque -7.5. The factor stops growing at vx -6, where it reaches 2.
Player::Push Player::RollingPush(float vx, float dt, float scale, float& extraboost)
{
    Push push;
    if (vx < 2.0f) {
        const float k = ExtensionsFloat::Clamp((2.0f - vx) * 0.25f, 0.0f, 2.0f) * dt * 3000.0f * scale;
        push.force = k;
        push.torque = -0.25f * k;
    }
    if (std::abs(vx) < 1.0f) {
        // A head that is stuck gets more torque with each step, 60 per second, until it moves at
        // speed 1 or more. The caller keeps the sum between steps.
        extraboost += 60.0f * dt;
        push.torque -= extraboost;
    } else {
        extraboost = 0.0f;
    }
    return push;
}

float Player::ClampSpin(float angularVelocity, float maxRotSpeed)
{
    if (std::abs(angularVelocity) <= maxRotSpeed) return angularVelocity;
    return angularVelocity < 0.0f ? -maxRotSpeed : maxRotSpeed;
}

// Gives the horizontal distance covered while falling by h. The later root of the fall equation is
// taken: vy 0, gravity -10 and h 5 give t = 1, so vx 3 carries 3 units. A negative h means a point
// above; if the head cannot rise that far, the result is empty.
std::optional<float> Player::EstimateCarry(Vector2 velocity, Vector2 gravity, float h)
{
    if (std::abs(gravity.y) <= 0.00001f) return 0.0f;
    const float radicand = velocity.y * velocity.y - 2.0f * gravity.y * h;
    if (radicand < 0.0f) return std::nullopt;
    const float t = (-velocity.y - std::sqrt(radicand)) / gravity.y;
    return t * velocity.x;
}

float Player::ImpactVolume(float impulse)
{
    // Impulse 20 gives 0.5, and from 28 up the volume stays at 0.7. An impulse of 4 or less is
    // silent, so light touches make no sound.
    const float volume = std::min(impulse / 40.0f, 0.7f);
    return volume > 0.1f ? volume : 0.0f;
}

Vector2 Player::ReviveVelocity(std::optional<float> d, float randomSpeed)
{
    // Behind the last pillar (or with none) there is no root to take.
    const float v = (d && *d >= 0.0f) ? std::max(3.0f * std::sqrt(*d), randomSpeed) : randomSpeed;
    return {v, 2.5f * v};
}

float Player::KineticEnergy(const platform::Rigidbody2D& body)
{
    return 0.5f * body.Mass() * body.Velocity().SqrMagnitude();
}

// ---- Set-up ----

void Player::SetObjectScale(float scale)
{
    GetTransform().SetLocalScale({scale, scale, scale});
}

void Player::FindParts()
{
    // Cleared first because Init can run again on the same head. Unresolved jaws are skipped, so
    // list positions may differ from those in m_extenders.
    m_extenderList.clear();
    for (const auto& arm : m_extenders)
        if (Extender* extender = arm.Get()) m_extenderList.push_back(extender);
    m_eyes = GetSceneObject().GetComponentsInChildren<CharacterEye>(true);
    for (CharacterEye* eye : m_eyes) eye->Init(EYE_PARAMS_DEFAULT);
    // Hinged parts belong to machines and scenery; on a head they stay still.
    for (platform::HingeJoint2D* hinge : GetSceneObject().GetComponentsInChildren<platform::HingeJoint2D>(true))
        if (&hinge->GetSceneObject() != &GetSceneObject()) hinge->GetSceneObject().SetActive(false);
    m_hiders = GetSceneObject().GetComponentsInChildren<CharacterHider>(true);
    m_squeezers = GetSceneObject().GetComponentsInChildren<CharacterSqueezer>(true);
}

// May run more than once, as ApplyPowerup does for the bigger head. Everything it resets, such as
// the voice pitch and the revive flag, has to be set again afterwards.
void Player::Init(const std::string& headId, Mode mode)
{
    m_mode = mode;
    m_hasRevivedThisSession = false;
    SetObjectScale(m_scale);
    m_item = headId;
    GetSceneObject().SetName(headId);
    if (platform::CircleCollider2D* prize = m_prizeCollider.Get()) prize->SetEnabled(false);
    m_allowInput = true;
    m_voicePitchMod = 1.0f;
    m_allowNewVoice = true;
    if (platform::SceneObject* lips = m_lips.Get()) lips->SetActive(true);
    // Drops every jump subscriber, so listeners must subscribe after the last Init.
    OnPlayerJump.Clear();
    m_voice = m_voiceOverride.empty() ? "event:/Voice/Final/" + headId : m_voiceOverride;
    // Has to come before the switch, since the mode set-up below walks the lists it fills.
    FindParts();

    switch (mode) {
    case Mode::PLAYING:
    case Mode::PRIZE:
        InitArms();
        // A prize head gets its jaws set up and welded like a playing one, then their physics,
        // collision and updates are switched off.
        if (mode == Mode::PRIZE)
            for (Extender* arm : m_extenderList) {
                arm->SetSimulated(false);
                arm->EnableCollision(false);
                arm->SetEnabled(false);
            }
        break;
    case Mode::COLLECTION:
        InitCollection();
        InitShowcase();
        break;
    case Mode::RESULTS:
    case Mode::RESULTS_CHAMP:
        // Replaces the template scale set above, so heads on the results screen all use scale 1.
        SetObjectScale(1.0f);
        for (platform::Transform* child : GetTransform().Children())
            SetLayerBelow(child->GetSceneObject(), Layers::ToInt(Layers::LayerIds::UI));
        InitShowcase();
        break;
    case Mode::EDITOR:
        break;
    }
}

// Sets up the jaws and the points the mouth is drawn between. Force falls as reach grows: a
// template force of 100 stays 100 at reach 2 and becomes 50 at reach 4.
void Player::InitArms()
{
    SetObjectScale(m_scale);
    if (!m_templateExtendForce) m_templateExtendForce = m_extendForce;
    float reach = m_reach;
    // Written as a negated test so that a reach that is not a number is caught as well as zero or
    // less; the force below divides by it.
    if (!(reach > 0.0f)) {
        platform::Logger::Error("Player: head " + m_item + " has a reach of " + std::to_string(m_reach) + ", using 2");
        reach = DEFAULT_REACH;
    }
    // From the template's value each time, so a second Init does not compound it.
    m_extendForce = *m_templateExtendForce * (1.0f / (reach * 0.5f));
    for (Extender* arm : m_extenderList) arm->Init(this, m_extendForce, reach, m_scale, m_vibratoPower, m_vibratoSpeed);
    m_mouthHelpers.resize(m_extenderList.size());
    const Vector3 mouthPosition = m_mouth ? m_mouth->GetTransform().Position() : GetTransform().Position();
    for (std::size_t i = 0; i < m_extenderList.size(); ++i) {
        Extender* arm = m_extenderList[i];
        arm->LockShut();
        // Helpers from an earlier Init are reused, so a second call does not create them again.
        if (!m_mouthHelpers[i])
            m_mouthHelpers[i].Reset(&GetScene().CreateObject("mouthHelper" + std::to_string(i)));
        platform::Transform& helper = m_mouthHelpers[i]->GetTransform();
        // The helper is detached, placed at the mouth and then attached to its jaw. From there it
        // travels with the jaw, and the distance between helpers shows how far the mouth has
        // opened.
        helper.SetParent(nullptr, false);
        helper.SetPosition(mouthPosition);
        helper.SetParent(&arm->GetTransform(), true);
    }
    for (CharacterSqueezer* squeezer : m_squeezers) squeezer->Init();
}

void Player::InitCollection()
{
    SetObjectScale(COLLECTION_SCALE * m_scale);
    if (platform::CircleCollider2D* prize = m_prizeCollider.Get()) prize->SetRadius(1.3f);
    for (Extender* arm : m_extenderList) arm->EnableCollision(false);
    const InventoryBopple* inventory = Game::Inventory();
    // With no inventory the head counts as not owned, so it is drawn locked and its prize collider
    // stays off.
    const bool owned = inventory && inventory->GetOwnedItemById(m_item);
    if (!owned) ShowLocked();
    if (platform::CircleCollider2D* prize = m_prizeCollider.Get()) prize->SetEnabled(owned);
}

void Player::ShowLocked()
{
    const ::ThemeManager* themes = Game::ThemeManager();
    if (!themes) return;
    platform::Engine& engine = GetEngine();
    std::shared_ptr<platform::Material> locked;
    if (!themes->LockedCharacterMaterial().empty())
        locked = MaterialRecord::Load(engine.Assets(), themes->LockedCharacterMaterial(), &engine.Renderer().Sprites());
    // A sprite draws with its own tint only, so the material's colour is folded into it.
    platform::Color tint = themes->Collection().Flag();
    // Multiplies the two colours; without a material the theme's colour is used alone.
    if (locked) tint = tint * locked->GetColor("_Color");
    for (platform::SpriteRenderer* sprite : GetSceneObject().GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        sprite->SetColor(tint);
        if (locked) sprite->SetSharedMaterial(locked);
    }
}

void Player::InitShowcase()
{
    if (platform::SortingGroup* group = m_sortingGroup.Get())
        group->SetSortingLayerId(Layers::ToInt(Layers::SortingLayerIds::UI));
    SetFrozen(true);
}

// Expects Init to have run, because it uses the jaw list and the voice name prepared there.
void Player::InitSession(bool isPlayer)
{
    m_isPlayer = isPlayer;
    GetSceneObject().SetActive(true);
    m_mouthState = MouthState::CLOSED;
    m_finishTimer = 0.0f;
    m_buttonDown = false;
    m_disableCollision = false;
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->AddTorque(START_TORQUE);
    m_stretchFactor = 0.0f;
    m_extraboost = 0.0f;
    m_voiceInstance = Sound::Create(m_voice);
    // Starts the position history here, so GetVelocity does not read the move to the start place
    // as speed.
    m_prevPos = GetPosition();
    m_frozen = false;
    SetWantsStays(isPlayer);
    if (isPlayer) Sound::Play("event:/Crowd/cheer");
}

void Player::SetWantsStays(bool wants)
{
    // Only the run's character makes dust while it slides, so only it pays for stays.
    SetWantsCollisionStay(wants);
    for (Extender* arm : m_extenderList) arm->SetWantsCollisionStay(wants);
}

// ---- Powerups ----

void Player::ApplyPowerup(const std::string& powerupId)
{
    // One powerup is held at a time; a new one replaces the last.
    m_appliedPowerup = powerupId;
    if (powerupId == BIGGER) {
        m_scale = BIG_SCALE;
        // The jaws take their reach and scale from Init, so the new scale needs a full second
        // pass. The pitch is set after it because Init puts it back to 1.
        Init(m_item, Mode::PLAYING);
        m_voicePitchMod = BIG_VOICE_PITCH;
    }
}

bool Player::HasPowerupActive(const std::string& id) const
{
    return m_appliedPowerup && *m_appliedPowerup == id;
}

void Player::SetPowerupEffect(LGF::Entities::EntityParticle* particle)
{
    m_powerupParticlePersistent.Reset(particle);
    if (particle) particle->GetTransform().SetParent(&GetTransform(), true);
}

void Player::RemovePowerups()
{
    // The handle is per lending: an effect the pool has lent again is not ours to despawn.
    if (LGF::Entities::EntityParticle* effect = m_powerupParticlePersistent.Get())
        if (effect->IsSpawned()) effect->Despawn();
    m_powerupParticlePersistent.Reset();
    m_appliedPowerup.reset();
}

// ---- Physics switches ----

void Player::SetFrozen(bool value)
{
    // A kinematic body ignores forces. Velocities are cleared in both directions, so a released
    // head starts from rest.
    const auto type = value ? platform::RigidbodyType2D::Kinematic : platform::RigidbodyType2D::Dynamic;
    auto freeze = [&](platform::Rigidbody2D* body) {
        if (!body) return;
        body->SetBodyType(type);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    };
    freeze(m_rigidbody.Get());
    for (Extender* arm : m_extenderList) freeze(arm->Rigidbody());
    m_frozen = value;
}

void Player::SetSimulated(bool value)
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetSimulated(value);
    for (Extender* arm : m_extenderList) {
        arm->SetSimulated(value);
        // Back in play the jaws hold shut, so they never come back jointless.
        if (value) arm->LockShut();
    }
    // Keeps the mouth state in step with the welds just closed; otherwise the next physics step
    // could go on waiting for a movement that has ended.
    if (value) m_mouthState = MouthState::CLOSED;
}

void Player::EnableLevelCollision(bool enable)
{
    for (Extender* arm : m_extenderList) arm->EnableCollision(enable);
    if (platform::SceneObject* stretcher = m_stretcher.Get())
        if (auto* collider = stretcher->GetComponent<platform::Collider2D>()) collider->SetEnabled(enable);
}

// ---- Queries ----

Vector2 Player::GetPosition() const
{
    return XY(GetTransform().Position());
}

// Measured from the position noted by the last Update, not read from the body. The smallest frame
// time keeps a zero-length frame from dividing by zero.
Vector2 Player::GetVelocity() const
{
    const float dt = std::max(MIN_VELOCITY_DT, GetEngine().GetTime().DeltaTime());
    return (GetPosition() - m_prevPos) * (1.0f / dt);
}

platform::EventToken Player::AddOnPlayerJump(OnPlayerJumpDelegate callback)
{
    return OnPlayerJump.Subscribe(std::move(callback));
}

void Player::RemoveOnPlayerJump(platform::EventToken token)
{
    OnPlayerJump.Unsubscribe(token);
}

float Player::ArmDistance() const
{
    // The distance runs between the first two jaws, so a head with fewer has no stretch.
    if (m_extenderList.size() < 2) return 0.0f;
    return (XY(m_extenderList[1]->GetTransform().Position()) - XY(m_extenderList[0]->GetTransform().Position()))
        .Magnitude();
}

// ---- Each frame ----

void Player::Update()
{
    // Taken before UpdateInput changes the button, because UpdateMouth compares the two to find
    // the moment of a press or release.
    const bool wasHeld = m_buttonDown;
    m_prevPos = GetPosition();
    m_particleDustThisFrame = 0;
    if (m_mode == Mode::COLLECTION) {
        UpdateEyes();
        return;
    }
    if (m_mode != Mode::PLAYING || m_frozen) return;
    if (m_isPlayer) UpdateInput();
    UpdateMouth(wasHeld);
    if (platform::Rigidbody2D* body = m_rigidbody.Get())
        UpdateCrowd(body->Velocity().x, GetEngine().GetTime().DeltaTime());
    UpdateEyes();
    if (m_targetChunkLanding) UpdateLandingSteering();
}

void Player::UpdateInput()
{
    // With input disallowed the button reads as released, so an open mouth begins to close.
    m_buttonDown = m_allowInput && GetEngine().GetInput().PointerHeld();
    float reachSum = 0.0f;
    for (Extender* arm : m_extenderList) reachSum += std::abs(arm->Reach());
    reachSum = std::max(0.0f, reachSum);
    // The stretch is the jaw distance over the sum of their reaches: two jaws of reach 3.15
    // standing 6.3 apart give 1. A total of zero gives 0 rather than a division by zero.
    m_stretchFactor = reachSum > 0.0f ? ArmDistance() / reachSum : 0.0f;
    if (m_buttonDown && m_allowInput && m_allowNewVoice) StartNewVoice();
}

void Player::StartNewVoice()
{
    m_currentPitch = m_basePitch * m_voicePitchMod;
    m_voiceInstance.SetPitch(m_currentPitch);
    m_voiceInstance.Start();
    // Blocks a restart on each frame of a held press; StepMouthLocks allows the next voice once
    // the button is up.
    m_allowNewVoice = false;
    if (HasPowerupActive(HIGH_JUMP)) Sound::Play("event:/Powerups/highJump", 0.5f);
}

void Player::UpdateMouth(bool wasHeld)
{
    // Acts only when the button changes, so a held press does not restart the jaws.
    if (wasHeld && !m_buttonDown) OpenMouth(false);
    else if (!wasHeld && m_buttonDown) OpenMouth(true);
    const float t = static_cast<float>(GetEngine().GetTime().SinceStart());
    const float p = m_currentPitch + std::sin(2.0f * t) * 0.03f;
    if (m_mouthState == MouthState::UNLOCKED) {
        m_voiceInstance.SetVolume(ExtensionsFloat::Map(m_stretchFactor, 0.0f, 1.0f, 0.3f, 1.0f));
        // Opening climbs from 0.9 of the pitch to the full pitch. Closing runs the other way along
        // the stretch, from the full pitch up to 1.1 of it as the jaws meet.
        const float from = m_buttonDown ? p * 0.9f : p * 1.1f;
        m_voiceInstance.SetPitch(ExtensionsFloat::Map(m_stretchFactor, 0.0f, 1.0f, from, p));
    } else if (m_mouthState == MouthState::OPEN) {
        m_voiceInstance.SetPitch(ExtensionsFloat::Map(m_stretchFactor, 0.7f, 1.3f, p * 0.9f, p * 1.1f));
    }
}

void Player::OpenMouth(bool value)
{
    const Drive drive =
        MouthDrive(GetPosition().y, value, m_extendSpeed, m_extendForce, HasPowerupActive(HIGH_JUMP), HasPowerupActive(BIGGER));
    // Opposite speeds drive the two jaws apart on opening and together on closing.
    if (m_extenderList.size() >= 1) m_extenderList[0]->ExpandArms(drive.speed, drive.force);
    if (m_extenderList.size() >= 2) m_extenderList[1]->ExpandArms(-drive.speed, drive.force);
    if (value) {
        // The open look is set at once, while the shut look waits until StepMouthLocks has welded
        // the jaws.
        for (CharacterHider* hider : m_hiders) hider->SetMouthOpen(true);
        OnPlayerJump.Raise();
    }
    m_mouthState = MouthState::UNLOCKED;
}

void Player::UpdateCrowd(float vx, float dt)
{
    if (vx < CrowdPanicVelocity()) DoCrowdPanic();
    const ::Level* level = Game::Level();
    if (vx > 55.0f && level && level->GetScore() > 10) DoCrowdCheer();
    m_crowdPanicTimer -= dt;
    m_crowdCheerTimer -= dt;
}

void Player::DoCrowdPanic()
{
    // The timer must run below zero first, so a long backward roll gasps every few seconds instead
    // of each frame.
    if (m_crowdPanicTimer >= 0.0f) return;
    Sound::Play("event:/Crowd/gasp");
    m_crowdPanicTimer = platform::Random::Range(1.0f, 3.0f);
}

void Player::DoCrowdCheer()
{
    if (m_crowdCheerTimer >= 0.0f) return;
    Sound::Play("event:/Crowd/cheer");
    m_crowdCheerTimer = platform::Random::Range(2.0f, 5.0f);
}

void Player::UpdateEyes()
{
    for (CharacterEye* eye : m_eyes) eye->UpdateEye(std::nullopt);
}

// After a revive this nudges the head toward a pillar in each frame until it touches something. It
// estimates where the fall reaches height 0, picks the nearest pillar there, then estimates again
// for that pillar's own landing height.
void Player::UpdateLandingSteering()
{
    platform::Rigidbody2D* body = m_rigidbody.Get();
    if (!body) return;
    const Vector2 p = GetPosition();
    const std::optional<float> carry =
        EstimateCarry(body->Velocity(), GetEngine().Physics().Gravity(), p.y);
    const ::Level* level = Game::Level();
    if (!carry || !level) return;
    bool pillarsBeyond = false;
    const LevelChunk* chunk = level->GetClosestChunkLandingPos({p.x + *carry, 0.0f}, pillarsBeyond);
    if (!chunk || !pillarsBeyond) return;
    const Vector2 landing = chunk->GetPlayerLandingPosition();
    // A second estimate with no real root (too low and too slow to reach it): no push this frame.
    const std::optional<float> carryToLanding = EstimateCarry(body->Velocity(), GetEngine().Physics().Gravity(), p.y - landing.y);
    if (!carryToLanding) return;
    // A landing point 3 units beyond the estimate gives a push of 40, one 3 units short gives -40,
    // and an exact hit gives none.
    body->AddForce({ExtensionsFloat::Map(landing.x - (p.x + *carryToLanding), -3.0f, 3.0f, -40.0f, 40.0f), 0.0f});
}

// ---- Each physics step ----

void Player::FixedUpdate()
{
    if (m_mode != Mode::PLAYING) return;
    // Grounding is refreshed before the push because StepSpinAndPush reads it in the same step.
    StepMouthLocks();
    StepGrounding();
    StepSpinAndPush(platform::Time::FIXED_DELTA);
}

void Player::StepMouthLocks()
{
    // The empty check matters: a test over no jaws counts as true and would lock at once.
    if (m_mouthState != MouthState::UNLOCKED || m_extenderList.empty()) return;
    if (m_buttonDown) {
        // All jaws have to arrive before any is locked, so they change state together.
        if (!std::all_of(m_extenderList.begin(), m_extenderList.end(), [](Extender* a) { return a->IsFullyExtended(); }))
            return;
        for (Extender* arm : m_extenderList) arm->LockOpen();
        m_mouthState = MouthState::OPEN;
        return;
    }
    if (std::all_of(m_extenderList.begin(), m_extenderList.end(), [](Extender* a) { return a->IsFullyRetracted(); })) {
        for (Extender* arm : m_extenderList) arm->LockShut();
        m_mouthState = MouthState::CLOSED;
        m_voiceInstance.Stop(LGF::SoundStopMode::ALLOW_FADE_OUT);
        for (CharacterHider* hider : m_hiders) hider->SetMouthOpen(false);
    }
    // Allowed again while the jaws are still closing, so a quick second press gets its own voice.
    m_allowNewVoice = true;
}

void Player::StepGrounding()
{
    // One jaw on the ground is enough; the body is asked only when no jaw touches.
    for (Extender* arm : m_extenderList)
        if (arm->IsTouchingGround()) {
            m_isTouchingGround = true;
            return;
        }
    const platform::Rigidbody2D* body = m_rigidbody.Get();
    m_isTouchingGround =
        body && body->IsTouchingLayers(static_cast<std::uint32_t>(Layers::ToMask(Layers::LayerIds::Environment)));
}

void Player::StepSpinAndPush(float dt)
{
    platform::Rigidbody2D* body = m_rigidbody.Get();
    if (!body) return;
    const float spin = body->AngularVelocity();
    if (std::abs(spin) > m_maxRotSpeed) body->SetAngularVelocity(ClampSpin(spin, m_maxRotSpeed));
    // Rolling help is for a nearly shut head on the ground. In the air or stretched, only the spin
    // limit above applies.
    if (m_stretchFactor >= 0.1f || !m_isTouchingGround) return;
    const Push push = RollingPush(body->Velocity().x, dt, m_scale, m_extraboost);
    if (push.force != 0.0f) body->AddForce({push.force, 0.0f});
    if (push.torque != 0.0f) body->AddTorque(push.torque);
}

// ---- After each frame: the visible stretch ----

void Player::LateUpdate()
{
    if (m_mode == Mode::PLAYING) DrawStretch();
}

void Player::DrawStretch()
{
    if (m_extenderList.size() < 2) return;
    const Vector3 a0 = m_extenderList[0]->GetTransform().Position();
    const Vector3 a1 = m_extenderList[1]->GetTransform().Position();
    const float distance = (XY(a1) - XY(a0)).Magnitude();
    const bool shut = m_stretchFactor < 0.1f;
    if (platform::SceneObject* stretcherObject = m_stretcher.Get()) {
        platform::Transform& stretcher = stretcherObject->GetTransform();
        stretcher.SetPosition((a0 + a1) * 0.5f);
        const Vector3 scale = stretcher.LocalScale();
        // Dividing by the scale turns a world distance into a local one: 3 units at scale 1.5 give
        // 2. The minimum keeps the piece from shrinking to nothing.
        stretcher.SetLocalScale({scale.x, std::max(0.05f, distance / m_scale), scale.z});
        // With the jaws almost together the line between them has no steady direction, so the
        // first jaw's rotation is used. Otherwise the piece's y axis is turned along that line,
        // hence the 90 degrees.
        if (shut) stretcher.SetRotation(m_extenderList[0]->GetTransform().Rotation());
        else stretcher.SetEulerAngles({0.0f, 0.0f, AngleFromRight(XY(a1) - XY(a0)) - 90.0f});
    }
    if (platform::SceneObject* mouthObject = m_mouth.Get()) {
        platform::Transform& mouth = mouthObject->GetTransform();
        // A shut mouth, or one with a missing helper, is hidden by scaling it to zero; the lips
        // are shown in its place when shut.
        if (shut || !m_mouthHelpers[0] || !m_mouthHelpers[1]) {
            mouth.SetLocalScale({0.0f, 0.0f, 1.0f});
        } else {
            const Vector3 h0 = m_mouthHelpers[0]->GetTransform().Position();
            const Vector3 h1 = m_mouthHelpers[1]->GetTransform().Position();
            const float helperDistance = (XY(h1) - XY(h0)).Magnitude();
            mouth.SetPosition((h0 + h1) * 0.5f);
            mouth.SetLocalScale({ExtensionsFloat::Map(m_stretchFactor, 0.0f, 1.0f, m_mouthScale, 1.0f),
                                 helperDistance * 0.25f / m_scale, 1.0f});
            mouth.SetEulerAngles({0.0f, 0.0f, AngleFromRight(XY(h1) - XY(h0)) - 90.0f});
        }
    }
    if (platform::SceneObject* lips = m_lips.Get()) lips->SetActive(shut);
    if (platform::SpriteRenderer* middle = m_middle.Get()) {
        if (platform::SceneObject* stretcherObject = m_stretcher.Get()) {
            const platform::Transform& stretcher = stretcherObject->GetTransform();
            middle->GetTransform().SetPosition(stretcher.Position());
            middle->GetTransform().SetRotation(stretcher.Rotation());
            const Vector2 size = middle->Size();
            // The sprite is resized rather than scaled, following the stretcher's length: a length
            // of 2 gives a height of 3.875.
            middle->SetSize({size.x, stretcher.LocalScale().y + 1.875f});
        }
    }
    for (CharacterSqueezer* squeezer : m_squeezers) squeezer->SetSqueezeFactor(m_stretchFactor);
}

// ---- Contacts ----

void Player::OnCol(const platform::Collision2D& collision)
{
    if (collision.object && collision.object->CompareTag(DEATH_TAG)) {
        // The flag is set by Die and cleared at the end of a revive, so several jaws in the water
        // cause one death.
        if (!m_disableCollision) Die();
        return;
    }
    if (!m_isPlayer) return;
    bool newChunk = false;
    if (LevelChunk* chunk = ChunkOf(collision))
        if (::Level* level = Game::Level()) newChunk = level->OnChunkTouched(*chunk);
    DoImpact(collision, newChunk);
    // The first contact that is not deadly ends the steering started by a revive.
    m_targetChunkLanding = false;
}

void Player::OnColStay(const platform::Collision2D& collision)
{
    if (!m_isPlayer) return;
    // A lasting contact never counts as a new pillar, so it makes an impact burst only when the
    // impulse is high.
    UpdateImpactEffects(collision, ImpulseOf(collision), false);
}

void Player::OnTriggerEnter(platform::Collider2D& other)
{
    platform::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag("Scare")) DoCrowdPanic();
    else if (object.CompareTag("Pickup")) CollectPickup(other);
}

void Player::CollectPickup(platform::Collider2D& trigger)
{
    platform::SceneObject* parent = trigger.GetSceneObject().Parent();
    Pickup* pickup = parent ? parent->GetComponent<Pickup>() : nullptr;
    // The body and the jaws can all report the same pickup, so one already collected, or no longer
    // spawned, is ignored.
    if (pickup && pickup->IsSpawned() && !pickup->IsCollected()) pickup->OnCollect();
}

void Player::DoImpact(const platform::Collision2D& collision, bool newChunk)
{
    const float impulse = ImpulseOf(collision);
    UpdateImpactEffects(collision, impulse, newChunk);
    const bool bigger = HasPowerupActive(BIGGER);
    if (const float volume = ImpactVolume(impulse); volume > 0.0f)
        Sound::Play(bigger ? "event:/Powerups/biggerImpact" : "event:/General/impact", volume,
                    platform::Random::Range(0.6f, 1.4f));
    // The shake grows with the impulse: 6 gives none, and 20 gives a magnitude of 0.5.
    if (bigger && impulse > 6.0f)
        if (GameCamera* camera = Game::Camera())
            camera->DoCameraShake(ExtensionsFloat::Map(impulse, 6.0f, 20.0f, 0.0f, 0.5f), 0.033f, 0.5f,
                                  LGF::Shake::ShakeFade::LINEAR, LGF::Shake::ShakeMovement::COS);
}

void Player::UpdateImpactEffects(const platform::Collision2D& collision, float impulse, bool newChunk)
{
    // Effects need a contact point and a free place in this frame's budget, which Update resets.
    const bool room = m_particleDustThisFrame < DUST_PARTICLES_PER_FRAME && collision.contactCount > 0;
    const Vector3 at{room ? collision.contacts[0].point.x : 0.0f, room ? collision.contacts[0].point.y : 0.0f, 0.0f};
    LGF::Entities::ParticleManager* particles = Game::Particles();
    if (room && (impulse > 10.0f || newChunk)) {
        if (particles) particles->Spawn("pillarImpact", at);
        // Zero lets the next contact make dust straight away.
        m_particleTimer = 0.0f;
        ++m_particleDustThisFrame;
    } else if (room && m_particleTimer <= 0.0f) {
        if (particles) particles->Spawn("pillarDust", at);
        m_particleTimer = 1.0f;
        ++m_particleDustThisFrame;
    }
    const platform::Rigidbody2D* body = m_rigidbody.Get();
    const float speedSq = body ? body->Velocity().SqrMagnitude() : 0.0f;
    // Counts down by speed, not by time alone. A head at rest takes nothing off and makes no more
    // dust; at a squared speed of 50 the timer drops at 21 per second of contact.
    m_particleTimer -= ExtensionsFloat::Map(speedSq, 0.0f, 50.0f, 0.0f, 21.0f * platform::Time::FIXED_DELTA);
}

// ---- Death and revive ----

void Player::PlayDeathVoice()
{
    Sound::Play(m_voice + "Death", 1.0f, HasPowerupActive(BIGGER) ? BIG_VOICE_PITCH : 1.0f);
}

void Player::Die()
{
    // Set first, so further contacts with the water do not start a second death.
    m_disableCollision = true;
    StopVoice();
    const Vector3 here = GetTransform().Position();
    if (LGF::Entities::ParticleManager* particles = Game::Particles()) {
        particles->Spawn("deathFlash", here);
        // The splash belongs at the water line, so its height is 0 whatever the height of the
        // head.
        LGF::Entities::EntityParticle* splash = particles->Spawn("death", {here.x, 0.0f, here.z});
        const ::Level* level = Game::Level();
        if (splash && level && level->ParticleHolder()) splash->GetTransform().SetParent(&level->ParticleHolder()->GetTransform(), true);
    }
    m_prevPos = XY(here);
    GetSceneObject().SetActive(false);
    // Played before the powerups are removed, because the bigger head's pitch depends on one.
    PlayDeathVoice();
    Sound::Play("event:/General/splash");
    Sound::Play("event:/Crowd/disappointed");
    // A revive returns before the playing state hears of the death. The powerup is kept until the
    // routine removes it, and m_reviving stops a second revive from starting inside the first.
    if (HasPowerupActive(REVIVE) && !m_reviving) {
        StartPowerupRevive(false);
        return;
    }
    RemovePowerups();
    if (!m_isPlayer) return;
    if (auto* playing = dynamic_cast<Game::GameStatePlaying*>(Game::StateCurrent())) playing->OnPlayerDie(this);
    m_allowInput = false;
}

void Player::StartPowerupRevive(bool useDelay)
{
    // At most one revive runs at a time; a new start ends the old one.
    m_revive.Stop();
    m_revive = GetEngine().GetScheduler().Start(CoPowerupRevive(useDelay));
}

// Waits 1.4 seconds, or 1.9 with the delay, then brings the head back and launches it. For another
// half second it passes through the level; after that collision returns and the landing is
// steered.
platform::Routine Player::CoPowerupRevive(bool useDelay)
{
    m_hasRevivedThisSession = true;
    Sound::Play("event:/Powerups/slide");
    if (useDelay) co_await platform::Seconds{0.5f};
    if (GameCamera* camera = Game::Camera())
        camera->DoCameraShake(0.3f, 0.033f, 1.2f, LGF::Shake::ShakeFade::LINEAR, LGF::Shake::ShakeMovement::COS);
    const Vector3 here = GetTransform().Position();
    if (LGF::Entities::ParticleManager* particles = Game::Particles())
        particles->Spawn("reviveTriggered", {here.x, 0.0f, here.z});
    co_await platform::Seconds{1.4f};

    DoCrowdCheer();
    m_reviving = true;
    GetSceneObject().SetActive(true);
    // Switched off before the launch so the head can rise past the pillars.
    EnableLevelCollision(false);
    PlayDeathVoice();
    if (LGF::Entities::ParticleManager* particles = Game::Particles())
        particles->Spawn("death", GetTransform().Position());
    Sound::Play("event:/General/splash");
    Sound::Play("event:/Crowd/cheer");
    Sound::Play("event:/Powerups/revive");
    m_allowInput = true;

    // Always drawn, so the shared sequence does not depend on where the pillar is.
    const float randomSpeed = platform::Random::Range(20.0f, 22.0f);
    std::optional<float> d;
    // The distance is negative when the head has already passed its last pillar, and empty when it
    // touched none; both leave the random speed in charge.
    if (const ::Level* level = Game::Level())
        if (const LevelChunk* last = level->GetLastChunkTouched()) d = last->GetTransform().Position().x - GetPosition().x;
    const Vector2 launch = ReviveVelocity(d, randomSpeed);
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetVelocity(launch);
    // The jaws need the same velocity as the body, or the joints would drag against the launch.
    for (Extender* arm : m_extenderList)
        if (platform::Rigidbody2D* armBody = arm->Rigidbody()) armBody->SetVelocity(launch);
    co_await platform::Seconds{0.5f};

    m_reviving = false;
    m_disableCollision = false;
    EnableLevelCollision(true);
    // Uses up the revive, so the next death is reported to the playing state.
    RemovePowerups();
    m_targetChunkLanding = true;
}

void Player::Destroy()
{
    // The routine works on this object after each wait, so it must end before the object does.
    m_revive.Stop();
    m_voiceInstance.Stop(LGF::SoundStopMode::ALLOW_FADE_OUT);
    m_voiceInstance.Release();
    GetScene().Destroy(GetSceneObject());
}

void Player::OnDestroy()
{
    // Repeated here for a head that is destroyed without a call to Destroy.
    m_revive.Stop();
    // The helpers are scene objects made by InitArms, so this class removes them itself.
    for (const auto& helper : m_mouthHelpers)
        if (platform::SceneObject* object = helper.Get()) GetScene().Destroy(*object);
}

// ---- Facilities ----

void Player::ResetMovement()
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    for (Extender* arm : m_extenderList) arm->ResetMovement();
}

void Player::SlowSpin()
{
    // Halves the spin on each call and leaves the movement alone, so repeated calls slow the head
    // step by step.
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetAngularVelocity(body->AngularVelocity() * 0.5f);
    for (Extender* arm : m_extenderList) arm->StopSpinning();
}

void Player::StopVoice()
{
    m_voiceInstance.Stop(LGF::SoundStopMode::ALLOW_FADE_OUT);
    // Without this a voice cut off by death would leave the next press silent.
    m_allowNewVoice = true;
}

void Player::EscapePrizeSpinner()
{
    for (Extender* arm : m_extenderList) arm->EscapePrizeSpinner();
}
