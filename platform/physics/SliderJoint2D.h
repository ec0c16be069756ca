#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

// Prismatic joint: the connected body slides along an axis at `angle` degrees in the own
// object's frame, optionally driven by a motor and held within translation limits.
class SliderJoint2D : public Joint2D {
public:
    void SetUseMotor(bool use);
    void SetMotorSpeed(float speed);
    float MotorSpeed() const { return m_motorSpeed; }
    void SetMaxMotorForce(float force);
    float MaxMotorForce() const { return m_maxMotorForce; }
    void SetUseLimits(bool use);
    void SetLimits(float lower, float upper);
    float LowerTranslation() const { return m_lowerTranslation; }
    float UpperTranslation() const { return m_upperTranslation; }
    void SetAngle(float degrees);
    float JointTranslation() const;
    float JointSpeed() const;

    float m_angle = 0.0f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorForce = 10000.0f;
    bool m_useLimits = false;
    float m_lowerTranslation = 0.0f;
    float m_upperTranslation = 0.0f;

protected:
    b2Joint* Build(b2World& world, const Frame& frame) override;
};

} // namespace platform
