#pragma once

#include "platform/math/Vector2.h"
#include "platform/physics/Affine2D.h"
#include "platform/scene/Component.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <variant>
#include <vector>

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

using ColliderShape = std::variant<b2PolygonShape, b2CircleShape>;

// Base of the 2D colliders. A collider is one or more fixtures on the body of the nearest
// Rigidbody2D at or above its object; without one it gets a static body of its own. Its
// fixtures follow its object's pose and lossy scale relative to that body and are rebuilt
// in place when either changes.
class Collider2D : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

    // The Rigidbody2D whose body carries this collider, or none for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return m_attached; }
    // Whether a component that receives this collider's contacts (on its own object or its
    // body's) wants collision-stay events.
    bool ReceiversWantStay() const;
    // Creation order; contact pairs are keyed by it.
    std::uint64_t Id() const { return m_id; }
    const std::vector<b2Fixture*>& Fixtures() const { return m_fixtures; }
    // Point inside any fixture (world space).
    bool OverlapPoint(Vector2 worldPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Editor fields.
    bool m_isTrigger = false;
    Vector2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    float m_density = 1.0f;

protected:
    // Shapes in the body's frame; `toBody` maps the collider's local space there.
    virtual void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const = 0;
    // Size, radius or points changed: rebuild at once when attached.
    void ShapeChanged();

    static void AddBox(const Affine2D& toBody, Vector2 center, Vector2 halfSize, std::vector<ColliderShape>& out);
    static void AddCircle(const Affine2D& toBody, Vector2 center, float radius, std::vector<ColliderShape>& out);
    // Convex polygons of up to 8 points go in whole; others are split into triangles.
    static void AddPolygon(const Affine2D& toBody, const std::vector<Vector2>& points, std::vector<ColliderShape>& out);

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void Attach();
    void Detach();
    // Body gone or a closer body appeared.
    void Reattach();
    void DestroyFixtures();
    void CreateFixtures();
    Affine2D ComputeToBody() const;
    // Once per step: rebuild when the pose relative to the body changed.
    void SyncPose();
    void Refilter();
    void ForgetBody();

    PhysicsWorld* m_world = nullptr;
    Rigidbody2D* m_attached = nullptr;
    // The static body of a collider without a Rigidbody2D above it.
    b2Body* m_ownBody = nullptr;
    b2Body* m_body = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    Affine2D m_toBody;
    std::uint64_t m_syncedVersion = ~0ull;
    std::uint64_t m_id = 0;
    std::uint32_t m_category = 1;
    std::uint32_t m_mask = 0xFFFFFFFFu;
    bool m_registered = false;
};

} // namespace platform
