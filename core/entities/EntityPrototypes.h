#pragma once

#include "core/entities/EntityPool.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace platform {
class Scene;
class TemplateLibrary;
} // namespace platform

namespace LGF::Entities {

// The source and template objects of the pool catalogues, built once from templates and kept
// inactive under one holder so their components never wake. Copies come from the same
// templates, so a copy is the source object as the template made it.
class EntityPrototypes {
public:
    EntityPrototypes(platform::Scene& scene, platform::TemplateLibrary& templates);
    EntityPrototypes(const EntityPrototypes&) = delete;
    EntityPrototypes& operator=(const EntityPrototypes&) = delete;

    // Built on first use; none (with the library's log line) when there is no such template.
    platform::SceneObject* Prototype(const std::string& templateName);
    template <typename T>
    T* PrototypeComponent(const std::string& templateName)
    {
        platform::SceneObject* object = Prototype(templateName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    EntityPool::CopyMaker MakeCopies(const std::string& templateName);
    platform::SceneObject& Holder() const { return m_holder; }

    // A pool record: {"m_entitySource": template name, "PreAlloc": n, "AllocBlock": n}. A
    // source without an entity component leaves the pool without a source (the class is
    // skipped at start).
    EntityPool PoolFromJson(const nlohmann::json& record);

private:
    platform::TemplateLibrary& m_templates;
    platform::SceneObject& m_holder;
    std::map<std::string, platform::SceneObject*, std::less<>> m_built;
};

} // namespace LGF::Entities
