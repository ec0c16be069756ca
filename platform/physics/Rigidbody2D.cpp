/*
 * Ties a Box2D body to an object's transform and passes settings and forces on to it. EnsureBody
 * creates the body from the stored fields; until then settings are only stored, and velocity and
 * force calls do nothing. In a fixed step the world runs PullTransform, BeforeStep, AfterStep and
 * PushTransform in that order, and the transform's version number tells an outside move from the
 * body's own. Angles are in degrees at this interface and in radians inside Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

namespace platform {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToBox2D(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

} // namespace

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() { RefreshEnabled(); }

void Rigidbody2D::OnDisable() { RefreshEnabled(); }

// Sets m_destroyed first so that EnsureBody cannot make a new body while the parts are let go. The
// lists are copied because the calls may edit them. Joints and colliders are released before
// DestroyBody, which takes the body's fixtures and joints with it.
void Rigidbody2D::OnDestroy()
{
    m_destroyed = true;
    if (!m_body) return;
    const std::vector<Joint2D*> joints = m_joints;
    for (Joint2D* joint : joints) joint->DestroyJoint();
    const std::vector<Collider2D*> colliders = m_colliders;
    for (Collider2D* collider : colliders) collider->ForgetBody();
    m_colliders.clear();
    m_world->UnregisterBody(*this);
    m_world->B2World().DestroyBody(m_body);
    m_body = nullptr;
    // Colliders below that outlive this body move to the next body up, or become static.
    for (Collider2D* collider : colliders) collider->Reattach();
}

// Returns the existing body on later calls, and null after destruction or without a world. The
// body starts disabled and is turned on by RefreshEnabled once pose, mass and registration are in
// place. With A above B above C and a body on A, a new body on B makes C's collider reattach.
b2Body* Rigidbody2D::EnsureBody()
{
    if (m_body || m_destroyed) return m_body;
    m_world = PhysicsWorld::Of(*this);
    if (!m_world) return nullptr;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    b2BodyDef def;
    def.type = ToBox2D(m_bodyType);
    def.position = {position.x, position.y};
    def.angle = transform.EulerAngles().z * DEG_TO_RAD;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.linearDamping = m_linearDrag;
    def.angularDamping = m_angularDrag;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->B2World().CreateBody(&def);
    m_syncedVersion = transform.Version();
    m_world->RegisterBody(*this);
    ApplyMass();
    RefreshEnabled();
    // Colliders below that were static or on a body further up now belong here.
    for (Collider2D* collider : GetSceneObject().GetComponentsInChildren<Collider2D>(true))
        if (collider->m_ownBody
            || (collider->m_attached && collider->m_attached != this
                && GetTransform().IsChildOf(collider->m_attached->GetTransform())))
            collider->Reattach();
    return m_body;
}

// The body runs only while simulated, active and not destroyed. Disabling makes Box2D drop its
// contacts and take its fixtures out of the broad phase, so queries no longer find them.
void Rigidbody2D::RefreshEnabled()
{
    if (!m_body) return;
    const bool enabled = m_simulated && IsActiveAndEnabled() && !m_destroyed;
    if (m_body->IsEnabled() == enabled) return;
    if (enabled) {
        // It may have been moved while off.
        PullTransform();
    }
    m_body->SetEnabled(enabled);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    m_bodyType = type;
    if (!m_body) return;
    m_body->SetType(ToBox2D(type));
    // SetType resets the mass from the fixtures, so a set mass has to be applied again;
    // SetFixedRotation does the same.
    ApplyMass();
    m_body->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    m_simulated = simulated;
    RefreshEnabled();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        m_body->SetAwake(true);
    }
}

float Rigidbody2D::Mass() const
{
    if (m_useAutoMass && m_body) return m_body->GetMass();
    return m_mass;
}

void Rigidbody2D::SetMass(float mass)
{
    // The bound also catches NaN, for which the comparison is false. With auto mass on, the value
    // is stored but ApplyMass does not use it.
    m_mass = mass > 0.0001f ? mass : 0.0001f;
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    m_freezeRotation = freeze;
    if (m_body) m_body->SetFixedRotation(freeze);
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    m_linearDrag = drag;
    if (m_body) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    m_angularDrag = drag;
    if (m_body) m_body->SetAngularDamping(drag);
}

// Scales the inertia along with the mass. If the fixtures weigh 2 with inertia 0.5 and m_mass is
// 6, the factor is 3 and the inertia 1.5. ResetMassData comes first so that the factor starts from
// the fixtures and not from an earlier set mass. Without fixture mass the inertia is 0, so torque
// does not turn the body.
void Rigidbody2D::ApplyMass()
{
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    m_body->ResetMassData();
    if (m_useAutoMass) return;
    b2MassData data;
    m_body->GetMassData(&data);
    if (data.mass > 0.0f) {
        const float factor = m_mass / data.mass;
        data.I *= factor;
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = m_mass;
    m_body->SetMassData(&data);
}

// Reads the body, so a transform written since the last PullTransform does not show here yet.
Vector2 Rigidbody2D::Position() const
{
    if (m_body) return FromB2(m_body->GetPosition());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const
{
    return m_body ? m_body->GetAngle() * RAD_TO_DEG : GetTransform().EulerAngles().z;
}

Vector2 Rigidbody2D::Velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    if (!m_body) return;
    m_body->SetLinearVelocity(ToB2(velocity));
    // Between BeforeStep and AfterStep a saved velocity waits to be put back; it is replaced too,
    // or AfterStep would undo this call.
    if (m_restoreVelocity) m_velocityBeforeMove = velocity;
}

float Rigidbody2D::AngularVelocity() const { return m_body ? m_body->GetAngularVelocity() * RAD_TO_DEG : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!m_body) return;
    m_body->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
    if (m_restoreAngular) m_angularBeforeMove = degreesPerSecond * DEG_TO_RAD;
}

// An impulse changes the velocity at once: 6 on a mass of 2 adds 3. A force is summed up and acts
// in the next step. The last argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else m_body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode)
{
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) m_body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else m_body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) m_body->ApplyAngularImpulse(torque, true);
    else m_body->ApplyTorque(torque, true);
}

// Only notes the target; the last call before a step wins, and BeforeStep uses it up.
void Rigidbody2D::MovePosition(Vector2 position) { m_moveTarget = position; }

void Rigidbody2D::MoveRotation(float degrees) { m_rotateTarget = degrees; }

bool Rigidbody2D::IsTouchingLayers(std::uint32_t layerMask) const
{
    if (!m_body || !m_body->IsEnabled()) return false;
    for (const b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // Box2D makes a contact as soon as the bounds overlap, so IsTouching is needed to tell
        // real contact.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* other = contact->GetFixtureA()->GetBody() == m_body ? contact->GetFixtureB() : contact->GetFixtureA();
        const auto* collider = reinterpret_cast<const Collider2D*>(other->GetUserData().pointer);
        if (collider && ((layerMask >> collider->GetSceneObject().Layer()) & 1u)) return true;
    }
    return false;
}

bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }

void Rigidbody2D::WakeUp()
{
    if (m_body) m_body->SetAwake(true);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const
{
    return m_body ? FromB2(m_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vector2{};
}

void Rigidbody2D::AddCollider(Collider2D& collider)
{
    if (std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end()) m_colliders.push_back(&collider);
}

void Rigidbody2D::RemoveCollider(Collider2D& collider) { std::erase(m_colliders, &collider); }

void Rigidbody2D::AddJoint(Joint2D& joint)
{
    if (std::find(m_joints.begin(), m_joints.end(), &joint) == m_joints.end()) m_joints.push_back(&joint);
}

void Rigidbody2D::RemoveJoint(Joint2D& joint) { std::erase(m_joints, &joint); }

// Moves the body only when the transform's version differs from the last one seen, which lets
// resting bodies stay asleep. Velocity is left alone. Callers make sure that m_body is set.
void Rigidbody2D::PullTransform()
{
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.Version();
    if (version == m_syncedVersion) return;
    m_syncedVersion = version;
    const Vector3 position = transform.Position();
    m_body->SetTransform({position.x, position.y}, transform.EulerAngles().z * DEG_TO_RAD);
    if (m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
}

// Turns a move into the velocity that covers the distance in one step: from x 1 to 1.5 at a dt of
// 0.02 is 25. The solver can then meet contacts on the way, unlike with SetTransform. Targets are
// cleared even for a static or disabled body, so they do not act later.
void Rigidbody2D::BeforeStep(float dt)
{
    if (!m_moveTarget && !m_rotateTarget) return;
    if (m_body->GetType() != b2_staticBody && m_body->IsEnabled() && dt > 0.0f) {
        if (m_moveTarget) {
            m_velocityBeforeMove = FromB2(m_body->GetLinearVelocity());
            const b2Vec2 delta = ToB2(*m_moveTarget) - m_body->GetPosition();
            m_body->SetLinearVelocity({delta.x / dt, delta.y / dt});
            m_restoreVelocity = true;
        }
        if (m_rotateTarget) {
            m_angularBeforeMove = m_body->GetAngularVelocity();
            const float delta = *m_rotateTarget * DEG_TO_RAD - m_body->GetAngle();
            m_body->SetAngularVelocity(delta / dt);
            m_restoreAngular = true;
        }
        m_body->SetAwake(true);
    }
    m_moveTarget.reset();
    m_rotateTarget.reset();
}

// Without this the body would fly on at the speed made up for the move.
void Rigidbody2D::AfterStep()
{
    if (m_restoreVelocity) m_body->SetLinearVelocity(ToB2(m_velocityBeforeMove));
    if (m_restoreAngular) m_body->SetAngularVelocity(m_angularBeforeMove);
    m_restoreVelocity = m_restoreAngular = false;
}

// Writes an awake body's pose to the transform. The z position stays, while the rotation becomes a
// pure turn about the forward axis, so a tilt is lost. Colliders in sync are listed before the
// write, which can change their version, and stamped again after it; one already out of sync stays
// marked.
void Rigidbody2D::PushTransform()
{
    Transform& transform = GetTransform();
    if (m_body->GetType() != b2_staticBody && m_body->IsEnabled() && m_body->IsAwake()) {
        // A pose write leaves every attached collider's shape in the body frame as it was.
        m_inSyncColliders.clear();
        for (Collider2D* collider : m_colliders)
            if (collider->m_syncedVersion == collider->GetTransform().Version()) m_inSyncColliders.push_back(collider);
        const b2Vec2 p = m_body->GetPosition();
        // Falling, sliding and rotation-frozen bodies keep their angle: no sine and cosine then.
        const float angle = m_body->GetAngle();
        if (!m_rotationCached || angle != m_cachedAngle) {
            m_cachedRotation = Quaternion::AngleAxis(angle * RAD_TO_DEG, Vector3::Forward());
            m_cachedAngle = angle;
            m_rotationCached = true;
        }
        if (!transform.Parent()) {
            transform.SetLocalPosition({p.x, p.y, transform.LocalPosition().z});
            transform.SetLocalRotation(m_cachedRotation);
        } else {
            transform.SetPosition({p.x, p.y, transform.Position().z});
            transform.SetRotation(m_cachedRotation);
        }
        for (Collider2D* collider : m_inSyncColliders) collider->m_syncedVersion = collider->GetTransform().Version();
    }
    // Read after the writes, so PullTransform does not take them for a move from outside.
    m_syncedVersion = transform.Version();
}

} // namespace platform
