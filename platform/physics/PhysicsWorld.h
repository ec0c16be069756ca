#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit2D.h"

#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Collider2D;
class Component;
class Joint2D;
class Rigidbody2D;
class Scene;

// The scene's 2D physics: one Box2D world stepped at each fixed step. A step pulls moved
// transforms into the bodies, steps the world, writes the bodies' poses back to their
// objects and then delivers the contact and trigger events gathered during it.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    // Loads the layer matrix from the settings asset; without it every layer collides.
    explicit PhysicsWorld(Scene& scene, const std::string& settingsPath = DefaultSettingsPath());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static std::string DefaultSettingsPath();
    // The world of the engine running the component's scene, or none.
    static PhysicsWorld* Of(const Component& component);

    void FixedStep(float fixedDelta) override;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    const CollisionMatrix& Matrix() const { return m_matrix; }
    void SetMatrix(const CollisionMatrix& matrix);
    void SetLayerCollision(int layerA, int layerB, bool collide);
    // Triggers are hit by queries unless this is off.
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                        std::uint32_t layerMask = ALL_LAYERS) const;
    // One hit per collider, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                         std::uint32_t layerMask = ALL_LAYERS) const;
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = ALL_LAYERS) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = ALL_LAYERS) const;
    // A ray in 3D (a camera's) against the colliders, each in the plane z of its object;
    // every collider crossed within `distance`, nearest first.
    std::vector<RaycastHit2D> GetRayIntersectionAll(Vector3 origin, Vector3 direction, float distance = 1e6f,
                                                    std::uint32_t layerMask = ALL_LAYERS) const;

    b2World& B2World() { return m_world; }
    // The static body joints without a connected body hold on to.
    b2Body* GroundBody() const { return m_ground; }
    std::uint64_t StepCount() const { return m_step; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    class Filter;
    class Goodbyes;

    static bool LayersCollide(const Collider2D& a, const Collider2D& b);
    static void ForgetJoint(Joint2D& joint);
    void Deliver(const ContactTracker::Event& event, Collider2D* self, Collider2D* other, bool fromB);

    void RegisterBody(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    void RegisterCollider(Collider2D& collider);
    void UnregisterCollider(Collider2D& collider);
    std::uint64_t NextColliderId() { return ++m_nextColliderId; }
    void RefilterAll();
    void PushTransforms();
    void Dispatch();
    bool Accepts(const Collider2D& collider, std::uint32_t layerMask) const;

    Scene& m_scene;
    b2World m_world;
    std::unique_ptr<Filter> m_filter;
    std::unique_ptr<Goodbyes> m_goodbyes;
    ContactTracker m_tracker;
    CollisionMatrix m_matrix;
    b2Body* m_ground = nullptr;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_pushOrder;
    std::vector<int> m_depths;
    std::vector<ContactTracker::Event> m_events;
    std::vector<ContactTracker::Event> m_delivering;
    std::shared_ptr<PhysicsWorld*> m_alive;
    EventToken m_layerToken;
    std::uint64_t m_nextColliderId = 0;
    std::uint64_t m_step = 0;
    bool m_queriesHitTriggers = true;
    bool m_dispatching = false;
};

} // namespace platform
