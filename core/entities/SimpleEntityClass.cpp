/*
 * Runs one kind of pooled entity: it spawns placed copies and passes update calls on to the active
 * ones. Init must come first, because it prepares the pool and reads from the source which update
 * hooks the class uses. Until a hook's flag is set, its update method does nothing.
 */
#include "core/entities/SimpleEntityClass.h"

#include "platform/scene/Scene.h"

namespace LGF::Entities {

bool SimpleEntityClass::Init(platform::Transform& parentContainer)
{
    EntityBase* source = m_pool.EntitySource();
    if (!source) return false;
    platform::SceneObject& parent = parentContainer.GetSceneObject();
    m_container = &parent.GetScene().CreateObject(EntityId(), &parent);
    const std::uint32_t hooks = source->ClassHooks();
    m_hasUpdate = (hooks & EntityBase::HOOK_UPDATE) != 0;
    m_hasUpdateFixed = (hooks & EntityBase::HOOK_FIXED) != 0;
    m_hasUpdateLate = (hooks & EntityBase::HOOK_LATE) != 0;
    return m_pool.Init(m_container->GetTransform());
}

EntityBase* SimpleEntityClass::Spawn(platform::Vector3 pos, std::optional<platform::Quaternion> rot,
                                     std::optional<platform::Vector3> scale)
{
    EntityBase* entity = m_pool.Spawn();
    if (!entity) return nullptr;
    // The result is ignored on purpose of the pool's contract: a templated entity returns false
    // for a null template, yet stays spawned and is still returned.
    entity->Init(nullptr, pos, rot.value_or(platform::Quaternion::Identity()), scale.value_or(platform::Vector3::One()));
    return entity;
}

template <typename Hook>
void SimpleEntityClass::ForEachActive(Hook hook)
{
    // A hook may despawn its own copy; walk a snapshot.
    const std::vector<EntityBase*> active = m_pool.ActiveEntities();
    // A copy despawned by an earlier hook in this walk is skipped, and one newly added to the
    // active list waits for the next call.
    for (EntityBase* entity : active)
        if (entity->IsSpawned()) hook(*entity);
}

void SimpleEntityClass::UpdateEntities()
{
    if (m_hasUpdate) ForEachActive([](EntityBase& entity) { entity.UpdateEntity(); });
}

void SimpleEntityClass::UpdateEntitiesFixed()
{
    if (m_hasUpdateFixed) ForEachActive([](EntityBase& entity) { entity.UpdateEntityFixed(); });
}

void SimpleEntityClass::UpdateEntitiesLate()
{
    if (m_hasUpdateLate) ForEachActive([](EntityBase& entity) { entity.UpdateEntityLate(); });
}

} // namespace LGF::Entities
