#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

// Revolute joint about the anchor, with an optional motor (degrees per second) and angle
// limits (degrees, relative to the reference angle), all measured as the own body's turn
// relative to the connected one (or the world).
class HingeJoint2D : public Joint2D {
public:
    void SetUseMotor(bool use);
    void SetMotorSpeed(float degreesPerSecond);
    void SetMaxMotorTorque(float torque);
    void SetUseLimits(bool use);
    void SetLimits(float lowerDegrees, float upperDegrees);
    // Degrees and degrees per second of the own body relative to the connected one.
    float JointAngle() const;
    float JointSpeed() const;

    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorTorque = 10000.0f;
    bool m_useLimits = false;
    float m_lowerAngle = 0.0f;
    float m_upperAngle = 359.0f;

protected:
    b2Joint* Build(b2World& world, const Frame& frame) override;
};

} // namespace platform
