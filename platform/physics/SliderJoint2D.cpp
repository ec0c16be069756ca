/*
 * Turns the slider's fields into a Box2D prismatic joint and carries later changes over to it. The
 * setters store the value first and forward it only when a joint exists, so a value set earlier is
 * picked up by the next Build. The angle is the exception and goes through Recreate.
 */
#include "platform/physics/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// The unchecked cast holds because Build creates nothing but prismatic joints.
b2PrismaticJoint* AsPrismatic(b2Joint* joint) { return static_cast<b2PrismaticJoint*>(joint); }

} // namespace

b2Joint* SliderJoint2D::Build(b2World& world, const Frame& frame)
{
    b2PrismaticJointDef def;
    def.localAxisA = {std::cos(m_angle * DEG_TO_RAD), std::sin(m_angle * DEG_TO_RAD)};
    frame.FillDefinition(def, m_enableCollision);
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motorSpeed;
    def.maxMotorForce = m_maxMotorForce;
    def.enableLimit = m_useLimits;
    // Box2D needs lower <= upper, so limits entered as 3 and -1 are built as -1 and 3; the fields
    // keep the entered order.
    def.lowerTranslation = std::min(m_lowerTranslation, m_upperTranslation);
    def.upperTranslation = std::max(m_lowerTranslation, m_upperTranslation);
    return world.CreateJoint(&def);
}

void SliderJoint2D::SetUseMotor(bool use)
{
    m_useMotor = use;
    if (Joint()) AsPrismatic(Joint())->EnableMotor(use);
}

void SliderJoint2D::SetMotorSpeed(float speed)
{
    m_motorSpeed = speed;
    if (Joint()) AsPrismatic(Joint())->SetMotorSpeed(speed);
}

void SliderJoint2D::SetMaxMotorForce(float force)
{
    m_maxMotorForce = std::max(0.0f, force);
    if (Joint()) AsPrismatic(Joint())->SetMaxMotorForce(m_maxMotorForce);
}

void SliderJoint2D::SetUseLimits(bool use)
{
    m_useLimits = use;
    if (Joint()) AsPrismatic(Joint())->EnableLimit(use);
}

void SliderJoint2D::SetLimits(float lower, float upper)
{
    m_lowerTranslation = lower;
    m_upperTranslation = upper;
    if (Joint()) AsPrismatic(Joint())->SetLimits(std::min(lower, upper), std::max(lower, upper));
}

void SliderJoint2D::SetAngle(float degrees)
{
    m_angle = degrees;
    // Box2D offers no setter for the axis of an existing prismatic joint, so a new angle needs a
    // new joint.
    Recreate();
}

float SliderJoint2D::JointTranslation() const { return Joint() ? AsPrismatic(Joint())->GetJointTranslation() : 0.0f; }

float SliderJoint2D::JointSpeed() const { return Joint() ? AsPrismatic(Joint())->GetJointSpeed() : 0.0f; }

} // namespace platform
