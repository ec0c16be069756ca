/*
 * Works out what the canvas groups above an object do to it, walking from the object itself
 * towards the root on each query, with nothing cached. Opacity multiplies along the walk, while
 * the two switches stop at the first group that turns them off. With no groups the answers are 1
 * and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

namespace platform {
namespace {

template <typename Visit>
void ForEachGroup(const SceneObject& object, Visit visit)
{
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->IsActiveAndEnabled()) continue;
        // The group that ignores its parents is itself visited before the walk ends.
        if (!visit(*group) || group->IgnoreParentGroups()) return;
    }
}

} // namespace

void CanvasGroup::Register(ComponentRegistry& registry)
{
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::m_alpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

float CanvasGroup::AlphaAt(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Clamped per group, so 2.0 counts as 1 and cannot offset a parent: 2.0 under 0.5 gives
        // 0.5.
        alpha *= std::clamp(group.m_alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object)
{
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        interactable = group.m_interactable;
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        blocks = group.m_blocksRaycasts;
        return blocks;
    });
    return blocks;
}

} // namespace platform
