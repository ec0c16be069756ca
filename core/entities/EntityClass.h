#pragma once

#include "core/entities/EntityTemplateBase.h"
#include "core/entities/SimpleEntityClass.h"

#include <map>
#include <string>
#include <vector>

namespace LGF::Entities {

// An entity class of the catalogue: a pool whose copies may take one of a list of templates,
// chosen by name at spawn time.
class EntityClass : public SimpleEntityClass {
public:
    EntityClass() = default;
    EntityClass(EntityPool pool, std::vector<EntityTemplateBase*> templates)
        : SimpleEntityClass(std::move(pool)), m_templates(std::move(templates)) {}

    // Throws std::runtime_error on two templates of one name (a broken asset).
    bool Init(platform::Transform& parentContainer) override;
    EntityBase* Spawn(const std::string& templateName, platform::Vector3 pos, platform::Quaternion rot,
                      platform::Vector3 scale);
    bool TryGetTemplate(const std::string& templateName, EntityTemplateBase*& tpl) const;
    bool DoesTemplateExist(const std::string& templateName) const { return m_templatesLookup.count(templateName) > 0; }
    void AddEntityTemplate(EntityTemplateBase* tpl);
    void RemoveEntityTemplate(const std::string& templateName);
    bool HasTemplate(const EntityTemplateBase& tpl) const;
    const std::type_info* GetTemplateType() const;
    bool AcceptsTemplate(const EntityTemplateBase& tpl) const;
    EntityBase* GetClosestActive(platform::Vector2 pos, float minDist) const;
    void ShiftAll(platform::Vector3 worldShift);
    void DespawnAll() { m_pool.DespawnAll(); }
    const std::vector<EntityTemplateBase*>& Templates() const { return m_templates; }
    bool IsTemplated() const { return m_templated; }

private:
    std::vector<EntityTemplateBase*> m_templates;
    std::map<std::string, EntityTemplateBase*, std::less<>> m_templatesLookup;
    bool m_templated = false;
};

} // namespace LGF::Entities
