/*
 * Moves one jaw by switching between two joints: a weld holds it shut, and a motorised slider
 * drives it out and back. Init sets the reach, ExpandArms starts a movement in either direction,
 * and the owner polls the extended and retracted tests before calling LockOpen or LockShut. While
 * locked open, each physics step shifts the slider's anchor to make the jaw wobble. Contacts and
 * pickups go to the parent given to Init.
 */
#include "gameplay/character/Extender.h"

#include "core/scene/Layers.h"
#include "gameplay/character/Player.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/engine/Time.h"

#include <cmath>

using LGF::Layers;

namespace {

const std::uint32_t ENVIRONMENT_MASK = static_cast<std::uint32_t>(Layers::ToMask(Layers::LayerIds::Environment));

} // namespace

void Extender::Register(platform::ComponentRegistry& registry)
{
    registry.Register<Extender>("Extender")
        .Field("m_isTop", &Extender::m_isTop)
        .Field("m_rigidbody", &Extender::m_rigidbody)
        .Field("m_fixedJointShut", &Extender::m_fixedJointShut)
        .Field("m_sliderJoint", &Extender::m_sliderJoint)
        .Field("m_collider", &Extender::m_collider);
}

void Extender::Init(Player* parent, float force, float reach, float scale, float vibratoPower, float vibratoSpeed)
{
    m_parent = parent;
    // The wobble is part of the reach, so the limits leave room for it. Reach 2, wobble 0.1 and
    // scale 1.5 give 3.15 for the slider, while the height tests use the unscaled 2.1.
    m_reachAbsolute = (reach + vibratoPower) * scale;
    m_reachLocal = reach + vibratoPower;
    if (platform::SliderJoint2D* slider = m_sliderJoint.Get()) {
        slider->SetMaxMotorForce(force);
        if (m_isTop) slider->SetLimits(-m_reachAbsolute, 0.0f);
        else slider->SetLimits(0.0f, m_reachAbsolute);
    }
    SetLocalHeight(0.0f);
    m_vibratoPower = vibratoPower;
    m_vibratoSpeed = vibratoSpeed;
}

void Extender::SetLocalHeight(float height)
{
    const platform::Vector3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({local.x, height, local.z});
}

float Extender::LocalHeight() const
{
    return GetTransform().LocalPosition().y;
}

// Serves opening and closing alike; the sign of the speed sets the direction. The slider goes on
// before the weld goes off, so the jaw is never without a joint. Clearing the open flag and the
// anchor ends the wobble.
void Extender::ExpandArms(float speed, float force)
{
    platform::SliderJoint2D* slider = m_sliderJoint.Get();
    if (!slider) return;
    slider->SetMotorSpeed(speed);
    slider->SetMaxMotorForce(force);
    slider->SetEnabled(true);
    if (platform::FixedJoint2D* shut = m_fixedJointShut.Get()) shut->SetEnabled(false);
    m_fullyExtended = false;
    slider->SetConnectedAnchor({0.0f, 0.0f});
}

void Extender::LockShut()
{
    // Only swaps the joints and does not move the jaw, so it should be called once the jaw is back
    // at its rest height.
    if (platform::SliderJoint2D* slider = m_sliderJoint.Get()) slider->SetEnabled(false);
    if (platform::FixedJoint2D* shut = m_fixedJointShut.Get()) shut->SetEnabled(true);
}

void Extender::LockOpen()
{
    // The slider keeps pushing against its limit; the weld lets go.
    if (platform::FixedJoint2D* shut = m_fixedJointShut.Get()) shut->SetEnabled(false);
    // A timer of zero gives a wobble offset of zero, so the jaw does not jump as it locks.
    m_vibratoTimer = 0.0f;
    m_fullyExtended = true;
}

bool Extender::IsFullyExtended() const
{
    // The 0.01 tolerance accepts a jaw that settles just short of its limit: a local reach of 2.1
    // counts as full above 2.09.
    return std::abs(LocalHeight()) > m_reachLocal - 0.01f;
}

bool Extender::IsFullyRetracted() const
{
    // The test has a sign, so a jaw pushed slightly past its rest height still counts as shut.
    return m_isTop ? LocalHeight() < 0.01f : LocalHeight() > -0.01f;
}

bool Extender::IsTouchingGround() const
{
    const platform::Rigidbody2D* body = m_rigidbody.Get();
    return body && body->IsTouchingLayers(ENVIRONMENT_MASK);
}

void Extender::SetSimulated(bool value)
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetSimulated(value);
    // Switching off drops both joints too; switching on restores neither, so the caller has to
    // follow with LockShut or ExpandArms.
    if (value) return;
    if (platform::SliderJoint2D* slider = m_sliderJoint.Get()) slider->SetEnabled(false);
    if (platform::FixedJoint2D* shut = m_fixedJointShut.Get()) shut->SetEnabled(false);
}

float Extender::VibratoOffset(bool isTop, float power, float speed, float timer)
{
    const float c = std::cos(timer * speed);
    // This is power times the squared sine, so it swings between 0 and power and never changes
    // sign. With power 0.1 it peaks at 0.1 when timer * speed is a quarter turn.
    const float height = power * (1.0f - c * c);
    return isTop ? height : -height;
}

void Extender::FixedUpdate()
{
    if (m_fullyExtended) {
        if (platform::SliderJoint2D* slider = m_sliderJoint.Get())
            slider->SetConnectedAnchor({0.0f, VibratoOffset(m_isTop, m_vibratoPower, m_vibratoSpeed, m_vibratoTimer)});
        m_vibratoTimer += platform::Time::FIXED_DELTA;
    }
    // Kept for WasTouchingGround, which reports this step's answer without asking the physics
    // again.
    m_isTouchingGround = IsTouchingGround();
}

void Extender::ResetMovement()
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void Extender::StopSpinning()
{
    if (platform::Rigidbody2D* body = m_rigidbody.Get()) body->SetAngularVelocity(body->AngularVelocity() * 0.5f);
}

void Extender::EscapePrizeSpinner()
{
    GetSceneObject().SetLayer(Layers::ToInt(Layers::LayerIds::Player));
}

void Extender::InitSession()
{
    SetLocalHeight(0.0f);
    LockShut();
}

void Extender::EnableCollision(bool enable)
{
    if (platform::Collider2D* collider = m_collider.Get()) collider->SetEnabled(enable);
}

void Extender::SetCollisionLayer(int id)
{
    GetSceneObject().SetLayer(id);
}

void Extender::OnCollisionEnter(const platform::Collision2D& collision)
{
    // The parent is null until Init, and contacts before that are dropped.
    if (m_parent) m_parent->OnCol(collision);
}

void Extender::OnCollisionStay(const platform::Collision2D& collision)
{
    if (m_parent) m_parent->OnColStay(collision);
}

void Extender::OnTriggerEnter(platform::Collider2D& other)
{
    // Several jaws may touch the same pickup; CollectPickup passes over one that is already
    // collected.
    if (m_parent && other.GetSceneObject().CompareTag("Pickup")) m_parent->CollectPickup(other);
}
