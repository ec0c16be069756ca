#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Component;
class Scene;

// A node of the scene: name, active flag, layer, tag, transform, components and children.
// Owned by its Scene; everything else refers to it by reference or by Ref<SceneObject>.
class SceneObject {
public:
    SceneObject(Scene& scene, std::uint64_t id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return m_scene; }
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // Remembered per type until a component is added or destroyed: layouts and the draw list
    // ask the same objects for the same types every frame, and each search is a dynamic_cast
    // per component.
    template <typename T>
    T* GetComponent() const
    {
        const void* key = &kLookupKey<T>;
        for (const auto& [cachedKey, found] : m_lookups)
            if (cachedKey == key) return static_cast<T*>(found);
        T* found = FindComponent<T>();
        m_lookups.emplace_back(key, found);
        return found;
    }
    // The components of a type (a base or an interface) with the component each one is, in
    // order, remembered like GetComponent. Valid until the object's components change.
    template <typename T>
    struct Typed {
        Component* component;
        T* typed;
    };
    template <typename T>
    const std::vector<Typed<T>>& ComponentsOfType() const
    {
        const void* key = &kLookupKey<T>;
        for (const auto& [cachedKey, list] : m_listLookups)
            if (cachedKey == key) return static_cast<const TypedList<T>&>(*list).items;
        auto list = std::make_unique<TypedList<T>>();
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_pendingDestroy)
                list->items.push_back({component.get(), typed});
        const auto& items = list->items;
        m_listLookups.emplace_back(key, std::move(list));
        return items;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_pendingDestroy) found.push_back(typed);
        return found;
    }
    // Self first, then descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : m_transform.Children())
            if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Self first, then ancestors.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* object = this; object; object = object->Parent())
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Depth-first search of the descendants by name.
    SceneObject* FindDescendant(std::string_view name) const;

    const LifetimePtr& GetLifetime() const { return m_life; }
    std::uint32_t Generation() const { return m_life->generation; }
    // A pool calls this when it takes an object back, so handles from the last lending
    // (to the object, its components and its descendants) stop matching.
    void BeginNewLending();
    bool IsDestroyed() const { return !m_life->alive; }
    bool IsPendingDestroy() const { return m_pendingDestroy; }

    // Called by Transform when the parent changes.
    void OnParentChanged();

private:
    friend class Scene;
    friend class Component;

    // One address per type, the key of the lookup cache.
    template <typename T>
    static inline const char kLookupKey = 0;

    template <typename T>
    T* FindComponent() const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_pendingDestroy) return typed;
        return nullptr;
    }
    struct CachedList {
        virtual ~CachedList() = default;
    };
    template <typename T>
    struct TypedList final : CachedList {
        std::vector<Typed<T>> items;
    };
    // The components changed: every remembered lookup may be wrong.
    void ForgetLookups() const
    {
        m_lookups.clear();
        m_listLookups.clear();
    }

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void RefreshComponents();
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (Transform* child : m_transform.Children())
            child->GetSceneObject().CollectInChildren(found, includeInactive);
    }

    Scene& m_scene;
    std::uint64_t m_id;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    // Type key and what GetComponent found for it (none included), as void* of that type.
    mutable std::vector<std::pair<const void*, void*>> m_lookups;
    mutable std::vector<std::pair<const void*, std::unique_ptr<CachedList>>> m_listLookups;
    LifetimePtr m_life = std::make_shared<Lifetime>();
    std::size_t m_slot = 0;
};

template <typename T>
T* Component::GetComponent() const
{
    return m_object->GetComponent<T>();
}

} // namespace platform
