#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"

#include <vector>

namespace platform {

class Canvas;
class ComponentRegistry;
class Graphic;
class UiSystem;

// Finds the graphics of one canvas under a screen point. Only graphics marked as ray-cast
// targets count; the canvas's nested canvases bring raycasters of their own.
class GraphicRaycaster : public Component {
public:
    static void Register(ComponentRegistry& registry);

    // Appends the hits, topmost first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& results);
    Canvas* GetCanvas() const;
    // The canvas's own graphics in draw order (back to front).
    static void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& graphics);

    void Awake() override;
    void OnDestroy() override;

private:
    UiSystem* m_ui = nullptr;
};

} // namespace platform
