#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <optional>

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D joints: joins the Rigidbody2D on its own object to `connectedBody` (or to
// the world when none). Box2D joints cannot be switched off or have their anchors moved, so
// the definition is kept here and the joint is re-created for each of those, with the
// reference angle of its first creation and both bodies woken.
class Joint2D : public Component {
public:
    Rigidbody2D* AttachedRigidbody() const;
    Rigidbody2D* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // In the own object's local space (scaled with it).
    Vector2 Anchor() const { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    // In the connected object's local space, or world space without a connected body.
    Vector2 ConnectedAnchor() const { return m_connectedAnchor; }
    // Also stops the automatic connected anchor.
    void SetConnectedAnchor(Vector2 anchor);
    Vector2 WorldAnchor() const;
    Vector2 WorldConnectedAnchor() const;
    bool IsLive() const { return m_joint != nullptr; }
    // Degrees; known once the joint has been made.
    std::optional<float> ReferenceAngle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Editor fields.
    Ref<Rigidbody2D> m_connectedBody;
    bool m_enableCollision = false;
    Vector2 m_anchor;
    Vector2 m_connectedAnchor;
    bool m_autoConfigureConnectedAnchor = true;

protected:
    struct Frame {
        b2Body* bodyA;
        b2Body* bodyB;
        float localAnchorA[2];
        float localAnchorB[2];
        float referenceAngle;

        // The bodies, anchors and reference angle every joint definition shares.
        template <typename Def>
        void FillDefinition(Def& def, bool collideConnected) const
        {
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.localAnchorA = {localAnchorA[0], localAnchorA[1]};
            def.localAnchorB = {localAnchorB[0], localAnchorB[1]};
            def.referenceAngle = referenceAngle;
            def.collideConnected = collideConnected;
        }
    };
    virtual b2Joint* Build(b2World& world, const Frame& frame) = 0;
    b2Joint* Joint() const { return m_joint; }
    void Recreate();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void CreateJoint();
    void DestroyJoint();
    // Box2D destroyed it along with a body.
    void Forget();

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    Rigidbody2D* m_bodyA = nullptr;
    Rigidbody2D* m_bodyB = nullptr;
    std::optional<float> m_referenceAngle;
};

} // namespace platform
