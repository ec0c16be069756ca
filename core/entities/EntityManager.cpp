/*
 * Builds the catalogue of entity classes from settings and routes spawn, despawn, update and query
 * calls to the right class. FromJson or Load makes the classes, then Init must run before a class
 * can be found by id or exact template type, because it fills both lookups. Calls that name a
 * class go through Find, whereas calls for the whole catalogue walk m_entityClasses and skip its
 * null entries. A copy goes out through its class's pool and returns there by way of the entity
 * itself or DespawnAll.
 */
#include "core/entities/EntityManager.h"

#include "core/entities/EntityPrototypes.h"
#include "platform/data/AssetPaths.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/scene/Scene.h"

namespace LGF::Entities {

std::unique_ptr<EntityManager> EntityManager::FromJson(const nlohmann::json& record, EntityPrototypes& prototypes)
{
    std::vector<std::unique_ptr<EntityClass>> classes;
    // A record that is not an object takes end() here and falls into the error branch, which tests
    // is_object before it looks at the iterator.
    auto list = record.is_object() ? record.find("m_entityClasses") : record.end();
    if (!record.is_object() || list == record.end() || !list->is_array()) {
        platform::Logger::Error("EntityManager: settings have no m_entityClasses list");
        return std::make_unique<EntityManager>();
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            classes.push_back(nullptr); // an empty entry, skipped at start
            continue;
        }
        EntityPool pool = prototypes.PoolFromJson(entry.value("m_pool", nlohmann::json::object()));
        std::vector<EntityTemplateBase*> templates;
        if (auto names = entry.find("m_templates"); names != entry.end() && names->is_array()) {
            for (const nlohmann::json& name : *names) {
                EntityTemplateBase* tpl = name.is_string() ? prototypes.PrototypeComponent<EntityTemplateBase>(name.get<std::string>()) : nullptr;
                if (!tpl) platform::Logger::Error("EntityManager: template " + name.dump() + " has no template component");
                // A template that cannot be resolved is logged and still stored as null;
                // EntityClass::Init and PreWarmEntities skip such entries.
                templates.push_back(tpl);
            }
        }
        classes.push_back(std::make_unique<EntityClass>(std::move(pool), std::move(templates)));
    }
    return std::make_unique<EntityManager>(std::move(classes));
}

std::unique_ptr<EntityManager> EntityManager::Load(const platform::AssetPaths& assets, EntityPrototypes& prototypes)
{
    std::optional<platform::Json> record = assets.LoadSettingsJson("entities");
    if (!record) return std::make_unique<EntityManager>();
    // Printing and parsing again turns the platform's JSON value into the nlohmann type that
    // FromJson takes.
    return FromJson(nlohmann::json::parse(record->dump()), prototypes);
}

void EntityManager::Init(platform::Transform& containerObject)
{
    m_container = &containerObject;
    for (const auto& entityClass : m_entityClasses) {
        if (!entityClass) continue;
        // A class whose Init fails gets no lookup entry, so it cannot be spawned from, but it
        // stays in m_entityClasses and the catalogue-wide walks still reach it.
        if (!entityClass->Init(containerObject)) continue;
        const std::string id = entityClass->EntityId();
        // emplace keeps the earlier entry: with two classes of one id, the second is logged and
        // Find goes on returning the first.
        if (!m_entityClassLookup.emplace(id, entityClass.get()).second)
            platform::Logger::Error("Multiple Entities defined with same name! " + id);
        const std::type_info* type = entityClass->GetTemplateType();
        // A class without a template type is logged here too, yet remains usable through its id.
        // The null test comes first so that the type is not dereferenced.
        if (!type || !m_entityClassByTemplate.emplace(std::type_index(*type), entityClass.get()).second)
            platform::Logger::Error("Multiple Entities defined with same template type or no templates! " + id);
    }
}

EntityManager::EntityClass* EntityManager::Find(const std::string& entityId) const
{
    auto it = m_entityClassLookup.find(entityId);
    return it == m_entityClassLookup.end() ? nullptr : it->second;
}

EntityBase* EntityManager::Spawn(const std::string& entityId, const std::string& templateName, platform::Vector3 pos,
                                 std::optional<platform::Quaternion> rot, std::optional<platform::Vector3> scale)
{
    EntityClass* entityClass = Find(entityId);
    if (!entityClass) {
        platform::Logger::Warning(entityId + " does not exist");
        return nullptr;
    }
    return entityClass->Spawn(templateName, pos, rot.value_or(platform::Quaternion::Identity()),
                              scale.value_or(platform::Vector3::One()));
}

EntityBase* EntityManager::Spawn(EntityTemplateBase* tpl, platform::Vector3 pos, std::optional<platform::Quaternion> rot,
                                 std::optional<platform::Vector3> scale)
{
    if (!tpl) return nullptr;
    // typeid gives the template's exact runtime type, so a type derived from a registered one is
    // not found here, although GetClassByTemplate may accept it.
    auto it = m_entityClassByTemplate.find(std::type_index(typeid(*tpl)));
    if (it == m_entityClassByTemplate.end()) {
        platform::Logger::Warning(tpl->Id() + " does not exist");
        return nullptr;
    }
    // The class looks the template up again by Id, so a template of the right type that is not in
    // its list yields null.
    return it->second->Spawn(tpl->Id(), pos, rot.value_or(platform::Quaternion::Identity()),
                             scale.value_or(platform::Vector3::One()));
}

void EntityManager::ReturnToPool(EntityBase& entity)
{
    if (entity.IsSpawned()) {
        entity.Despawn();
        return;
    }
    // Despawn refuses an entity that is not marked spawned, for instance when its own Init did not
    // set m_transform, so the hook and the return to the pool are done here.
    entity.OnDespawn();
    if (EntityPool* pool = entity.ParentPool()) pool->Despawn(&entity.GetSceneObject());
}

void EntityManager::Despawn(platform::SceneObject* go)
{
    if (!go) return;
    if (EntityBase* entity = go->GetComponent<EntityBase>()) {
        entity->Despawn();
        return;
    }
    platform::Logger::Info("EntityManager:Tried to Despawn a non BaseEntity" + go->Name());
    // With no entity component there is no pool to return to, so the object is destroyed outright.
    go->GetScene().Destroy(*go);
}

void EntityManager::DespawnAllOfType(const std::string& entId)
{
    if (EntityClass* entityClass = Find(entId)) entityClass->DespawnAll();
}

void EntityManager::DespawnAll()
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass) entityClass->DespawnAll();
}

void EntityManager::DespawnAllExcept(const std::string& except)
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass && entityClass->EntityId() != except) entityClass->DespawnAll();
}

void EntityManager::UpdateEntities()
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass) entityClass->UpdateEntities();
}

void EntityManager::UpdateEntitiesFixed()
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass) entityClass->UpdateEntitiesFixed();
}

void EntityManager::UpdateEntitiesLate()
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass) entityClass->UpdateEntitiesLate();
}

void EntityManager::AddEntityTemplate(const std::string& entityClassId, EntityTemplateBase* tpl)
{
    EntityClass* entityClass = Find(entityClassId);
    if (!entityClass) {
        platform::Logger::Error("AddEntityTemplate: Missing entity class " + entityClassId);
        return;
    }
    entityClass->AddEntityTemplate(tpl);
}

void EntityManager::RemoveEntityTemplate(const std::string& entityClassId, const std::string& templateName)
{
    EntityClass* entityClass = Find(entityClassId);
    if (!entityClass) {
        platform::Logger::Error("RemoveEntityTemplate: Missing entity class " + entityClassId);
        return;
    }
    entityClass->RemoveEntityTemplate(templateName);
}

const std::vector<EntityTemplateBase*>* EntityManager::GetTemplateList(const std::string& entityId) const
{
    EntityClass* entityClass = Find(entityId);
    return entityClass ? &entityClass->Templates() : nullptr;
}

bool EntityManager::DoesEntityExist(const std::string& itemClass, const std::string& itemId) const
{
    EntityClass* entityClass = Find(itemClass);
    if (!entityClass) return false;
    // A templated class needs a known template name. An untemplated one exists only under the
    // empty itemId, so asking it for another name gives false.
    return entityClass->IsTemplated() ? entityClass->DoesTemplateExist(itemId) : itemId.empty();
}

bool EntityManager::GetActiveEntities(const std::string& entityId, const std::vector<EntityBase*>*& entities) const
{
    EntityClass* entityClass = Find(entityId);
    if (!entityClass) {
        platform::Logger::Error("Entity Does Not Exist in Manager");
        entities = nullptr;
        return false;
    }
    // Points at the class's own list, not a copy, so a caller that may spawn or despawn during its
    // walk must copy it first, as DoOnActiveEntities does.
    entities = &entityClass->ActiveEntities();
    return true;
}

int EntityManager::GetNumActiveEntities(const std::string& entityId) const
{
    EntityClass* entityClass = Find(entityId);
    return entityClass ? static_cast<int>(entityClass->ActiveEntities().size()) : 0;
}

// The id is taken by value because a coroutine keeps its parameters across the wait, while a
// reference could dangle. The manager must outlive the routine, since entityClass is used again
// after the frame.
platform::Routine EntityManager::PreWarmEntities(std::string entClassId, platform::Vector2 position)
{
    EntityClass* entityClass = Find(entClassId);
    if (!entityClass) co_return;
    // The copy keeps the loop valid if code run by a spawn changes the class's template list.
    const std::vector<EntityTemplateBase*> templates = entityClass->Templates();
    for (EntityTemplateBase* tpl : templates)
        if (tpl)
            entityClass->Spawn(tpl->Id(), {position.x, position.y, 0.0f}, platform::Quaternion::Identity(),
                               platform::Vector3::One());
    co_await platform::NextFrame{};
    entityClass->DespawnAll();
}

EntityManager::EntityClass* EntityManager::GetClassByTemplate(const EntityTemplateBase* entTpl) const
{
    if (!entTpl) return nullptr;
    // If several classes accept the template, the first in catalogue order wins.
    for (const auto& entityClass : m_entityClasses)
        if (entityClass && entityClass->AcceptsTemplate(*entTpl)) return entityClass.get();
    return nullptr;
}

EntityManager::EntityClass* EntityManager::GetClassByEntity(const EntityBase* ent) const
{
    if (!ent) return nullptr;
    const std::string& name = ent->GetSceneObject().Name();
    for (const auto& entityClass : m_entityClasses) {
        if (!entityClass) continue;
        platform::SceneObject* source = entityClass->GetPool().SourceObject();
        if (source && source->Name() == name) return entityClass.get();
    }
    return nullptr;
}

void EntityManager::ShiftAll(platform::Vector3 worldShift)
{
    for (const auto& entityClass : m_entityClasses)
        if (entityClass) entityClass->ShiftAll(worldShift);
}

} // namespace LGF::Entities
