#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

#include <optional>
#include <vector>

namespace platform {

class UiSystem;

// The pointer as the engine's input saw it this frame.
struct PointerSample {
    bool down = false; // pressed this frame
    bool held = false;
    bool up = false; // released this frame
    Vector2 position{};
};

// Turns the pointer into interface events: a press goes to the nearest down handler above
// the topmost hit, the release to the object that took the press wherever the pointer is,
// and a click only when the release is over that same object. A press on something that can
// be dragged becomes a drag once the pointer moves past the threshold; the pressed object
// then gets its up at once and no click.
class EventSystem {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f; // pixels

    explicit EventSystem(UiSystem& ui) : m_ui(ui) {}

    void Process(const PointerSample& sample, float time);
    // Ends a press without a click (input blocked, focus lost).
    void CancelPress();

    // Every hit under a screen point through every enabled raycaster, topmost first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const;
    RaycastResult RaycastTop(Vector2 screen) const;

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    // The pointer while it is pressed; none between presses.
    const PointerEventData* CurrentPointer() const { return m_pointer ? &*m_pointer : nullptr; }
    // Whether the last press landed on an interface object.
    bool LastPressHitUi() const { return m_lastPressHitUi; }

private:
    void Press(Vector2 position, float time);
    void Move(Vector2 position);
    void Release(Vector2 position);

    UiSystem& m_ui;
    std::optional<PointerEventData> m_pointer;
    float m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    Ref<SceneObject> m_lastClickObject;
    float m_lastClickTime = -1.0f;
    int m_clickCount = 0;
    bool m_lastPressHitUi = false;
};

} // namespace platform
