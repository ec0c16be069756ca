#include "platform/data/TemplateLibrary.h"

#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

namespace platform {
namespace {

using nlohmann::json;

// Nested templates referring to each other must not recurse forever.
constexpr int MAX_NESTING = 16;

template <typename T>
T ValueOr(const json& node, const char* key, T fallback, std::string_view templateName)
{
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Logger::Warning(fmt::format("Resource: template '{}': bad value for '{}'", templateName, key));
        return fallback;
    }
}

} // namespace

void TemplateLibrary::SetLoader(Loader loader)
{
    m_loader = std::move(loader);
    m_cache.clear();
}

const json* TemplateLibrary::Load(std::string_view name)
{
    auto it = m_cache.find(name);
    if (it == m_cache.end()) {
        std::optional<json> loaded = m_loader ? m_loader(name) : std::nullopt;
        if (loaded && !loaded->is_object()) {
            Logger::Error(fmt::format("Resource: template '{}' is not an object", name));
            loaded.reset();
        }
        it = m_cache.emplace(std::string(name), std::move(loaded)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool TemplateLibrary::Exists(std::string_view name) { return Load(name) != nullptr; }

SceneObject* TemplateLibrary::Instantiate(std::string_view name, SceneObject* parent)
{
    const json* tree = Load(name);
    if (!tree) {
        Logger::Error(fmt::format("Resource: no template '{}'", name));
        return nullptr;
    }
    return InstantiateTree(*tree, parent, name);
}

SceneObject* TemplateLibrary::InstantiateTree(const json& tree, SceneObject* parent, std::string_view name)
{
    m_scene.BeginInstantiate();
    std::unique_ptr<TemplateContext> context;
    SceneObject& root = Build(tree, parent, context, name, 0);
    context->RunDeferred();
    m_scene.EndInstantiate();
    return &root;
}

SceneObject& TemplateLibrary::Build(const json& node, SceneObject* parent, std::unique_ptr<TemplateContext>& context,
                                    std::string_view templateName, int depth)
{
    if (auto nested = node.find("template"); nested != node.end() && nested->is_string() && depth < MAX_NESTING) {
        const std::string nestedName = nested->get<std::string>();
        if (const json* tree = Load(nestedName)) {
            // A nested template resolves its own references against its own root.
            std::unique_ptr<TemplateContext> inner;
            SceneObject& object = Build(*tree, parent, inner, nestedName, depth + 1);
            inner->RunDeferred();
            if (auto rename = node.find("name"); rename != node.end() && rename->is_string())
                object.SetName(rename->get<std::string>());
            if (!context) context = std::make_unique<TemplateContext>(object, &m_registry);
            return object;
        }
        Logger::Error(fmt::format("Resource: template '{}' names missing template '{}'", templateName, nestedName));
    }

    SceneObject& object = m_scene.CreateObject(ValueOr<std::string>(node, "name", "Object", templateName), parent);
    if (!context) {
        context = std::make_unique<TemplateContext>(object, &m_registry);
        context->SetTemplateName(std::string(templateName));
    }
    object.SetLayer(ValueOr<int>(node, "layer", 0, templateName));
    object.SetTag(ValueOr<std::string>(node, "tag", "Untagged", templateName));
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(ValueOr<Vector3>(node, "position", Vector3::Zero(), templateName));
    transform.SetLocalEulerAngles(ValueOr<Vector3>(node, "rotation", Vector3::Zero(), templateName));
    transform.SetLocalScale(ValueOr<Vector3>(node, "scale", Vector3::One(), templateName));
    object.SetActive(ValueOr<bool>(node, "active", true, templateName));

    ApplyComponents(object, node, *context);
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const json& child : *children)
            if (child.is_object()) Build(child, &object, context, templateName, depth);
    return object;
}

void TemplateLibrary::ApplyComponents(SceneObject& object, const json& node, TemplateContext& context)
{
    auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return;
    for (const json& entry : *components) {
        const std::string typeName = entry.is_object() ? entry.value("type", std::string()) : std::string();
        const ComponentType* type = m_registry.Find(typeName);
        if (!type) {
            Logger::Error(fmt::format("Resource: template '{}': unknown component type '{}'", context.TemplateName(), typeName));
            continue;
        }
        Component& component = object.AddComponent(type->create());
        if (auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean())
            component.SetEnabled(enabled->get<bool>());
        auto fields = entry.find("fields");
        if (fields == entry.end() || !fields->is_object()) continue;
        for (const auto& [fieldName, value] : fields->items()) {
            const FieldInfo* field = type->FindField(fieldName);
            if (!field) {
                Logger::Warning(fmt::format("Resource: template '{}': {} has no field '{}'", context.TemplateName(), typeName, fieldName));
                continue;
            }
            try {
                field->apply(component, value, context);
            } catch (const json::exception&) {
                Logger::Warning(fmt::format("Resource: template '{}': bad value for {}.{}", context.TemplateName(), typeName, fieldName));
            }
        }
    }
}

} // namespace platform
