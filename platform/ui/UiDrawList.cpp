#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::array<Vector2, 4> ToScreen(const Canvas& canvas, const std::array<Vector3, 4>& world)
{
    return {canvas.WorldToScreen(world[0]), canvas.WorldToScreen(world[1]), canvas.WorldToScreen(world[2]),
            canvas.WorldToScreen(world[3])};
}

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

std::optional<Rect> ClipOf(const Canvas& canvas, const SceneObject& object)
{
    std::optional<Rect> clip;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const RectMask2D* mask = at->GetComponent<RectMask2D>();
        const RectTransform* rect = at->GetComponent<RectTransform>();
        if (!mask || !mask->IsActiveAndEnabled() || !rect) continue;
        const Rect r = Bounds(ToScreen(canvas, rect->WorldCorners()));
        if (!clip) {
            clip = r;
            continue;
        }
        const Vector2 lo{std::max(clip->xMin(), r.xMin()), std::max(clip->yMin(), r.yMin())};
        const Vector2 hi{std::min(clip->xMax(), r.xMax()), std::min(clip->yMax(), r.yMax())};
        clip = Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    return clip;
}

float PixelsPerUnit(const std::array<Vector2, 4>& corners, const Rect& local)
{
    const float dx = corners[2].x - corners[1].x;
    const float dy = corners[2].y - corners[1].y;
    const float pixels = std::sqrt(dx * dx + dy * dy);
    return local.width > 0.0f ? pixels / local.width : 1.0f;
}

void AddLabel(const Canvas& canvas, const Label& label, const std::optional<Rect>& clip, std::vector<UiDrawCommand>& out)
{
    const Color base = label.DrawColor();
    const Transform& transform = label.GetTransform();
    const RectTransform* rect = label.Rect();
    if (!rect) return;
    const auto labelCorners = ToScreen(canvas, rect->WorldCorners());
    const float scale = PixelsPerUnit(labelCorners, rect->GetRect());
    for (const Label::PlacedRun& placed : label.PlacedRuns()) {
        const LaidOutRun& run = placed.run;
        const float top = placed.topLeft.y;
        const float bottom = top - placed.lineHeight;
        const float left = placed.topLeft.x;
        const float right = left + run.width;
        const std::array<Vector3, 4> world{transform.TransformPoint({left, bottom, 0}), transform.TransformPoint({left, top, 0}),
                                           transform.TransformPoint({right, top, 0}), transform.TransformPoint({right, bottom, 0})};
        UiDrawCommand command;
        command.kind = run.kind == TextElement::Kind::Sprite ? UiDrawCommand::Kind::InlineSprite : UiDrawCommand::Kind::Text;
        command.corners = ToScreen(canvas, world);
        Color color = run.style.hasColor ? run.style.color : base;
        if (run.style.hasColor) color.a *= base.a;
        if (command.kind == UiDrawCommand::Kind::InlineSprite) color = {1, 1, 1, base.a};
        command.color = color;
        command.sprite = label.SpriteSheet();
        command.spriteIndex = run.sprite;
        command.label = &label;
        command.text = run.text;
        command.font = label.Font();
        command.pixelSize = run.style.size * scale;
        command.bold = run.style.bold;
        command.scale = scale;
        command.clip = clip;
        out.push_back(std::move(command));
    }
}

} // namespace

void UiDrawList::Build(const std::vector<Canvas*>& canvases, std::vector<UiDrawCommand>& out)
{
    out.clear();
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : canvases) {
        graphics.clear();
        GraphicRaycaster::CollectDrawnGraphics(*canvas, graphics);
        for (Graphic* graphic : graphics) {
            const RectTransform* rect = graphic->Rect();
            if (!rect) continue;
            const Color color = graphic->DrawColor();
            if (color.a <= 0.0f) continue;
            const std::optional<Rect> clip = ClipOf(*canvas, graphic->GetSceneObject());
            if (const auto* label = dynamic_cast<const Label*>(graphic)) {
                AddLabel(*canvas, *label, clip, out);
                continue;
            }
            UiDrawCommand command;
            command.corners = ToScreen(*canvas, rect->WorldCorners());
            command.color = color;
            command.scale = PixelsPerUnit(command.corners, rect->GetRect());
            command.clip = clip;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                command.kind = UiDrawCommand::Kind::Image;
                command.sprite = image->SpriteName();
                command.spriteAsset = image->SpriteAsset();
                command.imageType = image->GetType();
                command.fillCenter = image->FillCenter();
                command.preserveAspect = image->PreserveAspect();
            } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
                command.kind = UiDrawCommand::Kind::RawImage;
                command.rawImage = raw;
            } else {
                continue;
            }
            out.push_back(std::move(command));
        }
    }
}

} // namespace platform
