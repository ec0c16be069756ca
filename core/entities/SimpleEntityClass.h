#pragma once

#include "core/entities/EntityPool.h"

#include <optional>
#include <string>

namespace LGF::Entities {

// One kind of pooled object: its pool, and the container its inactive copies wait under
// (named after the class id).
class SimpleEntityClass {
public:
    static constexpr platform::Vector3 INITIAL_OBJECT_SCALE{1.0f, 1.0f, 1.0f};

    SimpleEntityClass() = default;
    explicit SimpleEntityClass(EntityPool pool) : m_pool(std::move(pool)) {}
    virtual ~SimpleEntityClass() = default;
    SimpleEntityClass(const SimpleEntityClass&) = delete;
    SimpleEntityClass& operator=(const SimpleEntityClass&) = delete;

    // False when the class has no source object.
    virtual bool Init(platform::Transform& parentContainer);
    EntityBase* Spawn(platform::Vector3 pos, std::optional<platform::Quaternion> rot = std::nullopt,
                      std::optional<platform::Vector3> scale = std::nullopt);

    // The source object's name; empty without a source object.
    std::string EntityId() const { return m_pool.SourceName(); }
    bool IsValid() const { return m_pool.IsValid(); }
    const std::vector<EntityBase*>& ActiveEntities() const { return m_pool.ActiveEntities(); }
    EntityPool& GetPool() { return m_pool; }
    const EntityPool& GetPool() const { return m_pool; }
    platform::SceneObject* Container() const { return m_container; }

    void UpdateEntities();
    void UpdateEntitiesFixed();
    void UpdateEntitiesLate();

protected:
    EntityPool m_pool;
    platform::SceneObject* m_container = nullptr;
    bool m_hasUpdate = false;
    bool m_hasUpdateFixed = false;
    bool m_hasUpdateLate = false;

private:
    template <typename Hook>
    void ForEachActive(Hook hook);
};

} // namespace LGF::Entities
