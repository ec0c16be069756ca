#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>

namespace platform {
class ComponentRegistry;
class HingeJoint2D;
class Rigidbody2D;
} // namespace platform

// Springs a hinged body toward a target angle. The engine's hinge has no spring, so this
// applies its own torque each physics step, as a couple on both joined bodies.
class JointRotationSpring : public platform::Component {
public:
    struct Push {
        platform::Vector2 force;
        platform::Vector2 point;
    };

    static void Register(platform::ComponentRegistry& registry);

    // Into (-180, 180].
    static float NormalizeAngle(float degrees);
    // e and omega in degrees and degrees per second.
    static float SpringTorque(float error, float omega, float torque, float damping);
    // Two opposite forces a unit either side of the point: turn τ, no net push.
    static std::array<Push, 2> Couple(float torque, platform::Vector2 point);

    float AngularVelocity() const { return m_angularVelocity; }
    float LastTorque() const { return m_lastTorque; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    platform::Ref<platform::HingeJoint2D> Joint;
    float Torque = 1.0f;
    float Damping = 0.001f;
    float BaseAngle = 0.0f;
    float JointAngle = 0.0f;
    float TargetAngle = 0.0f;

private:
    bool IsUsable();

    platform::Ref<platform::Rigidbody2D> _rigidBody;
    platform::Ref<platform::Rigidbody2D> _theirRigidBody;
    float _lastAngle = 0.0f;
    platform::Vector3 _ourAnchor{};
    platform::Vector3 _theirAnchor{};
    platform::Transform* _theirTransform = nullptr;
    float m_angularVelocity = 0.0f;
    float m_lastTorque = 0.0f;
    bool m_reported = false;
};
