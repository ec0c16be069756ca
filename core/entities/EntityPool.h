#pragma once

#include "core/entities/EntityBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace LGF::Entities {

// A source object plus a stack of inactive copies of it, made in advance and in blocks.
// Copies belong to the scene and live for the process; the pool only lends them out.
class EntityPool {
public:
    // Makes one new copy of the source object at the scene root.
    using CopyMaker = std::function<platform::SceneObject*()>;

    EntityPool() = default;
    EntityPool(EntityBase* source, CopyMaker makeCopy, std::int32_t preAlloc = 1, std::int32_t allocBlock = 1);

    bool Init(platform::Transform& parent);
    EntityBase* Spawn();
    EntityBase* Pop();
    void Push(EntityBase& entity, bool dontRemove);
    void Despawn(platform::SceneObject* go);
    void DespawnAll();

    platform::SceneObject* SourceObject() const { return m_entitySource ? &m_entitySource->GetSceneObject() : nullptr; }
    std::string SourceName() const { return m_entitySource ? m_entitySource->GetSceneObject().Name() : std::string(); }
    bool IsValid() const { return m_entitySource != nullptr; }
    const std::vector<EntityBase*>& ActiveEntities() const { return m_active; }
    const std::vector<EntityBase*>& ActiveEntityList() const { return m_active; }
    EntityBase* EntitySource() const { return m_entitySource; }
    void SetEntitySource(EntityBase* source, CopyMaker makeCopy);
    int GetNumActive() const { return static_cast<int>(m_active.size()); }
    int GetNumInactive() const { return static_cast<int>(m_pool.size()); }
    int SpawnCount() const { return m_spawnCount; }
    platform::Transform* Container() const { return m_container; }

    std::int32_t PreAlloc = 1;
    std::int32_t AllocBlock = 1;

private:
    void Allocate(std::int32_t count);
    bool IsActive(const EntityBase& entity) const;

    EntityBase* m_entitySource = nullptr;
    CopyMaker m_makeCopy;
    std::vector<EntityBase*> m_pool;
    std::vector<EntityBase*> m_active;
    std::int32_t m_spawnCount = 0;
    platform::Transform* m_container = nullptr;
};

} // namespace LGF::Entities
