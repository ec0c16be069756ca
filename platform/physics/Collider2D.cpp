/*
 * Turns a collider's local geometry into Box2D fixtures and keeps them in step with the scene.
 * Attach picks the body, either the nearest Rigidbody2D up the hierarchy or a static body of the
 * collider's own. CreateFixtures then has the subclass's BuildShapes fill a list of shapes in that
 * body's frame, using the Add helpers. A change of shape or of the transform relative to the body
 * replaces all fixtures, while friction, bounciness and filtering are updated in place. Fixtures
 * are destroyed through m_body, so they must go before that pointer is cleared.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

Affine2D LocalAffine(const Transform& transform)
{
    return Affine2D::FromMatrix(Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()));
}

// Twice the signed area of the triangle o, a, b, positive for a counter-clockwise turn: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace formula, positive for counter-clockwise points. The square (0,0), (1,0), (1,1), (0,1)
// sums to 2 and gives 1.
float SignedArea(const std::vector<Vector2>& points)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Box2D asserts on polygons it cannot hull; refuse those here. Same welding distance and
// a hull of at least three points with some area.
bool HullIsSound(const std::vector<Vector2>& points)
{
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    std::vector<Vector2> welded;
    const float weld = 0.5f * b2_linearSlop;
    for (Vector2 p : points) {
        bool unique = true;
        for (Vector2 q : welded)
            if ((p - q).SqrMagnitude() < weld * weld) unique = false;
        if (unique) welded.push_back(p);
    }
    // A box squashed to zero height has its four corners welded into two and is refused here.
    if (welded.size() < 3) return false;
    // Some point must lie off the line through the first two.
    for (std::size_t i = 2; i < welded.size(); ++i)
        if (std::fabs(Cross(welded[0], welded[1], welded[i])) > 1e-6f) return true;
    return false;
}

// All turns must go the same way; nearly straight corners are skipped because their sign is only
// rounding noise.
bool IsConvex(const std::vector<Vector2>& points)
{
    const std::size_t n = points.size();
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so an ear that touches
// another vertex is not clipped.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple polygon given counter-clockwise.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> points)
{
    std::vector<std::array<Vector2, 3>> triangles;
    std::size_t guard = points.size() * points.size();
    while (points.size() > 3 && guard-- > 0) {
        const std::size_t n = points.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
            // In a counter-clockwise outline a straight or inward corner cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (PointInTriangle(points[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // Cutting off b leaves one point fewer, so n points give n - 2 triangles: five points
            // are clipped twice and the last three form the third.
            triangles.push_back({a, b, c});
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // With no ear left, as a self-crossing outline can cause, another pass would find the
        // same; the triangles cut so far are kept.
        if (!clipped) break;
    }
    if (points.size() == 3) triangles.push_back({points[0], points[1], points[2]});
    return triangles;
}

// Adds nothing when the hull is unsound, so a collapsed box or a sliver triangle gets no fixture.
void AddConvex(const std::vector<Vector2>& bodyPoints, std::vector<ColliderShape>& out)
{
    if (!HullIsSound(bodyPoints)) return;
    std::array<b2Vec2, b2_maxPolygonVertices> vertices;
    for (std::size_t i = 0; i < bodyPoints.size(); ++i) vertices[i] = {bodyPoints[i].x, bodyPoints[i].y};
    b2PolygonShape shape;
    shape.Set(vertices.data(), static_cast<int32>(bodyPoints.size()));
    out.emplace_back(shape);
}

} // namespace

// Mapping each corner keeps rotation and shear from parents. A mirroring transform reverses the
// winding, which is fine because b2PolygonShape::Set computes its own hull.
void Collider2D::AddBox(const Affine2D& toBody, Vector2 center, Vector2 halfSize, std::vector<ColliderShape>& out)
{
    const std::vector<Vector2> corners = {
        toBody.Apply({center.x - halfSize.x, center.y - halfSize.y}), toBody.Apply({center.x + halfSize.x, center.y - halfSize.y}),
        toBody.Apply({center.x + halfSize.x, center.y + halfSize.y}), toBody.Apply({center.x - halfSize.x, center.y + halfSize.y})};
    AddConvex(corners, out);
}

// A Box2D circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (2, 3)
// becomes 1.5. The negated test also drops a NaN radius.
void Collider2D::AddCircle(const Affine2D& toBody, Vector2 center, float radius, std::vector<ColliderShape>& out)
{
    const float scaled = radius * std::max(toBody.ScaleX(), toBody.ScaleY());
    if (!(scaled > 0.0f)) return;
    b2CircleShape shape;
    const Vector2 c = toBody.Apply(center);
    shape.m_p = {c.x, c.y};
    shape.m_radius = scaled;
    out.emplace_back(shape);
}

void Collider2D::AddPolygon(const Affine2D& toBody, const std::vector<Vector2>& points, std::vector<ColliderShape>& out)
{
    if (points.size() < 3) return;
    std::vector<Vector2> local = points;
    // Triangulate takes a positive cross product as an outward corner, so clockwise input is
    // turned round first. Cutting happens in local space, before toBody can mirror anything.
    if (SignedArea(local) < 0.0f) std::reverse(local.begin(), local.end());
    auto toBodyPoints = [&](auto begin, auto end) {
        std::vector<Vector2> mapped;
        for (auto it = begin; it != end; ++it) mapped.push_back(toBody.Apply(*it));
        return mapped;
    };
    if (local.size() <= b2_maxPolygonVertices && IsConvex(local)) {
        AddConvex(toBodyPoints(local.begin(), local.end()), out);
        return;
    }
    for (const auto& triangle : Triangulate(local)) AddConvex(toBodyPoints(triangle.begin(), triangle.end()), out);
}

// Without a world the collider stays inert, since Attach returns early.
void Collider2D::Awake()
{
    m_world = PhysicsWorld::Of(*this);
    if (m_world) m_id = m_world->NextColliderId();
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(); }

// Registration survives disabling: Attach registers once and only destruction ends it.
void Collider2D::OnDestroy()
{
    Detach();
    if (m_world && m_registered) m_world->UnregisterCollider(*this);
    m_registered = false;
}

void Collider2D::SetTrigger(bool trigger)
{
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset)
{
    m_offset = offset;
    ShapeChanged();
}

// Set on the live fixtures, because replacing them would also destroy their contacts.
void Collider2D::SetFriction(float friction)
{
    m_friction = friction;
    for (b2Fixture* fixture : m_fixtures) fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness)
{
    m_bounciness = bounciness;
    for (b2Fixture* fixture : m_fixtures) fixture->SetRestitution(bounciness);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    for (const b2Fixture* fixture : m_fixtures)
        if (fixture->TestPoint({worldPoint.x, worldPoint.y})) return true;
    return false;
}

// Without a body there is nothing to rebuild; the next Attach reads the new values.
void Collider2D::ShapeChanged()
{
    if (!m_body) return;
    m_toBody = ComputeToBody();
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::Attach()
{
    if (!m_world || m_body || !IsActiveAndEnabled()) return;
    if (!m_registered) {
        m_world->RegisterCollider(*this);
        m_registered = true;
    }
    Rigidbody2D* owner = nullptr;
    // The search starts at this object and passes over bodies marked m_destroyed, so a collider
    // reattached while its Rigidbody2D goes away finds the next one up or gets a static body.
    for (SceneObject* object = &GetSceneObject(); object && !owner; object = object->Parent())
        for (Rigidbody2D* candidate : object->GetComponents<Rigidbody2D>())
            if (!candidate->m_destroyed) {
                owner = candidate;
                break;
            }
    const Transform& transform = GetTransform();
    if (owner && owner->EnsureBody()) {
        m_attached = owner;
        m_body = owner->m_body;
        owner->AddCollider(*this);
    } else {
        const Vector3 position = transform.Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {position.x, position.y};
        def.angle = transform.EulerAngles().z * DEG_TO_RAD;
        m_ownBody = m_world->B2World().CreateBody(&def);
        m_body = m_ownBody;
    }
    m_syncedVersion = transform.Version();
    // m_attached must be settled by now, because it decides which frame ComputeToBody measures in.
    m_toBody = ComputeToBody();
    CreateFixtures();
}

void Collider2D::Detach()
{
    if (!m_body) return;
    // Fixtures go first: this needs m_body to destroy them and m_attached to update the mass, so
    // both are cleared last.
    DestroyFixtures();
    if (m_attached) m_attached->RemoveCollider(*this);
    if (m_ownBody) m_world->B2World().DestroyBody(m_ownBody);
    m_ownBody = nullptr;
    m_attached = nullptr;
    m_body = nullptr;
}

void Collider2D::Reattach()
{
    Detach();
    Attach();
}

// Unlike Detach, this does not call RemoveCollider on the Rigidbody2D. The body must still exist,
// as the fixtures are destroyed through it.
void Collider2D::ForgetBody()
{
    DestroyFixtures();
    m_attached = nullptr;
    m_body = nullptr;
}

void Collider2D::DestroyFixtures()
{
    for (b2Fixture* fixture : m_fixtures) m_body->DestroyFixture(fixture);
    m_fixtures.clear();
    if (m_attached) m_attached->ApplyMass();
}

void Collider2D::CreateFixtures()
{
    const int layer = GetSceneObject().Layer();
    // One bit per layer: layer 3 gives 8.
    m_category = 1u << layer;
    m_mask = m_world->Matrix().Mask(layer);
    std::vector<ColliderShape> shapes;
    BuildShapes(m_toBody, shapes);
    for (const ColliderShape& shape : shapes) {
        b2FixtureDef def;
        // Points into the local `shapes`; CreateFixture clones the shape, so the list may go
        // afterwards.
        def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
        def.density = m_density > 0.0f ? m_density : 1.0f;
        def.friction = m_friction;
        def.restitution = m_bounciness;
        def.isSensor = m_isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_fixtures.push_back(m_body->CreateFixture(&def));
    }
    if (m_attached) m_attached->ApplyMass();
}

// Box2D bodies have a position and an angle but no scale, so the body's world scale is baked in
// after the local transforms between collider and body. A child at local (1, 0) under a body
// scaled by 2 lands at (2, 0). When the collider sits on the body's own object, the chain stays
// the identity.
Affine2D Collider2D::ComputeToBody() const
{
    const Transform* body = m_attached ? &m_attached->GetTransform() : &GetTransform();
    Affine2D chain;
    for (const Transform* t = &GetTransform(); t && t != body; t = t->Parent()) chain = LocalAffine(*t) * chain;
    const Vector3 scale = body->LossyScale();
    return Affine2D::Scale(scale.x, scale.y) * chain;
}

void Collider2D::SyncPose()
{
    if (!m_body) return;
    const Transform& transform = GetTransform();
    const std::uint64_t version = transform.Version();
    if (version == m_syncedVersion) return;
    m_syncedVersion = version;
    if (m_ownBody) {
        const Vector3 position = transform.Position();
        const float angle = transform.EulerAngles().z * DEG_TO_RAD;
        const b2Transform& current = m_ownBody->GetTransform();
        // SetTransform updates the broad-phase, so it is skipped when the pose is unchanged, as
        // after a change of scale alone.
        if (current.p.x != position.x || current.p.y != position.y || m_ownBody->GetAngle() != angle)
            m_ownBody->SetTransform({position.x, position.y}, angle);
    }
    const Affine2D toBody = ComputeToBody();
    // Moving the body and collider together leaves this equal; only a change of scale or of the
    // place relative to the body costs a rebuild.
    if (toBody == m_toBody) return;
    m_toBody = toBody;
    DestroyFixtures();
    CreateFixtures();
}

// Without a world the mask admits every layer. Box2D's Refilter flags existing contacts so that
// their pairs are judged again.
void Collider2D::Refilter()
{
    const int layer = GetSceneObject().Layer();
    m_category = 1u << layer;
    m_mask = m_world ? m_world->Matrix().Mask(layer) : 0xFFFFFFFFu;
    for (b2Fixture* fixture : m_fixtures) fixture->Refilter();
}

namespace {

bool ObjectWantsStay(const SceneObject& object)
{
    for (const auto& component : object.Components())
        if (component->WantsCollisionStay() && component->IsActiveAndEnabled()) return true;
    return false;
}

} // namespace

// Asks the collider's own object and then its rigidbody's, the latter only when it is a different
// object, so one object is not scanned twice.
bool Collider2D::ReceiversWantStay() const
{
    if (ObjectWantsStay(GetSceneObject())) return true;
    const Rigidbody2D* body = AttachedRigidbody();
    return body && &body->GetSceneObject() != &GetSceneObject() && ObjectWantsStay(body->GetSceneObject());
}

} // namespace platform
