#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/DelayedCallHandle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/prizes/PrizeManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ComponentRegistry;
} // namespace platform
class Egg;
class LevelChunk;
class PrizeObject;

// A winged creature carrying a spinner of prize balls. It wanders far behind the level when
// its visit is near, follows the character when due, flies to the start pillar, spins, and
// flies off to hide. The steering runs at each physics step; the targets each frame.
class PrizeMachine : public platform::Component {
public:
    enum class State : std::int32_t { FOLLOWING_PLAYER = 0, WANDERING = 1, PRIZE_SEQUENCE = 2, PREPARE_FOR_SPIN = 3, HIDING = 4 };
    enum class FlapSpeed : std::int32_t { STOPPED = 0, SLOW = 1, MEDIUM = 2, FAST = 3 };

    static constexpr float FOLLOWING_PLAYER_Z_POS = 15.0f;
    static constexpr float WANDER_Z_POS = 150.0f;
    static constexpr float HOVER_HEIGHT = 18.0f;
    static constexpr float SPIN_UP_TIME = 0.5f;
    static constexpr float SPIN_DOWN_TIME = 4.0f;
    static constexpr float SPIN_SPEED = 250.0f;
    // Beyond this a ball has slipped out of its spinner.
    static constexpr float MAX_PRIZE_DISTANCE = 5.5f;
    // A won egg that has not reached the start pillar this long after its release is put there.
    static constexpr float PAD_FALLBACK_SECONDS = 3.0f;
    // A won egg falls this long, still held, before it is let go.
    static constexpr float EGG_RELEASE_DELAY = 0.2f;

    // Told the won ball at the end of a spin; none when there was no ball to win.
    using OnSpinComplete = std::function<void(PrizeObject* winner)>;

    // The editor fields every machine shares, on a derived type's registration.
    template <typename Builder>
    static Builder& AddFields(Builder& builder)
    {
        return builder.Field("m_spinner", &PrizeMachine::m_spinner)
            .Field("m_spinnerBacking", &PrizeMachine::m_spinnerBacking)
            .Field("m_winningPoint", &PrizeMachine::m_winningPoint)
            .Field("m_holdingPoint", &PrizeMachine::m_holdingPoint)
            .Field("m_mouth", &PrizeMachine::m_mouth)
            .Field("m_regularMouth", &PrizeMachine::m_regularMouth)
            .Field("m_strainMouth", &PrizeMachine::m_strainMouth)
            .Field("m_smileMouth", &PrizeMachine::m_smileMouth)
            .Field("m_wings", &PrizeMachine::m_wings)
            .Field("m_glow", &PrizeMachine::m_glow)
            .Field("m_glowEffect", &PrizeMachine::m_glowEffect)
            .Field("m_maxRot", &PrizeMachine::m_maxRot)
            .Field("m_distanceFalloff", &PrizeMachine::m_distanceFalloff)
            .Field("m_speedMod", &PrizeMachine::m_speedMod)
            .Field("m_speedLerp", &PrizeMachine::m_speedLerp)
            .Field("m_randomWander", &PrizeMachine::m_randomWander)
            .Field("m_wanderAccel", &PrizeMachine::m_wanderAccel)
            .Field("m_wanderDamp", &PrizeMachine::m_wanderDamp)
            .Field("m_flapPower", &PrizeMachine::m_flapPower)
            .Field("m_flapSize", &PrizeMachine::m_flapSize)
            .Field("m_flapSpeed", &PrizeMachine::m_flapSpeed)
            .Field("m_flapWackiness", &PrizeMachine::m_flapWackiness)
            .Field("m_strainPower", &PrizeMachine::m_strainPower)
            .Field("m_strainSpeed", &PrizeMachine::m_strainSpeed)
            .Field("m_randomizerForce", &PrizeMachine::m_randomizerForce);
    }

    ~PrizeMachine() override;

    virtual void StopMusic(bool allowFade) = 0;
    virtual platform::Routine CoDoFarewell() = 0;
    virtual void UpdateEyes(std::optional<platform::Vector3> target) = 0;
    virtual void OpenEyes() = 0;
    virtual void DoNewPrizeExpression() = 0;
    virtual void ClearEyeTarget() = 0;
    virtual void Init();
    virtual void StartSpin();
    virtual void SetStraining(bool value);
    virtual void StopSpin(bool playing, float spinDownTime);

    void SetState(State newState);
    State GetState() const { return m_state; }
    PrizeManager::PrizeBirdType PrizeType() const { return m_prizeType; }
    bool IsInPosition() const;
    bool IsActive() const;
    void Show();
    void Hide();
    void FlashBelly();
    void Teleport(platform::Vector3 offset);
    void SetWingAngle(float angle);

    platform::Vector2 GetWinningPos() const;
    platform::Vector2 GetHoldingPos() const;
    void SetSpinnerVelocity(float velocity) { m_spinnerVelocity = velocity; }
    float SpinnerVelocity() const { return m_spinnerVelocity; }
    void SetFlapSpeed(FlapSpeed speed);
    FlapSpeed GetFlapSpeed() const { return m_flapState; }
    void MoveZPos(float z, float time);
    void MoveToPosition(platform::Vector3 pos);
    void EnsureIsClose();
    void PrepareForSpin();
    void SetToWander();
    void SetSorting(int layer, std::optional<int> order);
    void SetPrizesPhysicsEnabled(bool on);
    void ResetSpinnerRotation();
    void SetPrizeObjectsSoundEnabled(bool enabled);
    // Places a ball for a record: spread on a circle at start-up, or thrown in with an entrance.
    bool AddPrizeObject(const PrizeHandle& record, bool animate);
    // Where the start-up ball number `index` of `count` goes.
    static platform::Vector3 StartupOffset(int index, int count);
    std::size_t PrizeObjectCount() const { return m_prizeSceneObjects.size(); }
    PrizeObject* PrizeObjectAt(std::size_t i) const { return m_prizeSceneObjects[i].Get(); }

    // A new ball with its entrance; the record is shown from then on.
    platform::Routine CoAddPrizeObject(PrizeHandle record, int i);
    // Balls of records that left the list go, and the unshown records come in, one by one.
    platform::Routine CoSeqNewPrizes();
    // The unshown powerup balls of the head list come in.
    platform::Routine CoTopUpPowerups();
    // The spin slows, the ball nearest the winning point is pulled out and dropped.
    platform::Routine CoFinishSpin(OnSpinComplete onComplete);
    // The index of the position nearest `point`; of equal distances the earlier; none if empty.
    static std::optional<std::size_t> NearestTo(const std::vector<platform::Vector2>& positions, platform::Vector2 point);
    // The newEgg sound's number for that many unshown heads, this one included.
    static int NewEggSoundNumber(int unackedHeads);
    // Whether a won egg is falling toward the start pillar.
    bool IsWaitingForPad() const { return static_cast<bool>(m_padOnComplete); }

    platform::Vector3 TargetPos() const { return m_targetPos; }
    platform::Vector2 Accel() const { return m_accel; }
    platform::SceneObject* Holder() const { return m_prizeHolder.Get(); }
    platform::Rigidbody2D* Spinner() const { return m_spinner.Get(); }
    int WanderSeconds() const { return m_wanderSeconds; }
    std::optional<platform::Vector3> EyeTarget() const { return m_eyeTarget; }
    float WingAngle(int wing) const;

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Parts of the template.
    platform::Ref<platform::Rigidbody2D> m_spinner;
    platform::Ref<platform::SceneObject> m_spinnerBacking;
    platform::Ref<platform::SceneObject> m_winningPoint;
    platform::Ref<platform::SceneObject> m_holdingPoint;
    platform::Ref<platform::SpriteRenderer> m_mouth;
    std::string m_regularMouth;
    std::string m_strainMouth;
    std::string m_smileMouth;
    std::vector<platform::Ref<platform::SceneObject>> m_wings;
    platform::Ref<platform::SpriteRenderer> m_glow;
    platform::Ref<platform::SceneObject> m_glowEffect;

    // Steering, set in the editor.
    float m_maxRot = 25.0f;
    float m_distanceFalloff = 7.0f;
    float m_speedMod = 70.0f;
    float m_speedLerp = 0.07f;
    float m_randomWander = 0.1f;
    float m_wanderAccel = 0.1f;
    float m_wanderDamp = 0.9f;
    float m_flapPower = 0.2f;
    float m_flapSize = 0.2f;
    float m_flapSpeed = 12.0f;
    float m_flapWackiness = 1.0f;
    float m_strainPower = 10.0f;
    float m_strainSpeed = 60.0f;
    float m_randomizerForce = 0.0f;

protected:
    void ShowMouth(const std::string& picture);
    platform::Vector3 SpinnerPosition() const;
    void SetEyeTarget(std::optional<platform::Vector3> target) { m_eyeTarget = target; }
    platform::SceneObject* Mouth() const;

    State m_state = State::FOLLOWING_PLAYER;
    PrizeManager::PrizeBirdType m_prizeType = PrizeManager::PrizeBirdType::HEAD;

private:
    PrizeMachine* OtherMachine() const;
    void UpdateFollowTarget();
    void UpdateWanderTarget();
    void Steer(float dt, float t);
    void FlapWings(float t);
    void SettleWings();
    void MoveSpinner();
    platform::Vector3 CameraPosition() const;
    platform::Vector3 LastTouchedSpawn() const;
    void HideIfStillHiding(std::uint64_t entry);
    void TweenSpinnerVelocity(float from, float to, float time, int ease);
    const PrizeManager::PrizeList* CurrentList() const;
    int UnackedHeadCount() const;
    void PlayEntrance(PrizeObject& ball, bool isEgg);
    std::optional<std::size_t> PickWinner() const;
    void Release(PrizeObject& ball);
    platform::Routine CoLowerAndRelease(platform::Ref<PrizeObject> winner);
    void WaitForPad(Egg& egg, OnSpinComplete onComplete);
    void OnPadContact(platform::Collider2D& other);
    void LandOnPad();
    void EndPadWait();

    std::vector<platform::Ref<PrizeObject>> m_prizeSceneObjects;
    platform::Vector3 m_targetPos{};
    platform::Vector2 m_accel{};
    FlapSpeed m_flapState = FlapSpeed::SLOW;
    int m_wanderSeconds = 5;
    float m_spinnerVelocity = 0.0f;
    float m_spinnerRotation = 0.0f;
    platform::Ref<platform::SceneObject> m_prizeHolder;
    double m_startTime = 0.0;
    std::optional<platform::Vector3> m_eyeTarget;
    platform::Vector2 m_wanderVel{};
    platform::Vector2 m_wanderPos{};
    // Each entry into HIDING counts; its delayed hide acts only if it is still the current one.
    std::uint64_t m_stateEntry = 0;
    platform::Tween m_spinnerTween;
    std::optional<platform::EventToken> m_secondToken;
    // A won egg on its way to the start pillar: kept here, since the pad's listener and the
    // fallback outlive the routine that dropped it.
    platform::Ref<Egg> m_padEgg;
    platform::Ref<LevelChunk> m_padChunk;
    OnSpinComplete m_padOnComplete;
    platform::DelayedCallHandle m_padFallback;
};
