/*
 * Measures where interface rectangles and sprites land on screen and compares the results. Both
 * measuring functions project world-space corners to screen pixels and gather them in an Extent,
 * whose bounds become the returned rectangle. The comparisons and the text form work on such
 * rectangles alone, without a canvas or camera.
 */
#include "OnScreen.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Camera.h"
#include "platform/video/SpriteRenderer.h"

#include <algorithm>
#include <limits>

namespace play {

namespace {

constexpr float PIXEL = 1.0f;

struct Extent {
    // The bounds start inside out, so the first point added replaces both.
    platform::Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    platform::Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool empty = true;

    void Add(platform::Vector2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        empty = false;
    }
    platform::Rect AsRect() const { return empty ? platform::Rect{} : platform::Rect::MinMax(min, max); }
};

} // namespace

platform::Rect ScreenRect(const platform::RectTransform& rect)
{
    // The rectangle must have a Canvas to be found here, as the pointer is used unchecked.
    const auto* canvas = rect.GetSceneObject().GetComponentInParent<platform::Canvas>();
    const platform::Rect world = rect.WorldRect();
    const float z = rect.GetTransform().Position().z;
    Extent extent;
    extent.Add(canvas->WorldToScreen({world.xMin(), world.yMin(), z}));
    extent.Add(canvas->WorldToScreen({world.xMax(), world.yMax(), z}));
    return extent.AsRect();
}

platform::Rect DrawnScreenRect(const platform::SceneObject& object, const platform::Camera& camera)
{
    Extent extent;
    for (const auto* sprite : object.GetComponentsInChildren<platform::SpriteRenderer>()) {
        if (!sprite->GetSprite() || !sprite->GetSceneObject().ActiveInHierarchy()) continue;
        const platform::Vector2 size = sprite->Size();
        const platform::Vector2 pivot = sprite->GetSprite()->pivot;
        const platform::Transform& at = sprite->GetTransform();
        // All four corners are projected because a rotated sprite's extremes can lie on any of
        // them.
        for (const float u : {0.0f, 1.0f})
            for (const float v : {0.0f, 1.0f}) {
                // Corners are offset from the pivot: with pivot.x 0.5 and width 2, u of 0 and 1
                // give local x of -1 and 1.
                const platform::Vector3 corner = at.TransformPoint({(u - pivot.x) * size.x, (v - pivot.y) * size.y, 0.0f});
                const platform::Vector3 screen = camera.WorldToScreenPoint(corner);
                extent.Add({screen.x, screen.y});
            }
    }
    return extent.AsRect();
}

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    // The shared span must exceed one pixel on both axes: 0 to 10 against 9 to 20 fails, since 9 +
    // 1 is not below 10.
    return a.xMin() + PIXEL < b.xMax() && b.xMin() + PIXEL < a.xMax() && a.yMin() + PIXEL < b.yMax() &&
           b.yMin() + PIXEL < a.yMax();
}

bool Within(const platform::Rect& inner, const platform::Rect& outer)
{
    return inner.xMin() >= outer.xMin() - PIXEL && inner.xMax() <= outer.xMax() + PIXEL &&
           inner.yMin() >= outer.yMin() - PIXEL && inner.yMax() <= outer.yMax() + PIXEL;
}

std::string Describe(const platform::Rect& rect)
{
    // The casts drop fractions, so 10.9 prints as 10.
    return std::to_string(int(rect.x)) + "," + std::to_string(int(rect.y)) + " size " + std::to_string(int(rect.width)) +
           "x" + std::to_string(int(rect.height));
}

} // namespace play
