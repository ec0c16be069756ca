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

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_pendingDestroy) return typed;
        return nullptr;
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
    LifetimePtr m_life = std::make_shared<Lifetime>();
    std::size_t m_slot = 0;
};

template <typename T>
T* Component::GetComponent() const
{
    return m_object->GetComponent<T>();
}

} // namespace platform
