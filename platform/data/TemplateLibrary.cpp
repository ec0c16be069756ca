/*
 * Builds scene objects from JSON templates. Load gets each tree from the loader and caches the
 * outcome; InstantiateTree opens a batch on the scene and Build walks the tree depth first, making
 * an object, then its properties, its components and its children. A node that names another
 * template goes to BuildNested, which builds that tree under a context of its own. Malformed JSON
 * values are logged and defaulted or skipped, so the rest of the tree still gets built. m_chain
 * lists the templates in progress and limits how deeply they nest.
 */
#include "platform/data/TemplateLibrary.h"

#include "platform/data/JsonNumber.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* DEFAULT_NAME = "Object";

std::string Where(std::string_view templateName, std::string_view objectName)
{
    return fmt::format("template '{}': object '{}'", templateName, objectName);
}

// Numbers and booleans go through JsonNumber, so 1e20 for an int or true for a float throws
// instead of being cast. Other types use nlohmann's own conversion.
template <typename T>
T ReadAs(const json& value)
{
    if constexpr (std::is_arithmetic_v<T>) return JsonNumber::Get<T>(value);
    else return value.get<T>();
}

template <typename T>
T ValueOr(const json& node, const char* key, T fallback, std::string_view templateName, std::string_view objectName)
{
    // An absent key is normal and gives the fallback silently; only a value that is present but
    // does not convert is logged.
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    try {
        return ReadAs<T>(*it);
    } catch (const json::exception&) {
        Logger::Warning(fmt::format("Resource: {}: bad value for '{}', keeping the default",
                                    Where(templateName, objectName), key));
        return fallback;
    }
}

std::string NodeName(const json& node, std::string_view templateName)
{
    // This runs before the object exists, so the warning below can only give the default name as
    // the place.
    auto it = node.find("name");
    if (it == node.end()) return DEFAULT_NAME;
    if (it->is_string()) return it->get<std::string>();
    Logger::Warning(fmt::format("Resource: {}: bad value for 'name', keeping the default",
                                Where(templateName, DEFAULT_NAME)));
    return DEFAULT_NAME;
}

// A member that must be of one JSON kind: absent is fine, another kind is logged.
const json* MemberOfKind(const json& node, const char* key, json::value_t kind, const char* kindName,
                         std::string_view where)
{
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    // The kind is compared exactly. This suits lists, texts, objects and booleans, but not
    // numbers, which nlohmann splits into signed, unsigned and float kinds.
    if (it->type() == kind) return &*it;
    Logger::Error(fmt::format("Resource: {}: '{}' is not {}, ignoring it", where, key, kindName));
    return nullptr;
}

// For messages only: a chain of "a" and "b" with next "c" gives "a > b > c", and an empty name
// shows as "(tree)".
std::string JoinChain(const std::vector<std::string>& chain, std::string_view next)
{
    std::string text;
    for (const auto& name : chain) text += (name.empty() ? "(tree)" : name) + " > ";
    return text + std::string(next.empty() ? "(tree)" : next);
}

// Removes the newest chain name when the scope ends, on early returns and exceptions too. It does
// not push: create one only after EnterChain has returned true, or it would remove the name of an
// enclosing template. Copying is disabled because a copy would pop twice.
class ChainEntry {
public:
    explicit ChainEntry(std::vector<std::string>& chain) : m_chain(chain) {}
    ~ChainEntry() { m_chain.pop_back(); }
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;

private:
    std::vector<std::string>& m_chain;
};

} // namespace

void TemplateLibrary::SetLoader(Loader loader)
{
    m_loader = std::move(loader);
    // Cached trees came from the previous loader. Pointers returned by Load point into this cache,
    // so the loader must not be replaced while a template is being built.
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
        // Failures are stored as well, as an empty optional, so a missing template reaches the
        // loader once and stays missing until SetLoader is called.
        it = m_cache.emplace(std::string(name), std::move(loaded)).first;
    }
    // Build keeps using this tree while nested templates add entries, so the cache must be a map
    // whose values do not move on insertion.
    return it->second ? &*it->second : nullptr;
}

bool TemplateLibrary::Exists(std::string_view name) { return Load(name) != nullptr; }

// Gives null when the template is missing, when nesting is too deep, or when the root node names
// another template that cannot be built.
SceneObject* TemplateLibrary::Instantiate(std::string_view name, SceneObject* parent)
{
    const json* tree = Load(name);
    if (!tree) {
        Logger::Error(fmt::format("Resource: no template '{}'", name));
        return nullptr;
    }
    return InstantiateTree(*tree, parent, name);
}

bool TemplateLibrary::EnterChain(std::string_view name)
{
    // This limit is also what ends a template that contains itself: there is no check for repeated
    // names, so the recursion goes on until the chain holds MAX_DEPTH names and the next one is
    // refused.
    if (m_chain.size() >= MAX_DEPTH) {
        Logger::Error(fmt::format("Resource: template '{}' not instantiated: templates nest deeper than {} ({})", name,
                                  MAX_DEPTH, JoinChain(m_chain, name)));
        return false;
    }
    m_chain.emplace_back(name);
    return true;
}

SceneObject* TemplateLibrary::InstantiateTree(const json& tree, SceneObject* parent, std::string_view name)
{
    if (!tree.is_object()) {
        Logger::Error(fmt::format("Resource: template '{}' is not an object", name));
        return nullptr;
    }
    if (!EnterChain(name)) return nullptr;
    // Held until the batch's Awake hooks have run: what they instantiate nests inside this.
    ChainEntry entry(m_chain);
    m_scene.BeginInstantiate();
    // Empty at first because a context needs its root object; Build creates it along with the
    // first object.
    std::unique_ptr<TemplateContext> context;
    SceneObject* root = Build(tree, parent, context, name);
    // Deferred work waits until the whole tree has been built, and runs before the batch is
    // closed. There is no context if the root could not be built.
    if (context) context->RunDeferred();
    m_scene.EndInstantiate();
    return root;
}

SceneObject* TemplateLibrary::Build(const json& node, SceneObject* parent, std::unique_ptr<TemplateContext>& context,
                                    std::string_view templateName)
{
    // A reference replaces the node: BuildNested takes only "name" from it, so a position,
    // components or children written beside "template" are not read. If "template" is not a text,
    // the node is built as an ordinary object.
    if (auto nested = node.find("template"); nested != node.end()) {
        if (nested->is_string()) return BuildNested(node, nested->get<std::string>(), parent, context, templateName);
        Logger::Error(fmt::format("Resource: {}: 'template' is not a text, ignoring it",
                                  Where(templateName, NodeName(node, templateName))));
    }

    SceneObject& object = m_scene.CreateObject(NodeName(node, templateName), parent);
    // Only the first object of a tree gets here without a context, so it becomes the root; its
    // descendants share the same context.
    if (!context) {
        context = std::make_unique<TemplateContext>(object, &m_registry);
        context->SetTemplateName(std::string(templateName));
    }
    const std::string& objectName = object.Name();
    // Each property falls back on its own: a bad "position" becomes zero while a good "scale" in
    // the same node still applies.
    object.SetLayer(ValueOr<int>(node, "layer", 0, templateName, objectName));
    object.SetTag(ValueOr<std::string>(node, "tag", "Untagged", templateName, objectName));
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(ValueOr<Vector3>(node, "position", Vector3::Zero(), templateName, objectName));
    transform.SetLocalEulerAngles(ValueOr<Vector3>(node, "rotation", Vector3::Zero(), templateName, objectName));
    transform.SetLocalScale(ValueOr<Vector3>(node, "scale", Vector3::One(), templateName, objectName));
    object.SetActive(ValueOr<bool>(node, "active", true, templateName, objectName));

    // Fields are applied before the children exist, so work that needs a child has to be deferred
    // through the context.
    ApplyComponents(object, node, *context);
    BuildChildren(object, node, context, templateName);
    return &object;
}

SceneObject* TemplateLibrary::BuildNested(const json& node, const std::string& nestedName, SceneObject* parent,
                                          std::unique_ptr<TemplateContext>& context, std::string_view templateName)
{
    const json* tree = Load(nestedName);
    if (!tree) {
        Logger::Error(fmt::format("Resource: template '{}' names missing template '{}'", templateName, nestedName));
        return nullptr;
    }
    if (!EnterChain(nestedName)) return nullptr;
    ChainEntry entry(m_chain);
    // A nested template resolves its own references against its own root.
    std::unique_ptr<TemplateContext> inner;
    SceneObject* object = Build(*tree, parent, inner, nestedName);
    // Runs before the rename below, so deferred work sees the root under the name its own template
    // gave it.
    if (inner) inner->RunDeferred();
    // The nested template's root may itself be a reference that failed; that has already been
    // logged.
    if (!object) return nullptr;
    if (auto rename = node.find("name"); rename != node.end()) {
        if (rename->is_string()) object->SetName(rename->get<std::string>());
        else Logger::Warning(fmt::format("Resource: {}: bad value for 'name', keeping '{}'",
                                         Where(templateName, object->Name()), object->Name()));
    }
    // The context is still empty here only when the outer tree's root is itself a reference; the
    // nested object then serves as the outer root.
    if (!context) context = std::make_unique<TemplateContext>(*object, &m_registry);
    return object;
}

void TemplateLibrary::BuildChildren(SceneObject& object, const json& node, std::unique_ptr<TemplateContext>& context,
                                    std::string_view templateName)
{
    const std::string where = Where(templateName, object.Name());
    const json* children = MemberOfKind(node, "children", json::value_t::array, "a list", where);
    if (!children) return;
    for (const json& child : *children) {
        // The result is ignored on purpose: a child that could not be built is left out and its
        // siblings still follow.
        if (child.is_object()) Build(child, &object, context, templateName);
        else Logger::Error(fmt::format("Resource: {}: a child that is not an object ({}) is skipped", where, child.dump()));
    }
}

void TemplateLibrary::ApplyComponents(SceneObject& object, const json& node, TemplateContext& context)
{
    const json* components = MemberOfKind(node, "components", json::value_t::array, "a list",
                                          Where(context.TemplateName(), object.Name()));
    if (!components) return;
    for (const json& entry : *components) ApplyComponent(object, entry, context);
}

void TemplateLibrary::ApplyComponent(SceneObject& object, const json& entry, TemplateContext& context)
{
    const std::string where = Where(context.TemplateName(), object.Name());
    if (!entry.is_object()) {
        Logger::Error(fmt::format("Resource: {}: a component that is not an object ({}) is skipped", where, entry.dump()));
        return;
    }
    const json* typeValue = MemberOfKind(entry, "type", json::value_t::string, "a text", where);
    // A missing or wrongly typed "type" leaves the name empty and takes the same lookup as a
    // misspelt one.
    const std::string typeName = typeValue ? typeValue->get<std::string>() : std::string();
    const ComponentType* type = m_registry.Find(typeName);
    if (!type) {
        Logger::Error(fmt::format("Resource: template '{}': unknown component type '{}'", context.TemplateName(), typeName));
        return;
    }
    // Added before its fields are read, so a bad field leaves the component in place with the
    // other fields still applied.
    Component& component = object.AddComponent(type->create());
    if (const json* enabled = MemberOfKind(entry, "enabled", json::value_t::boolean, "true or false", where))
        component.SetEnabled(enabled->get<bool>());
    const json* fields = MemberOfKind(entry, "fields", json::value_t::object, "an object", where);
    if (!fields) return;
    for (const auto& [fieldName, value] : fields->items()) {
        const FieldInfo* field = type->FindField(fieldName);
        if (!field) {
            Logger::Warning(fmt::format("Resource: template '{}': {} has no field '{}'", context.TemplateName(), typeName, fieldName));
            continue;
        }
        // Caught per field, and only for JSON exceptions: a field applier has to report a bad
        // value with one of those, since another type would abandon the whole build.
        try {
            field->apply(component, value, context);
        } catch (const json::exception&) {
            Logger::Warning(fmt::format("Resource: {}: bad value {} for {}.{}, keeping the default", where,
                                        value.dump(), typeName, fieldName));
        }
    }
}

} // namespace platform
