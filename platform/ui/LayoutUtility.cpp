/*
 * Reduces the sizes reported by all enabled layout elements on an object to one number per
 * question. Each public getter passes Resolve a small reader for its kind of size, and the
 * fallback of 0 stands when no element has an opinion.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

template <typename Read>
float Resolve(const RectTransform& rect, float fallback, Read read)
{
    float value = fallback;
    // Starting below 0 lets any element of priority 0 or more replace the fallback.
    int priority = -1;
    for (const auto& [component, element] : rect.GetSceneObject().ComponentsOfType<ILayoutElement>()) {
        if (!component->IsActiveAndEnabled()) continue;
        const float candidate = read(*element);
        if (candidate < 0.0f) continue;
        const int candidatePriority = element->LayoutPriority();
        // Content reporting 120 at priority 0 loses to an element reporting 80 at priority 1,
        // whichever comes first.
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority && candidate > value) {
            value = candidate;
        }
    }
    return value;
}

} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, Axis axis)
{
    return Resolve(rect, 0.0f, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const RectTransform& rect, Axis axis)
{
    const float preferred = Resolve(rect, 0.0f, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
    const float min = MinSize(rect, axis);
    // A preferred size of 50 with a minimum of 80 gives 80, which keeps the range valid for layout
    // groups.
    return preferred > min ? preferred : min;
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, Axis axis)
{
    return Resolve(rect, 0.0f, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object)
{
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

} // namespace platform
