#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider2D;
class ComponentRegistry;
class FixedJoint2D;
class Rigidbody2D;
class SliderJoint2D;
} // namespace platform

class Player;

// One jaw of a head: a body on a slider with a motor that drives it out and back, and a weld
// that holds it shut. Wobbles while locked open and hands its contacts to its character.
class Extender : public platform::Component {
public:
    static void Register(platform::ComponentRegistry& registry);

    void Init(Player* parent, float force, float reach, float scale, float vibratoPower, float vibratoSpeed);
    void ExpandArms(float speed, float force);
    void LockShut();
    void LockOpen();

    bool IsFullyExtended() const;
    bool IsFullyRetracted() const;
    bool IsTouchingGround() const;
    // The ground test of the last physics step.
    bool WasTouchingGround() const { return m_isTouchingGround; }
    bool IsLockedOpen() const { return m_fullyExtended; }
    void SetSimulated(bool value);

    float Reach() const { return m_reachAbsolute; }
    float ReachLocal() const { return m_reachLocal; }
    bool IsTop() const { return m_isTop; }
    platform::Rigidbody2D* Rigidbody() const { return m_rigidbody.Get(); }
    platform::SliderJoint2D* Slider() const { return m_sliderJoint.Get(); }
    platform::FixedJoint2D* ShutJoint() const { return m_fixedJointShut.Get(); }
    platform::Collider2D* Collider() const { return m_collider.Get(); }
    float LocalHeight() const;
    // The slider's connected anchor height while locked open, for a wobble timer.
    static float VibratoOffset(bool isTop, float power, float speed, float timer);

    void ResetMovement();
    void StopSpinning();
    void EscapePrizeSpinner();
    void InitSession();
    void EnableCollision(bool enable);
    void SetCollisionLayer(int id);

    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;
    void OnCollisionStay(const platform::Collision2D& collision) override;
    void OnTriggerEnter(platform::Collider2D& other) override;

    // Editor fields.
    bool m_isTop = false;
    platform::Ref<platform::Rigidbody2D> m_rigidbody;
    platform::Ref<platform::FixedJoint2D> m_fixedJointShut;
    platform::Ref<platform::SliderJoint2D> m_sliderJoint;
    platform::Ref<platform::Collider2D> m_collider;

private:
    void SetLocalHeight(float height);

    float m_reachAbsolute = 0.0f;
    float m_reachLocal = 0.0f;
    float m_vibratoTimer = 0.0f;
    float m_vibratoPower = 0.0f;
    float m_vibratoSpeed = 0.0f;
    Player* m_parent = nullptr;
    bool m_fullyExtended = false;
    bool m_isTouchingGround = false;
};
