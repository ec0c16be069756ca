/*
 * Writes label texts and measures how much space a tree of interface objects covers. Both text
 * setters end in the same plain SetText call. Measuring walks the object tree depth first, folding
 * each world rectangle into one running optional through Combine, and the final value of that
 * optional decides between a real result and the fallback.
 */
#include "core/toolkit/ExtensionsUI.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

namespace LGF {
namespace {

void GatherWorldRects(const platform::SceneObject& obj, std::optional<platform::Rect>& running)
{
    if (const auto* rectTransform = obj.GetComponent<platform::RectTransform>()) {
        const platform::Rect own = rectTransform->WorldRect();
        running = running ? ExtensionsUI::Combine(*running, own) : own;
    }
    // Children are visited even when obj has no rectangle transform, so a plain grouping object
    // does not hide the ones below it.
    for (const platform::Transform* child : obj.GetTransform().Children()) GatherWorldRects(child->GetSceneObject(), running);
}

} // namespace

void ExtensionsUI::SetTextNonLocalised(platform::Label& label, std::string text, bool)
{
    label.SetText(std::move(text));
}

void ExtensionsUI::SetLocalisionTerm(platform::Label& label, std::string localisationTerm)
{
    label.SetText(std::move(localisationTerm));
}

platform::Rect ExtensionsUI::Combine(platform::Rect rect, platform::Rect other)
{
    // A gap between the two is covered as well: x spans 0 to 2 and 5 to 6 give 0 to 6.
    const platform::Vector2 min{std::min(rect.xMin(), other.xMin()), std::min(rect.yMin(), other.yMin())};
    const platform::Vector2 max{std::max(rect.xMax(), other.xMax()), std::max(rect.yMax(), other.yMax())};
    return platform::Rect::MinMax(min, max);
}

platform::Rect ExtensionsUI::GetBoundsOfChildrenUI(const platform::SceneObject& obj, std::optional<platform::Rect> rect)
{
    // The by-value parameter doubles as the accumulator, so a rectangle passed in comes back
    // unchanged when the tree adds none.
    GatherWorldRects(obj, rect);
    if (rect) return *rect;
    const platform::Vector3 at = obj.GetTransform().Position();
    return {at.x, at.y, 0.0f, 0.0f};
}

} // namespace LGF
