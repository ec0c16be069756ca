#pragma once

#include "gameplay/scenery/SceneryAnimationManager.h"
#include "platform/scene/Component.h"

// What the manager keeps on every component it animates: its first entries in the wave and
// transform tables, INDEX_UNSET while not registered.
class SceneryAnimationManager::SceneryAnimationBase : public platform::Component {
public:
    int AnimIndex() const { return m_animIndex; }
    int TransformIndex() const { return m_transformIndex; }
    void SetAnimIndex(int index) { m_animIndex = index; }
    void SetTransformIndex(int index) { m_transformIndex = index; }
    // The manager that registered this component (none while unregistered).
    SceneryAnimationManager* Manager() const { return m_manager; }
    void SetManager(SceneryAnimationManager* manager) { m_manager = manager; }

private:
    int m_animIndex = INDEX_UNSET;
    int m_transformIndex = INDEX_UNSET;
    SceneryAnimationManager* m_manager = nullptr;
};
