#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/data/JsonMath.h"
#include "platform/data/JsonNumber.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class ComponentRegistry;

// Resolves the references of one template instantiation once every object exists.
class TemplateContext {
public:
    explicit TemplateContext(SceneObject& root, const ComponentRegistry* registry = nullptr)
        : m_root(root), m_registry(registry)
    {
    }
    // "" or "." is the template's root; otherwise a path of child names below the root.
    SceneObject* Resolve(const std::string& path) const;
    void Defer(std::function<void()> resolve) { m_deferred.push_back(std::move(resolve)); }
    void RunDeferred();
    const std::string& TemplateName() const { return m_templateName; }
    void SetTemplateName(std::string name) { m_templateName = std::move(name); }
    // The types whose handlers bound calls name; none outside a template library.
    const ComponentRegistry* Registry() const { return m_registry; }

private:
    SceneObject& m_root;
    const ComponentRegistry* m_registry = nullptr;
    std::vector<std::function<void()>> m_deferred;
    std::string m_templateName;
};

// Throws nlohmann::json::exception on a value of the wrong type; the loader logs it.
using FieldApplier = std::function<void(Component&, const nlohmann::json&, TemplateContext&)>;

struct FieldInfo {
    std::string name;
    FieldApplier apply;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // The component of this type (or derived from it) on an object, if any.
    std::function<Component*(SceneObject&)> find;
    std::vector<FieldInfo> fields;
    // Handlers templates may bind to events, by name.
    std::map<std::string, BoundHandler, std::less<>> handlers;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const BoundHandler* FindHandler(std::string_view handlerName) const;
};

namespace detail {

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};

template <typename T>
struct IsScalarVector : std::false_type {};
template <typename T, typename A>
struct IsScalarVector<std::vector<T, A>> : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T>> {};
template <typename T>
struct IsRefVector : std::false_type {};
template <typename T, typename A>
struct IsRefVector<std::vector<T, A>> : IsRef<T> {};

template <typename T>
T* FindTarget(SceneObject* object)
{
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) return object;
    else return object->GetComponent<T>();
}

template <typename T>
void ResolveRefLater(Ref<T>& field, const nlohmann::json& value, TemplateContext& context)
{
    if (value.is_null()) {
        field.Reset();
        return;
    }
    if (!value.is_string()) throw nlohmann::json::type_error::create(302, "expected a path", &value);
    std::string path = value.get<std::string>();
    context.Defer([&field, path, &context] { field.Reset(FindTarget<T>(context.Resolve(path))); });
}

// A list of {"target": path, "type": registered type, "handler": name, "argument": value}.
void ResolveBoundCallsLater(BoundCalls& field, const nlohmann::json& value, TemplateContext& context);

template <typename M>
constexpr bool IsScalar = std::is_arithmetic_v<M> || std::is_enum_v<M>;

// A whole value or nothing: the field keeps its default when any part of the value is wrong.
template <typename M>
M ConvertValue(const nlohmann::json& value)
{
    if constexpr (IsScalar<M>) {
        return JsonNumber::Get<M>(value);
    } else if constexpr (IsScalarVector<M>::value) {
        if (!value.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &value);
        M items;
        items.reserve(value.size());
        for (const auto& item : value) items.push_back(JsonNumber::Get<typename M::value_type>(item));
        return items;
    } else {
        return value.get<M>();
    }
}

template <typename M>
void ApplyValue(M& field, const nlohmann::json& value, TemplateContext& context)
{
    if constexpr (std::is_same_v<M, BoundCalls>) {
        ResolveBoundCallsLater(field, value, context);
    } else if constexpr (IsRef<M>::value) {
        ResolveRefLater(field, value, context);
    } else if constexpr (IsRefVector<M>::value) {
        if (!value.is_array()) throw nlohmann::json::type_error::create(302, "expected an array of paths", &value);
        for (const auto& path : value)
            if (!path.is_null() && !path.is_string())
                throw nlohmann::json::type_error::create(302, "expected a path", &path);
        field.assign(value.size(), {});
        for (std::size_t i = 0; i < value.size(); ++i) ResolveRefLater(field[i], value.at(i), context);
    } else {
        field = ConvertValue<M>(value);
    }
}

} // namespace detail

// Lists a component type's editor-set fields once (name and member), so templates can
// create it and fill it from data.
template <typename T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : m_type(type) {}

    template <typename M, typename Owner>
    ComponentTypeBuilder& Field(std::string name, M Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, T>, "the member must belong to the component or a base");
        m_type.fields.push_back({std::move(name), [member](Component& component, const nlohmann::json& value,
                                                           TemplateContext& context) {
                                     detail::ApplyValue(static_cast<T&>(component).*member, value, context);
                                 }});
        return *this;
    }

    // A handler templates can bind by name: no argument, or one the event (or the template)
    // gives, as bool, int, float or Vector2.
    template <typename Owner>
    ComponentTypeBuilder& Handler(std::string name, void (Owner::*method)())
    {
        static_assert(std::is_base_of_v<Owner, T>, "the handler must belong to the component or a base");
        m_type.handlers[std::move(name)] = [method](Component& component, const BoundValue&) {
            (static_cast<T&>(component).*method)();
        };
        return *this;
    }

    template <typename Owner, typename A>
    ComponentTypeBuilder& Handler(std::string name, void (Owner::*method)(A))
    {
        static_assert(std::is_base_of_v<Owner, T>, "the handler must belong to the component or a base");
        using Arg = std::remove_cvref_t<A>;
        m_type.handlers[std::move(name)] = [method](Component& component, const BoundValue& value) {
            (static_cast<T&>(component).*method)(BoundCalls::As<Arg>(value));
        };
        return *this;
    }

private:
    ComponentType& m_type;
};

class ComponentRegistry {
public:
    template <typename T>
    ComponentTypeBuilder<T> Register(const std::string& name)
    {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = m_types[name];
        type.name = name;
        type.create = [] { return std::make_unique<T>(); };
        type.find = [](SceneObject& object) -> Component* { return object.GetComponent<T>(); };
        type.fields.clear();
        type.handlers.clear();
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(const std::string& name) const;

private:
    std::map<std::string, ComponentType, std::less<>> m_types;
};

} // namespace platform
