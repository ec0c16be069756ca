/*
 * Works out whether an object is active from its own flag, its parent and pending destruction, and
 * passes each change to its components and then to its children. Components attach through one
 * path that registers them with the scene and requests their first hooks. Lifetimes carry the
 * generation that tells current Refs from those of an earlier lending.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Scene.h"

#include <functional>

namespace platform {

SceneObject::SceneObject(Scene& scene, std::uint64_t id, std::string name)
    : m_scene(scene), m_id(id), m_name(std::move(name)), m_transform(*this)
{
}

SceneObject::~SceneObject() { m_life->alive = false; }

SceneObject* SceneObject::Parent() const
{
    Transform* parent = m_transform.Parent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld)
{
    m_transform.SetParent(parent ? &parent->GetTransform() : nullptr, keepWorld);
}

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31 || layer == m_layer) return;
    m_layer = layer;
    m_scene.LayerChanged.Raise(*this);
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void SceneObject::RefreshActiveInHierarchy()
{
    const SceneObject* parent = Parent();
    const bool active = m_activeSelf && (!parent || parent->ActiveInHierarchy()) && !m_pendingDestroy;
    // Children depend on their parent only through this value, so an unchanged result ends the
    // walk: SetActive on the child of an inactive parent changes its own flag but runs no hooks.
    if (active == m_activeInHierarchy) return;
    m_activeInHierarchy = active;
    RefreshComponents();
    // Copy: a hook may re-parent a child.
    const std::vector<Transform*> children = m_transform.Children();
    for (Transform* child : children) child->GetSceneObject().RefreshActiveInHierarchy();
}

void SceneObject::RefreshComponents()
{
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < m_components.size(); ++i) m_scene.RequestRefresh(*m_components[i]);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref.m_object = this;
    m_components.push_back(std::move(component));
    ForgetLookups();
    m_scene.Register(ref);
    // Awake may run inside this call, so the owner pointer, component list and cleared lookups
    // must be in place first.
    m_scene.RequestRefresh(ref);
    return ref;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const
{
    for (Transform* child : m_transform.Children()) {
        SceneObject& object = child->GetSceneObject();
        if (object.Name() == name) return &object;
        if (SceneObject* found = object.FindDescendant(name)) return found;
    }
    return nullptr;
}

void SceneObject::BeginNewLending()
{
    // Refs compare the generation they saved: one taken at 3 reads null once this makes it 4,
    // though alive stays true.
    ++m_life->generation;
    for (auto& component : m_components) ++component->m_life->generation;
    for (Transform* child : m_transform.Children()) child->GetSceneObject().BeginNewLending();
}

} // namespace platform
