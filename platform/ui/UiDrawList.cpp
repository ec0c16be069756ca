/*
 * Flattens canvas trees into a list of draw commands in screen pixels. Build starts one recursive
 * Walk per canvas, which passes alpha and clip down by value and hands each enabled graphic to
 * AddGraphic; labels go on to AddLabel, which emits one command per placed run. Commands are
 * appended in visiting order, and that order is the drawing order, so parents lie under their
 * children and earlier siblings under later ones.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Keeps the corner order, which PixelsPerUnit and the renderer rely on: lower left, upper left,
// upper right, lower right.
std::array<Vector2, 4> ToScreen(const Canvas& canvas, const std::array<Vector3, 4>& world)
{
    return {canvas.WorldToScreen(world[0]), canvas.WorldToScreen(world[1]), canvas.WorldToScreen(world[2]),
            canvas.WorldToScreen(world[3])};
}

// The smallest upright rectangle around the corners, so a rotated mask clips to its bounding box
// and not to its slanted edges.
Rect Bounds(const std::array<Vector2, 4>& corners)
{
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

// No clip yet means the new rectangle is taken whole. Where the two don't overlap the result has
// zero size, not a negative one: with x ranges 0..10 and 20..30, lo is 20 and hi is 10, so hi is
// raised to 20 and the width is 0.
std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& r)
{
    if (!clip) return r;
    const Vector2 lo{std::max(clip->xMin(), r.xMin()), std::max(clip->yMin(), r.yMin())};
    const Vector2 hi{std::min(clip->xMax(), r.xMax()), std::min(clip->yMax(), r.yMax())};
    return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// Measures the top edge, from upper left to upper right, so rotation doesn't change the result. An
// edge 300 pixels long on a rectangle 150 units wide gives 2; a rectangle without width gives 1
// and avoids the division.
float PixelsPerUnit(const std::array<Vector2, 4>& corners, const Rect& local)
{
    const float dx = corners[2].x - corners[1].x;
    const float dy = corners[2].y - corners[1].y;
    const float pixels = std::sqrt(dx * dx + dy * dy);
    return local.width > 0.0f ? pixels / local.width : 1.0f;
}

void AddLabel(const Canvas& canvas, const Label& label, float alpha, const std::optional<Rect>& clip,
              std::vector<UiDrawCommand>& out)
{
    Color base = label.GetColor();
    base.a *= alpha;
    const Transform& transform = label.GetTransform();
    const RectTransform* rect = label.Rect();
    if (!rect) return;
    const auto labelCorners = ToScreen(canvas, rect->WorldCorners());
    const float scale = PixelsPerUnit(labelCorners, rect->GetRect());
    for (const Label::PlacedRun& placed : label.PlacedRuns()) {
        const LaidOutRun& run = placed.run;
        const float top = placed.topLeft.y;
        // Local y runs upwards, so the bottom of the line is its top less the line height.
        const float bottom = top - placed.lineHeight;
        const float left = placed.topLeft.x;
        const float right = left + run.width;
        const std::array<Vector3, 4> world{transform.TransformPoint({left, bottom, 0}), transform.TransformPoint({left, top, 0}),
                                           transform.TransformPoint({right, top, 0}), transform.TransformPoint({right, bottom, 0})};
        UiDrawCommand command;
        command.kind = run.kind == TextElement::Kind::Sprite ? UiDrawCommand::Kind::InlineSprite : UiDrawCommand::Kind::Text;
        command.corners = ToScreen(canvas, world);
        Color color = run.style.hasColor ? run.style.color : base;
        // A run's own colour replaces the label's, but still fades with it. With run alpha 0.5,
        // label alpha 0.8 and groups at 0.5, base.a is 0.4 and the run ends at 0.2.
        if (run.style.hasColor) color.a *= base.a;
        // Inline sprites keep their own colours, so white replaces any text tint and only the
        // alpha is taken over.
        if (command.kind == UiDrawCommand::Kind::InlineSprite) color = {1, 1, 1, base.a};
        command.color = color;
        command.sprite = label.SpriteSheet();
        command.spriteIndex = run.sprite;
        command.label = &label;
        command.text = run.text;
        command.font = label.Font();
        // Style sizes are in canvas units; the scale turns them into screen pixels.
        command.pixelSize = run.style.size * scale;
        command.bold = run.style.bold;
        command.scale = scale;
        command.clip = clip;
        out.push_back(std::move(command));
    }
}

void AddGraphic(const Canvas& canvas, const Graphic& graphic, float alpha, const std::optional<Rect>& clip,
                std::vector<UiDrawCommand>& out)
{
    const RectTransform* rect = graphic.Rect();
    if (!rect) return;
    // Labels branch off before the shared command is built, because one label can yield many
    // commands, each with its own corners and colour.
    if (const auto* label = dynamic_cast<const Label*>(&graphic)) {
        AddLabel(canvas, *label, alpha, clip, out);
        return;
    }
    Color color = graphic.GetColor();
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    UiDrawCommand command;
    command.corners = ToScreen(canvas, rect->WorldCorners());
    command.color = color;
    command.scale = PixelsPerUnit(command.corners, rect->GetRect());
    command.clip = clip;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        command.kind = UiDrawCommand::Kind::Image;
        command.sprite = image->SpriteName();
        command.spriteAsset = image->SpriteAsset();
        command.imageType = image->GetType();
        command.fillCenter = image->FillCenter();
        command.preserveAspect = image->PreserveAspect();
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        command.kind = UiDrawCommand::Kind::RawImage;
        command.rawImage = raw;
    } else {
        // A graphic of any other type draws nothing itself; Walk still visits its children.
        return;
    }
    out.push_back(std::move(command));
}

// One walk of a canvas's tree that carries the canvas groups' alpha and the masks' clip
// down, so no graphic looks up its ancestors.
void Walk(const Canvas& canvas, const SceneObject& object, float alpha, std::optional<Rect> clip,
          std::vector<UiDrawCommand>& out)
{
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas that sorts on its own draws in its own turn.
    for (const auto& nested : object.ComponentsOfType<Canvas>())
        if (nested.typed != &canvas && nested.component->IsActiveAndEnabled() && nested.typed->OverrideSorting()) return;
    for (const auto& group : object.ComponentsOfType<CanvasGroup>()) {
        if (!group.component->IsActiveAndEnabled()) continue;
        // Several groups on one object apply in turn. With 0.5 from above, a group at 0.5 gives
        // 0.25, or 0.5 if it ignores its parents.
        const float own = std::clamp(group.typed->Alpha(), 0.0f, 1.0f);
        alpha = group.typed->IgnoreParentGroups() ? own : alpha * own;
    }
    const RectMask2D* mask = nullptr;
    for (const auto& m : object.ComponentsOfType<RectMask2D>())
        if (m.component->IsActiveAndEnabled()) mask = m.typed;
    // A disabled nested canvas hides its whole subtree. The sorting check above lets it through,
    // since that one asks for an enabled canvas.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested != &canvas && !nested->IsEnabled()) return;
    if (mask)
        if (const RectTransform* rect = object.GetComponent<RectTransform>())
            clip = Intersect(clip, Bounds(ToScreen(canvas, rect->WorldCorners())));
    // The clip is already narrowed here, so a mask also cuts the graphics on its own object.
    for (const auto& graphic : object.ComponentsOfType<Graphic>())
        if (graphic.component->IsActiveAndEnabled()) AddGraphic(canvas, *graphic.typed, alpha, clip, out);
    for (const Transform* child : object.GetTransform().Children()) Walk(canvas, child->GetSceneObject(), alpha, clip, out);
}

} // namespace

void UiDrawList::Build(const std::vector<Canvas*>& canvases, std::vector<UiDrawCommand>& out)
{
    // The caller's vector is reused from frame to frame; clearing it drops the old commands.
    out.clear();
    for (Canvas* canvas : canvases) {
        // Groups above the canvas still fade it.
        const SceneObject* parent = canvas->GetSceneObject().Parent();
        const float alpha = parent ? CanvasGroup::AlphaAt(*parent) : 1.0f;
        Walk(*canvas, canvas->GetSceneObject(), alpha, std::nullopt, out);
    }
}

} // namespace platform
