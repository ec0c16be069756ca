/*
 * Manages the life of a Box2D joint around the Build of the derived class. Enabling creates the
 * joint, disabling or destroying the component removes it, and the setters replace a live one
 * through Recreate. A non-null m_joint marks the joint as live; while it is, both Rigidbody2Ds
 * have it registered, and Forget undoes that.
 */
#include "platform/physics/Joint2D.h"

#include "platform/log/Logger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <fmt/format.h>

#include <numbers>

namespace platform {
namespace {

constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// Box2D bodies carry no scale, so it is applied to the anchor here: (0.5, 0) on an object scaled
// by 2 becomes (1, 0) in the body's frame.
Vector2 ScaledBy(const Transform& transform, Vector2 v)
{
    const Vector3 scale = transform.LossyScale();
    return {v.x * scale.x, v.y * scale.y};
}

} // namespace

Rigidbody2D* Joint2D::AttachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_connectedBody.Reset(body);
    // The stored angle was measured against the previous body; clearing it makes CreateJoint
    // measure the new pair's present pose.
    m_referenceAngle.reset();
    Recreate();
}

void Joint2D::SetAnchor(Vector2 anchor)
{
    m_anchor = anchor;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor)
{
    m_connectedAnchor = anchor;
    // Must be cleared before Recreate, or CreateJoint would overwrite the anchor just set.
    m_autoConfigureConnectedAnchor = false;
    Recreate();
}

Vector2 Joint2D::WorldAnchor() const
{
    const Vector3 p = GetTransform().TransformPoint({m_anchor.x, m_anchor.y, 0.0f});
    return {p.x, p.y};
}

Vector2 Joint2D::WorldConnectedAnchor() const
{
    Rigidbody2D* connected = m_connectedBody.Get();
    if (!connected) return m_connectedAnchor;
    const Vector3 p = connected->GetTransform().TransformPoint({m_connectedAnchor.x, m_connectedAnchor.y, 0.0f});
    return {p.x, p.y};
}

std::optional<float> Joint2D::ReferenceAngle() const
{
    if (!m_referenceAngle) return std::nullopt;
    return *m_referenceAngle * RAD_TO_DEG;
}

void Joint2D::OnEnable() { CreateJoint(); }

void Joint2D::OnDisable() { DestroyJoint(); }

void Joint2D::OnDestroy() { DestroyJoint(); }

void Joint2D::Recreate()
{
    // Without a live joint the changed fields simply wait for the next CreateJoint.
    if (!m_joint) return;
    DestroyJoint();
    CreateJoint();
}

void Joint2D::CreateJoint()
{
    if (m_joint || !IsActiveAndEnabled()) return;
    m_world = PhysicsWorld::Of(*this);
    Rigidbody2D* own = AttachedRigidbody();
    if (!m_world || !own) {
        Logger::Warning(fmt::format("Joint2D on \"{}\" needs a Rigidbody2D on its object", GetSceneObject().Name()));
        return;
    }
    Rigidbody2D* connected = m_connectedBody.Get();
    b2Body* bodyA = own->EnsureBody();
    b2Body* bodyB = connected ? connected->EnsureBody() : m_world->GroundBody();
    // Box2D does not allow a joint between a body and itself.
    if (!bodyA || !bodyB || bodyA == bodyB) return;

    Frame frame{};
    frame.bodyA = bodyA;
    frame.bodyB = bodyB;
    const Vector2 anchorA = ScaledBy(GetTransform(), m_anchor);
    frame.localAnchorA[0] = anchorA.x;
    frame.localAnchorA[1] = anchorA.y;
    if (m_autoConfigureConnectedAnchor) {
        // Where the own anchor sits now, seen from the connected side.
        const b2Vec2 worldA = bodyA->GetWorldPoint({anchorA.x, anchorA.y});
        const b2Vec2 localB = bodyB->GetLocalPoint(worldA);
        if (connected) {
            const Vector3 scale = connected->GetTransform().LossyScale();
            // The scale is divided out because it is multiplied back in below: 3 at scale 2 is
            // stored as 1.5 and becomes 3 again. A zero scale gives 0 instead of a division by
            // zero.
            m_connectedAnchor = {scale.x != 0.0f ? localB.x / scale.x : 0.0f, scale.y != 0.0f ? localB.y / scale.y : 0.0f};
        } else {
            m_connectedAnchor = {localB.x, localB.y};
        }
    }
    const Vector2 anchorB = connected ? ScaledBy(connected->GetTransform(), m_connectedAnchor) : m_connectedAnchor;
    frame.localAnchorB[0] = anchorB.x;
    frame.localAnchorB[1] = anchorB.y;
    // Measured just once, in radians: bodies at 0.2 and 0.5 give 0.3. A joint made again after the
    // bodies have turned still uses 0.3, so its rest pose does not drift.
    if (!m_referenceAngle) m_referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    frame.referenceAngle = *m_referenceAngle;

    m_joint = Build(m_world->B2World(), frame);
    if (!m_joint) return;
    m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    m_bodyA = own;
    m_bodyB = connected;
    own->AddJoint(*this);
    if (connected) connected->AddJoint(*this);
    // Sleeping bodies are not simulated, so they would not respond to the new joint until
    // something woke them.
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
}

void Joint2D::DestroyJoint()
{
    if (!m_joint) return;
    // The bodies are read first because the joint's memory is gone after DestroyJoint.
    b2Body* bodyA = m_joint->GetBodyA();
    b2Body* bodyB = m_joint->GetBodyB();
    m_world->B2World().DestroyJoint(m_joint);
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
    Forget();
}

// Makes no Box2D call, so it also serves when the joint no longer exists there. With m_joint
// cleared, a later DestroyJoint returns at once.
void Joint2D::Forget()
{
    m_joint = nullptr;
    if (m_bodyA) m_bodyA->RemoveJoint(*this);
    if (m_bodyB) m_bodyB->RemoveJoint(*this);
    m_bodyA = m_bodyB = nullptr;
}

} // namespace platform
