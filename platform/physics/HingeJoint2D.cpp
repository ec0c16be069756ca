/*
 * Builds the revolute joint and passes later changes on to it. Each setter stores its value first
 * and then updates the joint if there is one, so a value set earlier is picked up by Build. Angles
 * and speeds change sign and unit on the way in and out, as Box2D uses radians and measures the
 * other way round.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// The unchecked cast holds because Build creates a revolute joint and nothing else.
b2RevoluteJoint* AsRevolute(b2Joint* joint) { return static_cast<b2RevoluteJoint*>(joint); }

} // namespace

b2Joint* HingeJoint2D::Build(b2World& world, const Frame& frame)
{
    b2RevoluteJointDef def;
    frame.FillDefinition(def, m_enableCollision);
    def.enableMotor = m_useMotor;
    // Box2D measures the connected body against the own one; the interface the other way.
    def.motorSpeed = -m_motorSpeed * DEG_TO_RAD;
    def.maxMotorTorque = m_maxMotorTorque;
    def.enableLimit = m_useLimits;
    // Negating swaps the order of the limits: 10 and 30 degrees become -30 and -10. Taking max and
    // min keeps Box2D's lower limit at or below its upper one, even if the fields are given in
    // reverse.
    def.lowerAngle = -std::max(m_lowerAngle, m_upperAngle) * DEG_TO_RAD;
    def.upperAngle = -std::min(m_lowerAngle, m_upperAngle) * DEG_TO_RAD;
    return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseMotor(bool use)
{
    m_useMotor = use;
    if (Joint()) AsRevolute(Joint())->EnableMotor(use);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond)
{
    m_motorSpeed = degreesPerSecond;
    if (Joint()) AsRevolute(Joint())->SetMotorSpeed(-degreesPerSecond * DEG_TO_RAD);
}

void HingeJoint2D::SetMaxMotorTorque(float torque)
{
    // A negative torque is stored as zero.
    m_maxMotorTorque = std::max(0.0f, torque);
    if (Joint()) AsRevolute(Joint())->SetMaxMotorTorque(m_maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool use)
{
    m_useLimits = use;
    if (Joint()) AsRevolute(Joint())->EnableLimit(use);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees)
{
    m_lowerAngle = lowerDegrees;
    m_upperAngle = upperDegrees;
    if (Joint())
        AsRevolute(Joint())->SetLimits(-std::max(lowerDegrees, upperDegrees) * DEG_TO_RAD,
                                       -std::min(lowerDegrees, upperDegrees) * DEG_TO_RAD);
}

// Without a joint this returns 0, which a live joint can also report; IsLive tells them apart.
float HingeJoint2D::JointAngle() const { return Joint() ? -AsRevolute(Joint())->GetJointAngle() * RAD_TO_DEG : 0.0f; }

float HingeJoint2D::JointSpeed() const { return Joint() ? -AsRevolute(Joint())->GetJointSpeed() * RAD_TO_DEG : 0.0f; }

} // namespace platform
