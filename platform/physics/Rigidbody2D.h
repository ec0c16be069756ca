#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace platform {

class Collider2D;
class Joint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A Box2D body following its scene object. The body exists from Awake to OnDestroy; it is
// enabled while the component is active and enabled and `simulated` is set.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
    bool IsSimulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float Mass() const;
    void SetMass(float mass);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    void SetLinearDrag(float drag);
    void SetAngularDrag(float drag);

    Vector2 Position() const;
    // Degrees.
    float Rotation() const;
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches the target by the end of the next physics step, moving by velocity so what
    // it meets is pushed; the velocity set before returns after that step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Any collider of this body touches a collider on a layer of `layerMask`.
    bool IsTouchingLayers(std::uint32_t layerMask = 0xFFFFFFFFu) const;
    bool IsAwake() const;
    void WakeUp();
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    b2Body* Body() const { return m_body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Editor fields.
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    bool m_useAutoMass = false;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    // Colliders and joints may need the body before this component's own Awake ran.
    b2Body* EnsureBody();
    void RefreshEnabled();
    void ApplyMass();
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);

    // World side, each physics step.
    void PullTransform();
    void BeforeStep(float dt);
    void AfterStep();
    void PushTransform();

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    std::vector<Collider2D*> m_colliders;
    std::vector<Joint2D*> m_joints;
    std::vector<Collider2D*> m_inSyncColliders;
    std::uint64_t m_syncedVersion = ~0ull;
    // The rotation written for the body angle last seen.
    bool m_rotationCached = false;
    float m_cachedAngle = 0.0f;
    Quaternion m_cachedRotation;
    std::optional<Vector2> m_moveTarget;
    std::optional<float> m_rotateTarget;
    Vector2 m_velocityBeforeMove;
    float m_angularBeforeMove = 0.0f;
    bool m_restoreVelocity = false;
    bool m_restoreAngular = false;
    bool m_destroyed = false;
};

} // namespace platform
