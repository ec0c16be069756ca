/*
 * Drives a hinged body toward TargetAngle plus BaseAngle. Awake finds the joint and body, Start
 * records the connected body and the starting angle, and each FixedUpdate turns the angle error
 * and measured speed into a torque. That torque is applied as force pairs, one on this body and an
 * opposite one on the connected body if there is one. The angle kept from the previous step is
 * what the speed is measured against.
 */
#include "gameplay/rig/JointRotationSpring.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

using platform::Vector2;

void JointRotationSpring::Register(platform::ComponentRegistry& registry)
{
    registry.Register<JointRotationSpring>("JointRotationSpring")
        .Field("Joint", &JointRotationSpring::Joint)
        .Field("Torque", &JointRotationSpring::Torque)
        .Field("Damping", &JointRotationSpring::Damping)
        .Field("BaseAngle", &JointRotationSpring::BaseAngle)
        .Field("JointAngle", &JointRotationSpring::JointAngle)
        .Field("TargetAngle", &JointRotationSpring::TargetAngle);
}

float JointRotationSpring::NormalizeAngle(float degrees)
{
    // fmod leaves a value strictly between -360 and 360, so one correction by a full turn is
    // enough: 350 becomes -10, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    else if (a <= -180.0f) a += 360.0f;
    return a;
}

float JointRotationSpring::SpringTorque(float error, float omega, float torque, float damping)
{
    // Squaring the error loses its direction, so the sign is multiplied back in. With error -10,
    // omega 20, torque 1 and damping 0.001 the result is -100 - 0.02 = -100.02.
    return LGF::ExtensionsFloat::Sign(error) * error * error * torque - omega * damping;
}

std::array<JointRotationSpring::Push, 2> JointRotationSpring::Couple(float torque, Vector2 point)
{
    // Each force acts on an arm of one unit and supplies half the turn: a torque of 4 gives forces
    // of 2 below and -2 above, which together turn the body counterclockwise by 4.
    return {Push{{torque * 0.5f, 0.0f}, {point.x, point.y - 1.0f}},
            Push{{-torque * 0.5f, 0.0f}, {point.x, point.y + 1.0f}}};
}

void JointRotationSpring::Awake()
{
    // A joint set through the data is kept; otherwise the one on this object is used.
    if (!Joint) Joint.Reset(GetComponent<platform::HingeJoint2D>());
    _rigidBody.Reset(GetComponent<platform::Rigidbody2D>());
}

void JointRotationSpring::Start()
{
    if (!IsUsable()) return;
    const Vector2 ours = Joint->Anchor();
    const Vector2 theirs = Joint->ConnectedAnchor();
    _ourAnchor = {ours.x, ours.y, 0.0f};
    _theirAnchor = {theirs.x, theirs.y, 0.0f};
    // Read once here and empty for a hinge held to the world; FixedUpdate pushes this stored body.
    _theirRigidBody.Reset(Joint->ConnectedBody());
    _theirTransform = _theirRigidBody ? &_theirRigidBody->GetTransform() : nullptr;
    // Seeds the speed measurement, so the first step does not count the starting angle as
    // movement.
    _lastAngle = GetTransform().LocalEulerAngles().z;
}

bool JointRotationSpring::IsUsable()
{
    if (Joint && _rigidBody) return true;
    // The flag limits the error to one log line, since FixedUpdate asks again every physics step.
    if (!m_reported)
        platform::Logger::Error("JointRotationSpring: " + GetSceneObject().Name() + " has no hinge joint and body");
    m_reported = true;
    return false;
}

void JointRotationSpring::FixedUpdate()
{
    if (!IsUsable()) return;
    const float a = GetTransform().LocalEulerAngles().z;
    const float e = NormalizeAngle(TargetAngle + BaseAngle - a);
    // Normalizing the difference handles the wrap at a full turn: going from 359 to 1 counts as +2
    // degrees, not -358.
    m_angularVelocity = NormalizeAngle(a - _lastAngle) / platform::Time::FIXED_DELTA;
    m_lastTorque = SpringTorque(e, m_angularVelocity, Torque, Damping);
    for (const Push& push : Couple(m_lastTorque, Joint->WorldAnchor())) _rigidBody->AddForceAtPosition(push.force, push.point);
    // A hinge held to the world turns only its own body.
    if (platform::Rigidbody2D* theirs = _theirRigidBody.Get())
        for (const Push& push : Couple(-m_lastTorque, Joint->WorldConnectedAnchor()))
            theirs->AddForceAtPosition(push.force, push.point);
    // Stored only after the speed is computed; any earlier and the difference would be zero.
    _lastAngle = a;
}
