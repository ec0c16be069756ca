/*
 * Reaches the scene and engine through the owning object, and turns changes of the active, enabled
 * and pending-destroy flags into Awake, OnEnable and OnDisable calls, each sent only when the
 * state it reports has changed.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"

#include <cassert>

namespace platform {

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
Scene& Component::GetScene() const { return m_object->GetScene(); }

Engine& Component::GetEngine() const
{
    Engine* engine = GetScene().GetEngine();
    assert(engine && "component used outside an engine's scene");
    return *engine;
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GetScene().RequestRefresh(*this);
}

void Component::RefreshEnableState()
{
    if (!m_life->alive) return;
    if (m_object->ActiveInHierarchy() && !m_awake) {
        // Set before the hook, like m_enableDelivered below, so a hook that calls SetEnabled
        // re-enters here without a second delivery.
        m_awake = true;
        Awake();
    }
    const bool shouldBeEnabled = m_enabled && m_object->ActiveInHierarchy() && !m_pendingDestroy;
    if (shouldBeEnabled && !m_enableDelivered) {
        m_enableDelivered = true;
        OnEnable();
    } else if (!shouldBeEnabled && m_enableDelivered) {
        m_enableDelivered = false;
        OnDisable();
    }
}

} // namespace platform
