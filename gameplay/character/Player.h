#pragma once

#include "core/sound/SoundInstance.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class CircleCollider2D;
class Collider2D;
class ComponentRegistry;
class Rigidbody2D;
class Routine;
class SortingGroup;
class SpriteRenderer;
struct Collision2D;
} // namespace platform

namespace LGF::Entities {
class EntityParticle;
}

class CharacterEye;
class CharacterHider;
class CharacterSqueezer;
class Extender;

// The character: a head whose two jaws slide apart while the finger is held and snap back
// when it lets go, which makes it hop from pillar to pillar. The same class shows heads
// without physics on the prize machine, in the collection and on the results screen.
class Player : public platform::Component {
public:
    enum class Mode : std::int32_t { EDITOR = 0, PLAYING = 1, PRIZE = 2, COLLECTION = 3, RESULTS = 4, RESULTS_CHAMP = 5 };
    enum class MouthState : std::int32_t { CLOSED = 0, OPEN = 1, UNLOCKED = 2 };
    using OnPlayerJumpDelegate = std::function<void()>;

    static constexpr float BIG_SCALE = 1.8f;
    static constexpr int DUST_PARTICLES_PER_FRAME = 1;
    static constexpr float COLLECTION_SCALE = 1.4f;
    static constexpr const char* EYE_PARAMS_DEFAULT = "player";
    static constexpr float BIG_VOICE_PITCH = 0.75f;
    static constexpr const char* DEATH_TAG = "Death";
    static constexpr float MIN_VELOCITY_DT = 0.016f;

    // One arm's motor drive; the other arm gets the same with the speed negated.
    struct Drive {
        float speed = 0.0f;
        float force = 0.0f;
    };
    struct Push {
        float force = 0.0f;
        float torque = 0.0f;
    };

    static void Register(platform::ComponentRegistry& registry);

    // The drive of arm 0 for a mouth opening (or closing) at height y.
    static Drive MouthDrive(float y, bool opening, float extendSpeed, float extendForce, bool highJump, bool bigger);
    // The rolling push at horizontal speed vx for one physics step; updates the extra boost.
    static Push RollingPush(float vx, float dt, float scale, float& extraboost);
    static float ClampSpin(float angularVelocity, float maxRotSpeed);
    // How far the body carries sideways while falling by h; none without a real root.
    static std::optional<float> EstimateCarry(platform::Vector2 velocity, platform::Vector2 gravity, float h);
    // Zero when the hit is too soft to hear.
    static float ImpactVolume(float impulse);
    // d: how far the last touched pillar lies ahead, none without one.
    static platform::Vector2 ReviveVelocity(std::optional<float> d, float randomSpeed);
    static float KineticEnergy(const platform::Rigidbody2D& body);
    static float CrowdPanicVelocity() { return -25.0f; }

    void Init(const std::string& headId, Mode mode);
    void InitSession(bool isPlayer);
    void ApplyPowerup(const std::string& powerupId);
    void RemovePowerups();
    bool HasPowerupActive(const std::string& id) const;
    void SetPowerupEffect(LGF::Entities::EntityParticle* particle);
    void SetFrozen(bool value);
    void SetSimulated(bool value);
    void EnableLevelCollision(bool enable);
    void Die();
    // Starts the revive flight; the character keeps the routine and stops it when destroyed.
    void StartPowerupRevive(bool useDelay);
    platform::Routine CoPowerupRevive(bool useDelay);
    void Destroy();

    platform::Vector2 GetVelocity() const;
    platform::Vector2 GetPosition() const;
    bool IsMouthClosed() const { return m_mouthState == MouthState::CLOSED; }
    MouthState GetMouthState() const { return m_mouthState; }
    Mode GetMode() const { return m_mode; }
    const std::string& Id() const { return m_item; }
    float Scale() const { return m_scale; }
    platform::SortingGroup* SortingGroup() const { return m_sortingGroup.Get(); }
    platform::CircleCollider2D* PrizeCollider() const { return m_prizeCollider.Get(); }
    platform::Rigidbody2D* Rigidbody() const { return m_rigidbody.Get(); }
    bool AllowInput() const { return m_allowInput; }
    void SetAllowInput(bool allow) { m_allowInput = allow; }
    const std::string& Voice() const { return m_voice; }
    bool IsTouchingGround() const { return m_isTouchingGround; }
    bool HasRevivedThisSession() const { return m_hasRevivedThisSession; }
    bool IsReviving() const { return m_reviving; }
    bool IsSteeringToLanding() const { return m_targetChunkLanding; }
    float StretchFactor() const { return m_stretchFactor; }
    float ExtendForce() const { return m_extendForce; }
    const std::vector<platform::Ref<platform::SceneObject>>& MouthHelpers() const { return m_mouthHelpers; }
    const std::vector<Extender*>& Extenders() const { return m_extenderList; }
    int EffectsThisFrame() const { return m_particleDustThisFrame; }

    platform::EventToken AddOnPlayerJump(OnPlayerJumpDelegate callback);
    void RemoveOnPlayerJump(platform::EventToken token);

    // Facilities kept for tools and debugging.
    void ResetMovement();
    void SlowSpin();
    void StopVoice();
    void StartNewVoice();
    void EscapePrizeSpinner();
    float GetExtendSpeed() const { return m_extendSpeed; }
    const std::string& GetItem() const { return m_item; }
    platform::Rigidbody2D* GetRigidbody2D() const { return m_rigidbody.Get(); }
    bool HasFinishedLevel() const { return m_finishTimer > 1.0f; }

    // Contacts of the head and of its jaws.
    void OnCol(const platform::Collision2D& collision);
    void OnColStay(const platform::Collision2D& collision);
    void CollectPickup(platform::Collider2D& trigger);
    void DoImpact(const platform::Collision2D& collision, bool newChunk);
    void UpdateImpactEffects(const platform::Collision2D& collision, float impulse, bool newChunk);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const platform::Collision2D& collision) override { OnCol(collision); }
    void OnCollisionStay(const platform::Collision2D& collision) override { OnColStay(collision); }
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnDestroy() override;

    // Editor fields.
    platform::Ref<platform::Rigidbody2D> m_rigidbody;
    platform::Ref<platform::SceneObject> m_stretcher;
    platform::Ref<platform::CircleCollider2D> m_prizeCollider;
    platform::Ref<platform::SpriteRenderer> m_middle;
    platform::Ref<platform::SceneObject> m_mouth;
    platform::Ref<platform::SceneObject> m_lips;
    std::vector<platform::Ref<Extender>> m_extenders;
    platform::Ref<platform::SortingGroup> m_sortingGroup;
    float m_maxRotSpeed = 10.0f;
    float m_extendSpeed = 25.0f;
    float m_extendForce = 25.0f;
    float m_scale = 1.0f;
    float m_reach = 2.0f;
    float m_mouthScale = 0.5f;
    float m_vibratoPower = 0.15f;
    float m_vibratoSpeed = 30.0f;
    std::string m_voiceOverride;

private:
    void FindParts();
    void InitArms();
    void InitCollection();
    void InitShowcase();
    // The collection shows a head not yet owned in the collection theme's flag colour and the
    // locked-character material.
    void ShowLocked();
    void SetObjectScale(float scale);

    void UpdateInput();
    void UpdateMouth(bool wasHeld);
    void OpenMouth(bool value);
    void UpdateCrowd(float vx, float dt);
    void DoCrowdPanic();
    void DoCrowdCheer();
    void UpdateEyes();
    void UpdateLandingSteering();
    float ArmDistance() const;

    void StepMouthLocks();
    void StepGrounding();
    void StepSpinAndPush(float dt);
    void DrawStretch();
    void PlayDeathVoice();
    float SharedScaleFactor() const;
    void SetWantsStays(bool wants);

    std::string m_voice;
    std::vector<CharacterEye*> m_eyes;
    std::vector<CharacterSqueezer*> m_squeezers;
    std::vector<CharacterHider*> m_hiders;
    std::vector<platform::Ref<platform::SceneObject>> m_mouthHelpers;
    std::vector<Extender*> m_extenderList;
    bool m_buttonDown = true;
    float m_finishTimer = 0.0f;
    bool m_isPlayer = false;
    bool m_frozen = true;
    bool m_targetChunkLanding = false;
    float m_extraboost = 0.0f;
    int m_particleDustThisFrame = 0;
    std::optional<std::string> m_appliedPowerup;
    Mode m_mode = Mode::EDITOR;
    MouthState m_mouthState = MouthState::CLOSED;
    platform::Vector2 m_prevPos{};
    bool m_disableCollision = true;
    float m_stretchFactor = 0.0f;
    float m_basePitch = 1.0f;
    float m_currentPitch = 1.0f;
    float m_crowdPanicTimer = 0.0f;
    float m_crowdCheerTimer = 0.0f;
    bool m_allowNewVoice = false;
    LGF::SoundInstance m_voiceInstance;
    std::string m_item;
    float m_voicePitchMod = 1.0f;
    bool m_allowInput = true;
    platform::Event<> OnPlayerJump;
    platform::Ref<LGF::Entities::EntityParticle> m_powerupParticlePersistent;
    bool m_isTouchingGround = true;
    bool m_reviving = false;
    float m_particleTimer = 0.0f;
    bool m_hasRevivedThisSession = false;
    // The motor force as the template gives it; Init derives m_extendForce from it each time.
    std::optional<float> m_templateExtendForce;
    platform::RoutineHandle m_revive;
};
