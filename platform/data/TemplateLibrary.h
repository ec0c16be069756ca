#pragma once

#include "platform/data/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

// Builds scene objects from templates: JSON trees of objects with their components and
// editor-set fields. A node:
//   {"name": "Arm", "active": true, "layer": 8, "tag": "Player",
//    "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//    "components": [{"type": "Rigidbody2D", "enabled": true, "fields": {...}}],
//    "children": [ ...nodes..., {"template": "OtherTemplate", "name": "optional rename"} ]}
// Fields are applied before Awake; references name objects by their path inside the template.
// A member of the wrong JSON type is logged (naming the template and object) and left at its
// default. Templates instantiated while another is (nested nodes, or components that
// instantiate more in Awake) form a chain; one deeper than MAX_DEPTH is refused with a line
// naming the chain, so a template that instantiates itself stops instead of overflowing.
class TemplateLibrary {
public:
    using Loader = std::function<std::optional<nlohmann::json>(std::string_view name)>;
    static constexpr std::size_t MAX_DEPTH = 16;

    TemplateLibrary(Scene& scene, const ComponentRegistry& registry) : m_scene(scene), m_registry(registry) {}

    void SetLoader(Loader loader);
    // None, with a log line, when the loader has no such template.
    const nlohmann::json* Load(std::string_view name);
    bool Exists(std::string_view name);

    // None (logged) when the template is missing, not an object or nested too deep.
    SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);
    SceneObject* InstantiateTree(const nlohmann::json& tree, SceneObject* parent = nullptr, std::string_view name = "");

private:
    bool EnterChain(std::string_view name);
    SceneObject* Build(const nlohmann::json& node, SceneObject* parent, std::unique_ptr<TemplateContext>& context,
                       std::string_view templateName);
    SceneObject* BuildNested(const nlohmann::json& node, const std::string& nestedName, SceneObject* parent,
                             std::unique_ptr<TemplateContext>& context, std::string_view templateName);
    void BuildChildren(SceneObject& object, const nlohmann::json& node, std::unique_ptr<TemplateContext>& context,
                       std::string_view templateName);
    void ApplyComponents(SceneObject& object, const nlohmann::json& node, TemplateContext& context);
    void ApplyComponent(SceneObject& object, const nlohmann::json& entry, TemplateContext& context);

    Scene& m_scene;
    const ComponentRegistry& m_registry;
    Loader m_loader;
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> m_cache;
    // The templates being instantiated right now, outermost first.
    std::vector<std::string> m_chain;
};

} // namespace platform
