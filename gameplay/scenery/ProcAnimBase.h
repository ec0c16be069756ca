#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

// Builds repeated pieces of a scenery copy once, when the copy is made.
class ProcAnimBase : public platform::Component {
public:
    // Runs the build once until ClearDuplicates.
    void Expand();
    // Destroys every piece made that still exists.
    void ClearDuplicates();
    bool HasExpanded() const { return m_hasExpanded; }
    const std::vector<platform::Ref<platform::SceneObject>>& AddedObjects() const { return m_addedObjects; }

protected:
    virtual void InternalExpand() {}

    std::vector<platform::Ref<platform::SceneObject>> m_addedObjects;
    bool m_hasExpanded = false;
};
