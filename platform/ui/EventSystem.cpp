/*
 * Drives one pointer through press, move and release, sending events to scene objects found by
 * raycast. Process runs the three steps in that order, so a press and release in one sample still
 * make a full click. m_pointer holds the state of the current press and exists only from Press
 * until Release or CancelPress; Move and Release need it to be set. The click count and last click
 * object outlive it, so that repeated presses can be recognised.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/CanvasOrder.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace platform {
namespace {

constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

} // namespace

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) const
{
    results.clear();
    struct Batch {
        CanvasOrderKey order;
        std::vector<RaycastResult> hits;
    };
    std::vector<Batch> batches;
    for (GraphicRaycaster* raycaster : m_ui.Raycasters()) {
        Canvas* canvas = raycaster->GetCanvas();
        if (!canvas) continue;
        // The hits stay grouped by canvas, so sorting orders whole canvases and keeps each
        // raycaster's own hit order.
        Batch batch{CanvasOrderOf(*canvas), {}};
        raycaster->Raycast(screen, batch.hits);
        if (!batch.hits.empty()) batches.push_back(std::move(batch));
    }
    // Greatest key first, since what draws last is hit first. An overlay key starting with 1 beats
    // a camera canvas starting with 0 at any depth; equal keys keep the raycasters' order.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.order > b.order; });
    for (Batch& batch : batches) results.insert(results.end(), batch.hits.begin(), batch.hits.end());
}

RaycastResult EventSystem::RaycastTop(Vector2 screen) const
{
    std::vector<RaycastResult> results;
    RaycastAll(screen, results);
    return results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::Process(const PointerSample& sample, float time)
{
    if (sample.down) Press(sample.position, time);
    // The release sample moves too, so the last stretch of movement can still start or advance a
    // drag before it ends.
    if (m_pointer && (sample.held || sample.down || sample.up)) Move(sample.position);
    if (sample.up && m_pointer) Release(sample.position);
}

void EventSystem::Press(Vector2 position, float time)
{
    // A new press while one is open closes the old one first, so its object still gets its up.
    if (m_pointer) CancelPress();
    m_pointer.emplace();
    PointerEventData& data = *m_pointer;
    data.position = position;
    data.pressPosition = position;
    data.currentRaycast = RaycastTop(position);
    data.pressRaycast = data.currentRaycast;
    SceneObject* hit = data.currentRaycast.object;
    m_lastPressHitUi = hit != nullptr;

    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    // An object that only handles clicks must still be remembered as pressed, or Release would
    // have nothing to match.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    // Time runs from press to press and each press restarts it: presses on one object at 1.0, 1.2
    // and 1.4 seconds count 1, 2, 3, though the first and third are 0.4 apart.
    const bool repeat = pressed && m_lastClickObject.Get() == pressed && time - m_lastClickTime < DOUBLE_CLICK_SECONDS;
    m_clickCount = repeat ? m_clickCount + 1 : 1;
    m_lastClickObject.Reset(pressed);
    m_lastClickTime = time;
    data.clickCount = m_clickCount;
    data.clickTime = time;

    // The down handlers have already run, so the press target and click count are there only for
    // later callbacks.
    data.pointerPress.Reset(pressed);
    data.rawPointerPress.Reset(hit);
    data.eligibleForClick = true;
    // The drag handler is looked up separately from the press, so a button inside a scrolling list
    // can take the press while the list takes the drag.
    data.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (SceneObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(Vector2 position)
{
    PointerEventData& data = *m_pointer;
    data.delta = position - data.position;
    data.position = position;
    SceneObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    bool justBegan = false;
    if (!data.dragging) {
        const Vector2 moved = position - data.pressPosition;
        const float threshold = m_dragThreshold * m_dragThreshold;
        // Compares squared lengths: at a threshold of 10, a move of (6, 8) gives 100 and starts
        // the drag, while (6, 7) gives 85 and does not.
        if (data.useDragThreshold && Vector2::Dot(moved, moved) < threshold) return;
        data.dragging = true;
        justBegan = true;
        // The press position is where the drag starts, so the first move counts in full.
        data.delta = position - data.pressPosition;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data,
                                                  [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        SceneObject* pressed = data.pointerPress.Get();
        // When one object takes both press and drag, it keeps the press and its up waits for
        // Release.
        if (pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed, data,
                                                      [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    // The first drag event goes out even with no movement, as happens when the threshold is off
    // and Move runs in the same sample as the press. After that a still pointer sends nothing.
    if (justBegan || !(data.delta == Vector2{}))
        ExecuteEvents::Execute<IDragHandler>(drag, data, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void EventSystem::Release(Vector2 position)
{
    PointerEventData& data = *m_pointer;
    data.position = position;
    SceneObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data,
                                              [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    // Cast after the up handlers, which therefore still see the raycast from the press.
    data.currentRaycast = RaycastTop(position);
    SceneObject* hit = data.currentRaycast.object;
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Click and drop exclude each other. The end of a drag comes last, so a drop target hears of
    // the drop while the drag is still open.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, data, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    } else if (data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, [](IDropHandler& h, PointerEventData& e) { h.OnDrop(e); });
    }
    if (SceneObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    m_pointer.reset();
}

void EventSystem::CancelPress()
{
    if (!m_pointer) return;
    PointerEventData& data = *m_pointer;
    // Up and end of drag are still sent, so handlers can leave their pressed or dragging state;
    // click and drop are not.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                                              [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    if (SceneObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    m_pointer.reset();
}

} // namespace platform
