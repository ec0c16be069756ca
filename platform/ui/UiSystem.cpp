/*
 * Runs the interface each frame. Canvases and raycasters sign in and out through the Add and
 * Remove methods and are held as plain pointers. FrameUpdate lays out the root canvases and then
 * passes the pointer state to the event system; Draw lays them out again, builds the command list
 * and gives it to the renderer, once AttachRenderer has supplied one.
 */
#include "platform/ui/UiSystem.h"

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/FontTextMeasurer.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRenderer.h"
#include "platform/video/Renderer.h"
#include "platform/video/TextRenderer.h"

#include <algorithm>

namespace platform {

UiSystem::UiSystem(Input& input, Time& time, ScreenSize screenSize)
    : m_input(input), m_time(time), m_screenSize(std::move(screenSize)), m_events(*this)
{
}

// Defined here, where UiRenderer and FontTextMeasurer are complete types, as their unique_ptr
// members need.
UiSystem::~UiSystem() = default;

std::uint64_t UiSystem::AddCanvas(Canvas& canvas)
{
    m_canvases.push_back(&canvas);
    // Indices keep rising and are not reused after a removal.
    return m_nextCanvasIndex++;
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }

void UiSystem::AddRaycaster(GraphicRaycaster& raycaster) { m_raycasters.push_back(&raycaster); }

void UiSystem::RemoveRaycaster(GraphicRaycaster& raycaster) { std::erase(m_raycasters, &raycaster); }

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const
{
    std::vector<Canvas*> showing;
    for (Canvas* canvas : m_canvases)
        if (canvas->IsShowing() && canvas->SortingCanvas() == canvas) showing.push_back(canvas);
    // A stable sort keeps canvases of equal order in the order they were added.
    std::stable_sort(showing.begin(), showing.end(),
                     [](Canvas* a, Canvas* b) { return CanvasOrderOf(*a) < CanvasOrderOf(*b); });
    return showing;
}

void UiSystem::UpdateCanvases()
{
    const Vector2 screen = m_screenSize();
    for (Canvas* canvas : m_canvases) {
        if (!canvas->IsRootCanvas() || !canvas->GetSceneObject().ActiveInHierarchy()) continue;
        // The canvas is refreshed for the screen before the layout that works inside it.
        canvas->Refresh(screen);
        if (RectTransform* rect = canvas->Rect()) LayoutRebuilder::Rebuild(*rect);
    }
}

void UiSystem::FrameUpdate(float, float)
{
    UpdateCanvases();
    if (m_input.IsBlocked()) {
        // Drops a press already begun, since its release won't be passed on while input is
        // blocked.
        m_events.CancelPress();
        return;
    }
    m_events.Process({m_input.PointerDown(), m_input.PointerHeld(), m_input.PointerUp(), m_input.PointerPosition()},
                     static_cast<float>(m_time.UnscaledSinceStart()));
}

void UiSystem::AttachRenderer(Renderer& renderer)
{
    m_renderer = std::make_unique<UiRenderer>(renderer);
    m_fontMeasurer = std::make_unique<FontTextMeasurer>(renderer.Text());
    // Fonts open on the first measurement; without them each run falls back to estimates.
    SetTextMeasurer(m_fontMeasurer.get());
}

void UiSystem::Draw()
{
    // Repeated because event handlers may have changed the interface since FrameUpdate.
    UpdateCanvases();
    if (!m_renderer) return;
    UiDrawList::Build(CanvasesInDrawOrder(), m_commands);
    m_renderer->Draw(m_commands, ScreenPixels());
}

} // namespace platform
