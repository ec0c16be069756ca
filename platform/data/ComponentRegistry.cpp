#include "platform/data/ComponentRegistry.h"

namespace platform {

SceneObject* TemplateContext::Resolve(const std::string& path) const
{
    if (path.empty() || path == ".") return &m_root;
    Transform* found = m_root.GetTransform().Find(path);
    return found ? &found->GetSceneObject() : nullptr;
}

void TemplateContext::RunDeferred()
{
    for (auto& resolve : m_deferred) resolve();
    m_deferred.clear();
}

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const
{
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const
{
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : &it->second;
}

} // namespace platform
