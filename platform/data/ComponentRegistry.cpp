/*
 * Looks up component types by name and turns the bound calls of a template into live ones. This
 * takes two stages: ResolveBoundCallsLater queues the work in the TemplateContext, and RunDeferred
 * carries it out, with BindOne finding the type, handler and target of each entry. An entry that
 * can't be bound is logged and skipped, and the rest still bind.
 */
#include "platform/data/ComponentRegistry.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace platform {

SceneObject* TemplateContext::Resolve(const std::string& path) const
{
    if (path.empty() || path == ".") return &m_root;
    Transform* found = m_root.GetTransform().Find(path);
    return found ? &found->GetSceneObject() : nullptr;
}

// Runs in the order queued, then empties the list so a second call does nothing. A queued function
// must not call Defer, as growing the vector would break this loop.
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

const BoundHandler* ComponentType::FindHandler(std::string_view handlerName) const
{
    auto it = handlers.find(handlerName);
    return it == handlers.end() ? nullptr : &it->second;
}

namespace detail {

namespace {

// An empty result means the handler gets the event's own value. An argument of another kind, such
// as a string, counts as absent.
std::optional<BoundValue> FixedArgument(const nlohmann::json& entry)
{
    auto argument = entry.find("argument");
    if (argument == entry.end()) return std::nullopt;
    if (argument->is_boolean()) return BoundValue(argument->get<bool>());
    // Must come before is_number, which is also true for integers: 3 stays an int, while 3.5
    // becomes a float.
    if (argument->is_number_integer()) return BoundValue(argument->get<int>());
    if (argument->is_number()) return BoundValue(argument->get<float>());
    if (argument->is_array() && argument->size() == 2)
        return BoundValue(Vector2{argument->at(0).get<float>(), argument->at(1).get<float>()});
    return std::nullopt;
}

void BindOne(BoundCalls& field, const nlohmann::json& entry, const TemplateContext& context)
{
    // Missing keys read as empty strings, so an entry without "target" binds to the template's
    // root.
    const std::string path = entry.value("target", std::string());
    const std::string typeName = entry.value("type", std::string());
    const std::string handlerName = entry.value("handler", std::string());
    const std::string where = fmt::format("Resource: template '{}': bound call {}.{} on '{}'", context.TemplateName(),
                                          typeName, handlerName, path);
    const ComponentType* type = context.Registry() ? context.Registry()->Find(typeName) : nullptr;
    if (!type) {
        Logger::Warning(where + ": unknown type");
        return;
    }
    const BoundHandler* handler = type->FindHandler(handlerName);
    if (!handler) {
        Logger::Warning(where + ": the type has no such handler");
        return;
    }
    SceneObject* object = context.Resolve(path);
    // Handlers cast the component to their own type without a check, so the target has to come
    // from the same type's find.
    Component* target = object ? type->find(*object) : nullptr;
    if (!target) {
        Logger::Warning(where + ": no such component there");
        return;
    }
    field.Add(*target, *handler, FixedArgument(entry));
}

} // namespace

void ResolveBoundCallsLater(BoundCalls& field, const nlohmann::json& value, TemplateContext& context)
{
    field.Clear();
    if (!value.is_array()) throw nlohmann::json::type_error::create(302, "bound calls must be a list", &value);
    // The JSON is copied because the closure runs later. The field and context are held by
    // reference, so both must stay alive and in place until RunDeferred.
    context.Defer([&field, value, &context] {
        for (const nlohmann::json& entry : value)
            if (entry.is_object()) BindOne(field, entry, context);
    });
}

} // namespace detail

// The pointer stays valid as other types are registered, because std::map doesn't move its
// entries. Registering the same name again refills the same entry.
const ComponentType* ComponentRegistry::Find(const std::string& name) const
{
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : &it->second;
}

} // namespace platform
