/*
 * Owns the entity classes and hands out typed access to their copies and templates. The untyped
 * calls do the work and the template versions wrap them with dynamic_cast, so a wrong type shows
 * up as null. Init has to come before a lookup by id, since Find reads a map that only Init fills.
 * The constructor sets m_entityClasses once and nothing adds or removes a class later, which keeps
 * the raw pointers in the two maps valid for the manager's lifetime.
 */
#pragma once

#include "core/entities/EntityClass.h"
#include "platform/log/Logger.h"
#include "platform/routine/Routine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {
class AssetPaths;
}

namespace LGF::Entities {

class EntityPrototypes;

// The catalogue of entity classes (settings asset "entities").
class EntityManager {
public:
    using EntityClass = Entities::EntityClass;

    EntityManager() = default;
    explicit EntityManager(std::vector<std::unique_ptr<EntityClass>> classes) : m_entityClasses(std::move(classes)) {}
    // Copying is ruled out because each class has one owner, and copied lookups would point into
    // another manager's classes.
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // {"m_entityClasses": [{"m_pool": {pool record}, "m_templates": [template names]}]}.
    // A record that is not of that shape gives an empty catalogue and a log line.
    static std::unique_ptr<EntityManager> FromJson(const nlohmann::json& record, EntityPrototypes& prototypes);
    // The settings asset "entities"; an empty catalogue (logged) when it cannot be read.
    static std::unique_ptr<EntityManager> Load(const platform::AssetPaths& assets, EntityPrototypes& prototypes);

    // Throws std::runtime_error on a class with two templates of one name (a broken asset).
    void Init(platform::Transform& containerObject);

    // An empty rot or scale becomes the identity rotation or a scale of one. Null comes back for
    // an unknown class or template, or when the pool has no copy to give.
    EntityBase* Spawn(const std::string& entityId, const std::string& templateName, platform::Vector3 pos,
                      std::optional<platform::Quaternion> rot = std::nullopt,
                      std::optional<platform::Vector3> scale = std::nullopt);
    template <typename T>
    T* Spawn(const std::string& entityId, const std::string& templateName, platform::Vector3 pos,
             std::optional<platform::Quaternion> rot = std::nullopt, std::optional<platform::Vector3> scale = std::nullopt)
    {
        return Typed<T>(Spawn(entityId, templateName, pos, rot, scale), templateName);
    }
    EntityBase* Spawn(EntityTemplateBase* tpl, platform::Vector3 pos, std::optional<platform::Quaternion> rot = std::nullopt,
                      std::optional<platform::Vector3> scale = std::nullopt);
    template <typename T>
    T* Spawn(EntityTemplateBase* tpl, platform::Vector3 pos, std::optional<platform::Quaternion> rot = std::nullopt,
             std::optional<platform::Vector3> scale = std::nullopt)
    {
        // The name only feeds Typed's log line, and the test keeps a null tpl from being
        // dereferenced for it.
        return Typed<T>(Spawn(tpl, pos, rot, scale), tpl ? tpl->Id() : std::string());
    }

    void Despawn(platform::SceneObject* go);
    void DespawnAllOfType(const std::string& entId);
    void DespawnAll();
    void DespawnAllExcept(const std::string& except);

    void UpdateEntities();
    void UpdateEntitiesFixed();
    void UpdateEntitiesLate();

    void AddEntityTemplate(const std::string& entityClassId, EntityTemplateBase* tpl);
    void RemoveEntityTemplate(const std::string& entityClassId, const std::string& templateName);
    template <typename T>
    T* GetTemplate(const std::string& entityId, const std::string& templateName) const
    {
        EntityClass* entityClass = Find(entityId);
        EntityTemplateBase* tpl = nullptr;
        if (!entityClass || !entityClass->TryGetTemplate(templateName, tpl)) return nullptr;
        // Null therefore means a missing class, a missing template or one that is not a T.
        return dynamic_cast<T*>(tpl);
    }
    const std::vector<EntityTemplateBase*>* GetTemplateList(const std::string& entityId) const;
    bool DoesEntityExist(const std::string& itemClass, const std::string& itemId) const;

    bool GetActiveEntities(const std::string& entityId, const std::vector<EntityBase*>*& entities) const;
    int GetNumActiveEntities(const std::string& entityId) const;
    template <typename T>
    int DoOnActiveEntities(const std::string& classId, const std::function<void(T*)>& action) const
    {
        EntityClass* entityClass = Find(classId);
        if (!entityClass) {
            platform::Logger::Error("Entity Does Not Exist in Manager");
            return 0;
        }
        // Walks a snapshot, since the action may spawn or despawn and so change the live list. An
        // entity despawned by an earlier step is still passed.
        const std::vector<EntityBase*> active = entityClass->ActiveEntities();
        // The action gets null for an entity that is not a T, so it must test its argument.
        for (EntityBase* entity : active) action(dynamic_cast<T*>(entity));
        // Counts the entities visited, not the matches: with 5 active of which 2 are a T, the
        // result is 5.
        return static_cast<int>(active.size());
    }
    template <typename T>
    T* GetClosestActiveOfType(const std::string& entityId, platform::Vector2 pos, float minDist) const
    {
        EntityClass* entityClass = Find(entityId);
        // The cast comes after the choice: if the closest entity is not a T the result is null,
        // even with a T farther off but within the limit.
        return entityClass ? dynamic_cast<T*>(entityClass->GetClosestActive(pos, minDist)) : nullptr;
    }

    // Spawns one copy per template, waits a frame, then despawns every copy of the class.
    platform::Routine PreWarmEntities(std::string entClassId, platform::Vector2 position);

    EntityClass* GetClassByTemplate(const EntityTemplateBase* entTpl) const;
    EntityClass* GetClassByEntity(const EntityBase* ent) const;
    void ShiftAll(platform::Vector3 worldShift);

    platform::Transform* Container() const { return m_container; }
    EntityClass* Find(const std::string& entityId) const;

private:
    template <typename T>
    T* Typed(EntityBase* entity, const std::string& templateName)
    {
        // A null entity also fails this cast, so a spawn that gave nothing is logged with the same
        // message.
        if (T* typed = dynamic_cast<T*>(entity)) return typed;
        platform::Logger::Error("EntityManager: Incorrect type trying to spawn " + templateName);
        // A copy of the wrong type goes back rather than staying out with no holder.
        if (entity) ReturnToPool(*entity);
        return nullptr;
    }
    static void ReturnToPool(EntityBase& entity);

    // Slots may be null for empty settings entries, so a walk must test them.
    std::vector<std::unique_ptr<EntityClass>> m_entityClasses;
    platform::Transform* m_container = nullptr;
    std::map<std::string, EntityClass*, std::less<>> m_entityClassLookup;
    std::map<std::type_index, EntityClass*> m_entityClassByTemplate;
};

} // namespace LGF::Entities
