/*
 * Spawns pooled copies, shaped by a template looked up by name when the class is templated. The
 * template list keeps the order and the map gives lookup by Id; adding and removing change both
 * together, while Init rebuilds the map from the list. Init must run before Spawn, since it also
 * reads from the pool's source entity whether a template is needed. Templates are held as raw
 * pointers and not deleted here, so they must outlive the class.
 */
#include "core/entities/EntityClass.h"

#include "platform/log/Logger.h"

#include <algorithm>
#include <stdexcept>

namespace LGF::Entities {

bool EntityClass::Init(platform::Transform& parentContainer)
{
    m_templatesLookup.clear();
    for (EntityTemplateBase* tpl : m_templates) {
        if (!tpl) continue;
        // Init runs before Id is read, so the map key is the one the template has after its own
        // setup.
        tpl->Init();
        if (!m_templatesLookup.emplace(tpl->Id(), tpl).second) {
            const std::string message = "Entity class " + EntityId() + " has two templates named " + tpl->Id();
            platform::Logger::Error(message);
            throw std::runtime_error(message);
        }
    }
    EntityBase* source = m_pool.EntitySource();
    m_templated = source && source->IsTemplated();
    return SimpleEntityClass::Init(parentContainer);
}

EntityBase* EntityClass::Spawn(const std::string& templateName, platform::Vector3 pos, platform::Quaternion rot,
                               platform::Vector3 scale)
{
    if (m_templated) {
        EntityTemplateBase* tpl = nullptr;
        // The template is resolved before the pool is asked, so an unknown name does not take out
        // a copy that nobody would hold.
        if (!TryGetTemplate(templateName, tpl)) {
            platform::Logger::Info("Spawning " + EntityId() + " Missing Template " + templateName);
            return nullptr;
        }
        EntityBase* entity = m_pool.Spawn();
        if (!entity) {
            platform::Logger::Info("Failed Spawning " + EntityId() + " Template " + templateName);
            return nullptr;
        }
        entity->Init(&tpl->GetSceneObject(), pos, rot, scale);
        return entity;
    }
    EntityBase* entity = m_pool.Spawn();
    if (!entity) {
        platform::Logger::Info("Failed Spawning " + EntityId());
        return nullptr;
    }
    entity->Init(nullptr, pos, rot, scale);
    return entity;
}

bool EntityClass::TryGetTemplate(const std::string& templateName, EntityTemplateBase*& tpl) const
{
    auto it = m_templatesLookup.find(templateName);
    tpl = it == m_templatesLookup.end() ? nullptr : it->second;
    return tpl != nullptr;
}

void EntityClass::AddEntityTemplate(EntityTemplateBase* tpl)
{
    if (!tpl) return;
    // A taken Id leaves the map and the list as they were; the first template stays.
    if (m_templatesLookup.emplace(tpl->Id(), tpl).second) m_templates.push_back(tpl);
}

void EntityClass::RemoveEntityTemplate(const std::string& templateName)
{
    auto it = m_templatesLookup.find(templateName);
    if (it == m_templatesLookup.end()) return;
    // Saved first because erasing the map entry invalidates the iterator.
    EntityTemplateBase* tpl = it->second;
    m_templatesLookup.erase(it);
    m_templates.erase(std::remove(m_templates.begin(), m_templates.end(), tpl), m_templates.end());
}

bool EntityClass::HasTemplate(const EntityTemplateBase& tpl) const
{
    const std::string& name = tpl.GetSceneObject().Name();
    return std::any_of(m_templates.begin(), m_templates.end(),
                       [&name](const EntityTemplateBase* own) { return own && own->Id() == name; });
}

const std::type_info* EntityClass::GetTemplateType() const
{
    EntityBase* source = m_pool.EntitySource();
    return source ? source->TemplateType() : nullptr;
}

bool EntityClass::AcceptsTemplate(const EntityTemplateBase& tpl) const
{
    EntityBase* source = m_pool.EntitySource();
    return source && source->AcceptsTemplate(tpl);
}

EntityBase* EntityClass::GetClosestActive(platform::Vector2 pos, float minDist) const
{
    EntityBase* closest = nullptr;
    float best = minDist; // compared with the squared distance
    for (EntityBase* entity : ActiveEntities()) {
        const float sqr = (entity->Position() - pos).SqrMagnitude();
        // With a limit of 25, an entity 3 units away (9) is taken and one 5 units away (25) is
        // not. On a tie the earlier one stays.
        if (sqr < best) {
            best = sqr;
            closest = entity;
        }
    }
    return closest;
}

void EntityClass::ShiftAll(platform::Vector3 worldShift)
{
    for (EntityBase* entity : ActiveEntities()) entity->GetTransform().Translate(worldShift);
}

} // namespace LGF::Entities
