#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <typeinfo>

namespace LGF::Entities {

class EntityPool;
class EntityTemplateBase;

// Component base of every pooled object. Spawned between its pool's take and its return;
// `m_transform` marks the spawned state.
class EntityBase : public platform::Component {
public:
    // Per-class hook passes an entity asks for (see SimpleEntityClass::UpdateEntities).
    enum HookFlags : std::uint32_t { HOOK_NONE = 0, HOOK_UPDATE = 1, HOOK_FIXED = 2, HOOK_LATE = 4 };

    virtual bool IsTemplated() const { return false; }
    // The type of template the entity takes; none for an untemplated entity.
    virtual const std::type_info* TemplateType() const { return nullptr; }
    // Whether `tpl` is of the template type (or derives from it).
    virtual bool AcceptsTemplate(const EntityTemplateBase&) const { return false; }
    // The hook passes the class runs for this entity; none by default.
    virtual std::uint32_t ClassHooks() const { return HOOK_NONE; }
    virtual void OnAllocate() {}
    virtual void OnDespawn() {}
    virtual void UpdateEntity() {}
    virtual void UpdateEntityLate() {}
    virtual void UpdateEntityFixed();
    virtual void SetVelocity(platform::Vector3 velocity) { m_velocity = velocity; }
    virtual void Initialize() {}
    virtual bool Init(platform::SceneObject* templateObject, platform::Vector3 pos, platform::Quaternion rot,
                      platform::Vector3 scale);

    platform::Transform* Transform() const { return m_transform; }
    platform::Vector2 Position() const;
    platform::Vector2 Velocity() const { return {m_velocity.x, m_velocity.y}; }
    bool IsSpawned() const { return m_transform != nullptr; }
    // 0 while not spawned.
    std::uint64_t InstanceId() const;
    EntityPool* ParentPool() const { return m_parent; }

    void OnAllocate(EntityPool& parent);
    void MarkDespawned() { m_transform = nullptr; }
    void Despawn();

protected:
    platform::Transform* m_transform = nullptr;
    platform::Vector3 m_velocity{};
    EntityPool* m_parent = nullptr;
};

} // namespace LGF::Entities
