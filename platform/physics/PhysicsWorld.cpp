/*
 * Runs the Box2D world of a scene and answers ray and point queries against it. Bodies and
 * colliders sit in lists of raw pointers that each step walks, so an object has to leave them
 * before it dies. Fixtures carry their Collider2D in the user data, which is how filtering and
 * queries get from Box2D back to components. Contacts gathered during a step reach component
 * handlers only after the poses are written. Queries collect raw fixtures, filter them by trigger
 * flag and layer, then reduce them to one entry per collider.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace platform {
namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Collects every fixture the ray crosses; the caller filters and sorts.
class RayCollector : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    std::vector<Hit> hits;

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        hits.push_back({fixture, point, normal, fraction});
        // Returning 1 keeps the ray at full length; returning the fraction would clip it at this
        // hit, and 0 would stop it. Box2D reports fixtures in no distance order.
        return 1.0f;
    }
};

class AabbCollector : public b2QueryCallback {
public:
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override
    {
        fixtures.push_back(fixture);
        return true;
    }
};

// Hits at equal distance are ordered by collider Id, so the result does not depend on the order
// Box2D reported them in.
void SortHits(std::vector<RaycastHit2D>& hits)
{
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Id() < b.collider->Id();
    });
}

// Keeps the nearest hit of each collider.
void KeepNearestPerCollider(std::vector<RaycastHit2D>& hits)
{
    // Sorted first, so the first hit met for a collider is its nearest: A at 2, B at 3 and A at 5
    // become A at 2 and B at 3.
    SortHits(hits);
    std::vector<RaycastHit2D> unique;
    for (const RaycastHit2D& hit : hits)
        if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == hit.collider; }))
            unique.push_back(hit);
    hits = std::move(unique);
}

} // namespace

// Replaces Box2D's default contact filter, so the filter bits and groups stored on the fixtures
// are not consulted, only the colliders' own categories and masks. A fixture without a collider
// collides with everything.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        return PhysicsWorld::LayersCollide(*ca, *cb);
    }
};

// Box2D destroys a body's joints along with the body and reports each one here, so that the owning
// Joint2D can drop its pointer before the joint is freed.
class PhysicsWorld::Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override
    {
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) PhysicsWorld::ForgetJoint(*owner);
    }
    void SayGoodbye(b2Fixture*) override {}
};

// Both sides have to agree. With a at category 2 and mask 4, and b at category 4 and mask 2, both
// tests pass; change b's mask to 1 and 2 & 1 is 0, so the pair is refused.
bool PhysicsWorld::LayersCollide(const Collider2D& a, const Collider2D& b)
{
    return (a.m_category & b.m_mask) != 0 && (b.m_category & a.m_mask) != 0;
}

void PhysicsWorld::ForgetJoint(Joint2D& joint) { joint.Forget(); }

std::string PhysicsWorld::DefaultSettingsPath() { return std::string(BOPPLE_ASSET_DIR) + "/settings/physics.json"; }

// Null while the scene has no engine; Rigidbody2D::EnsureBody then makes no body and tries again
// on its next call.
PhysicsWorld* PhysicsWorld::Of(const Component& component)
{
    Engine* engine = component.GetScene().GetEngine();
    return engine ? &engine->Physics() : nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene, const std::string& settingsPath)
    : m_scene(scene),
      m_world({0.0f, -9.81f}),
      m_filter(std::make_unique<Filter>()),
      m_goodbyes(std::make_unique<Goodbyes>()),
      m_alive(std::make_shared<PhysicsWorld*>(this))
{
    // Box2D keeps these as raw pointers and does not own them, so they have to last as long as the
    // world is stepped.
    m_world.SetContactListener(&m_tracker);
    m_world.SetContactFilter(m_filter.get());
    m_world.SetDestructionListener(m_goodbyes.get());
    b2BodyDef ground;
    m_ground = m_world.CreateBody(&ground);
    // An empty path keeps the default matrix without a warning; a failed load keeps it with one.
    if (!settingsPath.empty()) {
        if (auto matrix = CollisionMatrix::LoadFile(settingsPath)) m_matrix = *matrix;
        else Logger::Warning("Physics: using the default layer matrix, every layer collides");
    }
    // The scene may outlive this world (the engine tears the scene down first, then its
    // systems), so the subscription checks a shared flag instead of unsubscribing.
    std::weak_ptr<PhysicsWorld*> alive = m_alive;
    m_layerToken = m_scene.LayerChanged.Subscribe([alive](SceneObject& object) {
        if (auto world = alive.lock(); world && *world)
            for (Collider2D* collider : object.GetComponents<Collider2D>()) collider->Refilter();
    });
}

// Clears the pointer behind the shared flag, so a layer change raised from here on finds no world
// and does nothing.
PhysicsWorld::~PhysicsWorld() { *m_alive = nullptr; }

Vector2 PhysicsWorld::Gravity() const
{
    const b2Vec2 g = m_world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 gravity) { m_world.SetGravity(ToB2(gravity)); }

void PhysicsWorld::SetMatrix(const CollisionMatrix& matrix)
{
    m_matrix = matrix;
    RefilterAll();
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    m_matrix.SetCollides(layerA, layerB, collide);
    RefilterAll();
}

// LayersCollide reads only the category and mask held by each collider, so a changed matrix has to
// be carried to them one by one.
void PhysicsWorld::RefilterAll()
{
    for (Collider2D* collider : m_colliders) collider->Refilter();
}

void PhysicsWorld::RegisterBody(Rigidbody2D& body) { m_bodies.push_back(&body); }

void PhysicsWorld::UnregisterBody(Rigidbody2D& body) { std::erase(m_bodies, &body); }

void PhysicsWorld::RegisterCollider(Collider2D& collider) { m_colliders.push_back(&collider); }

void PhysicsWorld::UnregisterCollider(Collider2D& collider) { std::erase(m_colliders, &collider); }

// The order matters. Bodies take moved transforms first, so BeforeStep measures move targets from
// the current pose. AfterStep puts back the velocities that BeforeStep replaced. Poses are written
// before Dispatch, so handlers see where the objects ended up. The step number goes up before use,
// so the first step is 1.
void PhysicsWorld::FixedStep(float fixedDelta)
{
    m_tracker.SetStep(++m_step);
    for (Rigidbody2D* body : m_bodies)
        if (body->m_body->IsEnabled()) body->PullTransform();
    for (Collider2D* collider : m_colliders) collider->SyncPose();
    for (Rigidbody2D* body : m_bodies) body->BeforeStep(fixedDelta);
    m_world.Step(fixedDelta, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Rigidbody2D* body : m_bodies) body->AfterStep();
    PushTransforms();
    Dispatch();
}

// Depth is the number of ancestors. Depths 2, 0, 1 give the index order 1, 2, 0, and the stable
// sort keeps registration order among equals. A list already in order is written straight through,
// with no index list built.
void PhysicsWorld::PushTransforms()
{
    // Parents first: writing a parent's pose moves its children, whose own write follows.
    m_depths.resize(m_bodies.size());
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        int depth = 0;
        for (const Transform* t = m_bodies[i]->GetTransform().Parent(); t; t = t->Parent()) ++depth;
        m_depths[i] = depth;
    }
    if (std::is_sorted(m_depths.begin(), m_depths.end())) {
        for (Rigidbody2D* body : m_bodies) body->PushTransform();
        return;
    }
    std::vector<std::size_t> order(m_bodies.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return m_depths[a] < m_depths[b]; });
    for (std::size_t i : order) m_bodies[i]->PushTransform();
}

void PhysicsWorld::Dispatch()
{
    m_events.clear();
    m_tracker.Collect(m_events);
    if (m_events.empty()) return;
    // Handlers may change the world; what that reports waits for the next batch.
    std::swap(m_events, m_delivering);
    for (const ContactTracker::Event& event : m_delivering) {
        Deliver(event, event.a.Get(), event.b.Get(), false);
        Deliver(event, event.b.Get(), event.a.Get(), true);
    }
    m_delivering.clear();
}

// Sends an event to the components of one side's object and then, if its rigidbody sits on another
// object, to that object's components. A collision whose other side is gone is still delivered,
// with null pointers; trigger handlers take a reference, so a trigger event is dropped instead.
void PhysicsWorld::Deliver(const ContactTracker::Event& event, Collider2D* self, Collider2D* other, bool fromB)
{
    using Kind = ContactTracker::Kind;
    if (!self) return;
    const bool trigger = event.kind == Kind::TriggerEnter || event.kind == Kind::TriggerExit;
    if (trigger && !other) return;

    Collision2D collision;
    if (!trigger) {
        collision.collider = other;
        collision.rigidbody = other ? other->AttachedRigidbody() : nullptr;
        collision.object = other ? &other->GetSceneObject() : nullptr;
        collision.ownCollider = self;
        // The event is recorded from a's side; for b the velocity and normals are turned round, so
        // (3, 0) arrives as (-3, 0).
        const float sign = fromB ? -1.0f : 1.0f;
        collision.relativeVelocity = event.relativeVelocity * sign;
        collision.contactCount = event.pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            collision.contacts[i] = event.points[i];
            collision.contacts[i].normal = event.points[i].normal * sign;
        }
    }

    SceneObject* receivers[2] = {&self->GetSceneObject(), nullptr};
    if (Rigidbody2D* body = self->AttachedRigidbody(); body && &body->GetSceneObject() != receivers[0])
        receivers[1] = &body->GetSceneObject();
    // Teardown waits for the end of the frame, so the pointers stay valid through the
    // dispatch; what earlier handlers can do is switch things off, destroy them (pending)
    // or hand a pooled object out again (a new generation).
    SceneObject& selfObject = self->GetSceneObject();
    const std::uint32_t selfGeneration = selfObject.Generation();
    auto selfLive = [&] {
        return !self->IsDestroyed() && !selfObject.IsPendingDestroy() && selfObject.Generation() == selfGeneration;
    };
    for (SceneObject* receiver : receivers) {
        if (!receiver) continue;
        const std::uint32_t generation = receiver->Generation();
        // Index loop: a handler may add components.
        for (std::size_t i = 0; i < receiver->Components().size(); ++i) {
            // Checked before each component, since the previous handler may have changed any of
            // it. The break leaves this receiver only; the next one is tested anew.
            if (!selfLive() || receiver->IsPendingDestroy() || !receiver->ActiveInHierarchy()
                || receiver->Generation() != generation)
                break;
            Component* component = receiver->Components()[i].get();
            if (!component->IsActiveAndEnabled()) continue;
            switch (event.kind) {
            case Kind::CollisionEnter: component->OnCollisionEnter(collision); break;
            case Kind::CollisionStay: component->OnCollisionStay(collision); break;
            case Kind::CollisionExit: component->OnCollisionExit(collision); break;
            case Kind::TriggerEnter: component->OnTriggerEnter(*other); break;
            case Kind::TriggerExit: component->OnTriggerExit(*other); break;
            }
        }
    }
}

// Layer 3 with mask 8: 8 >> 3 is 1, so the collider passes; with mask 4 the result is 0 and it is
// skipped.
bool PhysicsWorld::Accepts(const Collider2D& collider, std::uint32_t layerMask) const
{
    if (!m_queriesHitTriggers && collider.IsTrigger()) return false;
    return (layerMask >> collider.GetSceneObject().Layer()) & 1u;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   std::uint32_t layerMask) const
{
    std::vector<RaycastHit2D> hits;
    const Vector2 unit = direction.Normalized();
    // Written as a negated test so that a NaN distance is rejected along with zero and negative
    // ones.
    if (unit == Vector2::Zero() || !(distance > 0.0f)) return hits;
    RayCollector collector;
    const Vector2 end = origin + unit * distance;
    m_world.RayCast(&collector, ToB2(origin), ToB2(end));
    for (const auto& raw : collector.hits) {
        Collider2D* collider = ColliderOf(raw.fixture);
        if (!collider || !Accepts(*collider, layerMask)) continue;
        RaycastHit2D hit;
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        hit.point = {raw.point.x, raw.point.y};
        hit.normal = {raw.normal.x, raw.normal.y};
        hit.fraction = raw.fraction;
        // The ray is exactly distance long, so a fraction of 0.25 over a distance of 8 is 2 world
        // units.
        hit.distance = raw.fraction * distance;
        hits.push_back(hit);
    }
    KeepNearestPerCollider(hits);
    return hits;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                  std::uint32_t layerMask) const
{
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// The small box only finds candidates: Box2D tests it against bounds that are larger than the
// shapes, so TestPoint decides. A collider with several fixtures can turn up more than once but is
// added once. Sorting by Id makes OverlapPoint return the lowest one.
std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, std::uint32_t layerMask) const
{
    AabbCollector collector;
    b2AABB box;
    box.lowerBound = {point.x - 0.001f, point.y - 0.001f};
    box.upperBound = {point.x + 0.001f, point.y + 0.001f};
    m_world.QueryAABB(&collector, box);
    std::vector<Collider2D*> found;
    for (b2Fixture* fixture : collector.fixtures) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Accepts(*collider, layerMask) || !fixture->TestPoint(ToB2(point))) continue;
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    }
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask) const
{
    std::vector<Collider2D*> found = OverlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

// Finds where the ray meets each collider's plane and tests that point against the fixture. From
// (0, 0, -8) along (0, 3, 4) the length is 5 and unit is (0, 0.6, 0.8); for a collider at z 0, t
// is 8 / 0.8 = 10 and the point is (0, 6).
std::vector<RaycastHit2D> PhysicsWorld::GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance,
                                                              std::uint32_t layerMask) const
{
    std::vector<RaycastHit2D> hits;
    const float length = direction.Magnitude();
    if (!(length > 1e-6f) || !(distance > 0.0f)) return hits;
    const Vector3 unit = direction * (1.0f / length);
    // The division by unit.z further down needs a ray that is not parallel to the planes.
    if (std::fabs(unit.z) < 1e-6f) {
        // Along the plane: an ordinary 2D cast.
        return RaycastAll({origin.x, origin.y}, {unit.x, unit.y}, distance, layerMask);
    }
    const Vector3 end = origin + unit * distance;
    AabbCollector collector;
    b2AABB box;
    // Covers the ray's whole path in x and y, widened so that a ray straight along z still gives a
    // box with some area.
    box.lowerBound = {std::min(origin.x, end.x) - 0.001f, std::min(origin.y, end.y) - 0.001f};
    box.upperBound = {std::max(origin.x, end.x) + 0.001f, std::max(origin.y, end.y) + 0.001f};
    m_world.QueryAABB(&collector, box);
    for (b2Fixture* fixture : collector.fixtures) {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || !Accepts(*collider, layerMask)) continue;
        const float planeZ = collider->GetTransform().Position().z;
        const float t = (planeZ - origin.z) / unit.z;
        if (t < 0.0f || t > distance) continue;
        const Vector3 at = origin + unit * t;
        if (!fixture->TestPoint({at.x, at.y})) continue;
        RaycastHit2D hit;
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        hit.point = {at.x, at.y};
        // The reverse of the ray's x and y, not scaled to length 1: (0, -0.6) for a unit of (0,
        // 0.6, 0.8), and zero for a ray straight along z.
        hit.normal = {-unit.x, -unit.y};
        hit.distance = t;
        hit.fraction = t / distance;
        hits.push_back(hit);
    }
    KeepNearestPerCollider(hits);
    return hits;
}

} // namespace platform
