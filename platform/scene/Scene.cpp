/*
 * Keeps objects in reusable slots and their components in one creation-order list, which the
 * Start, FixedUpdate, Update and LateUpdate passes walk. Destroy only marks and queues; for an
 * object, FlushDestroyed later runs OnDisable, the ObjectDestroying event and OnDestroy, then
 * frees the memory. Components that leave the list are nulled in place and the holes are squeezed
 * out at the end of a flush. A flush must therefore stay outside the hook passes, whose count is
 * fixed when they begin.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(Engine* engine) : m_engine(engine) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent)
{
    std::size_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = m_objects.size();
        m_objects.emplace_back();
    }
    m_objects[slot] = std::make_unique<SceneObject>(*this, ++m_nextId, std::move(name));
    SceneObject& object = *m_objects[slot];
    object.m_slot = slot;
    if (parent) object.SetParent(parent, false);
    return object;
}

// Marks the whole subtree at once, so hook passes skip the descendants right away, but queues only
// the top object because its teardown covers them. Repeating the call on any marked object does
// nothing.
void Scene::Destroy(SceneObject& object)
{
    if (object.m_pendingDestroy || object.IsDestroyed()) return;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* current = stack.back();
        stack.pop_back();
        current->m_pendingDestroy = true;
        for (Transform* child : current->GetTransform().Children()) stack.push_back(&child->GetSceneObject());
    }
    m_pendingObjects.push_back(&object);
}

void Scene::Destroy(Component& component)
{
    if (component.m_pendingDestroy || component.IsDestroyed()) return;
    component.m_pendingDestroy = true;
    component.m_object->ForgetLookups();
    m_pendingComponents.push_back(&component);
}

void Scene::FlushDestroyed()
{
    // Teardown hooks can destroy more; those land in the emptied queues and are handled by another
    // turn of this loop.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        // Keep the lifetimes: an entry may be released by an ancestor's teardown first.
        std::vector<std::pair<SceneObject*, LifetimePtr>> objects;
        for (SceneObject* object : m_pendingObjects) objects.emplace_back(object, object->GetLifetime());
        std::vector<std::pair<Component*, LifetimePtr>> components;
        for (Component* component : m_pendingComponents) components.emplace_back(component, component->GetLifetime());
        m_pendingObjects.clear();
        m_pendingComponents.clear();
        for (auto& [component, life] : components)
            if (life->alive) TearDownComponent(*component);
        for (auto& [object, life] : objects)
            if (life->alive) TearDown(*object);
    }
    if (m_orderedHasHoles) CompactOrder();
}

void Scene::DestroyAll()
{
    for (SceneObject* root : RootObjects()) Destroy(*root);
    FlushDestroyed();
}

void Scene::TearDown(SceneObject& object)
{
    DisableTree(object);
    std::vector<SceneObject*> tree{&object};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->GetTransform().Children()) tree.push_back(&child->GetSceneObject());
    for (SceneObject* member : tree) ObjectDestroying.Raise(*member);
    for (SceneObject* member : tree)
        for (auto& component : member->m_components)
            if (component->m_awake && component->m_life->alive) component->OnDestroy();
    // Only the top object's parent outlives this teardown, so its child list is the one that must
    // drop the pointer.
    if (Transform* parent = object.GetTransform().Parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(parent->Children());
        std::erase(siblings, &object.GetTransform());
    }
    // Children first, so no freed parent is reached through a child.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) ReleaseTree(**it);
}

// The component loop refreshes directly rather than through RequestRefresh, so an open
// instantiation cannot hold OnDisable back until after the object is freed.
void Scene::DisableTree(SceneObject& object)
{
    object.RefreshActiveInHierarchy();
    // Pending objects that were already inactive still need their remaining enables dropped.
    for (auto& component : object.m_components) component->RefreshEnableState();
    for (Transform* child : object.GetTransform().Children()) DisableTree(child->GetSceneObject());
}

// Frees this one object, not its children; TearDown calls it for each member. Lifetimes go dead
// and order entries go null first, so Refs read null and the list keeps no freed pointer.
void Scene::ReleaseTree(SceneObject& object)
{
    for (auto& component : object.m_components) {
        component->m_life->alive = false;
        Unregister(*component);
    }
    object.m_life->alive = false;
    const std::size_t slot = object.m_slot;
    m_freeSlots.push_back(slot);
    m_objects[slot].reset();
}

void Scene::TearDownComponent(Component& component)
{
    component.RefreshEnableState();
    if (component.m_awake) component.OnDestroy();
    component.m_life->alive = false;
    Unregister(component);
    auto& owned = component.m_object->m_components;
    component.m_object->ForgetLookups();
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Roots come in slot order, not creation order: with roots in slots 0 and 1, destroying the first
// and creating another puts the newest in slot 0, ahead of the older one.
std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    for (const auto& object : m_objects)
        if (object && !object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view name) const
{
    for (SceneObject* root : RootObjects()) {
        if (root->Name() == name) return root;
        if (SceneObject* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

// Only the outermost close delivers. If A and B are queued and A's Awake opens and closes a batch
// that adds C, the inner close walks A, B and C, then clears the list, which ends the outer loop
// too.
void Scene::EndInstantiate()
{
    if (--m_instantiateDepth > 0) return;
    // Index loop: Awake may instantiate more (its own batch runs inside this one's order).
    for (std::size_t i = 0; i < m_pendingRefresh.size(); ++i) m_pendingRefresh[i]->RefreshEnableState();
    m_pendingRefresh.clear();
}

void Scene::Register(Component& component)
{
    component.m_orderIndex = m_ordered.size();
    m_ordered.push_back(&component);
}

void Scene::Unregister(Component& component)
{
    if (component.m_orderIndex < m_ordered.size() && m_ordered[component.m_orderIndex] == &component) {
        // Nulled rather than erased, so the other components' indices and a pass under way stay
        // valid.
        m_ordered[component.m_orderIndex] = nullptr;
        m_orderedHasHoles = true;
    }
}

void Scene::CompactOrder()
{
    std::erase(m_ordered, nullptr);
    // Indices shift down: [A, null, C] becomes [A, C], and C moves from 2 to 1.
    for (std::size_t i = 0; i < m_ordered.size(); ++i) m_ordered[i]->m_orderIndex = i;
    m_orderedHasHoles = false;
}

void Scene::RequestRefresh(Component& component)
{
    if (m_instantiateDepth > 0) {
        m_pendingRefresh.push_back(&component);
        return;
    }
    component.RefreshEnableState();
}

template <typename Hook>
void Scene::ForEachLiveComponent(Hook hook)
{
    // Components added during the pass wait for the next one.
    const std::size_t count = m_ordered.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_ordered[i];
        if (!component || !component->m_enableDelivered || component->m_pendingDestroy
            || component->m_object->m_pendingDestroy)
            continue;
        hook(*component);
    }
}

void Scene::RunStarts()
{
    ForEachLiveComponent([](Component& component) {
        if (component.m_started) return;
        // Set before Start and not reset, so disabling and enabling again does not start a
        // component twice.
        component.m_started = true;
        component.Start();
    });
}

void Scene::RunFixedUpdate()
{
    // A component whose Start has not run is left out until RunStarts or RunUpdate starts it.
    ForEachLiveComponent([](Component& component) {
        if (component.m_started) component.FixedUpdate();
    });
}

void Scene::RunUpdate()
{
    ForEachLiveComponent([](Component& component) {
        if (!component.m_started) {
            component.m_started = true;
            component.Start();
            // Start may have disabled the component or its object; Update must not follow then.
            if (!component.m_enableDelivered) return;
        }
        component.Update();
    });
}

void Scene::RunLateUpdate()
{
    ForEachLiveComponent([](Component& component) {
        if (component.m_started) component.LateUpdate();
    });
}

} // namespace platform
