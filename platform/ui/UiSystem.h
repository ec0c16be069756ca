#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EstimatingTextMeasurer.h"
#include "platform/ui/EventSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Canvas;
class ComponentRegistry;
class GraphicRaycaster;
class FontTextMeasurer;
class Input;
class Renderer;
class Scene;
class Time;
class UiRenderer;
struct UiDrawCommand;

// The interface layer of the engine: keeps the canvases and raycasters, sizes and lays out
// the canvases each frame and feeds the pointer to the event system.
class UiSystem final : public EngineSystem {
public:
    using ScreenSize = std::function<Vector2()>;

    UiSystem(Input& input, Time& time, ScreenSize screenSize);
    ~UiSystem() override;

    EventSystem& Events() { return m_events; }
    const EventSystem& Events() const { return m_events; }

    // Draws the canvases through the renderer and measures labels with its fonts.
    void AttachRenderer(Renderer& renderer);
    UiRenderer* GetUiRenderer() const { return m_renderer.get(); }
    // The fonts' metrics once drawing has loaded them; null goes back to estimates.
    void SetTextMeasurer(const TextMeasurer* measurer) { m_measurer = measurer; }
    const TextMeasurer& Measurer() const { return m_measurer ? *m_measurer : m_estimates; }

    std::uint64_t AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRaycaster(GraphicRaycaster& raycaster);
    void RemoveRaycaster(GraphicRaycaster& raycaster);
    const std::vector<Canvas*>& Canvases() const { return m_canvases; }
    const std::vector<GraphicRaycaster*>& Raycasters() const { return m_raycasters; }
    // Showing canvases that sort on their own, back to front.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Sizes, places and lays out every root canvas for the current screen.
    void UpdateCanvases();
    Vector2 ScreenPixels() const { return m_screenSize(); }

    void FrameUpdate(float scaledDelta, float unscaledDelta) override;
    void Draw() override;

private:
    Input& m_input;
    Time& m_time;
    ScreenSize m_screenSize;
    EventSystem m_events;
    EstimatingTextMeasurer m_estimates;
    const TextMeasurer* m_measurer = nullptr;
    std::vector<Canvas*> m_canvases;
    std::vector<GraphicRaycaster*> m_raycasters;
    std::uint64_t m_nextCanvasIndex = 0;
    std::unique_ptr<UiRenderer> m_renderer;
    std::unique_ptr<FontTextMeasurer> m_fontMeasurer;
    std::vector<UiDrawCommand> m_commands;
};

// Registers every interface component type with its editor fields.
void RegisterUiComponents(ComponentRegistry& registry);

} // namespace platform
