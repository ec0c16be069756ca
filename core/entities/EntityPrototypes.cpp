/*
 * Builds template objects at most once per name and turns JSON pool records into entity pools. A
 * record's source name leads to the cached object, whose entity component becomes the pool's
 * source. The pool also gets a maker that instantiates the same template again for further copies.
 */
#include "core/entities/EntityPrototypes.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

namespace LGF::Entities {

EntityPrototypes::EntityPrototypes(platform::Scene& scene, platform::TemplateLibrary& templates)
    : m_templates(templates), m_holder(scene.CreateObject("prototypes"))
{
    m_holder.SetActive(false);
}

platform::SceneObject* EntityPrototypes::Prototype(const std::string& templateName)
{
    if (auto it = m_built.find(templateName); it != m_built.end()) return it->second;
    platform::SceneObject* object = m_templates.Instantiate(templateName, &m_holder);
    // A null result is cached too, so a template that could not be built is not tried again.
    m_built.emplace(templateName, object);
    return object;
}

EntityPool::CopyMaker EntityPrototypes::MakeCopies(const std::string& templateName)
{
    // The name is captured by value but the library by reference, so the library must outlive
    // every pool that holds this maker.
    return [&templates = m_templates, templateName] { return templates.Instantiate(templateName); };
}

EntityPool EntityPrototypes::PoolFromJson(const nlohmann::json& record)
{
    EntityPool pool;
    if (!record.is_object()) {
        platform::Logger::Error("EntityPool: pool record is not an object");
        return pool;
    }
    try {
        // A key that is absent gives 1; a key holding the wrong type throws and ends in the catch
        // below.
        pool.PreAlloc = record.value("PreAlloc", 1);
        pool.AllocBlock = record.value("AllocBlock", 1);
        const std::string source = record.value("m_entitySource", std::string());
        if (source.empty()) return pool;
        EntityBase* entity = PrototypeComponent<EntityBase>(source);
        if (!entity) {
            platform::Logger::Error(fmt::format("EntityPool: source '{}' has no entity component", source));
            return pool;
        }
        pool.SetEntitySource(entity, MakeCopies(source));
    } catch (const nlohmann::json::exception&) {
        platform::Logger::Error("EntityPool: bad pool record");
    }
    return pool;
}

} // namespace LGF::Entities
