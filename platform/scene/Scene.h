#pragma once

#include "platform/events/Event.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// Owns every scene object. Dispatches the per-object hooks in creation order and tears
// destroyed objects down at one point of the frame, so nothing dangles mid-frame.
class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine* GetEngine() const { return m_engine; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred: the object (with its descendants) is torn down at the next FlushDestroyed.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void FlushDestroyed();
    void DestroyAll();

    std::vector<SceneObject*> RootObjects() const;
    // Depth-first over the roots, active or not.
    SceneObject* Find(std::string_view name) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const
    {
        for (SceneObject* root : RootObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (SceneObject* root : RootObjects())
            for (T* one : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(one);
        return found;
    }
    std::size_t ObjectCount() const { return m_objects.size() - m_freeSlots.size(); }

    // While an instantiation is open, Awake/OnEnable wait until it closes, so every field
    // and reference of a template is in place before the first hook runs.
    void BeginInstantiate() { ++m_instantiateDepth; }
    void EndInstantiate();

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Raised at teardown before any OnDestroy hook: tweens and routines owned by the object
    // stop here.
    Event<SceneObject&> ObjectDestroying;
    Event<SceneObject&> LayerChanged;

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void CompactOrder();
    void RequestRefresh(Component& component);
    void TearDown(SceneObject& object);
    void DisableTree(SceneObject& object);
    void DestroyHooksTree(SceneObject& object);
    void ReleaseTree(SceneObject& object);
    void TearDownComponent(Component& component);
    template <typename Hook>
    void ForEachLiveComponent(Hook hook);

    Engine* m_engine;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<std::size_t> m_freeSlots;
    std::vector<Component*> m_ordered;
    std::vector<SceneObject*> m_pendingObjects;
    std::vector<Component*> m_pendingComponents;
    std::vector<Component*> m_pendingRefresh;
    std::uint64_t m_nextId = 0;
    int m_instantiateDepth = 0;
    bool m_orderedHasHoles = false;
};

} // namespace platform
