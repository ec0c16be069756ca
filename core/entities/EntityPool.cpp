/*
 * Lends out copies of a source entity and takes them back for reuse. m_pool is a stack of idle
 * copies and m_active lists those that are out; Spawn moves a copy from one to the other and Push
 * moves it back, with m_spawnCount following. Init needs a source and must run before Spawn,
 * because Allocate makes nothing without a container. The pool does not mark a copy as spawned:
 * EntityBase::Init does that after Spawn.
 */
#include "core/entities/EntityPool.h"

#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace LGF::Entities {

EntityPool::EntityPool(EntityBase* source, CopyMaker makeCopy, std::int32_t preAlloc, std::int32_t allocBlock)
    : PreAlloc(preAlloc), AllocBlock(allocBlock), m_entitySource(source), m_makeCopy(std::move(makeCopy))
{
}

void EntityPool::SetEntitySource(EntityBase* source, CopyMaker makeCopy)
{
    m_entitySource = source;
    m_makeCopy = std::move(makeCopy);
}

bool EntityPool::Init(platform::Transform& parent)
{
    if (!m_entitySource) return false;
    m_container = &parent;
    // A negative PreAlloc would turn into a huge size_t and make reserve throw, so it counts as
    // zero.
    const auto capacity = static_cast<std::size_t>(std::max(PreAlloc, 0));
    m_pool.reserve(capacity);
    m_active.reserve(capacity);
    Allocate(PreAlloc);
    return true;
}

void EntityPool::Allocate(std::int32_t count)
{
    if (!m_makeCopy || !m_container) return;
    const std::string sourceName = SourceName();
    // With 4 copies out, a block of 2 gets the suffixes 4 and 5. A failure ends the block but
    // keeps the copies already stacked.
    for (std::int32_t i = 0; i < count; ++i) {
        platform::SceneObject* copy = m_makeCopy();
        if (!copy) return;
        EntityBase* entity = copy->GetComponent<EntityBase>();
        if (!entity) {
            platform::Logger::Error("EntityPool: copy of " + sourceName + " has no entity component");
            copy->GetScene().Destroy(*copy);
            return;
        }
        // Numbers restart from the active count at each block, so two copies may share a name.
        copy->SetName(sourceName + std::to_string(i + m_spawnCount));
        entity->OnAllocate(*this);
        copy->GetTransform().SetParent(m_container, true);
        copy->SetActive(false);
        m_pool.push_back(entity);
    }
}

EntityBase* EntityPool::Pop()
{
    if (m_pool.empty()) return nullptr;
    EntityBase* entity = m_pool.back();
    m_pool.pop_back();
    return entity;
}

EntityBase* EntityPool::Spawn()
{
    // At most one block is tried; with an AllocBlock of 0, an empty pool gives null.
    if (m_pool.empty()) Allocate(AllocBlock);
    EntityBase* entity = Pop();
    if (!entity) return nullptr;
    ++m_spawnCount;
    platform::SceneObject& object = entity->GetSceneObject();
    object.GetTransform().SetParent(nullptr, true);
    m_active.push_back(entity);
    // A reused copy may still carry the scale and rotation of its last lending, so the source's
    // values are restored. The position is left to the entity's Init.
    const platform::Transform& source = m_entitySource->GetTransform();
    object.GetTransform().SetLocalScale(source.LocalScale());
    object.GetTransform().SetLocalRotation(source.LocalRotation());
    object.SetActive(true);
    return entity;
}

bool EntityPool::IsActive(const EntityBase& entity) const
{
    return std::find(m_active.begin(), m_active.end(), &entity) != m_active.end();
}

void EntityPool::Push(EntityBase& entity, bool dontRemove)
{
    platform::SceneObject& object = entity.GetSceneObject();
    object.SetActive(false);
    object.GetTransform().SetParent(m_container, false);
    if (m_spawnCount > 0) --m_spawnCount;
    // DespawnAll passes true and clears the whole list at its end, which saves a search per copy
    // here.
    if (!dontRemove) m_active.erase(std::remove(m_active.begin(), m_active.end(), &entity), m_active.end());
    // Handles taken during the lending that ends here must not reach the next one.
    object.BeginNewLending();
    m_pool.push_back(&entity);
}

// Only moves the copy back; OnDespawn and clearing the spawned mark are up to the caller, as in
// EntityBase::Despawn.
void EntityPool::Despawn(platform::SceneObject* go)
{
    if (!go) return;
    EntityBase* entity = go->GetComponent<EntityBase>();
    // A copy that is not out (already back on the stack) is never pushed twice.
    if (!entity || entity->ParentPool() != this || !IsActive(*entity)) return;
    Push(*entity, false);
}

void EntityPool::DespawnAll()
{
    // A hook may despawn another copy; walk a snapshot and skip what has already gone back.
    const std::vector<EntityBase*> snapshot = m_active;
    for (EntityBase* entity : snapshot) {
        if (!IsActive(*entity)) continue;
        // The hook runs before Push, while the copy is still switched on and not yet back on the
        // stack.
        entity->OnDespawn();
        Push(*entity, true);
        entity->MarkDespawned();
    }
    m_active.clear();
}

} // namespace LGF::Entities
