/*
 * Builds a copy's extra pieces at most once and remembers them, so they can be destroyed and built
 * again.
 */
#include "gameplay/scenery/ProcAnimBase.h"

#include "platform/scene/Scene.h"

void ProcAnimBase::Expand()
{
    if (m_hasExpanded) return;
    m_hasExpanded = true;
    InternalExpand();
}

void ProcAnimBase::ClearDuplicates()
{
    for (const auto& added : m_addedObjects)
        if (auto* object = added.Get()) GetScene().Destroy(*object);
    m_addedObjects.clear();
    m_hasExpanded = false;
}
