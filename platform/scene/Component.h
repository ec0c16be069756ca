#pragma once

#include "platform/scene/Lifetime.h"

#include <cstddef>

namespace platform {

class Engine;
class Scene;
class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// Base of every behaviour on a scene object. Hooks run only while the object is active in
// the hierarchy and the component is enabled (Awake runs once the object is first active).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *m_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    // The engine running the scene; only valid in a scene that belongs to an engine.
    Engine& GetEngine() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_enableDelivered; }
    bool HasStarted() const { return m_started; }
    bool IsDestroyed() const { return !m_life->alive; }
    const LifetimePtr& GetLifetime() const { return m_life; }

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

    // Collision-stay events are built only for pairs where a receiver on either side asks
    // for them, so resting piles cost nothing; enter and exit always come.
    bool WantsCollisionStay() const { return m_wantsCollisionStay; }
    void SetWantsCollisionStay(bool wants) { m_wantsCollisionStay = wants; }

    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionStay(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}

private:
    friend class SceneObject;
    friend class Scene;

    void RefreshEnableState();

    SceneObject* m_object = nullptr;
    LifetimePtr m_life = std::make_shared<Lifetime>();
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_enableDelivered = false;
    bool m_pendingDestroy = false;
    bool m_wantsCollisionStay = false;
    std::size_t m_orderIndex = 0; // slot in the scene's creation-order list
};

} // namespace platform

// Component::GetComponent needs the full SceneObject.
#include "platform/scene/SceneObject.h"
