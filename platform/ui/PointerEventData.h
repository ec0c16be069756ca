#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Graphic;
class GraphicRaycaster;

// One hit of a pointer ray-cast, topmost first in a list.
struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* module = nullptr;
    Vector3 worldPosition{};
    Vector2 screenPosition{};
    int depth = 0; // draw order inside its canvas

    bool IsValid() const { return object != nullptr; }
};

// What the event system knows about the pointer while it is pressed.
struct PointerEventData {
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    RaycastResult currentRaycast;
    RaycastResult pressRaycast;
    Ref<SceneObject> pointerPress;    // the object that took the press
    Ref<SceneObject> rawPointerPress; // the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;     // the object that would take a drag
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    // A handler sets this to stop the event going to handlers further up.
    bool used = false;
};

} // namespace platform
