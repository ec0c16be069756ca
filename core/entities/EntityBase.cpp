/*
 * Carries a pooled entity from spawn to return: Init poses the copy and sets m_transform, which
 * makes it count as spawned, and Despawn clears that pointer after the pool has taken the copy
 * back.
 */
#include "core/entities/EntityBase.h"

#include "core/entities/EntityPool.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"

namespace LGF::Entities {

void EntityBase::UpdateEntityFixed()
{
    platform::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + m_velocity * platform::Time::FIXED_DELTA);
}

bool EntityBase::Init(platform::SceneObject*, platform::Vector3 pos, platform::Quaternion rot, platform::Vector3 scale)
{
    m_transform = &GetTransform();
    // The copy sits at the scene root, so these are world values.
    m_transform->SetLocalPosition(pos);
    m_transform->SetLocalRotation(rot);
    m_transform->SetLocalScale(scale);
    // Clears the speed left from the previous lending. This comes before Initialize so that a
    // subclass hook may set a new one.
    m_velocity = platform::Vector3::Zero();
    Initialize();
    return true;
}

platform::Vector2 EntityBase::Position() const
{
    platform::Vector3 world = GetTransform().Position();
    return {world.x, world.y};
}

std::uint64_t EntityBase::InstanceId() const { return m_transform ? m_transform->GetSceneObject().Id() : 0; }

void EntityBase::OnAllocate(EntityPool& parent)
{
    m_parent = &parent;
    OnAllocate();
}

void EntityBase::Despawn()
{
    if (!IsSpawned()) {
        platform::Logger::Error("EntityBase.Despawn Attempting double despawn on " + GetSceneObject().Name());
        return;
    }
    // The hook runs while m_transform is still set, so InstanceId and IsSpawned still answer for a
    // live entity.
    OnDespawn();
    if (m_parent) m_parent->Despawn(&GetSceneObject());
    m_transform = nullptr;
}

} // namespace LGF::Entities
