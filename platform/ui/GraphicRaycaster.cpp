/*
 * Answers pointer queries for one canvas by walking its object tree into a draw-ordered list and
 * testing that list from the back. Awake puts the raycaster on the UI system's list and OnDestroy
 * takes it off, while Raycast works from the current tree without caching graphics between calls.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace platform {
namespace {

void Collect(SceneObject& object, Canvas& canvas, std::vector<Graphic*>& graphics)
{
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas is hit through its own raycaster.
    if (auto* nested = object.GetComponent<Canvas>(); nested && nested != &canvas) return;
    // A parent's graphics are added before its children's, which is what makes the list run back
    // to front.
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsActiveAndEnabled()) graphics.push_back(graphic);
    for (Transform* child : object.GetTransform().Children()) Collect(child->GetSceneObject(), canvas, graphics);
}

} // namespace

void GraphicRaycaster::Register(ComponentRegistry& registry) { registry.Register<GraphicRaycaster>("GraphicRaycaster"); }

void GraphicRaycaster::Awake()
{
    Engine* engine = GetScene().GetEngine();
    // The pointer is kept so that OnDestroy leaves the same UI system it joined; without an engine
    // it stays null and both steps are skipped.
    m_ui = engine ? &engine->Ui() : nullptr;
    if (m_ui) m_ui->AddRaycaster(*this);
}

void GraphicRaycaster::OnDestroy()
{
    if (m_ui) m_ui->RemoveRaycaster(*this);
    m_ui = nullptr;
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::CollectGraphics(Canvas& canvas, std::vector<Graphic*>& graphics)
{
    Collect(canvas.GetSceneObject(), canvas, graphics);
}

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& results)
{
    Canvas* canvas = GetCanvas();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsShowing()) return;
    std::vector<Graphic*> graphics;
    CollectGraphics(*canvas, graphics);
    // Depth is the index in the full draw list, counting graphics that are not targets. With five
    // graphics the loop runs from 4 down to 0, and the signed counter lets an empty list start at
    // -1 and stop at once.
    for (int depth = static_cast<int>(graphics.size()) - 1; depth >= 0; --depth) {
        Graphic* graphic = graphics[static_cast<std::size_t>(depth)];
        if (!graphic->RaycastTarget()) continue;
        Vector3 world;
        // Each graphic is tested on the plane of its own z, so one screen point may give different
        // world points.
        if (!canvas->ScreenToWorldAtZ(screen, graphic->GetTransform().Position().z, world)) continue;
        if (!graphic->HitTest(world)) continue;
        results.push_back({&graphic->GetSceneObject(), graphic, this, world, screen, depth});
    }
}

} // namespace platform
